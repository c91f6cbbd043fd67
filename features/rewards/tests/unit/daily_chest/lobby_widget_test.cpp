// The lobby's daily-chest widget: what one lobby entry shows and animates from the widget's
// own score cache, and the presenter's static refresh.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chest_fixture.h"
#include "core/localization/localization_manager.h"
#include "rewards/daily_chest/daily_chest_lobby.h"

namespace rewards::daily_chest {
namespace {

using testing::ChestWorld;
using testing::InfoReply;
using testing::RecordingPanel;
using testing::Started;

// Ignores the scene name, so one flag answers for whichever scene the presenter asks about.
struct Shown final : ISceneShown {
  bool IsShown(std::string_view) const override { return shown; }
  bool shown = true;
};

// The members depend on those above them, the view on the panel and tweens and the command on
// nearly all, so their order must be kept.
struct Lobby {
  ChestWorld w;
  RecordingPanel panel;
  std::shared_ptr<DailyChestLobbyView> view =
      std::make_shared<DailyChestLobbyView>(panel, w.tweens);
  std::shared_ptr<Shown> scenes = std::make_shared<Shown>();
  UpdateChestProgressCommand command{view, w.model, w.scores, w.request};
};

struct LobbyWidget : ::testing::Test, Lobby {
  // The cooldown caption is made from this template. The manager is shared by the whole process,
  // so the destructor resets it for the tests that follow.
  LobbyWidget() { core::LocalizationManager::LoadJson(R"({"hm_time": {"English": "{0}h {1}m"}})"); }
  ~LobbyWidget() override { core::LocalizationManager::Reset(); }
};

// bar_at_once is the cached score over the chest's goal, shown before the reply. moves tells
// whether the bar is set again after it.
struct EntryCase {
  const char* name;
  std::vector<ChestRewardData> chests;
  int score;
  int cached;  // the lobby key of chest 0
  double bar_at_once;
  std::string caption_after;
  int cached_after;
  bool moves;
};

TEST(LobbyWidgetEntry, ShowsTheCachedStateThenAnimatesTheFirstUnclaimedChest) {
  // A cached 70 against a score of 70 shows 0.7 and has nothing to animate. A score of 130 is
  // capped at the goal: the bar goes from 0.6 to "100/100" and 100 is cached. A score of 20 below
  // a cached 80 means a new cycle, so the bar drops from 0.8 to empty and fills to 20.
  const EntryCase cases[] = {
      {"first entry", {{100, false, false}, {200, false, false}}, 40, 0, 0.0, "40/100", 40, true},
      {"the popup showed 70", {{100, false, false}}, 70, 70, 0.7, "70/100", 70, false},
      {"unlocked", {{100, true, false}}, 130, 60, 0.6, "100/100", 100, true},
      {"new cycle", {{100, false, false}}, 20, 80, 0.8, "20/100", 20, true},
  };
  for (const EntryCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new world for each case, so cached scores and sent requests do not carry over.
    Lobby lobby;
    ChestWorld& world = lobby.w;
    RecordingPanel& panel = lobby.panel;
    world.SetChests(c.chests, c.score);
    world.scores->CacheLobbyProgress(c.cached, 0);
    Started<void> run(lobby.command.Execute({}));
    EXPECT_TRUE(world.model->IsAnimating());
    EXPECT_DOUBLE_EQ(panel.bar, c.bar_at_once);
    ASSERT_EQ(world.Sent(72), 1);
    world.Reply(core::ResponseKey::DailyChestInfo(), InfoReply(c.chests, 0, c.score, 100));
    // A new bar starts empty.
    if (c.score < c.cached) {
      EXPECT_DOUBLE_EQ(panel.bar, 0.0);
    }
    // Counted after the reply, so emptying the bar for a new cycle is not taken for the animation.
    const std::size_t before = panel.bars.size();
    world.Advance(1.05);
    EXPECT_TRUE(run.task.IsDone());
    EXPECT_EQ(panel.caption, c.caption_after);
    EXPECT_EQ(panel.bars.size() > before, c.moves);
    EXPECT_EQ(world.scores->LobbyScore(0), c.cached_after);
    EXPECT_EQ(world.scores->PopupScore(0), 0);  // the lobby writes only its own key
    EXPECT_FALSE(world.model->IsAnimating());
    EXPECT_EQ(world.Sent(73), 0);
  }
}

TEST_F(LobbyWidget, ACooldownShowsHoursAndMinutesOverADimmedChestWithoutItsBar) {
  // 3661 seconds are 1 hour, 1 minute and 1 second; the caption drops the second. All three chests
  // are claimed, so no progress is left to show.
  w.SetChests({{100, true, true}, {200, true, true}, {300, true, true}}, 300, 3661);
  Started<void> run(command.Execute({}));
  EXPECT_EQ(panel.caption, "1h 1m");
  EXPECT_TRUE(panel.logo_dimmed);
  EXPECT_FALSE(panel.bar_shown);
  EXPECT_EQ(panel.logo, 0);
  w.Advance(5.1);  // no reply
  EXPECT_TRUE(run.task.IsDone());
  // The request has given up by now, and its end must not bring the bar back during a cooldown.
  EXPECT_FALSE(panel.bar_shown);
  EXPECT_DOUBLE_EQ(panel.bar, 0.0);
}

TEST_F(LobbyWidget, WithoutAnAnswerTheCachedStateStaysAndAnimatesToTheOlderValues) {
  w.SetChests({{100, false, false}}, 50);
  w.scores->CacheLobbyProgress(30, 0);
  Started<void> run(command.Execute({}));
  EXPECT_EQ(panel.caption, "30/100");
  // The first step outlasts the request's wait; only then does the animation start, and the second
  // step covers it. It runs to the 50 already in the model.
  w.Advance(5.1);
  w.Advance(1.05);
  EXPECT_TRUE(run.task.IsDone());
  EXPECT_EQ(panel.caption, "50/100");
}

TEST_F(LobbyWidget, ThePresenterRefreshesOnlyWhenNothingAnimatesAndTheLobbyIsShown) {
  DailyChestLobbyPresenter presenter(w.model, view, scenes);
  presenter.Initialize();
  w.setup->Execute({{{100, true, true}, {200, false, false}}, 0, 150, 200});
  // Chest 0 is claimed, so the next one is shown: its goal of 200 in the caption and its index 1
  // as the logo.
  EXPECT_EQ(panel.caption, "150/200");
  EXPECT_EQ(panel.logo, 1);
  w.model->SetIsAnimating(true);
  w.setup->Execute({{{100, true, true}, {200, false, false}}, 0, 160, 200});
  // The model holds 160 by now, but a refresh here would cut into the running animation, so the
  // panel keeps 150.
  EXPECT_EQ(panel.caption, "150/200");
  w.model->SetIsAnimating(false);
  // Lowering the flag is enough to refresh; the skipped 160 appears without another reply.
  EXPECT_EQ(panel.caption, "160/200");
  scenes->shown = false;
  w.setup->Execute({{{100, true, true}, {200, false, false}}, 0, 170, 200});
  // With the lobby hidden, the 170 reaches the model but not the panel.
  EXPECT_EQ(panel.caption, "160/200");
  presenter.Dispose();
}

}  // namespace
}  // namespace rewards::daily_chest
