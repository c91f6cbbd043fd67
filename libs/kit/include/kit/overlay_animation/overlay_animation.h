#pragma once
// Flying rewards: coin or ticket icons fly on a curve from where a reward was shown to its
// balance, fading in and out, with one collect sound. Frame loop only.
//
// Whoever fires OverlayAnimationSignal has written the start and the two targets into
// OverlayAnimationData. The command turns the signal into an edge of IsAnimating (false, the
// type, true), so every signal starts exactly one animation; the presenter switches the
// icon's picture on every type and starts the animator on every rise of IsAnimating.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/commands/runnable_command.h"
#include "core/presenters/disposable_presenter.h"
#include "core/records/reward.h"
#include "engine/container.h"
#include "engine/initializable.h"
#include "engine/reactive/reactive_property.h"
#include "engine/tween/tween_manager.h"
#include "kit/overlay_animation/mono_object_pool.h"
#include "kit/sound/sound_player.h"

namespace core::overlay_animation {

class OverlayAnimationData {
 public:
  engine::Vec3 StartPosition{};
  engine::Vec3 CoinsFinalPosition{};
  engine::Vec3 TicketsFinalPosition{};

  RewardType GetRewardType() const { return reward_type_.Get(); }
  void SetRewardType(RewardType type) { reward_type_.Set(type); }
  bool IsAnimating() const { return is_animating_.Get(); }
  void SetAnimating(bool on) { is_animating_.Set(on); }
  const engine::IReadOnlyReactiveProperty<RewardType>& RewardTypeReactive() const {
    return reward_type_;
  }
  const engine::IReadOnlyReactiveProperty<bool>& IsAnimatingReactive() const {
    return is_animating_;
  }

 private:
  engine::ReactiveProperty<RewardType> reward_type_{RewardType::Coins};
  engine::ReactiveProperty<bool> is_animating_{false};
};

class OverlayAnimationCommand final : public RunnableCommand {
 public:
  using Inject = engine::Inject<OverlayAnimationData>;
  explicit OverlayAnimationCommand(std::shared_ptr<OverlayAnimationData> model)
      : model_(std::move(model)) {}
  using IRunnable::Run;
  void Run(RewardType reward_type) {
    reward_type_ = reward_type;
    Run();
  }
  ExecutionResult Execute() override;
  ExecutionContext GetAllowedContext() const override { return ExecutionContext::Any; }

 private:
  std::shared_ptr<OverlayAnimationData> model_;
  RewardType reward_type_ = RewardType::Coins;
};

enum class OverlayIcon { Coin, Ticket };

// What the presenter asks of the animator.
class IOverlayAnimator {
 public:
  virtual ~IOverlayAnimator() = default;
  virtual void SetImage(OverlayIcon icon) = 0;
  virtual void Animate(engine::Vec3 start, engine::Vec3 final_position) = 0;
  virtual void ResetAnimation() = 0;
};

class OverlayAnimationPresenter final : public DisposablePresenter, public engine::IInitializable {
 public:
  using Inject = engine::Inject<OverlayAnimationData, IOverlayAnimator>;
  OverlayAnimationPresenter(std::shared_ptr<OverlayAnimationData> model,
                            std::shared_ptr<IOverlayAnimator> animator)
      : model_(std::move(model)), animator_(std::move(animator)) {}
  void Initialize() override;

 private:
  std::shared_ptr<OverlayAnimationData> model_;
  std::shared_ptr<IOverlayAnimator> animator_;
};

struct OverlayAnimatorSettings {
  double movement_time = 0.3;
  double appear_duration = 0.06;
  double disappear_duration = 0.06;
  double path_offset = 0.25;  // the bend, as a multiple of the distance
  bool burst = true;
  double burst_offset = 0.4;
  engine::Easing movement_curve = engine::Ease::InOutQuad;
  double interval = 0.05;
  int count = 4;
};

// The three waypoints of one icon's path: the start, the midpoint pushed sideways by `bend`
// times the distance (a quarter turn anticlockwise of start→final in the screen plane), and
// the final point. A start equal to the final point gives three equal points.
std::array<engine::Vec3, 3> OverlayWaypoints(engine::Vec3 start, engine::Vec3 final_position,
                                             double bend);

// One flying icon.
class IOverlayIconView : public IPooledObject {
 public:
  virtual void SetOpacity(double opacity) = 0;
  virtual void SetPosition(engine::Vec3 position) = 0;
  virtual void SetIcon(OverlayIcon icon) = 0;
  // Under the animator's full-screen layer, keeping where it is on screen.
  virtual void AttachToAnimator() = 0;
};

// Flies pooled icons on the settings' schedule: icon i starts interval·i after the call, moves
// along its Catmull-Rom curve (10 points per segment) in movement_time on movement_curve,
// fades in over appear_duration and out over disappear_duration ending with the movement, and
// goes back to the pool; the collect sound plays once per call, without overlap.
class OverlayAnimator final : public IOverlayAnimator {
 public:
  // random(): uniform in [-1, 1] (a seeded generator when none is given).
  OverlayAnimator(engine::TweenManager& tweens,
                  std::shared_ptr<MonoObjectPool<IOverlayIconView>> pool,
                  std::shared_ptr<ISoundPlayer> sound_player, OverlayAnimatorSettings settings = {},
                  std::function<double()> random = {});
  ~OverlayAnimator() override;

  void SetImage(OverlayIcon icon) override;
  void Animate(engine::Vec3 start, engine::Vec3 final_position) override;
  void ResetAnimation() override;
  std::size_t Running() const { return sequences_.size(); }

 private:
  engine::TweenManager& tweens_;
  std::shared_ptr<MonoObjectPool<IOverlayIconView>> pool_;
  std::shared_ptr<ISoundPlayer> sound_player_;
  OverlayAnimatorSettings settings_;
  std::function<double()> random_;
  OverlayIcon icon_ = OverlayIcon::Coin;
  std::vector<std::pair<std::uint64_t, engine::Sequence>> sequences_;
  std::uint64_t next_sequence_ = 0;
};

// Binds the command, the presenter (started with the container) and OverlayAnimationSignal →
// the command with the signal's type. The container must bind OverlayAnimationData and
// IOverlayAnimator.
struct OverlayAnimationInstaller {
  static void InstallBindings(engine::Container& container);
};

}  // namespace core::overlay_animation
