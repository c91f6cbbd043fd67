/*
 * Holds the state that the results screen and the cashback popup share. Commands write it through
 * IGameOver or the concrete model, presenters subscribe through IGameOverReactive, and GameOver
 * implements both over one set of reactive fields, so a written value reaches subscribers without
 * a separate update call. Each row is a GameOverPlayer whose plain fields do not notify, while its
 * readiness and presence stay live. The cashback sectors must be in place before the wheel is
 * marked as offered, because that flag makes the popup read them.
 */
#pragma once
// How the finished game ended: the result, one row per player in place order, the 2-second
// entry animation, the connecting loader of play again, and the cashback wheel's state. Filled
// from the server's game-over event on every activation of "GameOver". Frame loop only.

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "core/models/avatar_frame.h"
#include "core/records/reward.h"
#include "engine/reactive/reactive_collection.h"
#include "engine/reactive/reactive_property.h"
#include "table/api/players.h"

namespace results {

// One sector of the cashback wheel.
struct RewardData {
  core::RewardType Type = core::RewardType::Coins;
  std::string AssetName;
  int Amount = 0;
  // Compares all three fields, so sectors with equal Type and Amount but different AssetName are
  // unequal.
  friend bool operator==(const RewardData&, const RewardData&) = default;
};

// One row. Built from the table player with the same id, whose readiness and presence it
// follows live (null when no table player has that id).
class GameOverPlayer final : public core::IAvatarFrame {
 public:
  explicit GameOverPlayer(game::IPlayerReactive* table_player);

  int FriendSystemId = -1;  // the table player's actor number; -1 when unmatched
  std::string Username;
  std::string Avatar;
  int Place = 0;
  int Score = 0;
  bool IsLocal = false;
  bool EligibleForFriendRequest = false;
  std::vector<core::Reward> Rewards;
  std::string PackPreview;  // the pack name followed by "_s"; empty without a pack
  int WinBoost = 0;
  // Stored, not recomputed: 120 with a WinBoost of 2 gives 240, and a later change to Score or
  // WinBoost leaves it as it was.
  int FinalScore = 0;  // Score times WinBoost

  const std::string& AvatarFrameName() const override { return frame_; }
  void SetAvatarFrameName(std::string name) override { frame_ = std::move(name); }
  // Follow the table player (false when unmatched).
  const engine::IReadOnlyReactiveProperty<bool>& IsReady() const;
  const engine::IReadOnlyReactiveProperty<bool>& HasLeftRoom() const { return has_left_room_; }

 private:
  // Not owned. The presenter shares ownership of the rows it shows, so a row can outlive its
  // removal from the model, and the table player must stay valid until the last holder lets go.
  game::IPlayerReactive* table_player_;
  std::string frame_;
  // IsReady returns a reference, so an unmatched row needs a property of its own to refer to.
  engine::ReactiveProperty<bool> unmatched_ready_{false};
  engine::ReactiveProperty<bool> has_left_room_{false};
  // Declared last and therefore destroyed first, while the properties above still exist.
  engine::Disposable left_subscription_;
};

class IGameOver {
 public:
  virtual ~IGameOver() = default;
  virtual void SetDidWin(bool value) = 0;
  // Independent of SetDidWin: neither setter updates the other, so a writer must keep the two in
  // agreement. The code is 0 for a win, 1 for a loss and anything else for a draw.
  virtual void SetGameResult(int value) = 0;
  // The buttons stay hidden while this is true, so whoever sets it must also see that it is
  // cleared.
  virtual void SetIsAnimating(bool value) = 0;
  virtual void SetIsConnecting(bool value) = 0;
  // Row order is by place, not by player id. If the message's third entry (id 3) finished first,
  // it is row 0, so never derive an id from a row index.
  virtual engine::ReactiveCollection<std::shared_ptr<GameOverPlayer>>& Players() = 0;
  virtual bool HasCashback() const = 0;
  virtual void SetHasCashback(bool value) = 0;
  virtual engine::ReactiveCollection<RewardData>& CashbackRewards() = 0;
  virtual int ReceivedCashback() const = 0;
  virtual void SetReceivedCashback(int value) = 0;
  virtual bool CashbackShown() const = 0;
  virtual void SetCashbackShown(bool value) = 0;
};

class IGameOverReactive {
 public:
  virtual ~IGameOverReactive() = default;
  virtual const engine::IReadOnlyReactiveProperty<bool>& DidWin() const = 0;
  virtual const engine::IReadOnlyReactiveProperty<int>& GameResult() const = 0;
  virtual const engine::IReadOnlyReactiveProperty<bool>& IsAnimating() const = 0;
  virtual const engine::IReadOnlyReactiveProperty<bool>& IsConnecting() const = 0;
  virtual const engine::IReadOnlyReactiveCollection<std::shared_ptr<GameOverPlayer>>&
  PlayersReactive() const = 0;
  // The suffix is needed because C++ cannot overload on return type alone, and GameOver also
  // inherits a const HasCashback() that returns a plain bool.
  virtual const engine::IReadOnlyReactiveProperty<bool>& HasCashbackReactive() const = 0;
  virtual const engine::IReadOnlyReactiveProperty<bool>& CashbackShownReactive() const = 0;
  virtual const engine::IReadOnlyReactiveCollection<RewardData>& CashbackRewardsReactive()
      const = 0;
  virtual const engine::IReadOnlyReactiveProperty<int>& ReceivedCashbackReactive() const = 0;
};

class GameOver final : public IGameOver, public IGameOverReactive {
 public:
  using Interfaces = std::tuple<IGameOver, IGameOverReactive>;

