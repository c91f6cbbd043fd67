#pragma once
// The signed-in player's profile: balances, level and experience, name, avatar and frame, VIP
// time, account type, player id and the flags the server sets. Frame loop.
//
// Handlers of server replies write it through IPlayerGlobalData; screens read it through the
// read-only twin IReactivePlayerGlobalData, whose properties send their current value to a new
// subscriber and then every change (an equal write sends nothing). One instance lives for the
// whole run; it is never stored, and the next sign-in overwrites it.
//
// A positive VipTimer raises IsVipTimerRunning at once; a countdown over VipTimerBind then
// takes a second off every second and lowers the flag one tick after reaching 0. Writing 0 or
// less does not lower the flag by itself.

#include <memory>
#include <string>
#include <tuple>

#include "core/models/avatar_frame.h"
#include "core/timers/countdown.h"
#include "engine/container.h"
#include "engine/disposable.h"
#include "engine/reactive/reactive_property.h"

namespace core {

class IPlayerGlobalData : public virtual IAvatarFrame {
 public:
  virtual int CoinsBalance() const = 0;
  virtual void SetCoinsBalance(int value) = 0;
  virtual int TicketsBalance() const = 0;
  virtual void SetTicketsBalance(int value) = 0;
  virtual const std::string& AvatarUrl() const = 0;
  virtual void SetAvatarUrl(std::string value) = 0;
  virtual const std::string& Username() const = 0;
  virtual void SetUsername(std::string value) = 0;
  virtual int Level() const = 0;
  virtual void SetLevel(int value) = 0;
  virtual int ExpOnLevel() const = 0;  // -1 until a figure has arrived
  virtual void SetExpOnLevel(int value) = 0;
  virtual int ExpToNextLevel() const = 0;
  virtual void SetExpToNextLevel(int value) = 0;
  virtual int VipTimer() const = 0;  // seconds of VIP left
  virtual void SetVipTimer(int value) = 0;
  virtual int AccType() const = 0;  // the sign-in provider's account type
  virtual void SetAccType(int value) = 0;
  virtual int PlayerId() const = 0;  // the server's player id
  virtual void SetPlayerId(int value) = 0;
  virtual bool WatchedAdForTournamentBoost() const = 0;
  virtual void SetWatchedAdForTournamentBoost(bool value) = 0;
  virtual bool HasPermissionToCreateFourPlayerRoom() const = 0;
  virtual void SetHasPermissionToCreateFourPlayerRoom(bool value) = 0;
  // Purchases go through the alternative payment route.
  virtual bool UseAlternativeMethodForPurchases() const = 0;
  virtual void SetUseAlternativeMethodForPurchases(bool value) = 0;
};

class IReactivePlayerGlobalData : public virtual IAvatarFrameReactive {
 public:
  template <class T>
  using Property = engine::IReadOnlyReactiveProperty<T>;

  virtual const Property<int>& CoinsBalanceReactive() const = 0;
  virtual const Property<int>& TicketsBalanceReactive() const = 0;
  virtual const Property<std::string>& AvatarUrlReactive() const = 0;
  virtual const Property<std::string>& UsernameReactive() const = 0;
  virtual const Property<int>& LevelReactive() const = 0;
  virtual const Property<int>& ExpOnLevelReactive() const = 0;
  virtual const Property<int>& ExpToNextLevelReactive() const = 0;
  virtual const Property<int>& VipTimerReactive() const = 0;
  virtual const Property<bool>& IsVipTimerRunningReactive() const = 0;
  virtual const Property<int>& AccTypeReactive() const = 0;
  virtual const Property<int>& PlayerIdReactive() const = 0;
  virtual const Property<bool>& WatchedAdForTournamentBoostReactive() const = 0;
  virtual const Property<bool>& HasPermissionToCreateFourPlayerRoomReactive() const = 0;
  // The same flag as UseAlternativeMethodForPurchases.
  virtual const Property<bool>& UseXsollaForPurchasesReactive() const = 0;
};

class PlayerGlobalData final : public IPlayerGlobalData, public IReactivePlayerGlobalData {
 public:
  using Interfaces =
      std::tuple<IPlayerGlobalData, IReactivePlayerGlobalData, IAvatarFrame, IAvatarFrameReactive>;

  PlayerGlobalData();
  PlayerGlobalData(const PlayerGlobalData&) = delete;
  PlayerGlobalData& operator=(const PlayerGlobalData&) = delete;

