// The results presenter over the real model and table players, with a fake view: the order of
// the first updates, the header, the new-game button and buttons-container rules, the rows,
// the rematch states, the add-friend press and the cashback coins.

#include "results/presenters/game_over_presenter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "core/feature_signals/navigation_signals.h"
#include "core/localization/localization_manager.h"
#include "core/scenes/scene_names.h"
#include "core/signals/scene_signals.h"
#include "fake_game_over_view.h"

namespace results {
namespace {

using testing::FakeGameOverView;
using views::RematchBackground;
using views::RematchMessage;
using views::RematchState;

// Connects a real model, bus and table to the fake view and writes every fired signal to one list
// of strings, so tests can check what was fired and in what order. The presenter is initialized
// last, after the table has its ids and connection states.
struct PresenterFixture {
  explicit PresenterFixture(int player_count = 4) {
    // Localization is shared global state, so it is reset here to keep texts from depending on
    // tests that ran earlier.
    core::LocalizationManager::Reset();
    bus->DeclareSignal<core::SceneActivatedSignal>();
    bus->DeclareSignal<core::LeaveGameOverScreenSignal>();
    bus->DeclareSignal<PlayAgainSignal>();
    bus->DeclareSignal<RematchWithFriendsSignal>();
    bus->DeclareSignal<MoveToTournamentSignal>();
    bus->DeclareSignal<AddFriendSignal>();
    fired.Add(
        bus->Subscribe<core::LeaveGameOverScreenSignal>([this] { signals.push_back("lobby"); }));
    fired.Add(bus->Subscribe<PlayAgainSignal>([this] { signals.push_back("play again"); }));
    fired.Add(bus->Subscribe<RematchWithFriendsSignal>([this] { signals.push_back("rematch"); }));
    fired.Add(bus->Subscribe<MoveToTournamentSignal>([this] { signals.push_back("tournament"); }));
    // The player id is part of the text, so a test can see which player the request names.
    fired.Add(bus->Subscribe<AddFriendSignal>([this](AddFriendSignal& s) {
      signals.push_back("add friend " + std::to_string(s.PlayerId));
    }));
    players->Local().SetID(1);
    players->Local().SetConnectionState(game::ConnectionState::Connected);
    // Seat 0 gets id 2, seat 1 id 3 and seat 2 id 4, since the local player is 1. TablePlayer
    // reverses this.
    for (int seat = 0; seat < 3; ++seat) players->Seat(seat).SetID(seat + 2);
    players->SetPlayerCount(player_count);
    // The count includes the local player, so a count of 2 connects seat 0 and leaves the other
    // seats alone.
    for (int seat = 0; seat + 1 < player_count; ++seat) {
      players->Seat(seat).SetConnectionState(game::ConnectionState::Connected);
    }
    presenter = std::make_shared<GameOverPresenter>(bus, view, model, players, room, creation);
    presenter->Initialize();
  }
  ~PresenterFixture() {
    // The presenter lets go of the bus and the view first, then the recording subscriptions end.
    presenter->Dispose();
    fired.Clear();
  }

  // Valid for ids 1 to 4: id 1 is the local player, and id 4 gives seat 2.
  game::Player& TablePlayer(int id) { return id == 1 ? players->Local() : players->Seat(id - 2); }

  // A row as the game-over handler builds it.
  std::shared_ptr<GameOverPlayer> Row(int id, int place, int score = 0) {
    // The row points to the table's own player, so changing that player's readiness or connection
    // later reaches the presenter through the row.
    auto row = std::make_shared<GameOverPlayer>(&TablePlayer(id));
    row->FriendSystemId = id;
    row->Username = "Player " + std::to_string(id);
    row->Place = place;
    row->Score = score;
    row->IsLocal = id == 1;
    row->EligibleForFriendRequest = id != 1;
    return row;
  }
  // Clears and then adds one by one, as the handler does. The presenter therefore sees the same
  // sequence of list changes as with a real event.
  void ShowRows(const std::vector<std::shared_ptr<GameOverPlayer>>& rows) {
    model->Players().Clear();
    for (const auto& row : rows) model->Players().Add(row);
  }
  // Announces the results scene itself; the new-game button is chosen on this signal and not when
  // the model changes.
  void Activate() {
    core::SceneActivatedSignal activated(std::string(core::SceneNames::GameOver));
    bus->Fire(activated);
  }

