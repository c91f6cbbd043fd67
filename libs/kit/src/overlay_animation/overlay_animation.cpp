/*
 * Flies a series of icons along a bent path towards the place that belongs to a reward type. The
 * command writes the type and the animating flag to the model, and the presenter answers these
 * changes by setting the image and starting the animator. The animator takes each icon from a pool
 * and gives it a sequence of its own, which stays in sequences_ until it completes and its icon
 * goes back.
 */
#include "kit/overlay_animation/overlay_animation.h"

#include <cmath>
#include <random>
#include <utility>

#include "core/feature_signals/effect_signals.h"
#include "engine/tween/tween_path.h"

namespace core::overlay_animation {

ExecutionResult OverlayAnimationCommand::Execute() {
  // Switching the flag off first makes the later true a change even if an earlier run left it on.
  // The type is written in between because the presenter's handler reads it to choose the final
  // position.
  model_->SetAnimating(false);
  model_->SetRewardType(reward_type_);
  model_->SetAnimating(true);
  return ExecutionResult::Success();
}

void OverlayAnimationPresenter::Initialize() {
  // The handlers hold raw pointers, so the subscriptions in disposables_ must end before the
  // animator and the model do.
  IOverlayAnimator* animator = animator_.get();
  disposables_.Add(model_->RewardTypeReactive().Value().Subscribe([animator](RewardType type) {
    animator->SetImage(type == RewardType::Coins ? OverlayIcon::Coin : OverlayIcon::Ticket);
  }));
  OverlayAnimationData* model = model_.get();
  disposables_.Add(model_->IsAnimatingReactive().Value().Subscribe([animator, model](bool on) {
    // Switching off does not stop anything: icons already in flight finish their path.
    if (!on) return;
    animator->Animate(model->StartPosition, model->GetRewardType() == RewardType::Coins
                                                ? model->CoinsFinalPosition
                                                : model->TicketsFinalPosition);
  }));
}

// The bend is a fraction of the distance, because side is as long as the path is in the xy plane.
// From (0, 0, 0) to (10, 0, 0) with bend 0.2, side is (0, 10, 0) and the middle point is (5, 2,
// 0). A negative bend curves to the other side.
std::array<engine::Vec3, 3> OverlayWaypoints(engine::Vec3 start, engine::Vec3 final_position,
                                             double bend) {
  const engine::Vec3 d = final_position - start;
  const double m = std::sqrt(double(d.x) * d.x + double(d.y) * d.y + double(d.z) * d.z);
  engine::Vec3 side{};
  // Points that almost coincide give no direction to bend from, so side stays zero.
  if (m > 1e-5) {
    // m · (forward × d/m) with forward (0, 0, 1): (-d.y, d.x, 0).
    side = {-d.y, d.x, 0.0f};
  }
  const engine::Vec3 mid = (start + final_position) * 0.5f;
  return {start, mid + side * static_cast<float>(bend), final_position};
}

OverlayAnimator::OverlayAnimator(engine::TweenManager& tweens,
                                 std::shared_ptr<MonoObjectPool<IOverlayIconView>> pool,
                                 std::shared_ptr<ISoundPlayer> sound_player,
                                 OverlayAnimatorSettings settings, std::function<double()> random)
    : tweens_(tweens),
      pool_(std::move(pool)),
      sound_player_(std::move(sound_player)),
      settings_(std::move(settings)),
      random_(std::move(random)) {
  if (!random_) {
    // The seed is fixed, so the default bends repeat from one animator to the next. The generator
    // is shared so that copies of the function advance the same one.
    auto engine = std::make_shared<std::mt19937>(0x5eed);
    random_ = [engine] { return std::uniform_real_distribution<double>(-1.0, 1.0)(*engine); };
  }
}

OverlayAnimator::~OverlayAnimator() {
  // The list is emptied before the loop, so nothing that erases from sequences_ can disturb the
  // iteration. The callbacks capture this, so the sequences must not outlive the animator.
  for (auto& [key, sequence] : std::exchange(sequences_, {})) sequence.Kill();
}

void OverlayAnimator::SetImage(OverlayIcon icon) {
  icon_ = icon;
  // Views in flight change their icon too, not just the idle ones.
  for (const auto& view : pool_->PoolOfObjects()) view->SetIcon(icon);
}

void OverlayAnimator::Animate(engine::Vec3 start, engine::Vec3 final_position) {
  const auto& s = settings_;
  for (int i = 0; i < s.count; ++i) {
    // With path_offset 0.3 and burst_offset 0.1, the default generator spreads the bends between
    // 0.2 and 0.4.
    const double bend = s.burst ? s.path_offset + s.burst_offset * random_() : s.path_offset;
    const auto points = OverlayWaypoints(start, final_position, bend);
    std::shared_ptr<IOverlayIconView> icon = pool_->GetPooledObject();
    icon->SetIcon(icon_);
    // The icon is made transparent and put at the start before it is activated, so it does not
    // flash at the place where its last flight ended.
    icon->SetOpacity(0.0);
    icon->AttachToAnimator();
    icon->SetPosition(start);
    icon->SetActive(true);
    const double lead_in = s.interval * i;
    engine::Sequence sequence = tweens_.CreateSequence();
    // Paused while it is put together, so it cannot run before its callback is set and its entry
    // is in sequences_.
    sequence.Pause();
    sequence.AppendInterval(engine::Seconds(lead_in));
    sequence.Append(tweens_
                        .Path([icon](const engine::Vec3& p) { icon->SetPosition(p); },
                              engine::TweenPath({points.begin(), points.end()}),
                              engine::Seconds(s.movement_time))
                        .SetEase(s.movement_curve));
    sequence.Insert(engine::Seconds(lead_in),
                    tweens_.FromTo([icon](double a) { icon->SetOpacity(a); }, 0.0, 1.0,
                                   engine::Seconds(s.appear_duration)));
    // Timed so that the fade ends together with the movement. With interval 0.1, i = 2, movement
    // 1.0 and fade 0.3, the path runs from 0.2 to 1.2 and the fade from 0.9 to 1.2.
    sequence.Insert(engine::Seconds(s.movement_time + lead_in - s.disappear_duration),
                    tweens_.FromTo([icon](double a) { icon->SetOpacity(a); }, 1.0, 0.0,
                                   engine::Seconds(s.disappear_duration)));
    const std::uint64_t key = ++next_sequence_;
    // Entries are found by key, not by index, because other sequences may have finished and
    // shifted the list.
    sequence.OnComplete([this, icon, key] {
      pool_->ResetObject(*icon);
      std::erase_if(sequences_, [key](const auto& entry) { return entry.first == key; });
    });
    sequences_.emplace_back(key, sequence);
    sequence.Play();
  }
  if (sound_player_) sound_player_->Play(Sounds::CollectDailyBonus, false);
}

void OverlayAnimator::ResetAnimation() {
  // A copy is walked because the completion callback erases its entry from sequences_, which would
  // invalidate the iteration.
  auto running = sequences_;
  for (auto& [key, sequence] : running) sequence.Complete();
  sequences_.clear();
}

void OverlayAnimationInstaller::InstallBindings(engine::Container& container) {
  container.Bind<OverlayAnimationCommand>().AsSingle();
  container.BindInterfacesAndSelfTo<OverlayAnimationPresenter>().AsSingle();
  container.BindSignal<OverlayAnimationSignal>()
      .ToMethod<OverlayAnimationCommand>(
          [](OverlayAnimationCommand& command, OverlayAnimationSignal& signal) {
            command.Run(signal.reward_type);
          })
      .FromResolve();
}

}  // namespace core::overlay_animation
