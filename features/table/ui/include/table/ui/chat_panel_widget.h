#pragma once
// The chat panel at the table in the kit's look: the open-chat button, and the panel card with
// its sticker and phrase tabs over a full-window catcher that closes it on a tap outside.
// Stickers are the colour emoji font's pictures, looked up by key. Main (GUI) thread.

#include <QWidget>
#include <vector>

#include "table/views/chat_panel_view.h"

class QPushButton;
class QScrollArea;

namespace kit::ui {
class TabButton;
class TextLabel;
}  // namespace kit::ui

namespace game::ui {

class StickerCell;

class ChatPanelWidget final : public QWidget, public views::IChatPanelView {
 public:
  explicit ChatPanelWidget(QWidget* parent = nullptr);

  void SetDelegate(views::IChatPanelDelegate* delegate) override { delegate_ = delegate; }
  void ShowTab(views::ChatTab tab) override;
  void SetTexts(const views::ChatPanelTexts& texts) override;
  void ShowPhrases(const std::vector<std::string>& texts) override;
  void ShowStickers(const std::vector<views::ChatStickerCell>& cells) override;
  void SetStickerUses(std::size_t index, int uses) override;
  void SetInteractivity(bool allowed, float disabled_alpha) override;
  void ToggleVisibility() override;
  void Hide() override;
  bool IsVisible() const override { return visible_; }
  void SetChatButtonActive(bool active) override;

  // For tests: the cells and rows as built.
  std::size_t StickerCount() const { return stickers_.size(); }
  QPushButton* OpenButton() const { return open_; }
  QWidget* StickerAt(std::size_t index) const;
  QWidget* PhraseAt(std::size_t index) const;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Layout();
  void LayoutStickers();
  void LayoutPhrases();

  views::IChatPanelDelegate* delegate_ = nullptr;
  QPushButton* catcher_ = nullptr;
  QWidget* card_ = nullptr;
  kit::ui::TabButton* stickers_tab_ = nullptr;
  kit::ui::TabButton* phrases_tab_ = nullptr;
  QScrollArea* sticker_scroll_ = nullptr;
  QWidget* sticker_content_ = nullptr;
  kit::ui::TextLabel* empty_ = nullptr;
  QScrollArea* phrase_scroll_ = nullptr;
  QWidget* phrase_content_ = nullptr;
  QPushButton* open_ = nullptr;
  std::vector<StickerCell*> stickers_;
  std::vector<QPushButton*> phrases_;
  views::ChatTab tab_ = views::ChatTab::Stickers;
  bool visible_ = false;
  bool allowed_ = true;
  float disabled_alpha_ = 0.7f;
  bool chat_active_ = true;
};

}  // namespace game::ui