  std::shared_ptr<engine::SignalBus> bus = std::make_shared<engine::SignalBus>();
  std::shared_ptr<FakeGameOverView> view = std::make_shared<FakeGameOverView>();
  std::shared_ptr<GameOver> model = std::make_shared<GameOver>();
  std::shared_ptr<game::Players> players = std::make_shared<game::Players>();
  std::shared_ptr<game::RoomData> room = std::make_shared<game::RoomData>();
  std::shared_ptr<core::GameCreation> creation = std::make_shared<core::GameCreation>();
  std::shared_ptr<GameOverPresenter> presenter;
  std::vector<std::string> signals;
  engine::CompositeDisposable fired;
};

// Subscribing delivers current values at once, so the order in the journal is the order in which
// the presenter subscribes. Moving a subscription changes this list.
TEST(GameOverPresenter, FirstUpdatesFollowTheSubscriptionOrder) {
  PresenterFixture f;
  // SetButtonsActive appears more than once because each repeated update writes the state again,
  // even when it is unchanged.
  const std::vector<std::string> expected = {
      "ShowResult",           "SetButtonsActive",       "SetCashbackActive",
      "SetCashbackValue",     "SetPlayAgainRequesting", "SetTournamentRequesting",
      "SetRematchRequesting", "SetButtonsActive",       "SetButtonsActive"};
  EXPECT_EQ(f.view->journal, expected);
  EXPECT_TRUE(f.view->buttons_active);
  EXPECT_EQ(f.view->cashback_text, "+0");
  EXPECT_FALSE(f.view->cashback_active);
}

TEST(GameOverPresenter, HeaderPerResult) {
  struct Case {
    int result;
    views::ResultIcon icon;
    int ribbon;
    std::string text;
    views::ResultSound sound;
  };
  // Result 5 gets no icon but shares the ribbon, text and sound of a draw, so an unknown value
  // still gives a complete header.
  const Case cases[] = {
      {0, views::ResultIcon::Win, 0, "You won!", views::ResultSound::GameWin},
      {1, views::ResultIcon::Lost, 1, "You lost", views::ResultSound::GameLose},
      {2, views::ResultIcon::Draw, 2, "Draw game", views::ResultSound::GameLose},
      {5, views::ResultIcon::None, 2, "Draw game", views::ResultSound::GameLose},
  };
  PresenterFixture f;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.result);
    f.model->SetGameResult(c.result);
    EXPECT_EQ(f.view->header.icon, c.icon);
    EXPECT_EQ(f.view->header.ribbon, c.ribbon);
    EXPECT_EQ(f.view->header.text, c.text);
    EXPECT_EQ(f.view->header.sound, c.sound);
  }
  // The same result again changes nothing: the header stays as it is.
  const auto calls = f.view->journal.size();
  // The model already holds 5 from the last case. An unchanged value must not notify, or the
  // header and its sound would be shown again.
  f.model->SetGameResult(5);
  EXPECT_EQ(f.view->journal.size(), calls);
}