  int CoinsBalance() const override { return coins_balance_.Get(); }
  void SetCoinsBalance(int value) override { coins_balance_.Set(value); }
  int TicketsBalance() const override { return tickets_balance_.Get(); }
  void SetTicketsBalance(int value) override { tickets_balance_.Set(value); }
  const std::string& AvatarUrl() const override { return avatar_url_.Get(); }
  void SetAvatarUrl(std::string value) override { avatar_url_.Set(std::move(value)); }
  const std::string& Username() const override { return username_.Get(); }
  void SetUsername(std::string value) override { username_.Set(std::move(value)); }
  int Level() const override { return level_.Get(); }
  void SetLevel(int value) override { level_.Set(value); }
  int ExpOnLevel() const override { return exp_on_level_.Get(); }
  void SetExpOnLevel(int value) override { exp_on_level_.Set(value); }
  int ExpToNextLevel() const override { return exp_to_next_level_.Get(); }
  void SetExpToNextLevel(int value) override { exp_to_next_level_.Set(value); }
  int VipTimer() const override { return vip_timer_.Get(); }
  void SetVipTimer(int value) override { vip_timer_.Set(value); }
  int AccType() const override { return acc_type_.Get(); }
  void SetAccType(int value) override { acc_type_.Set(value); }
  int PlayerId() const override { return player_id_.Get(); }
  void SetPlayerId(int value) override { player_id_.Set(value); }
  bool WatchedAdForTournamentBoost() const override {
    return watched_ad_for_tournament_boost_.Get();
  }
  void SetWatchedAdForTournamentBoost(bool value) override {
    watched_ad_for_tournament_boost_.Set(value);
  }
  bool HasPermissionToCreateFourPlayerRoom() const override {
    return has_permission_to_create_four_player_room_.Get();
  }
  void SetHasPermissionToCreateFourPlayerRoom(bool value) override {
    has_permission_to_create_four_player_room_.Set(value);
  }
  bool UseAlternativeMethodForPurchases() const override { return use_xsolla_for_purchases_.Get(); }
  void SetUseAlternativeMethodForPurchases(bool value) override {
    use_xsolla_for_purchases_.Set(value);
  }
  const std::string& AvatarFrameName() const override { return avatar_frame_.Get(); }
  void SetAvatarFrameName(std::string name) override { avatar_frame_.Set(std::move(name)); }

  // The running flag of the VIP countdown, writable for the countdown.
  engine::ReactiveProperty<bool>& IsVipTimerRunning() { return is_vip_timer_running_; }

  const Property<int>& CoinsBalanceReactive() const override { return coins_balance_; }
  const Property<int>& TicketsBalanceReactive() const override { return tickets_balance_; }
  const Property<std::string>& AvatarUrlReactive() const override { return avatar_url_; }
  const Property<std::string>& UsernameReactive() const override { return username_; }
  const Property<int>& LevelReactive() const override { return level_; }
  const Property<int>& ExpOnLevelReactive() const override { return exp_on_level_; }
  const Property<int>& ExpToNextLevelReactive() const override { return exp_to_next_level_; }
  const Property<int>& VipTimerReactive() const override { return vip_timer_; }
  const Property<bool>& IsVipTimerRunningReactive() const override { return is_vip_timer_running_; }
  const Property<int>& AccTypeReactive() const override { return acc_type_; }
  const Property<int>& PlayerIdReactive() const override { return player_id_; }
  const Property<bool>& WatchedAdForTournamentBoostReactive() const override {
    return watched_ad_for_tournament_boost_;
  }
  const Property<bool>& HasPermissionToCreateFourPlayerRoomReactive() const override {
    return has_permission_to_create_four_player_room_;
  }
  const Property<bool>& UseXsollaForPurchasesReactive() const override {
    return use_xsolla_for_purchases_;
  }
  const Property<std::string>& AvatarFrameNameReactive() const override { return avatar_frame_; }

 private:
  engine::ReactiveProperty<int> coins_balance_{0};
  engine::ReactiveProperty<int> tickets_balance_{0};
  engine::ReactiveProperty<std::string> avatar_url_;
  engine::ReactiveProperty<std::string> username_;
  engine::ReactiveProperty<int> level_{0};
  engine::ReactiveProperty<int> exp_on_level_{-1};
  engine::ReactiveProperty<int> exp_to_next_level_{0};
  engine::ReactiveProperty<int> vip_timer_{0};
  engine::ReactiveProperty<bool> is_vip_timer_running_{false};
  engine::ReactiveProperty<int> acc_type_{0};
  engine::ReactiveProperty<int> player_id_{0};
  engine::ReactiveProperty<bool> watched_ad_for_tournament_boost_{false};
  engine::ReactiveProperty<bool> has_permission_to_create_four_player_room_{false};
  engine::ReactiveProperty<bool> use_xsolla_for_purchases_{false};
  engine::ReactiveProperty<std::string> avatar_frame_;
  engine::Disposable vip_started_;  // last: it watches vip_timer_
};

// The VIP time of the profile as a countdown client: TimeLeft is VipTimer, IsRunning the
// profile's IsVipTimerRunning.
class VipTimerBind final : public ICountdownClient {
 public:
  using Inject = engine::Inject<PlayerGlobalData>;
  explicit VipTimerBind(std::shared_ptr<PlayerGlobalData> player) : player_(std::move(player)) {}
  // The profile must outlive the binding.
  explicit VipTimerBind(PlayerGlobalData& player) : VipTimerBind(engine::NonOwning(player)) {}

  int TimeLeft() const override { return player_->VipTimer(); }
  void SetTimeLeft(int seconds) override { player_->SetVipTimer(seconds); }
  engine::ReactiveProperty<bool>& IsRunning() override { return player_->IsVipTimerRunning(); }

 private:
  std::shared_ptr<PlayerGlobalData> player_;
};

}  // namespace core
