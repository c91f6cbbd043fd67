/*
 * Turns the results model into what the screen shows and the button presses into signals. The free
 * functions at the top hold the display rules and touch neither model nor view, apart from
 * translations and number formats. Initialize subscribes to the model, after which rows are filled
 * as players are added and emptied on a reset of the list. Subscriptions that belong to rows are
 * kept apart in row_subscriptions_, since they end with each result while the others last as long
 * as the presenter. Presses only fire signals; the commands bound to them do the work.
 */
#include "results/presenters/game_over_presenter.h"

#include <string>

#include "core/feature_signals/navigation_signals.h"
#include "core/localization/localization_manager.h"
#include "core/scenes/scene_names.h"
#include "core/signals/scene_signals.h"
#include "core/utils/number_text.h"

namespace results {

views::GameOverHeader HeaderFor(int result) {
  views::GameOverHeader header;
  switch (result) {
    case 0:
      header.icon = views::ResultIcon::Win;
      break;
    case 1:
      header.icon = views::ResultIcon::Lost;
      break;
    case 2:
      header.icon = views::ResultIcon::Draw;
      break;
    default:
      header.icon = views::ResultIcon::None;  // a draw's ribbon and text, but no icon
  }
  // Whatever is neither 0 nor 1 counts as a draw here: result 2 and an unknown 7 both give ribbon
  // 2 and the draw text.
  header.ribbon = result == 0 ? 0 : (result == 1 ? 1 : 2);
  header.text = core::LocalizationManager::GetTranslation(
      result == 0 ? "u_win" : (result == 1 ? "u_lost" : "u_draw"));
  // There are two sounds, so a draw plays the same one as a loss.
  header.sound = result == 0 ? views::ResultSound::GameWin : views::ResultSound::GameLose;
  return header;
}

// Picks one button, with friends going before a tournament room. In a plain room with bet 0 the
// choice is NewGame but play_again stays false, so root is false too and the whole group is off.
views::NewGameButtons ChooseNewGameButtons(bool vs_friends, bool tournament_room, int bet) {
  views::NewGameButtons buttons;
  buttons.chosen = vs_friends        ? views::NewGameButton::RematchVsFriend
                   : tournament_room ? views::NewGameButton::MoveToTournaments
                                     : views::NewGameButton::NewGame;
  buttons.rematch = buttons.chosen == views::NewGameButton::RematchVsFriend;
  buttons.play_again = buttons.chosen == views::NewGameButton::NewGame && bet > 0;
  buttons.tournament = buttons.chosen == views::NewGameButton::MoveToTournaments;
  buttons.root = buttons.rematch || buttons.play_again || buttons.tournament;
  buttons.bet = bet;
  return buttons;
}

bool ButtonsShown(bool is_animating, bool has_cashback, bool cashback_shown) {
  // An open cashback offer holds the buttons back even after the entry animation. Closing the
  // popup clears has_cashback and sets cashback_shown, and either one releases them.
  if (has_cashback && !cashback_shown) return false;
  return !is_animating;
}

views::RematchState RematchStateFor(bool has_left_room, bool is_ready) {
  // Leaving wins over readiness: a player who was ready and then left shows as declined.
  if (has_left_room) return views::RematchState::Declined;
  return is_ready ? views::RematchState::Ready : views::RematchState::Hidden;
}

views::RematchBackground RematchBackgroundFor(bool is_local, int place) {
  if (!is_local) return views::RematchBackground::Grey;
  return place == 1 ? views::RematchBackground::Red : views::RematchBackground::Purple;
}

// Maps a boost to one of three styles: 1 or less gives 0, 2 gives 1, and 3 or more gives 2.
int TournamentStyle(int boost) {
  if (boost <= 1) return 0;
  return boost == 2 ? 1 : 2;
}

// Builds the row as a plain value from the player's data. Readiness and presence are not in it,
// since they change later and go through ShowRematchState.
views::PlayerRow RowFor(const GameOverPlayer& player) {
  views::PlayerRow row;
  row.name = player.Username;
  row.is_local = player.IsLocal;
  row.place = player.Place;
  const bool first = player.Place == 1;
  // First place outranks being local: the local player gets 0 as the winner and 2 otherwise, while
  // opponents below first place get 1.
  row.background = first ? 0 : (player.IsLocal ? 2 : 1);
  row.sub_background = first ? 0 : 1;
  row.sign = first ? 0 : 1;
  row.place_text = std::to_string(player.Place);
  row.add_friend_text = core::LocalizationManager::GetTranslation("results/add_friend");
  row.score = std::to_string(player.Score);
  row.avatar_url = player.Avatar;
  row.avatar_frame = player.AvatarFrameName();
  // Reward types other than Xp and Coins are passed over. If a type occurs twice, the last one
  // stands; an amount of 0 is formatted but kept hidden.
  for (const auto& reward : player.Rewards) {
    if (reward.RewardType() == core::RewardType::Xp) {
      row.xp = core::utils::NumberStringFormat::GetInstance().GetNumberStringFormat(reward.Value());
      row.xp_shown = reward.Value() > 0;
    } else if (reward.RewardType() == core::RewardType::Coins) {
      row.coins =
          core::utils::NumberStringFormat::GetInstance().GetNumberStringFormat(reward.Value());
      row.coins_shown = reward.Value() > 0;
    }
  }
  row.pack_shown = !player.PackPreview.empty();
  row.pack_preview = player.PackPreview;
  // The tournament part shows for a boost of at least 1. With a boost of 3 the modifier reads x3
  // and the style is 2.
  row.tournament.shown = player.WinBoost > 0;
  row.tournament.style = TournamentStyle(player.WinBoost);
  row.tournament.modifier = "x" + std::to_string(player.WinBoost);
  row.tournament.result = std::to_string(player.FinalScore);
  // The local player gets no button, even if marked as eligible.
  row.add_friend = player.EligibleForFriendRequest && !player.IsLocal;
  return row;
}

GameOverPresenter::GameOverPresenter(std::shared_ptr<engine::SignalBus> signal_bus,
                                     std::shared_ptr<views::IGameOverView> view,
                                     std::shared_ptr<IGameOverReactive> model,
                                     std::shared_ptr<game::IPlayersReactive> players,
                                     std::shared_ptr<game::IRoomData> room,
                                     std::shared_ptr<core::IGameCreation> game_creation)
    : core::DisposablePresenter(std::move(signal_bus)),
      view_(std::move(view)),
      model_(std::move(model)),
      players_(std::move(players)),
      room_(std::move(room)),
      game_creation_(std::move(game_creation)) {}

GameOverPresenter::~GameOverPresenter() {
  // The handlers hold this, so row subscriptions and the delegate are dropped here as well, in
  // case Dispose was not called.
  row_subscriptions_.Clear();
  view_->SetDelegate(nullptr);
}

void GameOverPresenter::Initialize() {
  // Sized before the subscriptions below, because FillRow rejects an index beyond rows_ and would
  // drop the players.
  rows_.assign(static_cast<std::size_t>(view_->RowCount()), nullptr);
  disposables_.Add(model_->GameResult().Value().Subscribe(
      [this](const int& result) { view_->ShowResult(HeaderFor(result)); }));
  disposables_.Add(model_->IsAnimating().Value().Subscribe([this](const bool& animating) {
    if (animating) {
      // Values are reset before the animation plays, so that a second result starts from the
      // beginning and not from the end of the last one.
      view_->ResetAnimatedValues();
      view_->PlayEntryAnimation();
    }
    // Runs for the start and the end of the animation: the start hides the buttons, the end can
    // show them.
    UpdateButtons();
  }));
  disposables_.Add(model_->PlayersReactive().ObserveAdd().Subscribe(
      [this](const engine::CollectionAddEvent<std::shared_ptr<GameOverPlayer>>& added) {
        FillRow(added.index, added.value);
      }));
  disposables_.Add(model_->PlayersReactive().ObserveReset().Subscribe(
      [this](const engine::Unit&) { ClearRows(); }));
  disposables_.Add(model_->ReceivedCashbackReactive().Value().Subscribe(
      [this](const int& value) { ShowCashback(value); }));
  view_->SetDelegate(this);
  disposables_.Add(model_->IsConnecting().Value().Subscribe(
      [this](const bool& connecting) { view_->SetPlayAgainRequesting(connecting); }));
  disposables_.Add(model_->IsConnecting().Value().Subscribe(
      [this](const bool& connecting) { view_->SetTournamentRequesting(connecting); }));
  disposables_.Add(players_->LocalPlayerReactive().IsReadyReactive().Value().Subscribe(
      [this](const bool& ready) { view_->SetRematchRequesting(ready); }));
  // The room and the bet are looked at when the scene becomes active, not when the presenter is
  // created, so the button fits the game just played.
  SubscribeToSignal<core::SceneActivatedSignal>([this](core::SceneActivatedSignal& signal) {
    if (signal.SceneName() == core::SceneNames::GameOver) ChooseNewGameButton();
  });
  // The buttons depend on three properties, and a change of any of them has to trigger a new
  // decision; the animation is handled above.
  disposables_.Add(
      model_->HasCashbackReactive().Value().Subscribe([this](const bool&) { UpdateButtons(); }));
  disposables_.Add(
      model_->CashbackShownReactive().Value().Subscribe([this](const bool&) { UpdateButtons(); }));
}

void GameOverPresenter::Dispose() {
  row_subscriptions_.Clear();
  view_->SetDelegate(nullptr);
  core::DisposablePresenter::Dispose();
}

void GameOverPresenter::OnMoveToLobbyPressed() {
  signal_bus_->Fire(core::LeaveGameOverScreenSignal{});
}

void GameOverPresenter::OnPlayAgainPressed() {
  signal_bus_->Fire(play_again_);
}

void GameOverPresenter::OnTournamentPressed() {
  signal_bus_->Fire(tournament_);
}

void GameOverPresenter::OnRematchPressed() {
  signal_bus_->Fire(rematch_);
}

void GameOverPresenter::OnAddFriendPressed(int row) {
  // A row cleared by a new result has no handler any more.
  if (row < 0 || static_cast<std::size_t>(row) >= rows_.size() || !rows_[row]) return;
  // Hidden before the signal goes out, so one row does not offer the same request twice.
  view_->SetAddFriendShown(row, false);
  add_friend_.PlayerId = rows_[row]->FriendSystemId;
  signal_bus_->Fire(add_friend_);
}

void GameOverPresenter::UpdateButtons() {
  view_->SetButtonsActive(ButtonsShown(model_->IsAnimating().Get(),
                                       model_->HasCashbackReactive().Get(),
                                       model_->CashbackShownReactive().Get()));
}

void GameOverPresenter::ChooseNewGameButton() {
  const auto& key = room_->TournamentKey();
  view_->ShowNewGameButtons(ChooseNewGameButtons(
      game_creation_->VsFriends(), key.has_value() && !key->empty(), game_creation_->Bet()));
}

void GameOverPresenter::FillRow(std::size_t index, const std::shared_ptr<GameOverPlayer>& player) {
  // More players than rows: the screen has a row per seat, so this is a faulty event.
  if (index >= rows_.size() || !player) return;
  const int row = static_cast<int>(index);
  // Stored before the subscriptions, since ShowRematchState looks the player up by row and returns
  // early on an empty one.
  rows_[index] = player;
  view_->ShowRow(row, RowFor(*player));
  // One player leaving is enough to block the rematch button for the whole screen; ClearRows makes
  // it pressable again for the next result.
  row_subscriptions_.Add(player->HasLeftRoom().Value().Subscribe([this](const bool& left) {
    if (left) view_->SetRematchPressable(false);
  }));
  // Readiness and presence as they change; once now.
  row_subscriptions_.Add(
      player->IsReady().Changes().Subscribe([this, row](const bool&) { ShowRematchState(row); }));
  row_subscriptions_.Add(player->HasLeftRoom().Changes().Subscribe(
      [this, row](const bool&) { ShowRematchState(row); }));
  ShowRematchState(row);
}

// Brings the screen back to its state before a result. The number of rows stays, as they belong to
// the view; only their players and subscriptions go.
void GameOverPresenter::ClearRows() {
  for (int row = 0; row < static_cast<int>(rows_.size()); ++row) view_->HideRow(row);
  std::fill(rows_.begin(), rows_.end(), nullptr);
  row_subscriptions_.Clear();
  view_->SetRematchPressable(true);
}

void GameOverPresenter::ShowRematchState(int row) {
  const auto& player = rows_[static_cast<std::size_t>(row)];
  if (!player) return;
  // Outside games with friends there is no rematch to agree on, so the state and the message are
  // hidden, but the row still gets its background.
  if (!game_creation_->VsFriends()) {
    view_->SetRowRematch(row, views::RematchState::Hidden,
                         RematchBackgroundFor(player->IsLocal, player->Place));
    view_->SetRematchMessage(views::RematchMessage::Hidden);
    return;
  }
  view_->SetRowRematch(row, RematchStateFor(player->HasLeftRoom().Get(), player->IsReady().Get()),
                       RematchBackgroundFor(player->IsLocal, player->Place));
  // The message belongs to the screen and not to a row, so it is worked out from all players
  // whichever row has changed.
  view_->SetRematchMessage(CurrentRematchMessage());
}

// One opponent who has left decides the message, before readiness is looked at. Otherwise the
// local player's readiness chooses between waiting for the others and waiting for the local
// player.
views::RematchMessage GameOverPresenter::CurrentRematchMessage() {
  for (auto* opponent : players_->OtherPlayersInRoom()) {
    if (opponent->ConnectionStateReactive().Get() == game::ConnectionState::LeftRoom) {
      return views::RematchMessage::RematchDeclined;
    }
  }
  return players_->LocalPlayerReactive().IsReadyReactive().Get()
             ? views::RematchMessage::WaitingForOthers
             : views::RematchMessage::WaitingForLocalPlayer;
}

void GameOverPresenter::ShowCashback(int value) {
  view_->SetCashbackActive(value > 0);
  // Zero or less is written without a count while the field is inactive; 50, for instance, counts
  // up from 0 to 50.
  if (value <= 0) {
    view_->SetCashbackValue(value);
  } else {
    view_->SetCashbackValueWithAnimation(0, value);
  }
}

}  // namespace results
