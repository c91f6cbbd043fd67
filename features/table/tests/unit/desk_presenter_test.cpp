// The desk presenter over the real models with a recording view: the grid size taken from the
// view, pictures on each placed bone and on a reset, the block variant's wider desk, halves
// marked for highlights and contributions (two on a double), the preview label's side for a
// double between two neighbours, the contribution timing, and the sweep that waits for the
// flights and pass animations.

#include "table/presenters/desk_presenter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "core/log/debug.h"
#include "core/timers/task_tracker.h"
#include "table/model/task_identifiers.h"
#include "table/testing/fake_desk_view.h"
#include "table/testing/fake_response_cache.h"

namespace game {
namespace {

// Ids count the pairs in order from 0|0: the rows starting with 0, 1, 2 and 3 take 7, 6, 5 and 4
// ids, so 4|4 is 22 and 4|6 is 24.
constexpr int k66 = 27, k56 = 26, k46 = 24;

// Members are built in declaration order. The presenter takes the others in its constructor, so it
// has to stay last, and the clock has to follow the loop it drives.
class DeskPresenterTest : public ::testing::Test {
 protected:
  DeskPresenterTest()
      : clock_(loop_),
        settings_(std::make_shared<core::DeskSettings>()),
        presenter_({desk_, turn_, room_, events_, tasks_, loop_, view_, settings_}) {
    // Differs from the 36 by 20 expected after Initialize, so a presenter that left these settings
    // alone would fail the first test.
    settings_->reference_grid_size = settings_->default_grid_size = {10, 10};
    presenter_.Initialize();
  }