// Friends take precedence over a tournament, and a tournament over a plain new game. An empty
// tournament key counts as no tournament.
TEST(GameOverPresenter, NewGameButtonOnEachActivation) {
  struct Case {
    bool vs_friends;
    std::optional<std::string> tournament;
    int bet;
    views::NewGameButton chosen;
    bool play_again, rematch, to_tournament, root;
  };
  // The bet matters for the plain new game alone: at 0 the button and its root are both hidden,
  // while a rematch with friends and a bet of 0 stays visible.
  const Case cases[] = {
      {true, std::nullopt, 500, views::NewGameButton::RematchVsFriend, false, true, false, true},
      {true, "weekly", 0, views::NewGameButton::RematchVsFriend, false, true, false, true},
      {false, "weekly", 100, views::NewGameButton::MoveToTournaments, false, false, true, true},
      {false, "", 100, views::NewGameButton::NewGame, true, false, false, true},
      {false, std::nullopt, 100, views::NewGameButton::NewGame, true, false, false, true},
      {false, std::nullopt, 0, views::NewGameButton::NewGame, false, false, false, false},
  };
  PresenterFixture f;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.vs_friends) + " " + c.tournament.value_or("-") + " " +
                 std::to_string(c.bet));
    f.creation->SetVsFriends(c.vs_friends);
    f.creation->SetBet(c.bet);
    f.room->SetTournamentKey(c.tournament);
    // Cleared before each activation, so the values checked must come from this activation and not
    // from the case before.
    f.view->new_game = {};
    f.Activate();
    EXPECT_EQ(f.view->new_game.chosen, c.chosen);
    EXPECT_EQ(f.view->new_game.play_again, c.play_again);
    EXPECT_EQ(f.view->new_game.rematch, c.rematch);
    EXPECT_EQ(f.view->new_game.tournament, c.to_tournament);
    EXPECT_EQ(f.view->new_game.root, c.root);
    EXPECT_EQ(f.view->new_game.bet, c.bet);
  }
  // Another scene's activation chooses nothing.
  f.view->new_game = {};
  core::SceneActivatedSignal other("Lobby_Main");
  f.bus->Fire(other);
  EXPECT_FALSE(f.view->new_game.root);
}

// The buttons show when nothing is animating and there is either no cashback offer or one that was
// already shown.
TEST(GameOverPresenter, ButtonsContainerRule) {
  struct Case {
    bool animating, has_cashback, cashback_shown, shown;
  };
  // The fifth case has an offer that was already shown, so the buttons are visible; the sixth
  // differs by the running animation, which hides them whatever the cashback says.
  const Case cases[] = {
      {false, false, false, true}, {true, false, false, false}, {false, true, false, false},
      {true, true, false, false},  {false, true, true, true},   {true, true, true, false},
      {false, false, true, true},
  };
  PresenterFixture f;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.animating) + std::to_string(c.has_cashback) +
                 std::to_string(c.cashback_shown));
    f.model->SetIsAnimating(c.animating);
    f.model->SetHasCashback(c.has_cashback);
    f.model->SetCashbackShown(c.cashback_shown);
    // Checked after all three flags are set, because the states between the setters are mixtures
    // of two cases.
    EXPECT_EQ(f.view->buttons_active, c.shown);
  }
}

// Plays the sequence of a real result with cashback. The end of the animation is not enough to
// show the buttons, and the popup's two writes at closing are what release them.
TEST(GameOverPresenter, CashbackKeepsTheButtonsHiddenAfterTheAnimationUntilThePopupCloses) {
  PresenterFixture f;
  // A result as the handler writes it: animation on, cashback offered.
  f.model->SetIsAnimating(true);
  f.model->SetHasCashback(true);
  f.model->SetCashbackShown(false);
  EXPECT_EQ(f.view->entry_animations, 1);
  EXPECT_FALSE(f.view->buttons_active);
  f.model->SetIsAnimating(false);  // 2 s later
  EXPECT_FALSE(f.view->buttons_active);
  // The popup is closed with both flags: the offer is withdrawn and marked as shown.
  f.model->SetHasCashback(false);  // the popup closes
  f.model->SetCashbackShown(true);
  EXPECT_TRUE(f.view->buttons_active);
  // The next result replays the animation from its reset.
  f.view->journal.clear();
  f.model->SetIsAnimating(true);
  // The reset must come first, otherwise the second animation would start from the end values of
  // the first.
  EXPECT_EQ(f.view->journal[0], "ResetAnimatedValues");
  EXPECT_EQ(f.view->journal[1], "PlayEntryAnimation");
  EXPECT_FALSE(f.view->buttons_active);
}

