// The tournament popups' presenters over recording views: the leaderboard score form, medals
// and backgrounds by place (a place below 1 included), rows following the model, and the end
// popup's podium with missing winners, the player's part and the idle claim button on every
// showing.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/localization/localization_manager.h"
#include "core/scenes/scene_names.h"
#include "core/signals/app_signals.h"
#include "core/signals/scene_signals.h"
#include "tournaments/presenters/reward_texts.h"
#include "tournaments/presenters/tournament_popup_presenters.h"
#include "tournaments/signals/tournament_signals.h"

namespace tournaments {
namespace {

TEST(LeaderboardTexts, ScoresHaveTwoDigitsAtLeastAndCommasInEveryLanguage) {
  for (const auto language :
       {core::LocalizationManager::kEnglish, core::LocalizationManager::kRussian}) {
    // The texts below are checked once per language, so a failed switch must end the test here;
    // going on would check the previous language a second time and prove nothing about the new
    // one.
    ASSERT_TRUE(core::LocalizationManager::SetLanguage(language));
    struct Case {
      int score;
      std::string text;
    };
    // Zero stays a single digit while 7 is padded to "07", so the padding covers 1 to 9 only.
    // Longer scores are cut into groups of three from the right: 1234567 gives "1,234,567", and
    // 100 is too short for a comma.
    for (const Case& c : {Case{0, "0"}, Case{7, "07"}, Case{42, "42"}, Case{100, "100"},
                          Case{12345, "12,345"}, Case{1234567, "1,234,567"}}) {
      EXPECT_EQ(LeaderboardScoreText(c.score), c.text) << c.score;
    }
  }
  // The chosen language is static state that outlives this test, so it is put back for the tests
  // that run after it in the same process.
  core::LocalizationManager::Reset();
}

TEST(LeaderboardTexts, MedalsOnTheFirstThreePlacesAndDashesBelowOne) {
  struct Case {
    int place;
    int index;
    std::string text;
  };
  // The index picks the row's look: places 1, 2 and 3 map to 0, 1 and 2, and everything else in
  // the table shares 3. Place 0 would give -1 if it were simply reduced by one, so places below 1
  // go to the shared index as well and print a dash instead of the number.
  for (const Case& c : {Case{1, 0, "1"}, Case{2, 1, "2"}, Case{3, 2, "3"}, Case{4, 3, "4"},
                        Case{5, 3, "5"}, Case{0, 3, "-"}, Case{-2, 3, "-"}}) {
    const TournamentLeaderboardItem item(c.place, "u", 5, "Ann", false);
    const views::LeaderboardRow row = TournamentLeaderboardPresenter::RowFor(item);
    EXPECT_EQ(row.place_index, c.index) << c.place;
    EXPECT_EQ(row.place, c.text) << c.place;
  }
}

// Keeps just the names of the rows now on screen. Since ClearItems empties the list, a test
// compares the current contents and their order, not a history of calls.
struct FakeLeaderboard final : views::ITournamentLeaderboardView {
  void SetDelegate(views::ILeaderboardDelegate* d) override { delegate = d; }
  void SetTitle(const std::string&) override {}
  void AddItem(const views::LeaderboardRow& row) override { rows.push_back(row.name); }
  void ClearItems() override { rows.clear(); }
  // A plain pointer that the fake does not own: the presenter behind it has to be alive whenever a
  // test presses through it.
  views::ILeaderboardDelegate* delegate = nullptr;
  std::vector<std::string> rows;
};

// The avatar is derived from the name, "Olga" giving "avatar/Olga", so the podium test can tell
// whose picture reached a slot.
std::shared_ptr<ITournamentLeaderboardItem> Item(int place, std::string name, int score) {
  return std::make_shared<TournamentLeaderboardItem>(place, "avatar/" + name, score, name, false);
}

TEST(LeaderboardPresenter, RowsFollowTheModelAndBackFiresABackPress) {
  auto bus = std::make_shared<engine::SignalBus>();
  bus->DeclareSignal<core::HardwareBackPressSignal>({.may_have_no_subscriber = true});
  int backs = 0;
  auto sub = bus->Subscribe<core::HardwareBackPressSignal>(
      [&backs](core::HardwareBackPressSignal&) { ++backs; });
  auto view = std::make_shared<FakeLeaderboard>();
  auto model = std::make_shared<TournamentLeaderboard>();
  model->Items().Add(Item(9, "before", 1));  // already there: not shown
  TournamentLeaderboardPresenter presenter(bus, view, model);
  // From here on the presenter passes model changes to the view. What the model held earlier is
  // not replayed, which is why the item with place 9 is missing from the rows expected below.
  presenter.Initialize();
  model->Items().Add(Item(2, "Bo", 20));
  model->Items().Add(Item(1, "Al", 30));
  // Bo with place 2 comes before Al with place 1: the presenter appends rows as they are added and
  // does not sort by place or score.
  EXPECT_EQ(view->rows, (std::vector<std::string>{"Bo", "Al"})) << "in the order received";
  // Emptying the model has to reach the view as ClearItems; otherwise the next check would find
  // Bo, Al and Cy together.
  model->Items().Clear();
  model->Items().Add(Item(1, "Cy", 40));
  EXPECT_EQ(view->rows, (std::vector<std::string>{"Cy"}));
  // The press goes through the delegate the presenter registered, and the signal it fires on the
  // bus raises the counter.
  view->delegate->OnBackPressed();
  EXPECT_EQ(backs, 1);
}

// Stores the last value given to each setter that the tests check; the fixed texts and the
// switcher state are dropped.
struct FakeEndPopup final : views::ITournamentEndPopupView {
  void SetDelegate(views::IEndPopupDelegate* d) override { delegate = d; }
  void SetTexts(const views::EndPopupTexts&) override {}
  void SetTournamentName(const std::string& n) override { name = n; }
  void SetLeaders(const std::array<views::LeaderSlot, 3>& l) override { leaders = l; }
  void SetMyRankAndRewards(const views::RankRewards& m) override { mine = m; }
  void SetClaimRequesting(bool r) override { requesting = r; }
  void SetSwitcherActive(bool) override {}
  views::IEndPopupDelegate* delegate = nullptr;
  std::string name;
  std::array<views::LeaderSlot, 3> leaders;
  views::RankRewards mine;
  // Starts as true on purpose, so a false seen later proves that the presenter really called
  // SetClaimRequesting.
  bool requesting = true;
};

// Joins the presenter to a recording view and a real bus, and writes the two popup signals to one
// log, so their order can be checked too. The tests call Initialize themselves, because one needs
// a tournament selected before it and the other needs none.
class EndPopupPresenter : public ::testing::Test {
 protected:
  EndPopupPresenter() {
    // The presenter member is already constructed when this body runs, but it is initialized later
    // by the tests, so the signals are declared by then.
    bus->DeclareSignal<core::ActivateSceneSignal>({.may_have_no_subscriber = true});
    bus->DeclareSignal<ClaimRewardsPopupSignal>({.may_have_no_subscriber = true});
    bus->DeclareSignal<CloseRewardsPopupSignal>({.may_have_no_subscriber = true});
    subs.Add(bus->Subscribe<ClaimRewardsPopupSignal>(
        [this](ClaimRewardsPopupSignal&) { log.push_back("claim"); }));
    subs.Add(bus->Subscribe<CloseRewardsPopupSignal>(
        [this](CloseRewardsPopupSignal&) { log.push_back("close"); }));
  }
  // Fires the activation of the claim popup's scene, which the presenter takes as the popup being
  // shown again.
  void Ask() {
    core::ActivateSceneSignal show{std::string(core::SceneNames::Popup_TournamentClaimReward)};
    bus->Fire(show);
  }
  // Builds an ended tournament in which the player has rank 2 and score 540. Mind the argument
  // order: winners come first here, but SetRewardsInfo takes the rewards first.
  std::shared_ptr<EndedTournament> Ended(LeaderboardItems winners, Rewards rewards) {
    auto t = std::make_shared<EndedTournament>(1, "", "tourn_spring", 2, 540, "spring");
    t->SetRewardsInfo(std::move(rewards), std::move(winners));
    return t;
  }

