// The play road (funds, room code, preload, room request, search), the failure table, the
// play-for-an-advert exchange, the counter formats and the pregame presenter.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "core/feature_signals/game_room_signals.h"
#include "core/format/composite_format.h"
#include "core/localization/localization_manager.h"
#include "matchmaking/commands/create_or_join_command.h"
#include "matchmaking/presenters/ad_counter_text.h"
#include "matchmaking/presenters/bet_items.h"
#include "matchmaking/signals/pregame_signals.h"
#include "quick_game_fixture.h"

namespace matchmaking {
namespace {

using core::FailedNetworkTaskSignal;
using Reason = FailedNetworkTaskSignal::FailureReason;
using Message = core::SystemMessageConfigurationSignal;

// Settings are delivered before the scene is loaded and activated, so each test begins on a
// pregame screen with its bets in place. LocalizationManager keeps static state, and the reset
// stops a language chosen by another test from leaking in.
struct PlayRoadFixture : ::testing::Test, testing::QuickGameFixture {
  void SetUp() override {
    core::LocalizationManager::Reset();
    DeliverSettings(testing::kSettingsJson);
    LoadPregame();
    Activate();
    clock.Frame();
  }
};

TEST_F(PlayRoadFixture, TheStakeMustBeCoveredEqualPasses) {
  SceneBus().Fire(SetBetSignal{1});  // 500 coins
  // One coin short of the 500 stake: the road stops before connecting, and an offer to buy coins
  // is the sole message.
  player->SetCoinsBalance(499);
  bus->Fire<core::BottomBarPlaySignal>();
  EXPECT_FALSE(pregame->IsConnecting());
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].system_message_type, Message::Type::InstantBuyCoins);
  EXPECT_TRUE(room_starts.empty());

  player->SetCoinsBalance(500);
  bus->Fire<core::BottomBarPlaySignal>();
  EXPECT_TRUE(pregame->IsConnecting());
  // IsConnecting turns true within the press itself, while the room start is given a few frames to
  // arrive.
  clock.Frames(3);
  EXPECT_EQ(room_starts.size(), 1u);
  EXPECT_TRUE(contexts->IsActive(core::ExecutionContext::Game));
}

TEST_F(PlayRoadFixture, TicketStakesAreCheckedAgainstTickets) {
  pregame->SetBetCurrency(core::RewardType::Tickets);
  // Coins are plentiful on purpose: the refusal can then come from the ticket balance alone.
  player->SetCoinsBalance(100000);
  player->SetTicketsBalance(0);
  bus->Fire<core::BottomBarPlaySignal>();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].system_message_type, Message::Type::InstantBuyTickets);
}

TEST_F(PlayRoadFixture, AFourPlayerPairKozelRoomCarriesItsPropertiesAndOptions) {
  SceneBus().Fire(SelectPlayersCountSignal{4});
  SceneBus().Fire(SelectModeSignal{"kozel", true});
  SceneBus().Fire(SetPairsKozelModeSignal{true});
  SceneBus().Fire(SelectFinalScoreSignal{1});
  // Bet index 2 is the stake of 1000 that C0 must carry below.
  SceneBus().Fire(SetBetSignal{2});
  bus->Fire(core::CreateOrJoinRandomRoomSignal{core::StartCreatingRoomSignal::Type::Quick, false});

  ASSERT_EQ(rooms->calls.size(), 1u);
  const auto& call = rooms->calls[0];
  EXPECT_FALSE(call.create);  // a quick game joins at random
  EXPECT_EQ(rooms->look_cleared, 1);
  const auto& props = *call.options.custom_room_properties;
  // C0 holds the stake, C2 the player count, C3 the mode name and C4 the final score. Stake and
  // score travel as values, not as the indexes chosen above.
  EXPECT_EQ(props.Get(ostrin::Value("C0")), ostrin::Value::Int(1000));
  EXPECT_EQ(props.Get(ostrin::Value("C1")), ostrin::Value::Bool(false));
  EXPECT_EQ(props.Get(ostrin::Value("C2")), ostrin::Value::Int(4));
  EXPECT_EQ(props.Get(ostrin::Value("C3")), ostrin::Value("pair_kozel"));
  // Pairs keep the kozel options shown on the screen: the second of {5, 10}.
  EXPECT_EQ(props.Get(ostrin::Value("C4")), ostrin::Value::Int(10));
  EXPECT_EQ(call.options.max_players, 4);
  EXPECT_EQ(*call.options.plugins, std::vector<std::string>{"tessoria"});
  // Compared as a vector, so the order of the names counts as well as the set.
  EXPECT_EQ(call.options.custom_room_properties_for_lobby,
            (std::vector<std::string>{"C0", "C1", "C2", "C3", "C4"}));

  // The same quick request with the signal's flag set creates a room instead of joining one.
  bus->Fire(core::CreateOrJoinRandomRoomSignal{core::StartCreatingRoomSignal::Type::Quick, true});
  EXPECT_TRUE(rooms->calls[1].create);
  EXPECT_EQ(rooms->calls[1].name, "");
}

