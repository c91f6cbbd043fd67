#pragma once
// BlurredBackgroundWidget: the blurred copy of the screen behind a popup, as a widget that
// covers its parent (the popup's root). Main thread (the frame loop's).
//
// It is the drawing side of core::BlurredBackground, which it owns: the renderer grabs what
// the window shows behind the popup's layer and blurs it in two passes; the image paints the
// result over the whole widget at the image colour's alpha. Its own object is the widget's
// visibility. It never takes pointer input: the popup's root decides what clicks do.

#include <QImage>
#include <QWidget>
#include <memory>

#include "core/scenes/stage_elements.h"
#include "engine/tween/tween_manager.h"
#include "kit/blur/blurred_background.h"
#include "kit/ui/blur/blur_filter.h"

namespace kit::ui {

class BlurredBackgroundWidget final : public QWidget,
                                      public core::IBlurRenderer,
                                      public core::IBlurredImage,
                                      public core::IStageObject {
 public:
  // `layer` is the popup scene's root widget (null: the parent widget); `parent` is covered.
  // The tween manager outlives the widget.
  BlurredBackgroundWidget(engine::TweenManager& tweens, QWidget* parent, QWidget* layer = nullptr,
                          BlurSettings settings = {});
  ~BlurredBackgroundWidget() override;

  core::BlurredBackground& Background() { return *background_; }

  std::unique_ptr<core::IBlurPicture> RenderBlurredSnapshot() override;

  void SetPicture(const core::IBlurPicture* picture) override;
  void SetImageActive(bool active) override;
  bool IsImageActive() const override { return image_active_; }
  void SetColor(engine::Color color) override;
  engine::Color GetColor() const override { return color_; }

  void SetActive(bool active) override { setVisible(active); }
  bool IsActive() const override { return !isHidden(); }

  // The picture shown now (null image when none), and how many blurred pictures exist in the
  // process (checks of the one-result rule).
  QImage ShownPicture() const;
  static int LivePictureCount();

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* layer_;
  BlurSettings settings_;
  const core::IBlurPicture* picture_ = nullptr;
  bool image_active_ = false;
  engine::Color color_{1.0f, 1.0f, 1.0f, 1.0f};
  std::unique_ptr<core::BlurredBackground> background_;
};

}  // namespace kit::ui