  void SetDidWin(bool value) override { did_win_.Set(value); }
  void SetGameResult(int value) override { game_result_.Set(value); }
  void SetIsAnimating(bool value) override { is_animating_.Set(value); }
  void SetIsConnecting(bool value) override { is_connecting_.Set(value); }
  engine::ReactiveCollection<std::shared_ptr<GameOverPlayer>>& Players() override {
    return players_;
  }
  bool HasCashback() const override { return has_cashback_.Get(); }
  void SetHasCashback(bool value) override { has_cashback_.Set(value); }
  engine::ReactiveCollection<RewardData>& CashbackRewards() override { return cashback_; }
  int ReceivedCashback() const override { return received_cashback_.Get(); }
  void SetReceivedCashback(int value) override { received_cashback_.Set(value); }
  bool CashbackShown() const override { return cashback_shown_.Get(); }
  void SetCashbackShown(bool value) override { cashback_shown_.Set(value); }

  const engine::IReadOnlyReactiveProperty<bool>& DidWin() const override { return did_win_; }
  const engine::IReadOnlyReactiveProperty<int>& GameResult() const override { return game_result_; }
  const engine::IReadOnlyReactiveProperty<bool>& IsAnimating() const override {
    return is_animating_;
  }
  const engine::IReadOnlyReactiveProperty<bool>& IsConnecting() const override {
    return is_connecting_;
  }
  // The same collection that Players() hands out, viewed as read-only; nothing is copied, so
  // changes made there are seen here.
  const engine::IReadOnlyReactiveCollection<std::shared_ptr<GameOverPlayer>>& PlayersReactive()
      const override {
    return players_;
  }
  const engine::IReadOnlyReactiveProperty<bool>& HasCashbackReactive() const override {
    return has_cashback_;
  }
  const engine::IReadOnlyReactiveProperty<bool>& CashbackShownReactive() const override {
    return cashback_shown_;
  }
  const engine::IReadOnlyReactiveCollection<RewardData>& CashbackRewardsReactive() const override {
    return cashback_;
  }
  const engine::IReadOnlyReactiveProperty<int>& ReceivedCashbackReactive() const override {
    return received_cashback_;
  }

 private:
  engine::ReactiveProperty<bool> did_win_{false};
  engine::ReactiveProperty<int> game_result_{0};
  engine::ReactiveProperty<bool> is_animating_{false};
  engine::ReactiveProperty<bool> is_connecting_{false};
  engine::ReactiveCollection<std::shared_ptr<GameOverPlayer>> players_;
  engine::ReactiveProperty<bool> has_cashback_{false};
  // Matters only while has_cashback_ is true: offered and not shown hides the buttons, offered and
  // shown leaves them to the entry animation alone.
  engine::ReactiveProperty<bool> cashback_shown_{false};
  engine::ReactiveCollection<RewardData> cashback_;
  engine::ReactiveProperty<int> received_cashback_{0};
};

}  // namespace results
