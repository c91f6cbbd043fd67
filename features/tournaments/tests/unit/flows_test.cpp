// The four tournaments containers as the client builds them, over the project's scene flow:
// back-key routing across the scenes, the result and claim of an ended tournament, the
// tournament shown by key, the rules popup once per device, and bad input at the list.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/adverts/rewarded_advert.h"
#include "core/feature_signals/navigation_signals.h"
#include "core/models/player_global_data.h"
#include "core/scenes/scene_names.h"
#include "core/signals/app_signals.h"
#include "core/storage/persistent_storage_keys.h"
#include "core/testing/scene_flow_fixture.h"
#include "engine/log_capture.h"
#include "fake_tournaments_view.h"
#include "tournament_payloads.h"
#include "tournaments/installers/tournament_installers.h"
#include "tournaments/signals/tournament_signals.h"
#include "wire/connection/connection_signals.h"
#include "wire/messaging/network_codes.h"
#include "wire/messaging/response_key.h"
#include "wire/testing/fake_response_cache.h"

namespace tournaments {
namespace {

using core::ResponseKey;
using core::SceneNames;
using core::testing_support::SceneFlowFixture;
using namespace tournaments::testing;

class RecordingSender final : public core::ISender {
 public:
  void RaiseEvent(std::uint8_t, ostrin::OstrinHashtable) override {}
  void OpCustomCommand(std::uint8_t code, ostrin::OstrinHashtable) override {
    operations.push_back(code);
  }
  std::vector<int> operations;
};

class NoAdvert final : public core::IShowRewardedAd {
 public:
  engine::Task<core::AdStatus> Execute(std::string, engine::CancellationToken) override {
    co_return core::AdStatus::Ended;
  }
};

class RecordingClaimButton final : public IClaimButton {
 public:
  void SetClaimButtonState(ClaimButtonState state) override { states.push_back(state); }
  std::vector<ClaimButtonState> states;
};

struct TournamentScenes : SceneFlowFixture {
  TournamentScenes() {
    for (auto name : {SceneNames::TournamentsInfo, SceneNames::TournamentDetails,
                      SceneNames::Popup_TournamentLeaderboard,
                      SceneNames::Popup_TournamentClaimReward, SceneNames::Lobby_Main,
                      SceneNames::Lobby_Bars, SceneNames::Popup_Rules, SceneNames::CardsOpening}) {
      AddScene(std::string(name));
    }
    shared = project->CreateChild();
    // The connection manager's room signals, declared project-wide by its installer.
    shared->DeclareSignal<core::CreateOrJoinRandomRoomSignal>();
    shared->DeclareSignal<core::JoinedRoomSignal>();
    shared->DeclareSignal<core::FailedNetworkTaskSignal>();
    shared->Bind<core::ISender>().FromInstance(sender);
    shared->Bind<core::IResponseCache>().FromInstance(cache);
    shared->Bind<core::INetworkEventsHub>().FromInstance(cache);
    shared->Bind<game::IRules>().FromInstance(rules);
    shared->BindInterfacesTo<core::PlayerGlobalData>().FromInstance(
        std::make_shared<core::PlayerGlobalData>());
    shared->Bind<core::IShowRewardedAd>().FromInstance(std::make_shared<NoAdvert>());
    shared->Start();
    list = Build(TournamentsInfoInstaller(view, link));
    details = Build(TournamentDetailsInstaller(link));
    leaderboard = Build(TournamentLeaderboardInstaller(link));
    end = Build(TournamentClaimRewardInstaller(button, link));
  }
  ~TournamentScenes() {
    for (auto* c : {end.get(), leaderboard.get(), details.get(), list.get(), shared.get()}) {
      if (c) c->Dispose();
    }
  }
  template <class I>
  std::unique_ptr<engine::Container> Build(const I& installer) {
    auto c = shared->CreateChild();
    installer.InstallBindings(*c);
    c->Start();
    return c;
  }

  void Show(std::string_view scene) {
    Controller().LoadAndActivate(scene);
    Settle();
  }
  void Settle() {
    for (int i = 0; i < 5; ++i) clock.Frame();
  }
  void Back() {
    auto press = core::HardwareBackPressSignal::Instance();
    bus->Fire(press);
    Settle();
  }
  bool Active(std::string_view scene) { return Controller().IsActive(scene); }
  int Sent(core::MasterCode code) {
    return static_cast<int>(
        std::count(sender->operations.begin(), sender->operations.end(), static_cast<int>(code)));
  }
  void Reply(const ResponseKey& key, bool ok) {
    cache->Push(key, std::make_shared<ostrin::OstrinHashtable>(Keyed({{0, ok}})));
    Settle();
  }
  TournamentsCollection& Model() { return *link->tournaments; }

