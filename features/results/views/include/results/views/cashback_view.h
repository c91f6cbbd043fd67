#pragma once
// The cashback popup as its presenter sees it: a row of sectors, each with an amount, a
// pointer sweeping back and forth across the row, and the claim and cancel buttons. Passive;
// the presses and the pointer's moves go out through one delegate. Main thread (the frame
// loop's).
//
// CashbackSectors is the pick over the sectors' widths, PointerSweep the pointer's endless
// sweep over the frame loop's tweens; both are headless, so the Qt view and the tests share
// them.

#include <functional>
#include <memory>
#include <vector>

#include "engine/reactive/reactive_property.h"
#include "engine/tween/ease.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween_manager.h"

namespace results::views {

class ICashbackViewDelegate {
 public:
  virtual ~ICashbackViewDelegate() = default;
  virtual void OnClaimPressed() = 0;
  virtual void OnCancelPressed() = 0;
};

class ICashbackView {
 public:
  virtual ~ICashbackView() = default;
  // Null detaches the delegate.
  virtual void SetDelegate(ICashbackViewDelegate* delegate) = 0;
  // The pointer's place along the row, 0 (left edge) to 1 (right edge).
  virtual const engine::IReadOnlyReactiveProperty<float>& PointerState() const = 0;
  // One sector per amount, none selected; returns each sector's width as a share of the row.
  virtual std::vector<float> Setup(const std::vector<int>& amounts) = 0;
  virtual void StartPointerAnimation() = 0;
  // The pointer stays where it is.
  virtual void StopPointerAnimation() = 0;
  // Selected on that sector, off on every other.
  virtual void SetSectorSelected(int index) = 0;
};

// Sector bounds from their widths: bound 0 is 0, bound i the running sum of the widths before
// it (single precision), so sectors that tile the row end at 1.
class CashbackSectors {
 public:
  CashbackSectors() = default;
  explicit CashbackSectors(const std::vector<float>& widths) {
    bounds_.reserve(widths.size() + 1);
    bounds_.push_back(0.0f);
    for (float width : widths) bounds_.push_back(bounds_.back() + width);
  }
  int Count() const { return bounds_.empty() ? 0 : static_cast<int>(bounds_.size()) - 1; }
  const std::vector<float>& Bounds() const { return bounds_; }

  // The first sector i with bounds[i] <= x < bounds[i + 1]; the last one is open upwards, so
  // the pointer at the end of its sweep (1.0) picks it. -1 below the first bound or without
  // sectors.
  int Index(float x) const {
    const int n = Count();
    for (int i = 0; i < n; ++i) {
      if (bounds_[i] <= x && (i == n - 1 || x < bounds_[i + 1])) return i;
    }
    return -1;
  }

 private:
  std::vector<float> bounds_;
};

struct PointerSweepLook {
  engine::Seconds duration{0.9};  // one way across the row
  engine::Easing ease = engine::Ease::InOutSine;
};

// The pointer's sweep: 0 to 1 then 1 to 0, each over `duration` with `ease`, looped without
// end. Each value goes to `place` (where the view draws the pointer) and then to State().
class PointerSweep {
 public:
  // The tween manager outlives the sweep.
  PointerSweep(engine::TweenManager& tweens, std::function<void(float)> place,
               PointerSweepLook look = {})
      : tweens_(tweens), place_(std::move(place)), look_(look) {}
  ~PointerSweep() { sweep_.Kill(); }
  PointerSweep(const PointerSweep&) = delete;
  PointerSweep& operator=(const PointerSweep&) = delete;

  const engine::IReadOnlyReactiveProperty<float>& State() const { return state_; }
  bool IsRunning() const { return sweep_.IsPlaying(); }

  void StartAnimation() {
    sweep_.Kill();
    auto setter = [alive = std::weak_ptr<bool>(alive_), this](double x) {
      if (!alive.expired()) SetState(static_cast<float>(x));
    };
    sweep_ = tweens_.CreateSequence()
                 .Append(tweens_.FromTo(setter, 0.0, 1.0, look_.duration).SetEase(look_.ease))
                 .Append(tweens_.FromTo(setter, 1.0, 0.0, look_.duration).SetEase(look_.ease));
    sweep_.SetLoops(-1);
  }
  void StopAnimation() { sweep_.Kill(); }
  void SetState(float x) {
    if (place_) place_(x);
    state_.Set(x);
  }

 private:
  engine::TweenManager& tweens_;
  std::function<void(float)> place_;
  PointerSweepLook look_;
  engine::ReactiveProperty<float> state_{0.0f};
  engine::Sequence sweep_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace results::views