TEST_F(PlayRoadFixture, AGameWithFriendsCreatesItsNamedRoomAndShowsTheCode) {
  pregame->SetVsFriends(true);
  SceneBus().Fire(SetBetSignal{0});
  player->SetCoinsBalance(1000);
  bus->Fire<core::BottomBarPlaySignal>();
  // The press alone already puts the code on the game, before any room is requested.
  EXPECT_EQ(game->RoomCode(), "000042");
  // Recording starts after the press, so codes shown earlier would not be counted; by the time the
  // room is joined exactly one must have come.
  std::vector<core::SetBottomBarRoomCodeSignal> codes;
  Record(codes);
  // In a quick game a false flag means joining at random. With friends the room is created all the
  // same, since its name has to carry the code.
  bus->Fire(core::CreateOrJoinRandomRoomSignal{core::StartCreatingRoomSignal::Type::Quick, false});
  ASSERT_EQ(rooms->calls.size(), 1u);
  EXPECT_TRUE(rooms->calls[0].create);
  EXPECT_EQ(rooms->calls[0].name, "private-room-000042");
  EXPECT_EQ(*rooms->calls[0].options.plugins, std::vector<std::string>{"tessoria_friends"});
  bus->Fire<core::JoinedRoomSignal>();
  ASSERT_EQ(codes.size(), 1u);
  EXPECT_EQ(codes[0].code, "000042");
}

TEST_F(PlayRoadFixture, ATournamentRoomRequestOnlyClearsThePlayersCache) {
  int cleared = 0;
  recorders.Add(bus->Subscribe<core::ClearPlayersCacheDataSignal>([&] { ++cleared; }));
  bus->Fire(
      core::CreateOrJoinRandomRoomSignal{core::StartCreatingRoomSignal::Type::Tournament, true});
  EXPECT_EQ(cleared, 1);
  // The flag was true, which creates a room in a quick game, yet a tournament leads to no room
  // call from here.
  EXPECT_TRUE(rooms->calls.empty());
}

TEST_F(PlayRoadFixture, FailedRoomTasksFollowTheTable) {
  // An empty message means nothing is shown. A row that replays sends the play again, stays
  // connecting and does not go back to the lobby; the others stop connecting and join the lobby
  // once.
  struct Case {
    Reason reason;
    std::optional<Message::Type> message;
    bool replays;
  };
  // The last row passes a reason made by a cast instead of a named one and expects the same
  // warning as NotSpecified.
  const Case cases[] = {
      {Reason::RoomNameAlreadyTaken, std::nullopt, true},
      {Reason::NotEnoughCoins, Message::Type::InstantBuyCoins, false},
      {Reason::NotEnoughTickets, Message::Type::InstantBuyTickets, false},
      {Reason::NotSpecified, Message::Type::Warning, false},
      {static_cast<Reason>(77), Message::Type::Warning, false},
  };
  // Enough coins that the replay in the first row is not stopped by the funds check, which would
  // add a message of its own.
  player->SetCoinsBalance(100000);
  for (const auto& c : cases) {
    // The rows share one fixture, so the recorders and the connecting flag are set afresh for
    // each. Lobby joins just count up, hence the difference taken below.
    messages.clear();
    plays.clear();
    pregame->SetIsConnecting(true);
    const int lobby_before = tasks->LobbyJoins();
    bus->Fire(FailedNetworkTaskSignal{c.reason});
    EXPECT_EQ(!plays.empty(), c.replays);
    EXPECT_EQ(pregame->IsConnecting(), c.replays);
    EXPECT_EQ(tasks->LobbyJoins() - lobby_before, c.replays ? 0 : 1);
    ASSERT_EQ(messages.size(), c.message ? 1u : 0u);
    if (c.message) {
      EXPECT_EQ(messages[0].system_message_type, *c.message);
    }
  }
}

