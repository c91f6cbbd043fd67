/*
 * Draws the played bones, their highlights and their score labels on the desk view. A bone added
 * to the desk goes through the generator, which returns the next view model, and ShowLayout sends
 * that model to the view as a whole. Highlights, previews and contributions look their bones up in
 * the same model, so a bone has to be in it before marks for it arrive. The landing sound, the
 * contribution labels and the sweep at the end of a round run as separate tasks on the frame loop,
 * all tied to cancel_.
 */
#include "table/presenters/desk_presenter.h"

#include <algorithm>
#include <array>
#include <functional>
#include <utility>

#include "core/log/debug.h"
#include "engine/task_delays.h"
#include "table/model/game_extensions.h"
#include "table/model/task_identifiers.h"
#include "wire/messaging/response_key.h"

namespace game {
namespace {

views::DeskCell ToCell(GridVector v) {
  return {v.x, v.y};
}

// The offset, in cells, of the centre of the half showing Value1 (first) or Value2.
GridVector HalfCenter(const BoneViewModel& bone, bool value1_half) {
  // Unflipped, Value1 is on top when standing and on the left when lying.
  const bool towards_minus = bone.is_placed_vertically ? false : true;
  // For Value1 of an unflipped bone this ends as (0, 1) when standing and (-1, 0) when lying, so y
  // grows upwards. Asking for Value2 or flipping the bone turns the sign round, and both together
  // cancel out.
  int sign = value1_half ? 1 : -1;
  if (towards_minus) sign = -sign;
  if (bone.is_flipped) sign = -sign;
  return bone.is_placed_vertically ? GridVector{0, sign} : GridVector{sign, 0};
}

}  // namespace

DeskPresenter::DeskPresenter(Dependencies deps) : deps_(std::move(deps)) {}

DeskPresenter::~DeskPresenter() {
  // The tasks use this object, so they are told to stop before it goes.
  cancel_.Cancel();
}

void DeskPresenter::Initialize() {
  views::DeskCell size = deps_.view.GetDeskSize();
  if (size.x < 1 || size.y < 1) {
    // A desk without a whole cell each way would give the layout no scale at all.
    core::Debug::LogWarning("Desk: the view's desk of " + std::to_string(size.x) + " x " +
                            std::to_string(size.y) + " cells is laid out as at least 1 x 1");
    // Only a side that is too short is raised: 0 x 5 becomes 1 x 5.
    size = {std::max(size.x, 1), std::max(size.y, 1)};
  }
  // The generator and the view models share this settings object, so the measured size is stored
  // before the first of them is made.
  deps_.settings->reference_grid_size = {size.x, size.y};
  deps_.settings->default_grid_size = {size.x, size.y};
  auto settings = deps_.settings;
  auto factory = [settings] { return std::make_shared<DeskViewModel>(settings); };
  generator_ = std::make_unique<DeskViewGenerator>(factory, settings);
  view_model_ = factory();

  disposables_.Add(deps_.network_events.Subscribe(core::ResponseKey::EndRound(), [this] {
    // The round number is taken now and not when the sweep begins, so that the task can tell
    // whether the desk was reset while it waited.
    engine::FireAndForget(SweepWhenIdle(desk_round_, cancel_.Token()), "Desk sweep");
  }));
  disposables_.Add(deps_.room_data.GameModeReactive().Value().Subscribe(
      [this](const std::string& mode) { deps_.view.SetExtendedDeskSize(mode == "block"); }));
  const auto& placed = deps_.desk.PlacedBonesReactive();
  disposables_.Add(placed.ObserveAdd().Subscribe(
      [this](const auto& added) { AddBone(added.value.ID(), added.value.ParentID()); }));
  disposables_.Add(placed.ObserveReset().Subscribe([this](const auto&) {
    // Outdates a sweep that is still waiting for the previous round.
    ++desk_round_;
    view_model_->Reset();
    ShowLayout();
  }));
  const auto& turn = deps_.active_turn;
  disposables_.Add(turn.MovePreviewScoresReactive().ObserveAdd().Subscribe(
      [this](const auto& added) { ShowPreview(added.value); }));
  disposables_.Add(turn.MovePreviewScoresReactive().ObserveReset().Subscribe(
      [this](const auto&) { deps_.view.HidePreviewScores(); }));
  disposables_.Add(turn.HighlightedSidesReactive().ObserveAdd().Subscribe(
      [this](const auto& added) { ShowHighlight(added.value); }));
  disposables_.Add(turn.HighlightedSidesReactive().ObserveReset().Subscribe(
      [this](const auto&) { deps_.view.HideHighlights(); }));
  disposables_.Add(turn.MugginsScoreAtTheEnd().Subscribe(
      [this](const std::vector<BranchMugginsScore>& scores) { ShowContributions(scores); }));
}

void DeskPresenter::Dispose() {
  cancel_.Cancel();
  // A cancelled source stays cancelled, so tasks started after another Initialize need a new one.
  cancel_ = engine::CancellationSource();
  core::DisposablePresenter::Dispose();
}

void DeskPresenter::AddBone(int id, int parent_id) {
  // The generator works from the current model and its result takes that model's place. This has
  // to happen before ShowLayout and the IsDummy test, which both read view_model_.
  view_model_ = generator_->Generate(view_model_, id, parent_id);
  ShowLayout();
  // A bone the generator left out of the picture never lands, so it makes no sound.
  const double flight = deps_.settings->bone_on_hand_to_desk_movement_duration;
  if (flight > 0.0 && !view_model_->GetBone(id).IsDummy()) {
    // Half the flight time: a movement of 0.4 seconds is heard after 0.2.
    engine::FireAndForget(PlaceSoundAfter(flight * 0.5, cancel_.Token()), "Desk place sound");
  }
}

void DeskPresenter::Play(core::Sounds sound) {
  if (deps_.sounds) deps_.sounds->Play(sound);
}

engine::Task<void> DeskPresenter::PlaceSoundAfter(double seconds, engine::CancellationToken token) {
  // Kept in a named local before the co_await for the reason given in SweepWhenIdle.
  auto half_flight = engine::Delay(deps_.loop, engine::Seconds(seconds), token);
  co_await std::move(half_flight);
  Play(core::Sounds::BonePlace);
}

// Sends the complete layout each time, with the durations the view needs to animate the change. An
// empty layout does not hide the contribution labels, so clearing the desk does not cut short
// those of the last move.
void DeskPresenter::ShowLayout() {
  views::DeskLayout layout;
  layout.scale = view_model_->Scale();
  layout.flight_seconds = deps_.settings->bone_on_hand_to_desk_movement_duration;
  layout.scale_seconds = deps_.settings->desk_scale_change_duration;
  for (const auto& bone : view_model_->Bones()) {
    layout.bones.push_back({bone.id, ToCell(bone.center), bone.Angle()});
  }
  // A new bone ends the contribution labels of the previous move.
  if (!layout.bones.empty()) deps_.view.HideScoreContributions();
  deps_.view.Sync(layout);
}

std::vector<views::BoneHalfMark> DeskPresenter::HalvesShowing(int bone_id, int side_value,
                                                              int score) const {
  std::vector<views::BoneHalfMark> marks;
  // A bone missing from the model comes back as a dummy and not as an error, so it has to be
  // tested before its values are used.
  const BoneViewModel bone = view_model_->GetBone(bone_id);
  if (bone.IsDummy()) {
    core::Debug::LogErrorForVesperReport("Bone " + std::to_string(bone_id) + " not found");
    return marks;
  }
  if (side_value == bone.Value1())
    marks.push_back({bone_id, ToCell(HalfCenter(bone, true)), score});
  // Tested independently of Value1, so a double gets a mark on each half.
  if (side_value == bone.Value2()) {
    marks.push_back({bone_id, ToCell(HalfCenter(bone, false)), score});
  }
  if (marks.empty()) {
    // The result is then empty, which callers take as nothing to show.
    core::Debug::LogErrorForVesperReport("Value not found. BoneId " + std::to_string(bone_id) +
                                         ", value = " + std::to_string(side_value));
  }
  return marks;
}

void DeskPresenter::ShowHighlight(const BoneSide& side) {
  // Highlights carry no score, so the mark gets 0.
  for (const auto& mark : HalvesShowing(side.BoneId, side.SideValue, 0)) {
    deps_.view.ShowHighlight(mark);
  }
}

void DeskPresenter::ShowPreview(const BranchMugginsScore& score) {
  const BoneViewModel bone = view_model_->GetBone(score.BoneSide.BoneId);
  if (bone.IsDummy()) {
    core::Debug::LogErrorForVesperReport("Bone " + std::to_string(score.BoneSide.BoneId) +
                                         " not found");
    return;
  }
  GridVector direction;
  if (bone.IsDouble()) {
    // Away from a single neighbour; otherwise the first free side of right, left, down, up.
    const auto neighbours = view_model_->GetAdjacentOnGrid(bone);
    if (neighbours.size() == 1) {
      // The direction runs from the neighbour to this bone and so points to the open side: with
      // the neighbour on the left, the label goes to the right.
      direction = GetDirectionTo(neighbours.front(), bone);
    } else {
      // The order of this list is the order of preference. With neighbours on the left and right,
      // the first two entries are erased and down is chosen; with all four sides taken, direction
      // keeps its initial value.
      std::vector<GridVector> free{{1, 0}, {-1, 0}, {0, -1}, {0, 1}};
      for (const auto& n : neighbours) {
        const GridVector taken = GetDirectionTo(bone, n);
        std::erase(free, taken);
      }
      if (!free.empty()) direction = free.front();
    }
  } else {
    const auto halves = HalvesShowing(bone.id, score.BoneSide.SideValue, score.Score);
    if (halves.empty()) return;
    // A bone that is not a double has one half with this value, so the first mark is the only one,
    // and the label goes to that half's side.
    direction = {halves.front().half.x, halves.front().half.y};
  }
  deps_.view.ShowPreviewScore({bone.id, ToCell(direction), ToCell(bone.HalfSize()), score.Score});
}

void DeskPresenter::ShowContributions(std::vector<BranchMugginsScore> scores) {
  // Marks are collected for all scores before anything is shown. One missing bone or value drops
  // the whole set, so a partial sum is not displayed.
  std::vector<views::BoneHalfMark> marks;
  for (const auto& score : scores) {
    const BoneViewModel bone = view_model_->GetBone(score.BoneSide.BoneId);
    if (bone.IsDummy()) {
      core::Debug::LogErrorForVesperReport("Bone " + std::to_string(score.BoneSide.BoneId) +
                                           " not found");
      return;
    }
    // A double counts both halves: one label on each.
    const auto halves =
        bone.IsDouble()
            ? std::vector<views::BoneHalfMark>{{bone.id, ToCell(HalfCenter(bone, true)),
                                                score.Score},
                                               {bone.id, ToCell(HalfCenter(bone, false)),
                                                score.Score}}
            : HalvesShowing(bone.id, score.BoneSide.SideValue, score.Score);
    if (halves.empty()) return;
    marks.insert(marks.end(), halves.begin(), halves.end());
  }
  // The marks are moved into the coroutine's own parameter because it goes on after this method
  // has returned.
  engine::FireAndForget(ContributionSequence(std::move(marks), cancel_.Token()),
                        "Muggins contribution");
}

engine::Task<void> DeskPresenter::ContributionSequence(std::vector<views::BoneHalfMark> marks,
                                                       engine::CancellationToken token) {
  // After the played bone's flight; then the labels glow for a while.
  auto flight = engine::Delay(
      deps_.loop, engine::Seconds(deps_.settings->bone_on_hand_to_desk_movement_duration), token);
  co_await std::move(flight);
  Play(core::Sounds::FivesScore);
  deps_.view.ShowScoreContributions(marks);
  auto glow = engine::Delay(deps_.loop, engine::Seconds(kContributionSeconds), token);
  co_await std::move(glow);
  deps_.view.HideScoreContributions();
}

engine::Task<void> DeskPresenter::SweepWhenIdle(int round, engine::CancellationToken token) {
  // A named local: GCC 12 may destroy a temporary made inside a co_await expression twice.
  std::function<bool()> idle = [this] {
    // Both have to be over: a bone still in flight would land on a swept desk, and a pass
    // animation would still be playing.
    return !deps_.task_tracker.IsTaskRunning(TaskIdentifiers::BoneToDeskMovement) &&
           !deps_.task_tracker.IsTaskRunning(TaskIdentifiers::PassAnimationsPhase);
  };
  auto wait = engine::WaitUntil(deps_.loop, std::move(idle), token);
  co_await std::move(wait);
  // The next deal may clear the desk and lay its first bone before the last flight of the
  // ended round lands (a quick first move): that bone stays.
  if (round != desk_round_) co_return;
  Play(core::Sounds::BoneSweep);
  deps_.view.SweepOffBones();
}

}  // namespace game
