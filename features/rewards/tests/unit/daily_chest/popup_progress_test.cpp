// The daily-chest popup: the progress run over the chests' snapshot (animations, claims,
// openings, swipes and the popup's score cache), the claim's two replies under one budget,
// the bar's sliver, the rewards hint and the sequence's refusal to show without information.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chest_fixture.h"
#include "core/localization/localization_manager.h"
#include "rewards/daily_chest/daily_chest_popup.h"

namespace rewards::daily_chest {
namespace {

using testing::ChestWorld;
using testing::Payload;
using testing::RecordingPanel;
using testing::Started;
using testing::Value;

// Every call as a line; the animations end at once.
struct JournalView final : IDailyChestView {
  void SetProgress(int c, int m) override { Log("progress " + N(c) + "/" + N(m)); }
  // The returned task is already complete, so a caller that awaits the animation carries on in the
  // same call and the whole run can be checked without turning any loop.
  engine::Task<void> InterpolateProgress(int f, int t, int m, engine::CancellationToken) override {
    Log("animate " + N(f) + "->" + N(t) + "/" + N(m));
    return engine::Task<void>::Completed();
  }
  void SetCooldown(int s) override { Log("cooldown " + N(s)); }
  void SetChestLogo(ChestType c) override { Log("logo " + N(static_cast<int>(c))); }
  engine::Task<void> SwipeChest(ChestType c, engine::CancellationToken) override {
    Log("swipe " + N(static_cast<int>(c)));
    return engine::Task<void>::Completed();
  }
  void DisableChest() override { Log("disable"); }
  // Only the number of rows reaches the journal, so a run that set the chests up again would show
  // as an extra line in the comparison.
  void SetupChests(const std::vector<ChestRewardData>& c) override {
    Log("rows " + N(int(c.size())));
  }
  void SetClaimChestButtonState(int chest, bool requesting) override {
    Log("button " + N(chest) + (requesting ? " requesting" : " idle"));
  }
  void ShowChestRewardsInfo(int chest, const std::vector<core::Reward>&) override {
    Log("hint " + N(chest));
  }
  void HideChestRewardsInfo() override { Log("hide hint"); }