TEST_F(PlayRoadFixture, ANameClashRunsTheRoadAgainWithAFreshCode) {
  pregame->SetVsFriends(true);
  SceneBus().Fire(SetBetSignal{0});
  player->SetCoinsBalance(1000);
  bus->Fire<core::BottomBarPlaySignal>();
  // The number source changes between the two runs. Reading 000007 instead of 000042 shows that
  // the replay drew a new code rather than reusing the old one, padded to six digits again.
  room_code->next = 7;
  bus->Fire(FailedNetworkTaskSignal{Reason::RoomNameAlreadyTaken});
  EXPECT_EQ(game->RoomCode(), "000007");
  EXPECT_TRUE(messages.empty());
}

TEST_F(PlayRoadFixture, OtherScenesActivatingRunNothing) {
  // Activation has already sent operations, so the checks compare with this count and not with
  // zero.
  const auto sent = messaging->SentOperations().size();
  pregame->SetIsConnecting(true);
  Activate("Lobby_Main");
  EXPECT_TRUE(pregame->IsConnecting());
  EXPECT_EQ(messaging->SentOperations().size(), sent);
  // The pregame scene itself is the counterpart: activating it clears the connecting flag and
  // sends exactly one operation.
  Activate();
  EXPECT_FALSE(pregame->IsConnecting());
  EXPECT_EQ(messaging->SentOperations().size(), sent + 1);
}

TEST_F(PlayRoadFixture, PlayForAdRepliesAreAppliedAndSilenceKeepsTheState) {
  // No update signal comes first: this answers the request made when the fixture activated the
  // screen.
  DeliverPlayForAd(120, true, false);
  EXPECT_EQ(pregame->WatchAdCooldown(), 120);
  EXPECT_FALSE(pregame->WatchAdReady());
  EXPECT_FALSE(pregame->AvailablePlayForAd());
  // Slightly over a second, so that one whole tick of the countdown has surely passed: 120 becomes
  // 119.
  clock.Advance(engine::Seconds(1.05));
  EXPECT_EQ(pregame->WatchAdCooldown(), 119);

  SceneBus().Fire<UpdatePlayForAdSignal>();
  DeliverPlayForAd(0, false, true);
  EXPECT_EQ(pregame->WatchAdCooldown(), 0);
  EXPECT_TRUE(pregame->WatchAdReady());
  EXPECT_TRUE(pregame->AvailablePlayForAd());

  SceneBus().Fire<UpdatePlayForAdSignal>();
  // Longer than the command waits for a reply. The reply that follows says not available, so the
  // true read at the end can only be left over from the one before.
  clock.Advance(engine::Seconds(5.1));
  DeliverPlayForAd(300, true, false);  // too late: nobody waits
  EXPECT_TRUE(pregame->AvailablePlayForAd());
}

