/*
 * Stores the wheel's state for other code to read, watch and change, and makes no decisions about
 * it. Reactive properties and subjects push their changes to observers, while plain fields change
 * silently and must be read on demand. Each model owns one countdown, which takes its ticks from
 * the frame loop the model is built with. The setters check nothing and the two models never touch
 * each other, so keeping related values in step is up to the callers.
 */
#pragma once
// The wheel's two models, both living above the lobby and the popup: the lobby-side common
// model (availability, free spin, countdown) and the popup's model (phase, preset, sectors
// the server chose, the win sector). Frame loop only.
//
// Each countdown runs by itself once set above 0 and says once when it has run out.

#include <cstdint>

#include "core/timers/auto_starting_timer.h"
#include "engine/frame_loop.h"
#include "engine/reactive/observable.h"
#include "engine/reactive/reactive_property.h"
#include "engine/reactive/subject.h"
#include "engine/reactive/unit.h"

namespace rewards::wheel {

// The free-spin and advanced-wheel flags announce nothing when set. Store them before calling
// OnUpdated(), because an observer of Updated() that reads them sees whatever is stored at that
// moment.
class RouletteCommonModel {
 public:
  using Inject = engine::Inject<engine::FrameLoop>;
  // The timer is built from the member loop_, since the parameter has already been moved from by
  // then.
  explicit RouletteCommonModel(std::shared_ptr<engine::FrameLoop> loop)
      : loop_(std::move(loop)), cooldown_(*loop_) {}

  bool HasFreeSpin() const { return has_free_spin_; }
  void SetHasFreeSpin(bool value) { has_free_spin_ = value; }
  bool AdvancedWheelAvailable() const { return advanced_wheel_available_; }
  void SetAdvancedWheelAvailable(bool value) { advanced_wheel_available_ = value; }
  int Cooldown() const { return cooldown_.TimeLeft(); }
  void SetCooldown(int seconds) { cooldown_.SetTimeLeft(seconds); }
  bool Available() const { return available_.Get(); }
  void SetAvailable(bool value) { available_.Set(value); }
  // After every wheel-information reply has been applied.
  void OnUpdated() { updated_.OnNext(engine::Unit{}); }

  // Gives observers a read-only view, so writes go through SetAvailable(). The reference points
  // into this model and must not outlive it.
  const engine::IReadOnlyReactiveProperty<bool>& AvailableReactive() const { return available_; }
  const engine::IReadOnlyReactiveProperty<int>& CooldownReactive() const {
    return cooldown_.TimeLeftReactive();
  }
  engine::Observable<engine::Unit> TimeToNextSpinIsUp() const { return cooldown_.TimeIsUp(); }
  engine::Observable<engine::Unit> Updated() const { return updated_.AsObservable(); }

 private:
  std::shared_ptr<engine::FrameLoop> loop_;
  // Must stay declared after loop_: members are initialised in declaration order, and the timer's
  // constructor argument dereferences loop_.
  core::AutoStartingTimer cooldown_;
  engine::ReactiveProperty<bool> available_{false};
  engine::Subject<engine::Unit> updated_;
  bool has_free_spin_ = false;
  bool advanced_wheel_available_ = false;
};

enum class RouletteState : std::int32_t { Idle = 0, Spinning = 1, Result = 2 };
enum class RoulettePreset : std::int32_t { Basic = 0, Advanced = 1 };

struct WinSector {
  int index = 0;
  bool animate = false;
  // Compares both members, so {3, true} and {3, false} count as different values.
  friend bool operator==(const WinSector&, const WinSector&) = default;
};

class RouletteModel {
 public:
  using Inject = engine::Inject<engine::FrameLoop>;
  explicit RouletteModel(std::shared_ptr<engine::FrameLoop> loop)
      : loop_(std::move(loop)), time_to_next_spin_(*loop_) {}

  // This and the next four accessors hand out writable properties. Nothing here links them:
  // setting State() to Spinning leaves IsSpinning() as it was.
  engine::ReactiveProperty<RouletteState>& State() { return state_; }
  engine::ReactiveProperty<RoulettePreset>& Preset() { return preset_; }
  engine::ReactiveProperty<bool>& AdvancedWheelAvailable() { return advanced_wheel_available_; }
  engine::ReactiveProperty<bool>& RespinForAdAvailable() { return respin_for_ad_available_; }
  engine::ReactiveProperty<bool>& IsSpinning() { return is_spinning_; }

  int TimeToNextSpin() const { return time_to_next_spin_.TimeLeft(); }
  void SetTimeToNextSpin(int seconds) { time_to_next_spin_.SetTimeLeft(seconds); }
  const engine::IReadOnlyReactiveProperty<int>& TimeToNextSpinReactive() const {
    return time_to_next_spin_.TimeLeftReactive();
  }
  engine::Observable<engine::Unit> TimeToNextSpinIsUp() const {
    return time_to_next_spin_.TimeIsUp();
  }

  // Notifies on every call, an unchanged value too.
  void SetWinSector(int index, bool animate) { win_sector_.SetAndNotify({index, animate}); }
  const engine::IReadOnlyReactiveProperty<WinSector>& WinSectorReactive() const {
    return win_sector_;
  }

  // The three indices start at 0, which cannot be told apart from a chosen sector 0.
  int free_spin_index = 0;
  int ad_spin_index = 0;
  int bought_spin_index = 0;
  // Changes without notice, so set it before SetWinSector() if an observer of the win sector reads
  // it.
  bool spin_for_pay = false;

 private:
  std::shared_ptr<engine::FrameLoop> loop_;
  core::AutoStartingTimer time_to_next_spin_;
  engine::ReactiveProperty<RouletteState> state_{RouletteState::Idle};
  engine::ReactiveProperty<RoulettePreset> preset_{RoulettePreset::Basic};
  engine::ReactiveProperty<bool> advanced_wheel_available_{false};
  engine::ReactiveProperty<bool> respin_for_ad_available_{false};
  engine::ReactiveProperty<bool> is_spinning_{false};
  engine::ReactiveProperty<WinSector> win_sector_{WinSector{}};
};

}  // namespace rewards::wheel
