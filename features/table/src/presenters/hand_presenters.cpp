/*
 * Connects the players' hands with their views. HandPresenter fills an opponent's view, which is
 * not told which bones it holds, while LocalHandPresenter passes ids and returns the player's
 * taps, selections, releases and swaps to the model. Bones arrive either in the initial draw,
 * spaced by a growing delay, or singly from the boneyard without one. ActiveTurnPresenter works on
 * a local hand view too and enables the bones that have a move.
 */
#include "table/presenters/hand_presenters.h"

#include <functional>
#include <utility>

#include "engine/task_delays.h"
#include "table/model/task_identifiers.h"

namespace game {

HandPresenter::HandPresenter(IPlayerReactive& player, views::IBoneyardView& boneyard,
                             views::IOpponentHandView& view,
                             std::shared_ptr<const core::BoneyardSettings> settings)
    : player_(player), boneyard_(boneyard), view_(view), settings_(std::move(settings)) {}

void HandPresenter::Initialize() {
  disposables_.Add(player_.InitialDraw().Subscribe([this](const std::vector<BoneOnHand>& bones) {
    float delay = 0.0f;
    for (std::size_t i = 0; i < bones.size(); ++i) {
      boneyard_.PrepareBoneForDrawing();
      view_.AddBone(delay);
      // With an interval of 0.1 the bones get the delays 0, 0.1, 0.2 and so on.
      delay += settings_->interval_between_drawing_bones;
    }
  }));
  disposables_.Add(
      player_.BonesFromBoneyard().Subscribe([this](const BoneOnHand&) { view_.AddBone(0.0f); }));
  const auto& hand = player_.BonesOnHandReactive();
  disposables_.Add(
      hand.ObserveRemove().Subscribe([this](const auto&) { view_.PrepareForTransition(); }));
  disposables_.Add(hand.ObserveReset().Subscribe([this](const auto&) { view_.Clear(); }));
}

LocalHandPresenter::LocalHandPresenter(Dependencies deps) : deps_(std::move(deps)) {}

LocalHandPresenter::~LocalHandPresenter() {
  cancel_.Cancel();
}

void LocalHandPresenter::Initialize() {
  deps_.view.SetDelegate(this);
  disposables_.Add(
      deps_.player.InitialDraw().Subscribe([this](const std::vector<BoneOnHand>& bones) {
        float delay = 0.0f;
        for (const BoneOnHand& bone : bones) {
          // Comes before Add, which takes the picture out of the transit at once, even when the
          // flight itself starts later.
          deps_.boneyard.PrepareBoneForDrawing();
          Add(bone, delay);
          delay += deps_.settings->interval_between_drawing_bones;
        }
      }));
  disposables_.Add(deps_.player.BonesFromBoneyard().Subscribe(
      [this](const BoneOnHand& bone) { Add(bone, 0.0f); }));
  const auto& hand = deps_.player.BonesOnHandReactive();
  disposables_.Add(hand.ObserveRemove().Subscribe(
      [this](const auto& removed) { deps_.view.PrepareForTransition(removed.value.ID()); }));
  disposables_.Add(hand.ObserveReset().Subscribe([this](const auto&) { deps_.view.Clear(); }));
}

void LocalHandPresenter::Dispose() {
  // Flights still waiting use the view and the tracker, so they are told to stop before the
  // presenter lets go of the view.
  cancel_.Cancel();
  cancel_ = engine::CancellationSource();
  deps_.view.SetDelegate(nullptr);
  core::DisposablePresenter::Dispose();
}

void LocalHandPresenter::Add(BoneOnHand bone, float delay) {
  // The picture leaves the transit now; only its flight waits.
  deps_.view.AddBone(bone.ID());
  // Started without waiting, so all bones of a draw are in the hand at once and their flights
  // overlap.
  engine::FireAndForget(FlyIn(bone.ID(), delay, cancel_.Token()), "Hand bone flight");
}

engine::Task<void> LocalHandPresenter::FlyIn(int bone_id, float delay,
                                             engine::CancellationToken token) {
  // While the search screen's animations run the hand waits for them, at most a few seconds.
  if (deps_.tasks.IsTaskRunning(TaskIdentifiers::SearchingAnimations)) {
    const double deadline = deps_.loop.Now() + kSearchWaitSeconds;
    std::function<bool()> searched = [this, deadline] {
      return !deps_.tasks.IsTaskRunning(TaskIdentifiers::SearchingAnimations) ||
             deps_.loop.Now() >= deadline;
    };
    auto wait = engine::WaitUntil(deps_.loop, std::move(searched), token);
    co_await std::move(wait);
  }
  const float flight = deps_.view.FlyInBone(bone_id, delay);
  // Without a flight there is no landing to wait for, so no movement is reported.
  if (flight <= 0.0f) co_return;
  // The flight counts as a running movement until it lands, so the reveal waits for it.
  deps_.tasks.StartTask(TaskIdentifiers::BoneToHandMovement);
  // Stops the task however the coroutine ends, including by an exception from the wait. It is
  // created right after StartTask, so the start is paired with one stop.
  struct Stop {
    core::ITaskTracker& tasks;
    ~Stop() { tasks.StopTask(TaskIdentifiers::BoneToHandMovement); }
  } stop{deps_.tasks};
  // The delay is part of the wait: a bone with delay 0.2 and flight 0.3 lands after 0.5 seconds.
  auto landing = engine::Delay(deps_.loop, engine::Seconds(delay + flight), token);
  co_await std::move(landing);
}

void LocalHandPresenter::OnBoneTapped(int bone_id) {
  deps_.intents.TryPlacingBone(BoneOnHand(bone_id));
}

void LocalHandPresenter::OnBoneSelected(int bone_id) {
  deps_.intents.BoneSelected(BoneOnHand(bone_id));
  if (deps_.sounds) deps_.sounds->Play(core::Sounds::BoneSelect);
}

void LocalHandPresenter::OnBoneReleased(int bone_id, views::TablePoint where) {
  deps_.intents.BoneReleased(BoneOnHand(bone_id), where);
}

void LocalHandPresenter::OnBonesSwapped(int i, int j) {
  // Player replaces the two entries in place, so the handler for removed bones is not involved. It
  // throws if an index lies outside the hand.
  deps_.player.SwapBones(i, j);
}

ActiveTurnPresenter::ActiveTurnPresenter(views::ILocalHandView& view,
                                         const IActiveTurnReactive& turn,
                                         IPlayerReactive& local_player)
    : view_(view), turn_(turn), local_player_(local_player) {}

void ActiveTurnPresenter::Initialize() {
  const auto& moves = turn_.AvailableMovesReactive();
  // A reset of the moves disables the whole hand; the moves added afterwards enable their bones
  // one by one.
  disposables_.Add(moves.ObserveReset().Subscribe([this](const auto&) { view_.DisableBones(); }));
  disposables_.Add(moves.ObserveAdd().Subscribe(
      [this](const auto& added) { view_.EnableBone(added.value.BoneID()); }));
  // Blocking follows the player's own active flag, separately from changes to the list of moves.
  disposables_.Add(local_player_.IsActiveReactive().Value().Subscribe(
      [this](const bool& active) { SetBlocked(!active); }));
}

void ActiveTurnPresenter::SetBlocked(bool blocked) {
  if (blocked) {
    view_.DisableBones();
    return;
  }
  // DisableBones has wiped the earlier state, so it is rebuilt from the moves listed now. If there
  // are none, no bone is enabled.
  for (const Move& move : turn_.AvailableMovesReactive().Items()) view_.EnableBone(move.BoneID());
}

}  // namespace game