  engine::FrameLoop loop_;
  engine::VirtualClock clock_;
  Desk desk_;
  ActiveTurn turn_;
  RoomData room_;
  testing::FakeResponseCache events_;
  core::TaskTracker tasks_;
  testing::FakeDeskView view_;
  std::shared_ptr<core::DeskSettings> settings_;
  DeskPresenter presenter_;
};

TEST_F(DeskPresenterTest, TakesTheGridFromTheViewAndShowsEveryPictureAndReset) {
  EXPECT_EQ(settings_->reference_grid_size, (core::Vector2Int{36, 20}));
  EXPECT_EQ(settings_->default_grid_size, (core::Vector2Int{36, 20}));
  desk_.PlaceBone(k66, BoneOnDesk::EmptyParentID);
  desk_.PlaceBone(k56, k66);
  ASSERT_EQ(view_.layouts.size(), 2u);
  const auto& last = view_.layouts.back();
  ASSERT_EQ(last.bones.size(), 2u);
  // The double stands 2 wide and 5|6 lies 4 wide. Centring the 6 cells puts them over x -3 to 3,
  // so the double moves from 0 to -2 and 5|6 centres on 1.
  EXPECT_EQ(last.bones[0], (views::DeskBone{k66, {-2, 0}, 0}));
  EXPECT_EQ(last.bones[1], (views::DeskBone{k56, {1, 0}, 270}));
  EXPECT_EQ(last.scale, 1.0f);
  // Clearing the placed bones is the reset: it has to reach the view as an empty picture and also
  // empty the presenter's own layout, or the next bone would join the old chain.
  desk_.PlacedBones().Clear();
  EXPECT_TRUE(view_.layouts.back().bones.empty());
  EXPECT_TRUE(presenter_.Layout().Bones().empty());
}

TEST_F(DeskPresenterTest, BlockVariantWidensTheDesk) {
  room_.SetGameMode("block");
  room_.SetGameMode("draw");
  // The leading false is already recorded before the first mode change; the two changes add one
  // entry each.
  EXPECT_EQ(view_.extended, (std::vector<bool>{false, true, false}));
}

TEST_F(DeskPresenterTest, MarksTheHalvesShowingASideAndBothHalvesOfADouble) {
  desk_.PlaceBone(k66, BoneOnDesk::EmptyParentID);
  desk_.PlaceBone(k56, k66);  // lies flipped right of the double: its 5 on the right
  turn_.HighlightedSides().Add(BoneSide{k56, 5});
  ASSERT_EQ(view_.highlights.size(), 1u);
  // 5|6 covers x -1 to 3, so its right half, the 5, covers x 1 to 3 and starts at this cell.
  EXPECT_EQ(view_.highlights[0].half, (views::DeskCell{1, 0}));
  turn_.HighlightedSides().Add(BoneSide{k66, 6});
  ASSERT_EQ(view_.highlights.size(), 3u);  // a double gets two
  turn_.HighlightedSides().Clear();
  EXPECT_TRUE(view_.highlights.empty());
  turn_.HighlightedSides().Add(BoneSide{13, 2});  // not on the desk: reported, nothing shown
  EXPECT_TRUE(view_.highlights.empty());
}

TEST_F(DeskPresenterTest, PreviewOfADoubleBetweenTwoNeighboursGoesBelowIt) {
  desk_.PlaceBone(k66, BoneOnDesk::EmptyParentID);
  desk_.PlaceBone(k56, k66);
  turn_.MovePreviewScores().Add(BranchMugginsScore(k66, 6, 10));
  ASSERT_EQ(view_.previews.size(), 1u);
  EXPECT_EQ(view_.previews[0].direction, (views::DeskCell{-1, 0}));  // away from its one neighbour
  desk_.PlaceBone(k46, k66);
  // Previews add up until cleared; without this the earlier 10 would still be shown and the count
  // would be 2.
  turn_.MovePreviewScores().Clear();
  turn_.MovePreviewScores().Add(BranchMugginsScore(k66, 6, 15));
  ASSERT_EQ(view_.previews.size(), 1u);
  // 5|6 on the right and 4|6 on the left now take both sides of the standing double, so the label
  // moves to the free space below; y grows upwards.
  EXPECT_EQ(view_.previews[0].direction, (views::DeskCell{0, -1}));
  EXPECT_EQ(view_.previews[0].score, 15);
}

TEST_F(DeskPresenterTest, ContributionsShowAfterTheFlightAndGoThreeSecondsLater) {
  // Set after Initialize, so the presenter has to read the duration when it is needed, not keep a
  // copy from the start.
  settings_->bone_on_hand_to_desk_movement_duration = 0.5f;
  desk_.PlaceBone(k66, BoneOnDesk::EmptyParentID);
  desk_.PlaceBone(k56, k66);
  turn_.ShowMugginsScoreAtTheEndOfTurn({BranchMugginsScore(k66, 6, 10)});
  // Running time is 0.4 here, then 0.6, 3.4 and 3.6 seconds. The marks appear at 0.5, when the
  // flight ends, and go at 3.5, so each check falls 0.1 seconds to one side of a change.
  clock_.Advance(engine::Seconds(0.4));
  EXPECT_TRUE(view_.contributions.empty());
  clock_.Advance(engine::Seconds(0.2));
  EXPECT_EQ(view_.contributions.size(), 2u);  // the double's two halves
  clock_.Advance(engine::Seconds(2.8));
  EXPECT_EQ(view_.contributions.size(), 2u);
  clock_.Advance(engine::Seconds(0.2));
  EXPECT_TRUE(view_.contributions.empty());
}

TEST_F(DeskPresenterTest, ALayoutCarriesTheFlightAndTheDeskScaleDurations) {
  // The two durations differ so that swapping them in the layout would be noticed.
  settings_->bone_on_hand_to_desk_movement_duration = 0.2f;
  settings_->desk_scale_change_duration = 0.7f;
  desk_.PlaceBone(k66, BoneOnDesk::EmptyParentID);
  EXPECT_FLOAT_EQ(view_.layouts.back().flight_seconds, 0.2f);
  EXPECT_FLOAT_EQ(view_.layouts.back().scale_seconds, 0.7f);
}

TEST_F(DeskPresenterTest, ADeskWithoutAWholeCellEachWayIsLaidOutAsOneAndLogged) {
  for (const views::DeskCell size :
       {views::DeskCell{0, 0}, views::DeskCell{36, 0}, views::DeskCell{-4, 20}}) {
    SCOPED_TRACE(::testing::Message() << size.x << " x " << size.y);
    core::DebugCapture log;
    Desk desk;
    testing::FakeDeskView view;
    // Has to be set before Initialize, which reads the view's size.
    view.desk_size = size;
    auto settings = std::make_shared<core::DeskSettings>();
    DeskPresenter presenter({desk, turn_, room_, events_, tasks_, loop_, view, settings});
    presenter.Initialize();
    EXPECT_GE(settings->reference_grid_size.x, 1);
    EXPECT_GE(settings->reference_grid_size.y, 1);
    desk.PlaceBone(k66, BoneOnDesk::EmptyParentID);
    desk.PlaceBone(k56, k66);
    ASSERT_FALSE(view.layouts.empty());
    // A zero grid side used in the scale division could give infinity or not a number, which would
    // spoil every position drawn with it.
    EXPECT_TRUE(std::isfinite(view.layouts.back().scale));
    EXPECT_GT(view.layouts.back().scale, 0.0f);
    // One warning covers the start and both placed bones: the bad size is not reported again with
    // each picture.
    EXPECT_EQ(log.Count(core::LogLevel::Warning, "Desk:"), 1u);
    // The turn, room, events and tasks belong to the fixture and outlive this pass's desk and
    // view, so the presenter has to let go of them before those are destroyed.
    presenter.Dispose();
  }
}

TEST_F(DeskPresenterTest, SweepWaitsForFlightsAndPassAnimationsAndStopsWithTheScene) {
  tasks_.StartTask(TaskIdentifiers::BoneToDeskMovement);
  tasks_.StartTask(TaskIdentifiers::PassAnimationsPhase);
  // Both tasks are already running when the round ends, so the sweep has to wait. Ending the
  // flight alone is not enough, even after another second.
  events_.Raise(core::ResponseKey::EndRound());
  clock_.Advance(engine::Seconds(1));
  tasks_.StopTask(TaskIdentifiers::BoneToDeskMovement);
  clock_.Advance(engine::Seconds(1));
  EXPECT_EQ(view_.sweeps, 0);
  tasks_.StopTask(TaskIdentifiers::PassAnimationsPhase);
  clock_.Advance(engine::Seconds(0.1));
  EXPECT_EQ(view_.sweeps, 1);

  // The next deal clears the desk and its first bone flies before the ended round's sweep could
  // run: the new bone is not swept away.
  tasks_.StartTask(TaskIdentifiers::PassAnimationsPhase);
  events_.Raise(core::ResponseKey::EndRound());
  // Clearing the desk has to drop the waiting sweep; otherwise it would run once the pass
  // animations stop and the count would reach 2.
  desk_.PlacedBones().Clear();
  desk_.PlaceBone(k66, BoneOnDesk::EmptyParentID);
  tasks_.StopTask(TaskIdentifiers::PassAnimationsPhase);
  clock_.Advance(engine::Seconds(1));
  EXPECT_EQ(view_.sweeps, 1);

  tasks_.StartTask(TaskIdentifiers::PassAnimationsPhase);
  events_.Raise(core::ResponseKey::EndRound());
  // Disposed with a sweep still waiting: the task ending afterwards must not start it, and the
  // round-end listener has to be gone as well.
  presenter_.Dispose();
  tasks_.StopTask(TaskIdentifiers::PassAnimationsPhase);
  clock_.Advance(engine::Seconds(1));
  EXPECT_EQ(view_.sweeps, 1);
  EXPECT_EQ(events_.ListenerCount(core::ResponseKey::EndRound()), 0u);
}

}  // namespace
}  // namespace game
