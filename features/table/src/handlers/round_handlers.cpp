/*
 * Applies the server's round messages to the table state, from the deal through turns, moves and
 * draws to the revealed hands. The start of a turn clears what the last one left and sets the
 * active player, on whom the move, pass and take messages then act. Boneyard draws follow a list
 * of announced bones, filled on opening and used up from the front. Messages that do not fit the
 * seating or the turn raise an exception.
 */
#include "table/handlers/round_handlers.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "kit/system_message/system_message_presets.h"
#include "table/model/players_mapping.h"

namespace game {

namespace {

IPlayer& ActiveOrThrow(IActiveTurn& turn, const char* what) {
  IPlayer* active = turn.ActivePlayer();
  if (active == nullptr) throw std::runtime_error(std::string(what) + " without an active player");
  return *active;
}

}  // namespace

void HandleGameStartCommand::HandleMessage(const protocol::StartGameMessage& message) {
  const int hand_size = static_cast<int>(message.hand.size());
  const int players = players_->PlayerCount();
  // A count the room cannot hold would make a negative boneyard: the deal is read as it
  // stands, and the boneyard never goes below empty.
  const int dealt = std::min(players * hand_size, DeckSize);
  // Example: 2 players with hands of 7 make dealt 14, and DeckSize - 14 bones go to the boneyard.
  state_->SetIsGameRunning(true);
  boneyard_->SetInitialDraw(dealt);
  boneyard_->Restock(DeckSize - dealt);
  players_->LocalPlayer().AddFromInitialDraw(message.hand);
  // Opponents receive as many dummies as the local hand has bones, since the message names only
  // our own.
  const std::vector<BoneOnHand> hidden(static_cast<std::size_t>(hand_size), BoneOnHand::Dummy());
  for (IPlayer* opponent : players_->OtherPlayers()) opponent->AddFromInitialDraw(hidden);
  analytics_->GameStart(creation_->Players(), creation_->Bet(),
                        core::ToString(room_->BetCurrency()), creation_->Mode(),
                        creation_->FinalScore(), creation_->VsFriends());
}

void HandleTurnStartCommand::HandleMessage(const protocol::StartTurnMessage& message) {
  turn_->SetPendingMove(Move::Empty());
  turn_->AvailableMoves().Clear();
  turn_->BranchMugginsScores().clear();
  turn_->SetSelectedOnHand(BoneOnHand::Dummy());
  turn_->SetSelectedOnDesk(BoneOnDesk::Dummy());
  draws_->slots.clear();
  for (const BranchMugginsScore& branch : message.branches) {
    turn_->BranchMugginsScores().push_back(branch);
  }
  // Must precede SetActivePlayer, after which the previous player can no longer be reached through
  // the turn.
  if (IPlayer* previous = turn_->ActivePlayer()) previous->StopTimer();
  IPlayer* next = PlayerExtensions::GetPlayer(*players_, message.actor);
  turn_->SetActivePlayer(next);
  // Thrown only after the old turn is cleared, so the table is left with no active player.
  if (next == nullptr) {
    throw std::runtime_error("StartTurn for actor " + std::to_string(message.actor) +
                             " who sits at no seat");
  }
  next->StartTimer(message.seconds);
}

void HandleAvailableMovesCommand::HandleMessage(const protocol::AvailableMovesMessage& message) {
  auto& moves = turn_->AvailableMoves();
  moves.Clear();
  for (const Move& move : message.moves) moves.Add(move);
  // Bones announced for an earlier draw are dropped, and the boneyard stays closed until it is
  // opened again.
  boneyard_->BonesToBeTaken().clear();
  boneyard_->SetIsOpen(false);
}

void HandleMoveCommand::HandleMessage(const protocol::MoveMessage& message) {
  // Only recorded here; RenderMoveCommand later reads the pending move and lays the bone.
  turn_->SetPendingMove(message.move);
  if (IPlayer* active = turn_->ActivePlayer()) active->StopTimer();
}

void HandlePassCommand::HandleMessage(const protocol::PassMessage&) {
  ActiveOrThrow(*turn_, "Pass").Pass();
}

void HandleOpenBoneyardCommand::HandleMessage(const protocol::OpenBoneyardMessage& message) {
  auto& announced = boneyard_->BonesToBeTaken();
  announced.assign(message.bones.begin(), message.bones.end());
  boneyard_->SetIsOpen(true);
}

void HandleTakeCommand::HandleMessage(const protocol::TakeMessage& message) {
  IPlayer* active = turn_->ActivePlayer();
  IPlayer& local = players_->LocalPlayer();
  // Returns before the slot is freed, so an echoed draw does not touch the boneyard or the hand a
  // second time.
  if (active == &local && draws_->Consume(message.slot)) return;  // our own draw, echoed
  boneyard_->FreeSlotAtIndex(message.slot);
  if (sounds_) sounds_->Play(TableSound::BoneDraw);
  if (active == nullptr) throw std::runtime_error("Take without an active player");
  if (active != &local) {
    // An opponent's draw adds a dummy, as its values are not known here.
    active->AddFromBoneyard(BoneOnHand::Dummy());
    return;
  }
  auto& announced = boneyard_->BonesToBeTaken();
  if (announced.empty()) {
    sender_->RequestSync();  // the server drew for us more than it announced: ask, not guess
    return;
  }
  const BoneOnHand bone = announced.front();
  announced.erase(announced.begin());
  local.AddFromBoneyard(bone);
  // The boneyard closes with the last announced bone.
  if (announced.empty()) boneyard_->SetIsOpen(false);
}

void HandleEndRoundCommand::HandleMessage(const protocol::EndRoundMessage& message) {
  // The timer is stopped first, because the active player is cleared on the next line.
  if (IPlayer* active = turn_->ActivePlayer()) active->StopTimer();
  turn_->SetActivePlayer(nullptr);
  IPlayer& local = players_->LocalPlayer();
  for (std::size_t i = 0; i < message.hands.size(); ++i) {
    const std::optional<int> actor = PlayersMapping::ActorOfEntry(static_cast<int>(i));
    IPlayer* player = actor ? PlayerExtensions::GetPlayer(*players_, *actor) : nullptr;
    if (player == nullptr) {
      throw std::runtime_error("EndRound entry " + std::to_string(i) +
                               " for a seat without a player");
    }
    auto& hand = player->BonesOnHand();
    // A player with no bones left has nothing to reveal, whatever the message names.
    if (hand.Empty()) continue;
    const auto& named = message.hands[i];
    // Sizes may differ: 3 named bones against 2 in hand reveal 2.
    const std::size_t count = std::min(named.size(), hand.Count());
    for (std::size_t n = 0; n < count; ++n) {
      // The local hand already knows its bones, so they are taken from it and not from the
      // message. Index 0 is right on every round, because the removal below moves the next bone to
      // the front.
      const BoneOnHand revealed = player == &local ? hand[0] : named[n];
      hand.RemoveAt(0);
      player->RevealedBones().Add(revealed);
    }
  }
}

void HandleKickReasonCommand::HandleMessage(const protocol::KickReasonMessage& message) {
  // Other reasons are ignored.
  if (message.reason != protocol::KickReasonMessage::kRoomClosed) return;
  notice_->Show(*bus_, core::system_message::SystemMessagePresets::RoomClosed());
}

}  // namespace game
