#pragma once
// The collection box screen: the season's box to tap (or, once the season is over, its
// placeholder), how much of the season's collection is complete with an animated bar, the time
// left, the rewards the complete box gives, and a round info button, between the lobby's top
// and bottom bars. Passive: texts and states come from the presenter, taps go to the delegate.
// The box carries the pointer hint's tag; its picture loads from its address through the asset
// system, painted until it comes. Main thread (the frame loop's).

#include <QPainter>
#include <QPushButton>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "collections/views/box/collection_box_view.h"
#include "engine/tween/tween_manager.h"
#include "kit/assets/sprite_views.h"

namespace kit::ui {
class TextLabel;
}

namespace collections::ui {

class RemotePictures;

class CollectionBoxWidget final : public QWidget, public views::ICollectionBoxView {
 public:
  // The tween manager outlives the widget.
  explicit CollectionBoxWidget(engine::TweenManager& tweens, QWidget* parent = nullptr);
  ~CollectionBoxWidget() override;

  void SetDelegate(views::ICollectionBoxViewDelegate* delegate) override { delegate_ = delegate; }
  void SetTexts(const views::CollectionBoxTexts& texts) override;
  void SetBoxAddress(const std::string& address) override;
  void SetProgress(float fraction, const std::string& text) override;
  void SetTimerText(const std::string& text) override;
  void SetBoxEnabled(bool enabled) override;
  void SetRewards(const std::vector<views::BoxRewardViewData>& rewards) override;

  // Where the pictures load from; without one the box stays painted.
  void SetPictureSource(kit::SpriteSource source);
  // Whether the box shows its loaded picture.
  bool ShowsBoxPicture() const;
  QPushButton* BoxButton() const { return box_; }
  QPushButton* InfoButton() const { return info_; }
  bool BoxEnabled() const { return enabled_; }
  double ShownFraction() const { return shown_fraction_; }
  const std::string& BoxAddress() const { return address_; }
  QString ProgressText() const;
  QString TimerText() const;
  // Whether the screen draws its own backdrop (alone), or the lobby's shows through it.
  void SetBackdrop(bool drawn);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Place();
  void PaintContent(QPainter& p);
  // Repaints the painted layer too.
  void update();
  QRectF Card() const;

  engine::TweenManager& tweens_;
  views::ICollectionBoxViewDelegate* delegate_ = nullptr;
  QWidget* layer_;
  kit::ui::TextLabel* title_;
  kit::ui::TextLabel* progress_caption_;
  kit::ui::TextLabel* progress_;
  kit::ui::TextLabel* timer_caption_;
  kit::ui::TextLabel* timer_;
  kit::ui::TextLabel* rewards_caption_;
  kit::ui::TextLabel* hint_;
  kit::ui::TextLabel* placeholder_;
  QPushButton* box_;
  QPushButton* info_;
  std::string address_;
  std::unique_ptr<RemotePictures> pictures_;
  std::vector<views::BoxRewardViewData> rewards_;
  double shown_fraction_ = 0;
  engine::Tween bar_;
  bool enabled_ = true;
  bool backdrop_ = true;
};

}  // namespace collections::ui
