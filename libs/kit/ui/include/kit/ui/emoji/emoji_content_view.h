#pragma once
// One animated emoji: its mould's character drawn from the colour emoji font, moved by the
// mould's frame-sequence animation (scale, turn, lift, opacity) and tinted. Made resting on the
// animation's last frame. Main thread.

#include <QWidget>
#include <memory>

#include "kit/emoji/emojis.h"

namespace kit::ui {

class EmojiContentView final : public QWidget {
 public:
  EmojiContentView(engine::FrameLoop& loop, std::shared_ptr<const core::emoji::EmojiMould> mould,
                   QWidget* parent = nullptr);
  ~EmojiContentView() override;

  core::emoji::EmojiAnimation& Animation() { return *animation_; }
  void ShowAnimationOnce() { animation_->ShowAnimationOnce(); }
  void ShowAnimationLoop() { animation_->ShowAnimationLoop(); }
  void StopAnimation() { animation_->StopAnimation(); }
  engine::Task<void> ShowAnimationOnceTask(engine::CancellationToken token) {
    return animation_->ShowAnimationOnceTask(token);
  }
  void SetColor(const QColor& colour);
  double Duration() { return animation_->Duration(); }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::unique_ptr<core::emoji::EmojiAnimation> animation_;
};

}  // namespace kit::ui