  std::shared_ptr<engine::SignalBus> bus = std::make_shared<engine::SignalBus>();
  std::shared_ptr<FakeEndPopup> view = std::make_shared<FakeEndPopup>();
  std::shared_ptr<TournamentsCollection> model = std::make_shared<TournamentsCollection>();
  // Members are initialized in the order they are declared, so the bus, view and model have to
  // stay above the presenter that receives them.
  TournamentClaimRewardPresenter presenter{bus, view, model};
  std::vector<std::string> log;
  // Declared after the log, so it is destroyed first and the handlers that write to the log are
  // released before the log goes.
  engine::CompositeDisposable subs;
};

TEST_F(EndPopupPresenter, TwoWinnersLeaveBronzeEmptyAndThePlayerSeesHisPart) {
  // Selected before Initialize, so the checks below show that Initialize alone fills the popup,
  // without a scene signal.
  model->SetSelectedEndedTournament(
      Ended({Item(1, "Olga", 720), Item(2, "Me", 5)},
            {std::make_shared<core::Reward>(core::RewardType::Coins, "", 2500)}));
  presenter.Initialize();
  EXPECT_FALSE(view->requesting);
  EXPECT_EQ(view->name, "Spring Cup");
  EXPECT_EQ(view->leaders[0], (views::LeaderSlot{"Olga", "720", "avatar/Olga"}));
  // The podium pads scores like the leaderboard does: 5 becomes "05".
  EXPECT_EQ(view->leaders[1].score, "05");
  EXPECT_EQ(view->leaders[2], views::LeaderSlot{}) << "no name, score 0, the built-in avatar";
  EXPECT_EQ(view->mine.rank, "2") << "no # on the end popup";
  // The player's own line comes from the tournament record, 540, and not from the winners' row
  // named "Me", whose score is 5.
  EXPECT_EQ(view->mine.score, "540");
  ASSERT_EQ(view->mine.rewards.size(), 1u);
  // A reward amount gets an x in front and no thousands comma, unlike a score.
  EXPECT_EQ(view->mine.rewards[0].value, "x2500");
}

TEST_F(EndPopupPresenter, EveryShowingRefreshesWithAnIdleButtonAndMissingListsShowEmpty) {
  presenter.Initialize();  // nothing selected: left as it was
  EXPECT_EQ(view->name, "");
  // SetRewardsInfo is not called on this record, so it has neither winners nor rewards; the popup
  // must then show three default slots and an empty reward list.
  auto bare = std::make_shared<EndedTournament>(2, "", "tourn_winter", 5, 200, "winter");
  model->SetSelectedEndedTournament(bare);
  // Imitates a button left spinning by an earlier showing; the refresh caused by Ask has to turn
  // it off.
  view->requesting = true;
  Ask();
  EXPECT_FALSE(view->requesting);
  EXPECT_EQ(view->name, "Winter Cup");
  for (const auto& slot : view->leaders) EXPECT_EQ(slot, views::LeaderSlot{});
  EXPECT_TRUE(view->mine.rewards.empty());
  // Claim and back are separate presses with separate signals, so the log must hold one entry for
  // each, in the order pressed.
  view->delegate->OnClaimPressed();
  view->delegate->OnBackPressed();
  EXPECT_EQ(log, (std::vector<std::string>{"claim", "close"}));
}

}  // namespace
}  // namespace tournaments