// The winner, the local player and another player cover the three looks of a row, and their
// rewards cover shown, zero and missing amounts.
TEST(GameOverPresenter, RowsAreFilledInPlaceOrderWithTheirStyles) {
  PresenterFixture f;
  auto winner = f.Row(3, 1, 120);
  // Coins and experience have their own fields in the row; the tickets are there to show that a
  // further type does not disturb them.
  winner->Rewards = {core::Reward(core::RewardType::Coins, "", 400),
                     core::Reward(core::RewardType::Xp, "", 35),
                     core::Reward(core::RewardType::Tickets, "", 2)};
  winner->PackPreview = "pack_gold_s";
  auto local = f.Row(1, 2, 80);
  local->Rewards = {core::Reward(core::RewardType::Xp, "", 10),
                    core::Reward(core::RewardType::Coins, "", 0)};
  auto other = f.Row(2, 3, 40);
  f.ShowRows({winner, local, other});

  ASSERT_EQ(f.view->ShownRows(), 3);
  const auto& w = f.view->rows[0].data;
  EXPECT_EQ(w.name, "Player 3");
  EXPECT_FALSE(w.is_local);
  EXPECT_EQ(w.place_text, "1");
  EXPECT_EQ(w.score, "120");
  // The first place has the style 0 in all three parts; lower places share sub-background and sign
  // 1.
  EXPECT_EQ(std::make_tuple(w.background, w.sub_background, w.sign), std::make_tuple(0, 0, 0));
  EXPECT_TRUE(w.coins_shown);
  EXPECT_EQ(w.coins, "400");
  EXPECT_TRUE(w.xp_shown);
  EXPECT_EQ(w.xp, "35");
  EXPECT_TRUE(w.pack_shown);
  EXPECT_EQ(w.pack_preview, "pack_gold_s");
  EXPECT_TRUE(w.add_friend);
  EXPECT_EQ(w.add_friend_text, "+ Friend");  // the term's text, never a literal of the view

  const auto& l = f.view->rows[1].data;
  EXPECT_TRUE(l.is_local);
  // The background differs from the other player's row below, 2 against 1, because this row is
  // local. The remaining styles follow the place.
  EXPECT_EQ(std::make_tuple(l.background, l.sub_background, l.sign), std::make_tuple(2, 1, 1));
  EXPECT_FALSE(l.coins_shown);  // 0 coins
  EXPECT_TRUE(l.xp_shown);
  EXPECT_FALSE(l.pack_shown);
  EXPECT_FALSE(l.add_friend);  // never on the local row

  const auto& o = f.view->rows[2].data;
  EXPECT_EQ(std::make_tuple(o.background, o.sub_background, o.sign), std::make_tuple(1, 1, 1));
  EXPECT_FALSE(o.coins_shown);  // no rewards at all
  EXPECT_FALSE(o.xp_shown);

  // A new result hides every row before it fills them again.
  f.view->journal.clear();
  f.ShowRows({local, winner});
  // The count matches the view's four rows and not the three that were filled, so no old row can
  // remain when the new list is shorter.
  EXPECT_EQ(std::count(f.view->journal.begin(), f.view->journal.end(), "HideRow"), 4);
  EXPECT_EQ(f.view->ShownRows(), 2);
  EXPECT_TRUE(f.view->rows[0].data.is_local);
}

// The style follows the boost and stops at 2: boosts 1, 2 and 3 give styles 0, 1 and 2, and boost
// 5 stays at 2.
TEST(GameOverPresenter, TournamentScoreStyles) {
  struct Case {
    int boost, score;
    bool shown;
    int style;
    std::string modifier, result;
  };
  // Boost 0 hides the part but still fills in its texts, so the view must go by the shown flag.
  const Case cases[] = {
      {0, 120, false, 0, "x0", "0"},  {1, 120, true, 0, "x1", "120"},
      {2, 120, true, 1, "x2", "240"}, {3, 120, true, 2, "x3", "360"},
      {5, 10, true, 2, "x5", "50"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.boost);
    PresenterFixture f;
    auto row = f.Row(1, 1, c.score);
    row->WinBoost = c.boost;
    // The product is set by hand because the handler that normally computes it does not run here.
    row->FinalScore = c.score * c.boost;
    f.ShowRows({row});
    const auto& t = f.view->rows[0].data.tournament;
    EXPECT_EQ(t.shown, c.shown);
    EXPECT_EQ(t.style, c.style);
    EXPECT_EQ(t.modifier, c.modifier);
    EXPECT_EQ(t.result, c.result);
  }
}

