/*
 * Keeps the state of one game in reactive properties that commands write through IRewardsMiniGame
 * and the presenter watches through the read-only getters of RewardsMiniGame. The game-data reply
 * fills the shells, the winning index and the later balance; the star progress sets the two star
 * counts, and the state is then chosen from them. A pick records the tapped box, and after the
 * advert's reward FillSelectedShellWithContentAt publishes the prize. The inline setters store
 * what they get without checks, so the callers keep the order.
 */
#pragma once
// The shell mini game's model: the player's stars against the stars needed, the three shells
// the server filled, the winning shell and the star balance after the game. The server decides
// everything before the game starts; the box the player taps only says where the winning
// shell's prize is shown. One model per "Mini Game" scene; frame loop only.

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "collections/views/shell_game/mini_game_view.h"
#include "core/records/reward.h"
#include "engine/reactive/reactive_collection.h"
#include "engine/reactive/reactive_property.h"
#include "engine/reactive/subject.h"

namespace collections {

// What lies under one shell; the whole list is published together when the shell is opened.
struct Shell {
  std::vector<core::Reward> rewards;
};

class IRewardsMiniGame {
 public:
  virtual ~IRewardsMiniGame() = default;
  virtual int CurrentStars() const = 0;
  virtual void SetCurrentStars(int stars) = 0;
  virtual int RequiredStars() const = 0;
  virtual void SetRequiredStars(int stars) = 0;
  virtual int Level() const = 0;
  virtual void SetLevel(int level) = 0;
  // The box the player tapped, which need not be the shell that pays out: with box 0 tapped and
  // WinShellIndex() at 2, the rewards of Shells()[2] appear in box 0.
  virtual int SelectedRewardIndex() const = 0;
  virtual void SetSelectedRewardIndex(int index) = 0;
  virtual MiniGameState CurrentState() const = 0;
  virtual void SetCurrentState(MiniGameState state) = 0;
  // Hands out the collection itself, so callers change the model's own list; a refill has to clear
  // it first or the old entries stay.
  virtual engine::ReactiveCollection<core::Reward>& HighestPossibleDrop() = 0;
  virtual engine::ReactiveCollection<Shell>& Shells() = 0;
  virtual void SetBoxDataAddress(std::string address) = 0;
  virtual void SetCurrentBoxPreviewAddress(std::string address) = 0;
  virtual void SetNextBoxPreviewAddress(std::string address) = 0;
  // Publishes the rewards of Shells()[index] on SelectedShellRewards; nothing for an index out
  // of range.
  virtual void FillSelectedShellWithContentAt(int index) = 0;
  virtual int WinShellIndex() const = 0;
  virtual void SetWinShellIndex(int index) = 0;
  // A final count that replaces the current stars, not an amount to subtract: 12 stars and a
  // balance of 2 end as 2.
  virtual int NewStartBalance() const = 0;
  virtual void SetNewStartBalance(int stars) = 0;
};

class RewardsMiniGame final : public IRewardsMiniGame {
 public:
  using Interfaces = std::tuple<IRewardsMiniGame>;

  int CurrentStars() const override { return current_stars_.Get(); }
  // Leaves the state alone: reaching the required count changes nothing until a command sets the
  // state.
  void SetCurrentStars(int stars) override { current_stars_.Set(stars); }
  int RequiredStars() const override { return required_stars_.Get(); }
  void SetRequiredStars(int stars) override { required_stars_.Set(stars); }
  int Level() const override { return level_.Get(); }
  void SetLevel(int level) override { level_.Set(level); }
  int SelectedRewardIndex() const override { return selected_reward_index_.Get(); }
  void SetSelectedRewardIndex(int index) override { selected_reward_index_.Set(index); }
  MiniGameState CurrentState() const override { return current_state_.Get(); }
  // Accepts a move between any two states; which moves are legal is up to the commands.
  void SetCurrentState(MiniGameState state) override { current_state_.Set(state); }
  engine::ReactiveCollection<core::Reward>& HighestPossibleDrop() override { return highest_drop_; }
  engine::ReactiveCollection<Shell>& Shells() override { return shells_; }
  void SetBoxDataAddress(std::string address) override {
    box_data_address_.Set(std::move(address));
  }
  void SetCurrentBoxPreviewAddress(std::string address) override {
    current_box_preview_.Set(std::move(address));
  }
  void SetNextBoxPreviewAddress(std::string address) override {
    next_box_preview_.Set(std::move(address));
  }
  void FillSelectedShellWithContentAt(int index) override;
  int WinShellIndex() const override { return win_shell_index_; }
  void SetWinShellIndex(int index) override { win_shell_index_ = index; }
  int NewStartBalance() const override { return new_start_balance_; }
  void SetNewStartBalance(int stars) override { new_start_balance_ = stars; }

  // What the presenter watches.
  const engine::IReadOnlyReactiveProperty<int>& CurrentStarsReactive() const {
    return current_stars_;
  }
  const engine::IReadOnlyReactiveProperty<int>& RequiredStarsReactive() const {
    return required_stars_;
  }
  const engine::IReadOnlyReactiveProperty<int>& LevelReactive() const { return level_; }
  const engine::IReadOnlyReactiveProperty<MiniGameState>& StateReactive() const {
    return current_state_;
  }
  const engine::IReadOnlyReactiveProperty<std::string>& BoxDataAddress() const {
    return box_data_address_;
  }
  const engine::IReadOnlyReactiveProperty<std::string>& CurrentBoxPreviewAddress() const {
    return current_box_preview_;
  }
  const engine::IReadOnlyReactiveProperty<std::string>& NextBoxPreviewAddress() const {
    return next_box_preview_;
  }
  const engine::IReadOnlyReactiveProperty<bool>& WaitingForClaimResponse() const {
    return waiting_for_claim_;
  }
  // The rewards FillSelectedShellWithContentAt publishes; no current value.
  engine::Observable<std::vector<core::Reward>> SelectedShellRewards() const {
    return selected_.AsObservable();
  }

 private:
  // Both counts start at 0, and 0 stars already meet a need of 0, so the star progress has to
  // arrive before InitializeStateCommand runs or the game would count as ready.
  engine::ReactiveProperty<int> current_stars_{0};
  engine::ReactiveProperty<int> required_stars_{0};
  engine::ReactiveProperty<int> level_{0};
  engine::ReactiveProperty<std::string> box_data_address_{std::string()};
  engine::ReactiveProperty<std::string> current_box_preview_{std::string()};
  engine::ReactiveProperty<std::string> next_box_preview_{std::string()};
  engine::ReactiveProperty<bool> waiting_for_claim_{false};
  engine::ReactiveProperty<int> selected_reward_index_{0};
  // A state the player may leave from, so the screen can be left before the first state change.
  engine::ReactiveProperty<MiniGameState> current_state_{MiniGameState::IncompleteStars};
  engine::ReactiveCollection<core::Reward> highest_drop_;
  engine::ReactiveCollection<Shell> shells_;
  // Keeps no value: a subscriber that comes after the publication misses the prize.
  engine::Subject<std::vector<core::Reward>> selected_;
  // Plain ints, so setting them notifies nobody; they are read when needed.
  int win_shell_index_ = 0;
  int new_start_balance_ = 0;
};

}  // namespace collections
