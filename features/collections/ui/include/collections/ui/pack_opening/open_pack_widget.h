#pragma once
// The pack opening's screen: a dark backdrop, the pack that falls in from above growing, the
// shine and the lid lifted off; the text under it, the count of cards to come, the loader;
// and the kit's card area over everything, into which the cards and the extra card are dealt.
// Every pack address ending in "_p" and the default pack are drawn, each id in its own colour.
// A tap anywhere reaches the delegate. Main thread; the animations run on the given tweens.

#include <QColor>
#include <functional>

#include "collections/views/pack_opening/open_pack_view.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween_manager.h"
#include "kit/ui/cards/box_opening_widget.h"

namespace core {
class ISoundPlayer;
}  // namespace core

namespace collections::ui {

// The object name of the extra card's watch button (the scene names it).
inline constexpr const char* kExtraCardWatchName = "ExtraCardWatch";

class OpenPackWidget final : public kit::ui::BoxOpeningWidget {
 public:
  // The tweens outlive the widget.
  explicit OpenPackWidget(engine::TweenManager& tweens, QWidget* parent = nullptr);
  ~OpenPackWidget() override;

  // The pack's arrival and opening sounds; null (the default): silent. It outlives the widget.
  void SetSoundPlayer(core::ISoundPlayer* sounds) { sounds_ = sounds; }
  bool SetBox(const std::string& address) override;
  void StartDropAnimation() override;
  void SkipDropAnimation() override;
  void StartOpenAnimation() override;
  void ResetView() override;

  // Tests: the pack's height on the screen (fraction, below 0 above it), its scale, whether
  // the lid is off.
  double PackY() const { return y_; }
  double PackScale() const { return scale_; }
  bool PackOpen() const { return lid_lift_ >= 1.0; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void Kill();
  // A tween of one of the pack's values that redraws the screen at every step.
  engine::Tween Redrawing(std::function<void(double)> setter, double from, double to,
                          double seconds, engine::Easing ease);

  core::ISoundPlayer* sounds_ = nullptr;
  bool has_pack_ = false;
  QColor tint_;
  double y_ = -0.4;  // the pack's centre, as a fraction of the height
  double scale_ = 0.0;
  double lid_lift_ = 0.0;  // 0 closed, 1 off (lifted, turned and faded)
  double shine_ = 0.0;
  engine::Sequence drop_;
  engine::Sequence open_;
};

}  // namespace collections::ui