// The press gives a row index, while the signal needs a player id: row 1 holds player 4.
TEST(GameOverPresenter, AddFriendHidesTheButtonAndSendsTheActorNumber) {
  PresenterFixture f;
  f.ShowRows({f.Row(1, 1), f.Row(4, 2)});
  ASSERT_TRUE(f.view->rows[1].add_friend);
  f.view->delegate->OnAddFriendPressed(1);
  // The button disappears on the press itself, without waiting for an answer, which also prevents
  // a second request from the same row.
  EXPECT_FALSE(f.view->rows[1].add_friend);
  EXPECT_EQ(f.signals, std::vector<std::string>{"add friend 4"});
  // A row that the next result cleared takes no press.
  f.model->Players().Clear();
  // Index 1 pointed to a row a moment ago and 7 lies outside the view's four rows. Both must be
  // ignored without a signal or an invalid access.
  f.view->delegate->OnAddFriendPressed(1);
  f.view->delegate->OnAddFriendPressed(7);
  EXPECT_EQ(f.signals.size(), 1u);
}

// The presses only fire signals; the loaders follow the model and the local player's readiness
// instead, so they show the real state of a request.
TEST(GameOverPresenter, ButtonsFireTheirSignalsAndShowTheLoaders) {
  PresenterFixture f;
  f.view->delegate->OnMoveToLobbyPressed();
  f.view->delegate->OnPlayAgainPressed();
  f.view->delegate->OnTournamentPressed();
  f.view->delegate->OnRematchPressed();
  EXPECT_EQ(f.signals, (std::vector<std::string>{"lobby", "play again", "tournament", "rematch"}));
  // One flag drives two loaders, since play again and tournament share the connecting state.
  f.model->SetIsConnecting(true);
  EXPECT_TRUE(f.view->play_again_requesting);
  EXPECT_TRUE(f.view->tournament_requesting);
  f.model->SetIsConnecting(false);
  EXPECT_FALSE(f.view->play_again_requesting);
  EXPECT_FALSE(f.view->tournament_requesting);
  // The rematch loader depends on the local player being ready and not on the connecting flag.
  f.players->Local().SetIsReady(true);
  EXPECT_TRUE(f.view->rematch_requesting);
  f.players->Local().SetIsReady(false);
  EXPECT_FALSE(f.view->rematch_requesting);
}

// Walks a game of two through waiting, ready, declined and a new result. The row states and the
// common message both come from the table players that the rows point to.
TEST(GameOverPresenter, RematchStatesInAGameWithFriends) {
  // With a count of 2 the opponent is seat 0, which has id 2.
  PresenterFixture f(2);
  f.creation->SetVsFriends(true);
  f.ShowRows({f.Row(2, 1), f.Row(1, 2)});
  // Nobody ready yet.
  EXPECT_EQ(f.view->rows[0].rematch, RematchState::Hidden);
  EXPECT_EQ(f.view->rows[0].background, RematchBackground::Grey);
  EXPECT_EQ(f.view->rows[1].background, RematchBackground::Purple);  // local, not first
  // As long as the local player is not ready, the message asks for that player, whoever else is
  // still missing.
  EXPECT_EQ(f.view->message, RematchMessage::WaitingForLocalPlayer);

  f.players->Local().SetIsReady(true);
  EXPECT_EQ(f.view->rows[1].rematch, RematchState::Ready);
  EXPECT_EQ(f.view->message, RematchMessage::WaitingForOthers);
  f.players->Seat(0).SetIsReady(true);
  EXPECT_EQ(f.view->rows[0].rematch, RematchState::Ready);

  // The opponent leaves: the cross, the declined message, no rematch.
  f.players->Seat(0).SetConnectionState(game::ConnectionState::LeftRoom);
  // The opponent was ready before leaving, so this shows that a left connection takes precedence
  // over readiness.
  EXPECT_EQ(f.view->rows[0].rematch, RematchState::Declined);
  EXPECT_EQ(f.view->message, RematchMessage::RematchDeclined);
  EXPECT_FALSE(f.view->rematch_pressable);

  // The next result makes the button pressable again.
  f.players->Seat(0).SetConnectionState(game::ConnectionState::Connected);
  f.ShowRows({f.Row(1, 1), f.Row(2, 2)});
  EXPECT_TRUE(f.view->rematch_pressable);
  EXPECT_EQ(f.view->rows[0].background, RematchBackground::Red);  // local winner
}

