/*
 * Holds the mission list and the settings around it in DailyMissions, and adapts its reset time to
 * a countdown through DailyMissionsTimerBind. Missions are shared objects inside a reactive
 * collection, so changes of the list and changes of one mission's flags are observed separately.
 * The timer, its running flag and the collect index are observable too; the collect id, change
 * price, currency and availability are plain values that must be read when needed. The observable
 * accessors for the timer, flag and index belong to the concrete class, not to IDailyMissions.
 */
#pragma once
// The daily missions shared by the lobby and the missions screen: the list, the change price
// and the reset countdown. Frame loop.
//
// Every write of TimerToReset above 0 raises IsTimerRunning; only the countdown over
// DailyMissionsTimerBind lowers it. The list itself is filled by the missions' own protocol.

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "core/records/reward.h"
#include "core/timers/countdown.h"
#include "engine/container.h"
#include "engine/reactive/reactive_collection.h"
#include "engine/reactive/reactive_property.h"

namespace rewards {

enum class DailyMissionState : std::int32_t { Active = 0, Completed = 1, Locked = 2 };
enum class ChangeMissionCurrencyType : std::int32_t { Ad = 0, Coins = 1 };

// One mission of the list.
struct DailyMission {
  std::int32_t id = 0;
  std::string preview;
  std::string name;  // the finished display text
  std::vector<std::int32_t> args;
  std::int32_t current_progress = 0;
  std::int32_t required_progress = 0;
  DailyMissionState state = DailyMissionState::Active;
  bool is_vip = false;
  core::RewardType reward_type = core::RewardType::Coins;
  std::int32_t reward_value = 0;
  // These three flags can be observed one by one. The fields above are plain, so changing progress
  // or state in place notifies nobody by itself.
  engine::ReactiveProperty<bool> is_change_button_active{false};
  engine::ReactiveProperty<bool> is_collecting{false};
  engine::ReactiveProperty<bool> is_changing{false};
};

class IDailyMissions {
 public:
  virtual ~IDailyMissions() = default;
  // Returns the live collection, not a copy. Its elements are shared pointers, so a mission taken
  // from the list stays valid for its holder after it is removed.
  virtual engine::ReactiveCollection<std::shared_ptr<DailyMission>>& Missions() = 0;
  virtual bool ChangeMissionAvailable() const = 0;
  virtual void SetChangeMissionAvailable(bool value) = 0;
  virtual int TimerToReset() const = 0;
  virtual void SetTimerToReset(int seconds) = 0;
  virtual int CollectMissionIndex() const = 0;
  virtual void SetCollectMissionIndex(int index) = 0;
  virtual int CollectMissionId() const = 0;
  virtual void SetCollectMissionId(int id) = 0;
  // The method hides the enum of the same name within the class, hence the rewards:: prefix on the
  // type.
  virtual rewards::ChangeMissionCurrencyType ChangeMissionCurrencyType() const = 0;
  virtual void SetChangeMissionCurrencyType(rewards::ChangeMissionCurrencyType type) = 0;
  virtual int ChangeMissionCost() const = 0;
  virtual void SetChangeMissionCost(int cost) = 0;
};

class DailyMissions final : public IDailyMissions {
 public:
  using Interfaces = std::tuple<IDailyMissions>;

  engine::ReactiveCollection<std::shared_ptr<DailyMission>>& Missions() override {
    return missions_;
  }
  bool ChangeMissionAvailable() const override { return change_available_; }
  void SetChangeMissionAvailable(bool value) override { change_available_ = value; }
  int TimerToReset() const override { return timer_.Get(); }
  // Stores the time first, so the flag never turns true here over an old value. A write of 60
  // starts the running state; a write of 0 changes the time and leaves the flag as it was.
  void SetTimerToReset(int seconds) override {
    timer_.Set(seconds);
    if (seconds > 0) timer_running_.Set(true);
  }
  int CollectMissionIndex() const override { return collect_index_.Get(); }
  // Index and id are stored independently: neither setter updates the other or checks it against
  // the list, so the caller keeps the pair matching.
  void SetCollectMissionIndex(int index) override { collect_index_.Set(index); }
  int CollectMissionId() const override { return collect_id_; }
  void SetCollectMissionId(int id) override { collect_id_ = id; }
  rewards::ChangeMissionCurrencyType ChangeMissionCurrencyType() const override {
    return currency_;
  }
  void SetChangeMissionCurrencyType(rewards::ChangeMissionCurrencyType type) override {
    currency_ = type;
  }
  int ChangeMissionCost() const override { return cost_; }
  void SetChangeMissionCost(int cost) override { cost_ = cost; }

  const engine::IReadOnlyReactiveProperty<int>& TimerToResetReactive() const { return timer_; }
  engine::ReactiveProperty<bool>& IsTimerRunning() { return timer_running_; }
  const engine::IReadOnlyReactiveProperty<int>& CollectMissionIndexReactive() const {
    return collect_index_;
  }

 private:
  // Currency and cost are also written separately; until then a change is priced as Ad with cost
  // 0.
  rewards::ChangeMissionCurrencyType currency_ = rewards::ChangeMissionCurrencyType::Ad;
  int cost_ = 0;
  engine::ReactiveCollection<std::shared_ptr<DailyMission>> missions_;
  engine::ReactiveProperty<int> timer_{0};
  engine::ReactiveProperty<bool> timer_running_{false};
  bool change_available_ = false;
  // The initial 0 is also a valid first position, so it does not tell that no mission was chosen.
  engine::ReactiveProperty<int> collect_index_{0};
  int collect_id_ = 0;
};

// Needs the concrete DailyMissions because the writable running flag is not part of the interface.
class DailyMissionsTimerBind final : public core::ICountdownClient {
 public:
  using Inject = engine::Inject<DailyMissions>;
  explicit DailyMissionsTimerBind(std::shared_ptr<DailyMissions> model)
      : model_(std::move(model)) {}
  int TimeLeft() const override { return model_->TimerToReset(); }
  // Passes through the model's setter, so any positive time raises the flag again. To stop early,
  // write the remaining time before lowering the flag.
  void SetTimeLeft(int seconds) override { model_->SetTimerToReset(seconds); }
  engine::ReactiveProperty<bool>& IsRunning() override { return model_->IsTimerRunning(); }

 private:
  std::shared_ptr<DailyMissions> model_;
};

}  // namespace rewards