  static std::string N(int v) { return std::to_string(v); }
  void Log(std::string line) { journal->push_back(std::move(line)); }
  // Borrowed from the struct that owns the vector. Log dereferences it without a check, so it has
  // to be set before the view's first call.
  std::vector<std::string>* journal = nullptr;
};

// The real claim command with Execute replaced: it journals the chest and answers with accept
// straight away, so no request is sent and no reply is awaited. The base class still needs its
// collaborators, which come from the same world as the rest of the run.
struct ScriptedClaim final : ClaimDailyChestRewardCommand {
  ScriptedClaim(ChestWorld& w, std::shared_ptr<IDailyChestView> view, std::vector<std::string>* j)
      : ClaimDailyChestRewardCommand(w.sender, w.cache, w.cache, w.loop, view, w.timings),
        journal(j) {}
  engine::Task<bool> Execute(int chest, engine::CancellationToken) override {
    journal->push_back("claim " + std::to_string(chest));
    return engine::Task<bool>::FromResult(accept);
  }
  std::vector<std::string>* journal;
  // Set to false before the run to play a refusal; the value is read at each claim, not at
  // construction.
  bool accept = true;
};

// Stands for the opening's whole road, from loading to the player's close, and ends at once. The
// journal line shows where in the run the opening is awaited.
struct JournalOpening final : IShowChestOpeningCommand {
  engine::Task<void> Execute(engine::CancellationToken) override {
    journal->push_back("opening");
    return engine::Task<void>::Completed();
  }
  std::vector<std::string>* journal = nullptr;
};

// Members are initialised in the order they are declared, and the later ones use the earlier ones:
// the claim takes the world, the view and the journal's address, and the command takes the claim
// and the opening. Moving the command up would hand it members that are not constructed yet.
struct ProgressRun {
  ProgressRun() {
    view->journal = &journal;
    opening->journal = &journal;
  }
  // Because each double completes at once, the task has to be done when Execute returns; a run
  // still pending here would mean that it waits for something outside the doubles. The journal is
  // returned as a copy and keeps collecting if Execute is called again.
  std::vector<std::string> Execute() {
    auto run = command.Execute(view, {});
    EXPECT_TRUE(run.IsDone());
    return journal;
  }
  ChestWorld w;
  std::vector<std::string> journal;
  std::shared_ptr<JournalView> view = std::make_shared<JournalView>();
  std::shared_ptr<ScriptedClaim> claim = std::make_shared<ScriptedClaim>(w, view, &journal);
  std::shared_ptr<JournalOpening> opening = std::make_shared<JournalOpening>();
  UpdateProgressCommand command{w.model, w.scores, claim, opening};
};

// One row of the table: the chests with their score maximum, unlocked flag and claimed flag, the
// state before the run, and the exact calls and cache expected after it.
struct ProgressCase {
  const char* name;
  std::vector<ChestRewardData> chests;
  int score;
  int cooldown;
  std::vector<int> cached;  // the popup key of each chest before the run
  bool accept;
  std::vector<std::string> journal;
  // Checked against both the popup's and the lobby's score of each chest, so the two must agree
  // after the run.
  std::vector<int> cached_after;
};

// The bar's target is the score capped by the chest's maximum. With a score of 230 and maxima of
// 100, 200 and 300, the first chest goes from its cached 90 to 100, the second from 0 to 200 and
// the third from 0 to 230. A refused claim ends the run after "claim 0" and leaves the cached 40,
// although the bar has already reached 100. When no chest is left, the bar returns to 0 of the
// first maximum and the cooldown is shown.
TEST(PopupProgress, AnimatesClaimsAndOpensOnTheSnapshotOfTheChests) {
  const ProgressCase cases[] = {
      {"cached equals current",
       {{100, false, false}, {200, false, false}},
       70,
       0,
       {70, 0},
       true,
       {"logo 0", "animate 70->70/100"},
       {70, 0}},
      {"cached above current: a new cycle",
       {{100, false, false}},
       20,
       0,
       {80},
       true,
       {"logo 0", "animate 80->20/100"},
       {20}},
      {"two unlocked chests",
       {{100, true, false}, {200, true, false}, {300, false, false}},
       230,
       0,
       {90, 0, 0},
       true,
       {"logo 0", "animate 90->100/100", "claim 0", "opening", "progress 0/200", "swipe 1",
        "logo 1", "animate 0->200/200", "claim 1", "opening", "progress 0/300", "swipe 2", "logo 2",
        "animate 0->230/300"},
       {100, 200, 230}},
      {"a refused claim",
       {{100, true, false}, {200, false, false}},
       120,
       0,
       {40, 0},
       false,
       {"logo 0", "animate 40->100/100", "claim 0"},
       {40, 0}},
      {"the last chest",
       {{100, true, true}, {200, true, true}, {300, true, false}},
       300,
       3600,
       {100, 200, 250},
       true,
       {"logo 2", "animate 250->300/300", "claim 2", "opening", "progress 0/100", "cooldown 3600"},
       {100, 200, 300}},
  };
  for (const ProgressCase& c : cases) {
    SCOPED_TRACE(c.name);
    ProgressRun run;
    run.w.SetChests(c.chests, c.score, c.cooldown);
    for (int i = 0; i < static_cast<int>(c.cached.size()); ++i) {
      // A zero stands for a chest that was never cached, so nothing is written and the run has to
      // read the missing entry as 0.
      if (c.cached[i] != 0) run.w.scores->CachePopupProgress(c.cached[i], i);
    }
    run.claim->accept = c.accept;
    // The whole journal is compared, so a missing, extra or reordered step fails the case.
    EXPECT_EQ(run.Execute(), c.journal);
    for (int i = 0; i < static_cast<int>(c.cached_after.size()); ++i) {
      EXPECT_EQ(run.w.scores->PopupScore(i), c.cached_after[i]) << i;
      // Setup writes through the popup's key alone, yet the lobby's score is expected to match,
      // even after the refused claim that leaves 40 in place.
      EXPECT_EQ(run.w.scores->LobbyScore(i), c.cached_after[i]) << i;
    }
  }
}

// The real claim command over a journalling view. The command is declared last because it is built
// from the world and the view, and the replies are fed in by each test.
struct Claim {
  Claim() { view->journal = &journal; }
  std::vector<std::string> journal;
  ChestWorld w;
  std::shared_ptr<JournalView> view = std::make_shared<JournalView>();
  ClaimDailyChestRewardCommand command{w.sender, w.cache, w.cache, w.loop, view, w.timings};
};

// Two replies are needed for true: the answer to the claim and the cards of the opened chest. The
// button stays in its requesting state from the send until the command settles.
TEST(ClaimDailyChest, TrueOnlyWhenTheClaimIsAcceptedAndTheChestsCardsArrive) {
  Claim c;
  Started<bool> run(c.command.Execute(1, {}));
  EXPECT_EQ(c.w.Sent(73), 1);
  // The chest's index travels under byte key 0 of the request.
  EXPECT_EQ(c.w.messaging->sent.back().content.Find(Value::Byte(0))->AsInt(), 1);
  EXPECT_EQ(c.journal, (std::vector<std::string>{"button 1 requesting"}));
  c.w.Reply(core::ResponseKey::ClaimDailyChestReward(), Payload({{0, Value::Bool(true)}}));
  EXPECT_EQ(run.Result(), std::nullopt);  // the cards are still to come
  // Still within the five seconds that both replies share, so the cards count.
  c.w.Advance(4.5);
  c.w.Reply(core::ResponseKey::OpenChest(), Payload({{0, Value::Bool(true)}}));
  EXPECT_EQ(run.Result(), true);
  EXPECT_EQ(c.journal.back(), "button 1 idle");
}

TEST(ClaimDailyChest, ARefusalOrRepliesBeyondTheOneBudgetAreFalse) {
  {
    Claim c;
    Started<bool> run(c.command.Execute(0, {}));
    c.w.Reply(core::ResponseKey::ClaimDailyChestReward(), Payload({{0, Value::Bool(false)}}));
    // A refusal settles the command at once; it does not wait for cards or for the budget to run
    // out.
    EXPECT_EQ(run.Result(), false);
    EXPECT_EQ(c.journal.back(), "button 0 idle");
  }
  {
    Claim c;
    Started<bool> run(c.command.Execute(0, {}));
    // The answer uses up 3 of the 5 seconds and leaves 2 for the cards, so the next 2.1 exceed the
    // budget. If each reply had five seconds of its own, the command would still be pending at
    // that point.
    c.w.Advance(3);
    c.w.Reply(core::ResponseKey::ClaimDailyChestReward(), Payload({{0, Value::Bool(true)}}));
    c.w.Advance(2.1);  // five seconds in all, and no cards
    EXPECT_EQ(run.Result(), false);
    EXPECT_EQ(c.journal.back(), "button 0 idle");
  }
}

// The two replies may come in either order. A command that began to listen for the cards only
// after the claim's answer could miss them here and end as false.
TEST(ClaimDailyChest, CardsThatArriveBeforeTheClaimsAnswerStillCount) {
  Claim c;
  Started<bool> run(c.command.Execute(2, {}));
  c.w.Reply(core::ResponseKey::OpenChest(), Payload({{0, Value::Bool(true)}}));
  c.w.Reply(core::ResponseKey::ClaimDailyChestReward(), Payload({{0, Value::Bool(true)}}));
  EXPECT_EQ(run.Result(), true);
}

// The popup's widget, passive, as the presenter and the view see it.
struct FakePopupWidget final : views::IDailyChestPopupView {
  void SetDelegate(views::IDailyChestPopupViewDelegate* d) override { delegate = d; }
  void SetTexts(const views::DailyChestPopupTexts&) override {}
  views::IChestProgressPanel& Progress() override { return panel; }
  void SetRows(const std::vector<views::ChestRowViewData>& r) override { rows = r; }
  void SetClaimRequesting(int, bool) override {}
  void ShowHint(int row, const std::vector<views::ChestHintLine>& l) override {
    hint_row = row;
    lines = l;
  }
  // Row -1 means that no hint is open. ShowHint stores the row and HintRow reports it back, so
  // this double keeps the open or closed state between presses.
  void HideHint() override { hint_row = -1; }
  int HintRow() const override { return hint_row; }

