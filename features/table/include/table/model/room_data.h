#pragma once
// The room's settings as its properties give them (mode, final score, bet currency, tournament
// key) and the reservation state of the three opponent seats. Outlives the game scene. Frame
// loop only.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include "core/records/reward.h"
#include "engine/reactive/reactive_property.h"

namespace game {

enum class SlotState : std::int32_t {
  Opened = 0,
  Reserved = 1,  // a known (invited) player is expected in that seat
};

// How full the room the client is in is, as the real-time client reports it.
class IRoomOccupancy {
 public:
  virtual ~IRoomOccupancy() = default;
  virtual bool InRoom() const = 0;
  // 0 outside a room.
  virtual int MaxPlayers() const = 0;
  virtual int PlayerCount() const = 0;
};

class IRoomSlot {
 public:
  virtual ~IRoomSlot() = default;
  virtual SlotState State() const = 0;
  virtual void SetState(SlotState state) = 0;
};

class IRoomSlotReactive {
 public:
  virtual ~IRoomSlotReactive() = default;
  virtual const engine::IReadOnlyReactiveProperty<SlotState>& StateReactive() const = 0;
};

class RoomSlot final : public IRoomSlot, public IRoomSlotReactive {
 public:
  SlotState State() const override { return state_.Get(); }
  void SetState(SlotState state) override { state_.Set(state); }
  const engine::IReadOnlyReactiveProperty<SlotState>& StateReactive() const override {
    return state_;
  }

 private:
  engine::ReactiveProperty<SlotState> state_{SlotState::Opened};
};

class IRoomData {
 public:
  virtual ~IRoomData() = default;
  // One of "draw", "block", "muggins", "kozel", "pair_kozel"; empty while unknown.
  virtual const std::string& GameMode() const = 0;
  virtual void SetGameMode(std::string mode) = 0;
  virtual core::RewardType BetCurrency() const = 0;
  virtual void SetBetCurrency(core::RewardType currency) = 0;
  virtual int FinalScore() const = 0;
  virtual void SetFinalScore(int score) = 0;
  // Nothing when the room is not a tournament room.
  virtual const std::optional<std::string>& TournamentKey() const = 0;
  virtual void SetTournamentKey(std::optional<std::string> key) = 0;
  // In a room whose current player count equals its maximum.
  virtual bool IsRoomFull() const = 0;
  virtual std::array<IRoomSlot*, 3> OtherPlayerSlots() = 0;
};

class IRoomDataReactive {
 public:
  virtual ~IRoomDataReactive() = default;
  virtual const engine::IReadOnlyReactiveProperty<std::string>& GameModeReactive() const = 0;
  virtual const engine::IReadOnlyReactiveProperty<int>& FinalScoreReactive() const = 0;
  virtual const engine::IReadOnlyReactiveProperty<core::RewardType>& BetCurrencyReactive()
      const = 0;
  virtual const engine::IReadOnlyReactiveProperty<std::optional<std::string>>&
  TournamentKeyReactive() const = 0;
  virtual std::array<const IRoomSlotReactive*, 3> OtherPlayerSlotsReactive() const = 0;
};

class RoomData final : public IRoomData, public IRoomDataReactive {
 public:
  using Interfaces = std::tuple<IRoomData, IRoomDataReactive>;

  // Without an occupancy source the room never reads as full.
  explicit RoomData(std::shared_ptr<IRoomOccupancy> occupancy = nullptr)
      : occupancy_(std::move(occupancy)) {}

  const std::string& GameMode() const override { return game_mode_.Get(); }
  void SetGameMode(std::string mode) override { game_mode_.Set(std::move(mode)); }
  core::RewardType BetCurrency() const override { return bet_currency_.Get(); }
  void SetBetCurrency(core::RewardType currency) override { bet_currency_.Set(currency); }
  int FinalScore() const override { return final_score_.Get(); }
  void SetFinalScore(int score) override { final_score_.Set(score); }
  const std::optional<std::string>& TournamentKey() const override { return tournament_key_.Get(); }
  void SetTournamentKey(std::optional<std::string> key) override {
    tournament_key_.Set(std::move(key));
  }
  bool IsRoomFull() const override {
    return occupancy_ && occupancy_->InRoom() &&
           occupancy_->PlayerCount() == occupancy_->MaxPlayers();
  }
  std::array<IRoomSlot*, 3> OtherPlayerSlots() override {
    return {&slots_[0], &slots_[1], &slots_[2]};
  }

  const engine::IReadOnlyReactiveProperty<std::string>& GameModeReactive() const override {
    return game_mode_;
  }
  const engine::IReadOnlyReactiveProperty<int>& FinalScoreReactive() const override {
    return final_score_;
  }
  const engine::IReadOnlyReactiveProperty<core::RewardType>& BetCurrencyReactive() const override {
    return bet_currency_;
  }
  const engine::IReadOnlyReactiveProperty<std::optional<std::string>>& TournamentKeyReactive()
      const override {
    return tournament_key_;
  }
  std::array<const IRoomSlotReactive*, 3> OtherPlayerSlotsReactive() const override {
    return {&slots_[0], &slots_[1], &slots_[2]};
  }

 private:
  std::shared_ptr<IRoomOccupancy> occupancy_;
  engine::ReactiveProperty<std::string> game_mode_;
  engine::ReactiveProperty<int> final_score_{0};
  engine::ReactiveProperty<core::RewardType> bet_currency_{core::RewardType::Coins};
  engine::ReactiveProperty<std::optional<std::string>> tournament_key_;
  std::array<RoomSlot, 3> slots_;
};

}  // namespace game