TEST_F(PlayRoadFixture, OnlyAnEarnedTrainingAdvertAsksTheServerAgainAndNoneIsSaidSo) {
  // Counts the sent operations with code 65. The checks compare with a count taken beforehand,
  // because activation may have sent some already.
  const auto count65 = [this] {
    const auto sent = messaging->SentOperations();
    return std::count(sent.begin(), sent.end(), 65);
  };
  const auto before = count65();
  SceneBus().Fire<ShowRewardedAdForTrainingSignal>();
  ASSERT_EQ(advert->placements, std::vector<std::string>{"_training"});
  // The button is busy from the press until the advert has a result.
  EXPECT_EQ(bet_view->cards[0]->watch_ad, views::RequestButtonState::Requesting);
  // Completes the advert by hand. The two seconds after it exceed the delay of the earned case
  // below, so a question sent by mistake would be seen.
  advert->pending->TrySetResult(core::AdStatus::Skipped);
  clock.Advance(engine::Seconds(2));
  EXPECT_EQ(count65(), before);
  EXPECT_EQ(bet_view->cards[0]->watch_ad, views::RequestButtonState::Idle);
  EXPECT_TRUE(messages.empty());  // closed early: the player knows why

  // None could be shown: the player is told so, and nothing is asked.
  SceneBus().Fire<ShowRewardedAdForTrainingSignal>();
  advert->pending->TrySetResult(core::AdStatus::Failed);
  clock.Advance(engine::Seconds(2));
  EXPECT_EQ(count65(), before);
  EXPECT_EQ(bet_view->cards[0]->watch_ad, views::RequestButtonState::Idle);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].title_text, "No advert right now");
  EXPECT_EQ(messages[0].message_text,
            "No advert is available at the moment. Please try again later.");
  messages.clear();

  SceneBus().Fire<ShowRewardedAdForTrainingSignal>();
  advert->pending->TrySetResult(core::AdStatus::Ended);
  // The question to the server follows an earned advert after a delay: none by 1.4 seconds, one by
  // 1.6.
  clock.Advance(engine::Seconds(1.4));
  EXPECT_EQ(count65(), before);
  clock.Advance(engine::Seconds(0.2));
  EXPECT_EQ(count65(), before + 1);
}

TEST(AdCounterTextTest, FormatsByTheLargestWholeUnit) {
  core::LocalizationManager::Reset();
  AdCounterText text;
  // Builds the wanted text from the translation terms in the current language, so no wording is
  // fixed here: first the time from its two numbers, then that time on a new line inside the
  // counter text.
  const auto expected = [](const std::string& term, int a, int b) {
    const std::string time =
        *core::TryFormatComposite(core::LocalizationManager::GetTranslation(term),
                                  std::array<std::string, 2>{std::to_string(a), std::to_string(b)});
    return *core::TryFormatComposite(
        core::LocalizationManager::GetTranslation("quick_game/watch_ad_counter"),
        std::array<std::string, 1>{"\n" + time});
  };
  // 90061 seconds are 86400 + 3600 + 60 + 1, so one day and one hour; the minute and the second
  // are dropped.
  EXPECT_EQ(text.Format(90061), expected("dh_time", 1, 1));
  // Exactly one hour already moves up to hours and minutes, and is not shown as 60 minutes.
  EXPECT_EQ(text.Format(3600), expected("hm_time", 1, 0));
  // Below a minute the minutes stay, as 0. A negative time, checked next, gives no text at all.
  EXPECT_EQ(text.Format(59), expected("ms_time", 0, 59));
  EXPECT_EQ(text.Format(-1), "");
  core::LocalizationManager::SetLanguage("Russian");
  // The same object is asked for the same 59 seconds after a language change, so a text kept from
  // the earlier call must not come back.
  EXPECT_EQ(text.Format(59), expected("ms_time", 0, 59));
  core::LocalizationManager::Reset();
}

