// The hand presenters over the real models with recording views: the deal flies bone after
// bone out of the boneyard's pile, the flight waits for the search animations (at most 5 s)
// and counts as a movement, the reordering is mirrored into the model pair by pair, an
// opponent's played bone leaves its pile, the turn undims exactly the legal bones, and the
// boneyard follows its model.

#include "table/presenters/hand_presenters.h"

#include <gtest/gtest.h>

#include "core/timers/task_tracker.h"
#include "engine/frame_loop.h"
#include "table/model/boneyard.h"
#include "table/model/room_data.h"
#include "table/model/task_identifiers.h"
#include "table/presenters/boneyard_presenter.h"
#include "table/testing/fake_table_views.h"
#include "table/views/hand_gestures.h"

namespace game {
namespace {

using testing::CallLog;

struct Intents final : ILocalHandIntents {
  void TryPlacingBone(BoneOnHand b) override { log.push_back("try " + std::to_string(b.ID())); }
  void BoneSelected(BoneOnHand b) override { log.push_back("select " + std::to_string(b.ID())); }
  void BoneReleased(BoneOnHand b, views::TablePoint) override {
    log.push_back("release " + std::to_string(b.ID()));
  }
  std::vector<std::string> log;
};

class HandsTest : public ::testing::Test {
 protected:
  HandsTest()
      : clock_(loop_),
        settings_(std::make_shared<core::BoneyardSettings>()),
        boneyard_view_(log_),
        local_view_(log_),
        pile_(log_),
        local_({local_player_, boneyard_view_, local_view_, intents_, tasks_, loop_, settings_}),
        opponent_(opponent_player_, boneyard_view_, pile_, settings_),
        turn_presenter_(local_view_, turn_, local_player_) {
    settings_->interval_between_drawing_bones = 0.25f;
    local_.Initialize();
    opponent_.Initialize();
  }

