#pragma once
// The additional card in the kit's look: a locked card back (a gold lattice and padlock, with a
// light band sweeping across it while the card waits for the player), the watch-video button
// below it that pulses, and the face it flips to. The flip squashes the whole card about its
// vertical axis (drawn from a snapshot while it is narrower than its home). It owns the card's
// logic, which drives it through IAdditionalCardView. Main thread (the frame loop's).

#include <QWidget>
#include <memory>

#include "engine/tween/sequence.h"
#include "engine/tween/tween_manager.h"
#include "kit/cards/additional_card.h"

namespace kit::ui {

class CardViewFactory;
class RequestButton;
class UnifiedCardWidget;

class AdditionalCardWidget final : public QWidget, public core::cards::IAdditionalCardView {
 public:
  // The tweens, the provider and the factory outlive the widget.
  AdditionalCardWidget(engine::TweenManager& tweens, core::cards::CardsProvider& provider,
                       CardViewFactory& factory, QWidget* parent = nullptr);
  ~AdditionalCardWidget() override;

  core::cards::AdditionalCardView& Logic() const { return *logic_; }
  core::cards::UnifiedCardView& Face() const { return *face_; }
  UnifiedCardWidget& FaceWidget() const { return *face_widget_; }
  QWidget& LockedCover() const { return *cover_; }
  RequestButton& Button() const { return *button_; }
  // The sweep's place across the cover, 0 to 1; below 0 while no shine runs.
  double ShineProgress() const { return shine_progress_; }

  void SetContentScale(engine::Vec3 scale) override;
  engine::Vec3 ContentScale() const override { return content_scale_; }
  void SetScalerScale(engine::Vec3 scale) override;
  engine::Vec3 ScalerScale() const override { return scaler_scale_; }
  void SetFaceShown(bool shown) override;
  void SetLockedShown(bool shown) override;
  void SetButtonShown(bool shown) override;
  void PlayShine() override;
  void StopShine() override;

  QSize sizeHint() const override;
  // Its size over the size of a bare face (a card area lays flying cards out by the face).
  QSizeF OverFace() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  class FlipHost;
  class Cover;

  void Relayout();
  void SetShine(double progress);

  engine::TweenManager& tweens_;
  FlipHost* content_;
  QWidget* cover_;  // a Cover
  UnifiedCardWidget* face_widget_;
  RequestButton* button_;
  QRect button_home_;
  engine::Vec3 content_scale_{1, 1, 1};
  engine::Vec3 scaler_scale_{1, 1, 1};
  double shine_progress_ = -1;
  engine::Sequence shine_;
  std::unique_ptr<core::cards::UnifiedCardView> face_;
  std::unique_ptr<core::cards::AdditionalCardView> logic_;
};

}  // namespace kit::ui