TEST_F(PlayRoadFixture, TheBetCardsShowPrizesFeesAndTheAdvertEntry) {
  ASSERT_EQ(bet_view->cards.size(), 3u);
  const auto& first = bet_view->cards[0]->data;
  EXPECT_EQ(first.title, core::LocalizationManager::GetTranslation("quick_game/beginner"));
  EXPECT_EQ(first.logo_asset, "");
  EXPECT_EQ(bet_view->cards[1]->data.logo_asset, "Pregame/gold");
  // The server's 75 coins halved for two players, with the remainder dropped.
  EXPECT_EQ(first.coins, (views::BetRewardViewData{"37", "coins"}));
  EXPECT_EQ(first.xp, (views::BetRewardViewData{"5", "xp"}));
  EXPECT_EQ(first.chance_to_win, (std::vector<views::BetRewardViewData>{{"3", "card_s"}}));
  EXPECT_EQ(first.fee_text, "100");
  EXPECT_EQ(first.chance_caption,
            core::LocalizationManager::GetTranslation("quick_game/chance_to_win"));
  EXPECT_EQ(first.watch_ad_text, core::LocalizationManager::GetTranslation("quick_game/watch_ad"));
  // Stakes are grouped as the lobby's balances are.
  EXPECT_EQ(BetItemsPresenter::FeeText(18000), "18\u2009000");
  EXPECT_EQ(bet_view->cards[0]->entry, views::BetCardEntry::Advert);
  EXPECT_EQ(bet_view->cards[1]->entry, views::BetCardEntry::Fee);

  // Fewer bets: the surplus card stays hidden and takes no presses.
  DeliverSettings(R"({"final_score": {"draw": [51]}, "bets": [0, 20], "bets_vs_friends": [],
                      "currency": 0, "vs_friends_currency": 1, "rewards": [[], []]})");
  // The new settings reach the cards when the scene is activated again.
  Activate();
  EXPECT_EQ(bet_view->cards.size(), 3u);
  EXPECT_FALSE(bet_view->cards[2]->active);
  // A stake of 0 reads as free play instead of a number.
  EXPECT_EQ(bet_view->cards[0]->data.fee_text,
            core::LocalizationManager::GetTranslation("free_play_button"));
  plays.clear();
  player->SetCoinsBalance(1000);
  // Card 2 has no bet behind it now. The balance covers both remaining stakes, so lack of funds
  // cannot be what stops this press.
  bet_view->delegate->OnBetPlayPressed(2);
  EXPECT_TRUE(plays.empty());
  // One press both selects bet 1 and plays it, and just that card's button turns busy.
  bet_view->delegate->OnBetPlayPressed(1);
  EXPECT_EQ(plays.size(), 1u);
  EXPECT_EQ(pregame->CurrentBetIndex(), 1);
  EXPECT_EQ(bet_view->cards[1]->play, views::RequestButtonState::Requesting);
  EXPECT_EQ(bet_view->cards[0]->play, views::RequestButtonState::Idle);
}

TEST_F(PlayRoadFixture, TheScreenFollowsFriendsKozelAndTheDropDown) {
  SceneBus().Fire(SelectPlayersCountSignal{4});
  view->delegate->OnModeTilePressed(views::GameModeTile::Kozel);
  EXPECT_TRUE(view->kozel_panel);
  // Choice 1 is the pairs game: it closes the panel, adds the partners wording to the tile and
  // changes the mode.
  view->delegate->OnKozelChoicePressed(1);
  EXPECT_FALSE(view->kozel_panel);
  EXPECT_EQ(view->kozel_text, core::LocalizationManager::GetTranslation("kozel") + " \n(" +
                                  core::LocalizationManager::GetTranslation("partners") + ")");
  EXPECT_EQ(game->Mode(), "pair_kozel");
  // The header shows the score itself, the first of {5, 10}; picking option 1 from the list turns
  // it into 10.
  EXPECT_EQ(view->header, "5");

  view->delegate->OnFinalScoreHeaderPressed();
  EXPECT_TRUE(view->list_shown);
  view->delegate->OnFinalScoreOptionPressed(1);
  EXPECT_FALSE(view->list_shown);
  EXPECT_EQ(view->header, "10");

  // Playing with friends hides the bet cards and brings up a play button of its own.
  pregame->SetVsFriends(true);
  EXPECT_FALSE(bet_view->active);
  EXPECT_TRUE(view->play_vs_friends_visible);
  EXPECT_EQ(view->players, (views::PlayersCountViewData{{false, false}, {true, false}}));
}

}  // namespace
}  // namespace matchmaking
