#pragma once
// The sprite views as widgets: a remote sprite fitted into the widget, with the kit's spinner
// while it is late (AdvancedSpriteView), the turning loader sprite (SpriteLoaderView) or a
// default sprite (LoadedSpriteReplacerView). The logic is the kit's (kit/assets/sprite_views.h);
// these only draw. Main thread (the frame loop's).

#include <QImage>
#include <QWidget>
#include <memory>
#include <optional>
#include <string>

#include "kit/assets/sprite_views.h"
#include "kit/ui/widgets/spinner.h"

namespace kit::ui {

// A sprite fitted into the widget, keeping its proportions; hidden while disabled.
class SpriteImageWidget : public QWidget, public ISpriteImage {
 public:
  explicit SpriteImageWidget(QWidget* parent = nullptr);
  void SetEnabled(bool enabled) override { setVisible(enabled); }
  void SetSprite(TexturePtr sprite) override;
  void SetAngle(double degrees) override;
  bool HasPicture() const { return !picture_.isNull(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage picture_;
  double angle_ = 0;
};

class AdvancedSpriteView : public QWidget {
 public:
  // The loop and the tweens outlive the view.
  AdvancedSpriteView(engine::FrameLoop& loop, engine::TweenManager& tweens, SpriteSource source,
                     QWidget* parent = nullptr, bool anim_on_start = true);
  ~AdvancedSpriteView() override;
  AdvancedSpriteLoader& Loader() { return *loader_; }
  SpriteImageWidget& Image() { return *image_; }
  Spinner& LoaderSpinner() { return *spinner_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  struct SpinnerObject final : ISpinnerObject {
    Spinner* spinner = nullptr;
    void SetActive(bool active) override { spinner->setVisible(active); }
  };
  SpriteImageWidget* image_;
  Spinner* spinner_;
  SpinnerObject spinner_object_;
  std::unique_ptr<LoaderAnimator> animator_;
  std::unique_ptr<AdvancedSpriteLoader> loader_;
  bool started_ = false;
};

class SpriteLoaderView : public QWidget {
 public:
  SpriteLoaderView(engine::FrameLoop& loop, engine::TweenManager& tweens, SpriteSource source,
                   TexturePtr loader_sprite, QWidget* parent = nullptr);
  ~SpriteLoaderView() override;
  SpriteLoader& Loader() { return *loader_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  SpriteImageWidget* image_;
  std::unique_ptr<SpriteLoader> loader_;
  bool started_ = false;
};

class LoadedSpriteReplacerView : public SpriteImageWidget {
 public:
  LoadedSpriteReplacerView(SpriteSource source, TexturePtr default_sprite,
                           QWidget* parent = nullptr);
  void ReplaceWith(const std::string& address) { replacer_->ReplaceWith(address); }

 private:
  std::unique_ptr<LoadedSpriteReplacer> replacer_;
};

}  // namespace kit::ui