  std::shared_ptr<RecordingSender> sender = std::make_shared<RecordingSender>();
  std::shared_ptr<core::testing_support::FakeResponseCache> cache =
      std::make_shared<core::testing_support::FakeResponseCache>();
  std::shared_ptr<game::Rules> rules = std::make_shared<game::Rules>();
  std::shared_ptr<FakeTournamentsView> view = std::make_shared<FakeTournamentsView>();
  std::shared_ptr<RecordingClaimButton> button = std::make_shared<RecordingClaimButton>();
  std::shared_ptr<TournamentsModels> link = std::make_shared<TournamentsModels>();
  std::unique_ptr<engine::Container> shared, list, details, leaderboard, end;
};

std::shared_ptr<OngoingTournament> OngoingRecord(const std::string& key) {
  return std::make_shared<OngoingTournament>(key, key, "", "block", 2, 101,
                                             std::vector<RewardsTableRow>{}, WinBoosts{}, 60, 3,
                                             PlayerTournamentPosition{});
}

// Each back press is acted on by the scene on top only: the leaderboard closes over the
// details, the details go back to the list, the list goes back to the lobby.
TEST(TournamentFlows, TheBackKeyActsOnTheSceneOnTop) {
  TournamentScenes t;
  t.preferences->SetInt(core::PersistentStorageKeys::TournamentLobby_DidShowRules, 1);
  t.Show(SceneNames::TournamentsInfo);
  t.Model().OngoingTournaments().Add(OngoingRecord("a"));
  DetailsClickSignal details{0};
  t.list->Signals().Fire(details);
  t.Settle();
  ASSERT_TRUE(t.Active(SceneNames::TournamentDetails));
  EXPECT_FALSE(t.Active(SceneNames::TournamentsInfo));
  EXPECT_EQ(t.Model().SelectedOngoingTournament()->Key(), "a");

  LeaderboardClickedSignal leaderboard;
  t.details->Signals().Fire(leaderboard);
  t.Settle();
  ASSERT_TRUE(t.Active(SceneNames::Popup_TournamentLeaderboard));
  EXPECT_EQ(t.Sent(core::MasterCode::TournamentLeaderboard), 1);

  t.Back();
  EXPECT_FALSE(t.Active(SceneNames::Popup_TournamentLeaderboard));
  EXPECT_TRUE(t.Active(SceneNames::TournamentDetails));

  t.Back();
  EXPECT_FALSE(t.Active(SceneNames::TournamentDetails));
  EXPECT_TRUE(t.Active(SceneNames::TournamentsInfo));

  t.Back();
  EXPECT_FALSE(t.Active(SceneNames::TournamentsInfo));
  EXPECT_TRUE(t.Active(SceneNames::Lobby_Main));
  EXPECT_TRUE(t.Model().OngoingTournaments().Empty());  // hiding the list empties it
}

// The result, then the claim: a second press while one is selected does nothing; a refused
// result clears the selection quietly; a refused claim sets the button back to idle with the
// popup still up; a claim that succeeds closes the popup, drops the record and opens the cards.
TEST(TournamentFlows, ResultAndClaimOfAnEndedTournament) {
  TournamentScenes t;
  t.preferences->SetInt(core::PersistentStorageKeys::TournamentLobby_DidShowRules, 1);
  t.Show(SceneNames::TournamentsInfo);
  auto first = std::make_shared<EndedTournament>(7, "", "cup", 2, 10, "cup");
  t.Model().EndedTournaments().Add(first);
  t.Model().EndedTournaments().Add(std::make_shared<EndedTournament>(8, "", "cup", 2, 10, "b"));
  auto press = [&t](int index) {
    GetRewardClickSignal signal{index};
    t.list->Signals().Fire(signal);
    t.Settle();
  };

  press(0);
  EXPECT_TRUE(first->IsClaimingInProgress());
  press(1);  // one claim at a time
  EXPECT_EQ(t.Sent(core::MasterCode::ClaimTournamentReward), 1);
  t.Reply(ResponseKey::ClaimTournamentRewards(), false);
  EXPECT_EQ(t.Model().SelectedEndedTournament(), nullptr);
  EXPECT_FALSE(first->IsClaimingInProgress());
  EXPECT_FALSE(t.Active(SceneNames::Popup_TournamentClaimReward));

  press(0);
  t.Reply(ResponseKey::ClaimTournamentRewards(), true);
  ASSERT_TRUE(t.Active(SceneNames::Popup_TournamentClaimReward));
  EXPECT_EQ(t.Model().SelectedEndedTournament(), first);

  ClaimRewardsPopupSignal claim;
  t.end->Signals().Fire(claim);
  t.Settle();
  t.Reply(ResponseKey::TrueClaimTournamentRewards(), false);
  EXPECT_EQ(t.button->states,
            (std::vector<ClaimButtonState>{ClaimButtonState::Requesting, ClaimButtonState::Idle}));
  EXPECT_TRUE(t.Active(SceneNames::Popup_TournamentClaimReward));
  EXPECT_EQ(t.Model().EndedTournaments().Count(), 2u);

  t.end->Signals().Fire(claim);
  t.Settle();
  t.Reply(ResponseKey::TrueClaimTournamentRewards(), true);
  EXPECT_EQ(t.Sent(core::MasterCode::TrueClaimTournamentReward), 2);
  EXPECT_FALSE(t.Active(SceneNames::Popup_TournamentClaimReward));
  EXPECT_EQ(t.Model().SelectedEndedTournament(), nullptr);
  EXPECT_TRUE(t.Active(SceneNames::CardsOpening));
}

// Closing the end popup leaves the reward claimable and the list's context back on.
TEST(TournamentFlows, ClosingTheEndPopupKeepsTheRewardClaimable) {
  TournamentScenes t;
  t.preferences->SetInt(core::PersistentStorageKeys::TournamentLobby_DidShowRules, 1);
  t.Show(SceneNames::TournamentsInfo);
  auto ended = std::make_shared<EndedTournament>(7, "", "cup", 2, 10, "cup");
  t.Model().EndedTournaments().Add(ended);
  GetRewardClickSignal signal{0};
  t.list->Signals().Fire(signal);
  t.Reply(ResponseKey::ClaimTournamentRewards(), true);
  ASSERT_TRUE(t.Active(SceneNames::Popup_TournamentClaimReward));
  t.Back();
  EXPECT_FALSE(t.Active(SceneNames::Popup_TournamentClaimReward));
  EXPECT_TRUE(t.Active(SceneNames::TournamentsInfo));  // the list did not leave too
  EXPECT_EQ(t.Model().SelectedEndedTournament(), nullptr);
  EXPECT_FALSE(ended->IsClaimingInProgress());
  EXPECT_EQ(t.Model().EndedTournaments().Count(), 1u);
}

// A tournament asked for by key: shown once the refreshed list holds it; a key the list does
// not hold, or no reply within the wait, leaves the player where they are.
TEST(TournamentFlows, ATournamentShownByKey) {
  struct Case {
    const char* what;
    std::string key;
    bool reply;
    bool shown;
  };
  for (const Case& c : std::vector<Case>{{"found", "cup", true, true},
                                         {"not in the list", "other", true, false},
                                         {"no reply", "cup", false, false}}) {
    TournamentScenes t;
    t.preferences->SetInt(core::PersistentStorageKeys::TournamentLobby_DidShowRules, 1);
    t.Show(SceneNames::TournamentsInfo);
    core::TryShowingTournamentSignal request{c.key};
    t.bus->Fire(request);
    t.Settle();
    EXPECT_EQ(t.Sent(core::MasterCode::TournamentsInfo), 2) << c.what;  // activation, request
    if (c.reply) {
      t.cache->Push(ResponseKey::TournamentsInfo(),
                    InfoReply({}, {testing::Ongoing("cup", {Boost(1.0F, {})})}, {}));
    }
    t.clock.Advance(engine::Seconds(11.0));
    t.Settle();
    EXPECT_EQ(t.Active(SceneNames::TournamentDetails), c.shown) << c.what;
    EXPECT_EQ(t.Active(SceneNames::Lobby_Bars), c.shown) << c.what;
  }
}

// The rules open by themselves on the first visit on the device only.
TEST(TournamentFlows, TheRulesOpenOnceOnTheFirstVisit) {
  for (const bool seen_before : {false, true}) {
    TournamentScenes t;
    if (seen_before) {
      t.preferences->SetInt(core::PersistentStorageKeys::TournamentLobby_DidShowRules, 1);
    }
    t.Show(SceneNames::TournamentsInfo);
    EXPECT_EQ(t.Active(SceneNames::Popup_Rules), !seen_before);
    EXPECT_EQ(t.rules->Type(), seen_before ? game::RulesType::None : game::RulesType::Tournament);
    EXPECT_EQ(t.preferences->GetInt(core::PersistentStorageKeys::TournamentLobby_DidShowRules), 1);
    t.Controller().Deactivate(SceneNames::Popup_Rules, true);
    t.Controller().Deactivate(SceneNames::TournamentsInfo, true);
    t.Settle();
    t.Show(SceneNames::TournamentsInfo);
    const auto opened = t.Entries("activate Rules_Popup");
    EXPECT_EQ(opened.size(), seen_before ? 0u : 1u);
  }
}

// Bad input at the list: a reply 61 that does not read leaves the screen as it was, with one
// log line, and the next showing asks again; a claim the server refuses leaves the card
// claimable, its button idle.
TEST(TournamentFlows, AMalformedListReplyKeepsTheScreenAndARefusedClaimKeepsTheCard) {
  TournamentScenes t;
  t.preferences->SetInt(core::PersistentStorageKeys::TournamentLobby_DidShowRules, 1);
  t.Show(SceneNames::TournamentsInfo);
  ASSERT_EQ(t.Sent(core::MasterCode::TournamentsInfo), 1);
  t.cache->Push(ResponseKey::TournamentsInfo(),
                InfoReply({Ended(7, "spring")}, {testing::Ongoing("weekly")}, {}));
  t.Settle();
  const auto shown = [&t] {
    std::vector<std::string> names;
    for (auto section : {views::Section::Current, views::Section::Future, views::Section::Past}) {
      for (const auto& card : t.view->Section(section)) names.push_back(card->data.name);
    }
    return names;
  };
  const auto before = shown();
  ASSERT_EQ(before.size(), 2u);

  struct Case {
    const char* what;
    std::shared_ptr<ostrin::OstrinHashtable> reply;
  };
  auto no_ended = InfoReply({Ended(8, "summer")}, {}, {});
  no_ended->Remove(ostrin::Value::Byte(0));
  auto ended_not_array = InfoReply({}, {testing::Ongoing("daily")}, {});
  ended_not_array->Set(ostrin::Value::Byte(0), ostrin::Value::Int(3));
  for (const Case& c :
       std::vector<Case>{{"no ended list", no_ended}, {"ended not an array", ended_not_array}}) {
    engine::LogCapture log;
    t.cache->Push(ResponseKey::TournamentsInfo(), c.reply);
    t.Settle();
    EXPECT_EQ(shown(), before) << c.what;
    EXPECT_TRUE(t.view->Visible(views::Section::Current)) << c.what;
    EXPECT_TRUE(t.view->Visible(views::Section::Past)) << c.what;
    std::size_t lines = 0;
    for (const auto& record : log.Records()) {
      if (record.text.find("Error handling") != std::string::npos) ++lines;
    }
    EXPECT_EQ(lines, 1u) << c.what;
  }

  // A refused claim: the card stays, its button spins only while the request is out.
  auto& card = *t.view->Section(views::Section::Past)[0];
  card.Press();
  t.Settle();
  EXPECT_TRUE(card.requesting);
  EXPECT_EQ(t.Sent(core::MasterCode::ClaimTournamentReward), 1);
  t.Reply(ResponseKey::ClaimTournamentRewards(), false);
  EXPECT_FALSE(card.requesting);
  EXPECT_EQ(shown(), before);
  EXPECT_FALSE(t.Active(SceneNames::Popup_TournamentClaimReward));
  card.Press();
  t.Settle();
  EXPECT_EQ(t.Sent(core::MasterCode::ClaimTournamentReward), 2);  // claimable again

  // Leaving and coming back asks again, and a good reply fills the screen.
  t.Reply(ResponseKey::ClaimTournamentRewards(), false);
  t.Back();
  ASSERT_TRUE(t.Active(SceneNames::Lobby_Main));
  t.Show(SceneNames::TournamentsInfo);
  EXPECT_EQ(t.Sent(core::MasterCode::TournamentsInfo), 2);
  t.cache->Push(ResponseKey::TournamentsInfo(),
                InfoReply({Ended(8, "summer")}, {}, {testing::Upcoming("autumn")}));
  t.Settle();
  EXPECT_EQ(shown(), (std::vector<std::string>{"autumn", "summer"}));
}

}  // namespace
}  // namespace tournaments