  engine::FrameLoop loop_;
  engine::VirtualClock clock_;
  CallLog log_;
  std::shared_ptr<core::BoneyardSettings> settings_;
  testing::FakeBoneyardView boneyard_view_;
  testing::FakeLocalHandView local_view_;
  testing::FakeOpponentHandView pile_;
  Intents intents_;
  core::TaskTracker tasks_;
  Player local_player_;
  Player opponent_player_;
  ActiveTurn turn_;
  LocalHandPresenter local_;
  HandPresenter opponent_;
  ActiveTurnPresenter turn_presenter_;
};

TEST_F(HandsTest, DealFliesBoneAfterBoneInTheServersOrder) {
  local_player_.AddFromInitialDraw({BoneOnHand(12), BoneOnHand(3), BoneOnHand(27)});
  EXPECT_EQ(log_.calls, (std::vector<std::string>{"draw", "add 12", "fly 12 after 0.000000", "draw",
                                                  "add 3", "fly 3 after 0.250000", "draw", "add 27",
                                                  "fly 27 after 0.500000"}));
  // Each flight is a running movement until it lands.
  EXPECT_TRUE(tasks_.IsTaskRunning(TaskIdentifiers::BoneToHandMovement));
  clock_.Advance(engine::Seconds(0.9));
  EXPECT_FALSE(tasks_.IsTaskRunning(TaskIdentifiers::BoneToHandMovement));
  // A drawn bone is appended, never sorted.
  log_.calls.clear();
  local_player_.AddFromBoneyard(BoneOnHand(0));
  EXPECT_EQ(log_.calls, (std::vector<std::string>{"add 0", "fly 0 after 0.000000"}));
  EXPECT_EQ(local_player_.BonesOnHand().Items().back(), BoneOnHand(0));
}

TEST_F(HandsTest, FlightWaitsForTheSearchAnimationsAtMostFiveSeconds) {
  tasks_.StartTask(TaskIdentifiers::SearchingAnimations);
  local_player_.AddFromInitialDraw({BoneOnHand(5)});
  EXPECT_EQ(log_.calls, (std::vector<std::string>{"draw", "add 5"}));  // taken, not flown
  clock_.Advance(engine::Seconds(4.9));
  EXPECT_EQ(log_.calls.size(), 2u);
  clock_.Advance(engine::Seconds(0.2));
  EXPECT_EQ(log_.calls.back(), "fly 5 after 0.000000");

  // Ending the search early lets the next one fly at once.
  log_.calls.clear();
  local_player_.AddFromBoneyard(BoneOnHand(6));
  tasks_.StopTask(TaskIdentifiers::SearchingAnimations);
  clock_.Frame();
  EXPECT_EQ(log_.calls.back(), "fly 6 after 0.000000");
}

TEST_F(HandsTest, ReorderingIsMirroredIntoTheModelPairByPair) {
  local_player_.AddFromInitialDraw(
      {BoneOnHand(1), BoneOnHand(2), BoneOnHand(3), BoneOnHand(4), BoneOnHand(5)});
  ASSERT_EQ(local_view_.delegate, &local_);
  // The view drags the first bone onto the fourth slot: (0,1), (1,2), (2,3).
  for (auto [i, j] : views::SwapSteps(0, 3)) local_view_.delegate->OnBonesSwapped(i, j);
  std::vector<int> ids;
  for (const auto& b : local_player_.BonesOnHand().Items()) ids.push_back(b.ID());
  EXPECT_EQ(ids, (std::vector<int>{2, 3, 4, 1, 5}));
  // Intents go out as they came in.
  local_view_.delegate->OnBoneSelected(4);
  local_view_.delegate->OnBoneTapped(4);
  local_view_.delegate->OnBoneReleased(4, {1, 2});
  EXPECT_EQ(intents_.log, (std::vector<std::string>{"select 4", "try 4", "release 4"}));
  // The played bone's picture goes into the transit for the desk.
  log_.calls.clear();
  local_player_.BonesOnHand().RemoveAt(1);
  EXPECT_EQ(log_.calls, (std::vector<std::string>{"out 3"}));
  local_player_.BonesOnHand().Clear();
  EXPECT_EQ(log_.calls.back(), "clear hand");
}

TEST_F(HandsTest, OpponentsPileGrowsWithTheDealAndLosesItsFirstPicture) {
  opponent_player_.AddFromInitialDraw({BoneOnHand::Dummy(), BoneOnHand::Dummy()});
  EXPECT_EQ(log_.calls, (std::vector<std::string>{"draw", "pile after 0.000000", "draw",
                                                  "pile after 0.250000"}));
  log_.calls.clear();
  opponent_player_.BonesOnHand().RemoveAt(1);  // whichever bone it played
  opponent_player_.AddFromBoneyard(BoneOnHand::Dummy());
  EXPECT_EQ(log_.calls, (std::vector<std::string>{"pile out", "pile after 0.000000"}));
}

TEST_F(HandsTest, TurnUndimsTheLegalBonesOnlyWhileTheLocalPlayerIsActive) {
  turn_.AvailableMoves().Add(Move(3, 7));
  turn_presenter_.Initialize();
  EXPECT_EQ(log_.calls, (std::vector<std::string>{"disable"}));  // not active yet
  log_.calls.clear();
  local_player_.SetIsActive(true);
  EXPECT_EQ(log_.calls, (std::vector<std::string>{"enable 3"}));
  log_.calls.clear();
  turn_.AvailableMoves().Clear();
  turn_.AvailableMoves().Add(Move(9, 1));
  turn_.AvailableMoves().Add(Move(9, 2));
  local_player_.SetIsActive(false);
  EXPECT_EQ(log_.calls, (std::vector<std::string>{"disable", "enable 9", "enable 9", "disable"}));
}

TEST(BoneyardPresenter, FollowsTheModel) {
  CallLog log;
  testing::FakeBoneyardView view(log);
  RoomData room;
  Boneyard boneyard;
  std::vector<int> clicked;
  BoneyardPresenter presenter(room, boneyard, view, [&](int slot) { clicked.push_back(slot); });
  presenter.Initialize();
  room.SetGameMode("block");
  boneyard.Restock(3);
  boneyard.SetFilledSlots({2, 5, 9});
  boneyard.SetInitialDraw(14);
  boneyard.SetIsOpen(true);
  boneyard.FreeSlotAtIndex(5);
  boneyard.Clear();
  boneyard.Restock(40);  // more than the take area: clamped, never past slot 13
  EXPECT_EQ(log.calls,
            (std::vector<std::string>{"side", "close", "no side", "restock 0 1 2", "restock 2 5 9",
                                      "fill 14", "open", "take 5", "clear boneyard",
                                      "restock 0 1 2 3 4 5 6 7 8 9 10 11 12 13"}));
  view.delegate->OnSlotClicked(9);
  EXPECT_EQ(clicked, (std::vector<int>{9}));
}

}  // namespace
}  // namespace game