  views::IDailyChestPopupViewDelegate* delegate = nullptr;
  RecordingPanel panel;
  std::vector<views::ChestRowViewData> rows;
  std::vector<views::ChestHintLine> lines;
  int hint_row = -1;
};

// Only chest 0 has rewards to tell; any other index gives nullopt, which plays the chest without
// information.
struct Hints final : IChestRewardsHints {
  std::optional<std::vector<core::Reward>> RewardsOf(int chest) const override {
    if (chest != 0) return std::nullopt;
    return std::vector<core::Reward>{core::Reward(core::RewardType::Coins, "coins", 500)};
  }
};

// The view is built on a reference to the widget, and the presenter on both, so the widget is
// declared before them and outlives the view object on destruction.
struct Popup {
  ChestWorld w;
  std::shared_ptr<FakePopupWidget> widget = std::make_shared<FakePopupWidget>();
  std::shared_ptr<DailyChestView> view = std::make_shared<DailyChestView>(*widget, w.tweens);
  std::shared_ptr<DailyChestActionSource> actions = std::make_shared<DailyChestActionSource>();
  DailyChestPresenter presenter{widget, view, actions, w.model, std::make_shared<Hints>()};
};

// One of a hundred would fill 0.01 of the bar and is raised to 0.04, while the caption keeps the
// true 1/100. Zero stays empty, and 30 of 100 is above the minimum and is drawn as 0.3.
TEST(DailyChestPopupBar, AnyProgressShowsAtLeastASliver) {
  Popup p;
  p.view->SetProgress(1, 100);
  EXPECT_DOUBLE_EQ(p.widget->panel.bar, 0.04);
  EXPECT_EQ(p.widget->panel.caption, "1/100");
  p.view->SetProgress(0, 100);
  EXPECT_DOUBLE_EQ(p.widget->panel.bar, 0.0);
  p.view->SetProgress(30, 100);
  EXPECT_DOUBLE_EQ(p.widget->panel.bar, 0.3);
}

TEST(DailyChestPopupHint, TheSameHintTwiceClosesItAndAChestWithoutInformationShowsNothing) {
  Popup p;
  // The widget's delegate is null until the presenter is initialised, and the presses below go
  // through it.
  p.presenter.Initialize();
  p.widget->delegate->OnHintPressed(0);
  EXPECT_EQ(p.widget->hint_row, 0);
  EXPECT_EQ(p.widget->lines, (std::vector<views::ChestHintLine>{
                                 {static_cast<int>(core::RewardType::Coins), "coins", "x500"}}));
  p.widget->delegate->OnHintPressed(0);
  EXPECT_EQ(p.widget->hint_row, -1);
  // The hint was closed by the second press, so -1 afterwards shows that chest 2 opened nothing.
  p.widget->delegate->OnHintPressed(2);
  EXPECT_EQ(p.widget->hint_row, -1);
  p.presenter.Dispose();
}

// The logo follows the chest whose maximum equals the current one: 300 belongs to the second
// chest, hence logo 1. A running cooldown takes precedence over the score, so 300 of 300 with 60
// seconds left shows an empty bar and no logo.
TEST(DailyChestPopupPreset, ShowsTheScoreOnTheChestOfTheMaximumOrTheCooldown) {
  Popup p;
  p.presenter.Initialize();
  // After the chests come the cooldown, the score and the current maximum, in that order.
  p.w.setup->Execute({{{100, true, true}, {300, false, false}}, 0, 150, 300});
  EXPECT_EQ(p.widget->panel.caption, "150/300");
  EXPECT_EQ(p.widget->panel.logo, 1);
  EXPECT_EQ(p.widget->rows.size(), 2u);
  EXPECT_TRUE(p.widget->rows[0].claimed);
  p.w.setup->Execute({{{100, true, true}, {300, true, true}}, 60, 300, 300});
  EXPECT_FALSE(p.widget->panel.logo_shown);
  EXPECT_DOUBLE_EQ(p.widget->panel.bar, 0.0);
  p.presenter.Dispose();
}

}  // namespace
}  // namespace rewards::daily_chest
