#pragma once
// The pack opening's screen: a dark backdrop, the pack that falls in from above growing, the
// shine and the lid lifted off; the text under it, the count of cards to come, the loader;
// and the kit's card area over everything, into which the cards and the extra card are dealt.
// Every pack address ending in "_p" and the default pack are drawn, each id in its own colour.
// A tap anywhere reaches the delegate. Main thread; the animations run on the given tweens.

#include <QColor>
#include <QString>
#include <QWidget>

#include "collections/views/pack_opening/open_pack_view.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween_manager.h"

namespace core {
class ISoundPlayer;
}  // namespace core

namespace kit::ui {
class CardOpeningAreaWidget;
class Spinner;
class TextLabel;
}  // namespace kit::ui

namespace collections::ui {

// The object name of the extra card's watch button (the scene names it).
inline constexpr const char* kExtraCardWatchName = "ExtraCardWatch";

class OpenPackWidget final : public QWidget, public views::IOpenPackView {
 public:
  // The tweens outlive the widget.
  explicit OpenPackWidget(engine::TweenManager& tweens, QWidget* parent = nullptr);
  ~OpenPackWidget() override;

  void SetDelegate(views::IOpenPackViewDelegate* delegate) override { delegate_ = delegate; }
  // The pack's arrival and opening sounds; null (the default): silent. It outlives the widget.
  void SetSoundPlayer(core::ISoundPlayer* sounds) { sounds_ = sounds; }
  void ShowLoader(bool shown) override;
  bool SetPack(const std::string& address) override;
  void SetBottomText(const std::string& text) override;
  void ShowCounter(bool shown) override;
  void SetCounter(const std::string& text) override;
  void StartPackDropAnimation() override;
  void SkipDropAnimation() override;
  void StartPackOpenAnimation() override;
  void ResetView() override;

  kit::ui::CardOpeningAreaWidget& CardArea() const { return *cards_; }
  // Tests: the pack's height on the screen (fraction, below 0 above it), its scale, whether
  // the lid is off, the texts.
  double PackY() const { return y_; }
  double PackScale() const { return scale_; }
  bool PackOpen() const { return lid_lift_ >= 1.0; }
  QString BottomText() const;
  QString Counter() const;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Layout();
  void Kill();

  engine::TweenManager& tweens_;
  views::IOpenPackViewDelegate* delegate_ = nullptr;
  core::ISoundPlayer* sounds_ = nullptr;
  bool has_pack_ = false;
  QColor tint_;
  double y_ = -0.4;  // the pack's centre, as a fraction of the height
  double scale_ = 0.0;
  double lid_lift_ = 0.0;  // 0 closed, 1 off (lifted, turned and faded)
  double shine_ = 0.0;
  engine::Sequence drop_;
  engine::Sequence open_;
  kit::ui::TextLabel* bottom_;
  kit::ui::TextLabel* counter_;
  kit::ui::Spinner* loader_;
  engine::Tween spin_;
  kit::ui::CardOpeningAreaWidget* cards_;
};

}  // namespace collections::ui