// The same readiness and departure as in a game with friends, but without that setting the row
// states and the message must stay hidden.
TEST(GameOverPresenter, RematchStaysHiddenOutsideGamesWithFriends) {
  PresenterFixture f(2);
  f.ShowRows({f.Row(1, 1), f.Row(2, 2)});
  f.players->Local().SetIsReady(true);
  f.players->Seat(0).SetConnectionState(game::ConnectionState::LeftRoom);
  EXPECT_EQ(f.view->rows[0].rematch, RematchState::Hidden);
  EXPECT_EQ(f.view->rows[1].rematch, RematchState::Hidden);
  EXPECT_EQ(f.view->message, RematchMessage::Hidden);
  // A row's player leaving still stops the rematch button.
  EXPECT_FALSE(f.view->rematch_pressable);
}

// The table players outlive the rows, so a subscription left behind would write to a row that no
// longer belongs to that player.
TEST(GameOverPresenter, RowSubscriptionsEndWithTheRows) {
  PresenterFixture f(2);
  f.creation->SetVsFriends(true);
  f.ShowRows({f.Row(1, 1), f.Row(2, 2)});
  f.model->Players().Clear();
  // Emptied after the clearing itself, whose own calls are not the subject of the check.
  f.view->journal.clear();
  f.players->Seat(0).SetIsReady(true);
  f.players->Seat(0).SetConnectionState(game::ConnectionState::LeftRoom);
  EXPECT_TRUE(f.view->journal.empty());
}

// An amount above 0 shows the coins and counts up from 0; going back to 0 hides them and sets the
// text directly.
TEST(GameOverPresenter, CashbackCoinsCountUp) {
  PresenterFixture f;
  f.model->SetReceivedCashback(25);
  EXPECT_TRUE(f.view->cashback_active);
  EXPECT_EQ(f.view->cashback_counted, std::make_pair(0, 25));
  // The count has ten steps with a whole-number increment: 25 / 10 gives 2, so the values run from
  // 0 to 18 and the final 25 is not among them.
  EXPECT_EQ(views::CashbackCountSteps(0, 25),
            (std::vector<int>{0, 2, 4, 6, 8, 10, 12, 14, 16, 18}));
  // 7 / 10 is 0 in whole numbers, so all ten steps stay at the start value.
  EXPECT_EQ(views::CashbackCountSteps(0, 7), std::vector<int>(10, 0));
  f.model->SetReceivedCashback(0);
  EXPECT_FALSE(f.view->cashback_active);
  EXPECT_EQ(f.view->cashback_text, "+0");
}

// Changes one source of each kind after the disposal: the model, a table player and the bus. An
// empty journal shows that none of them still reaches the view.
TEST(GameOverPresenter, DisposeEndsEverySubscription) {
  PresenterFixture f;
  f.ShowRows({f.Row(1, 1)});
  // The fixture's destructor disposes the presenter again, so a second call has to be harmless.
  f.presenter->Dispose();
  // The view outlives the presenter's work, so its pointer back must be cleared to keep a late
  // press from reaching it.
  EXPECT_EQ(f.view->delegate, nullptr);
  f.view->journal.clear();
  f.model->SetGameResult(1);
  f.model->SetIsAnimating(true);
  f.players->Local().SetIsReady(true);
  f.Activate();
  EXPECT_TRUE(f.view->journal.empty());
}

}  // namespace
}  // namespace results
