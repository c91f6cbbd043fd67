/*
 * Turns a cached game-over response into the state of the results model. Handle clears the old
 * rows and rewards, reads the message, builds a row for each entry, sorts the rows by place,
 * starts the entry animation, then stores the cashback offer and fires the handled signal. The
 * order matters because an exception partway leaves what was already written in the model. The
 * animation runs on its own as a delayed write to the model's animating flag, held by a
 * cancellation source that a new event or the destructor cancels.
 */
#include "results/protocol/handle_game_over_command.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/task_delays.h"
#include "results/protocol/game_over_message.h"
#include "results/signals/results_signals.h"
#include "wire/messaging/response_key.h"

namespace results {
namespace {

// The shared pointers are taken by value, so the coroutine frame keeps the loop and the model
// alive while it waits, even when the command that started it is gone.
engine::Task<void> EndAnimation(std::shared_ptr<engine::FrameLoop> loop,
                                std::shared_ptr<GameOver> model, engine::CancellationToken token) {
  co_await engine::Delay(*loop, engine::Seconds(HandleGameOverCommand::kEntryAnimationSeconds),
                         token);
  model->SetIsAnimating(false);
}

}  // namespace

HandleGameOverCommand::HandleGameOverCommand(
    std::shared_ptr<core::IResponseCache> responses, std::shared_ptr<GameOver> model,
    std::shared_ptr<game::IPlayers> players,
    std::shared_ptr<game::IPlayersReactive> players_reactive,
    std::shared_ptr<engine::FrameLoop> loop, std::shared_ptr<engine::SignalBus> signal_bus)
    : core::HandleResponseCommand(std::move(responses), core::ResponseKey::GameOver()),
      model_(std::move(model)),
      players_(std::move(players)),
      players_reactive_(std::move(players_reactive)),
      loop_(std::move(loop)),
      signal_bus_(std::move(signal_bus)) {}

HandleGameOverCommand::~HandleGameOverCommand() {
  // Ends a pending delay, so a destroyed command no longer changes the animating flag later.
  animation_.Cancel();
}

void HandleGameOverCommand::Handle(const std::shared_ptr<ostrin::OstrinHashtable>& payload) {
  // These resets come before the read, so even an unreadable message ends the connecting state and
  // empties the lists.
  model_->SetIsAnimating(false);
  model_->SetIsConnecting(false);
  model_->Players().Clear();
  model_->CashbackRewards().Clear();

  const auto message = protocol::ReadGameOver(payload.get());
  // Nothing readable counts as handled: the result and the cashback flag keep the previous event's
  // values, and no signal is fired.
  if (!message) return;
  model_->SetGameResult(message->result);
  model_->SetDidWin(message->result == 0);
  // A fault in the player list is raised after the result is stored, so the result survives while
  // the row list stays empty.
  if (message->players_fault) throw std::runtime_error(*message->players_fault);

  const int local_id = players_->LocalPlayer().ID();
  std::vector<std::shared_ptr<GameOverPlayer>> rows;
  for (std::size_t i = 0; i < message->players.size(); ++i) {
    const auto& entry = message->players[i];
    // An entry's position gives its player id, counted from 1: entries[0] belongs to id 1,
    // entries[2] to id 3.
    const int id = static_cast<int>(i) + 1;
    std::vector<game::IPlayer*> walk{&players_->LocalPlayer()};
    for (auto* other : players_->OtherPlayers()) walk.push_back(other);
    game::IPlayer* identity = nullptr;
    for (auto* player : walk) {
      if (player->ID() == id) identity = player;  // the last match wins
    }
    game::IPlayerReactive* table_player = nullptr;
    // Here the first match wins, with the local player tried before the other seats, unlike the
    // identity search above.
    if (players_reactive_->LocalPlayerReactive().ID() == id) {
      table_player = &players_reactive_->LocalPlayerReactive();
    }
    for (auto* seat : players_reactive_->OtherPlayersReactive()) {
      if (table_player == nullptr && seat != nullptr && seat->ID() == id) table_player = seat;
    }
    if (table_player == nullptr) {
      // The rows are still in a local vector at this point, so a throw adds none of them to the
      // model.
      throw std::runtime_error("no table player has id " + std::to_string(id));
    }
    auto row = std::make_shared<GameOverPlayer>(table_player);
    // A player with a table seat but no identity still gets a row, which keeps the default name,
    // avatar and friend id.
    if (identity != nullptr) {
      row->Username = identity->Username();
      row->Avatar = identity->AvatarUrl();
      row->SetAvatarFrameName(identity->AvatarFrameName());
      row->FriendSystemId = identity->ID();
      row->EligibleForFriendRequest = identity->EligibleForFriendRequest();
    }
    row->IsLocal = local_id == id;
    row->Place = entry.place;
    row->Score = entry.score;
    for (const auto& [type, value] : entry.rewards) {
      core::Reward reward;
      reward.SetRewardType(type);
      reward.SetValue(value);
      row->Rewards.push_back(reward);
    }
    row->PackPreview = entry.pack_name.empty() ? std::string() : entry.pack_name + "_s";
    row->WinBoost = entry.win_boost;
    // The product is formed in 64 bits before narrowing: a score of 120 with boost 3 gives 360,
    // and boost 0 gives 0.
    row->FinalScore = static_cast<int>(static_cast<long long>(entry.score) * entry.win_boost);
    rows.push_back(std::move(row));
  }
  // Stability keeps tied places in the order of the event: places 2, 1, 2 for ids 1, 2, 3 become
  // ids 2, 1, 3.
  std::stable_sort(rows.begin(), rows.end(),
                   [](const auto& a, const auto& b) { return a->Place < b->Place; });
  for (auto& row : rows) model_->Players().Add(row);

  StartEntryAnimation();

  // Raised after the rows and the animation, so a bad cashback list still leaves the results on
  // screen, but without the signal.
  if (message->cashback_fault) throw std::runtime_error(*message->cashback_fault);
  for (const auto& entry : message->cashback) {
    model_->CashbackRewards().Add(RewardData{entry.type, {}, entry.amount});
  }
  model_->SetReceivedCashback(0);
  // Both conditions are needed: the offer flag alone does not open the offer when the number of
  // sectors differs from CashbackRewardCount.
  model_->SetHasCashback(message->cashback_offered &&
                         message->cashback.size() == CashbackRewardCount);
  model_->SetCashbackShown(false);
  signal_bus_->Fire(GameOverHandledSignal{model_.get()});
}

void HandleGameOverCommand::StartEntryAnimation() {
  // The old delay must be cancelled before the source is replaced, otherwise it would clear the
  // flag in the middle of the new animation.
  animation_.Cancel();
  animation_ = engine::CancellationSource();
  model_->SetIsAnimating(true);
  engine::FireAndForget(EndAnimation(loop_, model_, animation_.Token()), "Results animation");
}

}  // namespace results
