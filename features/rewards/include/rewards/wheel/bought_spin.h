#pragma once
// A bought wheel spin that must survive the popup and restarts: per player, the sector the
// server chose for it, the payment id of a relay payment and whether it is known to be paid;
// the purchase through the store's flow; and the check whether a bought spin is still due.
// Frame loop only.
//
// Keys ("{player id}_BoughtWheelSector", "_RoulettePayment", "_RoulettePaymentApproved") are
// computed for the signed-in player on every use and saved at once, so a kill right after a
// purchase keeps them. Clear() removes all three once the bought spin's rewards were shown.

#include <memory>
#include <optional>
#include <string>

#include "core/composition/resource_locator.h"
#include "core/models/player_global_data.h"
#include "core/startup/popup_commands.h"
#include "engine/cancellation.h"
#include "engine/container.h"
#include "engine/frame_loop.h"
#include "engine/preferences.h"
#include "engine/task.h"
#include "lobby/api/neighbour_commands.h"
#include "rewards/wheel/roulette_requests.h"

namespace rewards::wheel {

class RouletteBoughtSectorCache {
 public:
  using Inject = engine::Inject<core::IPlayerGlobalData, engine::Preferences>;
  RouletteBoughtSectorCache(std::shared_ptr<core::IPlayerGlobalData> player,
                            std::shared_ptr<engine::Preferences> preferences)
      : player_(std::move(player)), preferences_(std::move(preferences)) {}

  std::string BoughtSectorKey() const;
  std::string PaymentKey() const;
  std::string PaymentApprovedKey() const;

  bool HasSector() const { return preferences_->HasKey(BoughtSectorKey()); }
  int GetSector() const { return preferences_->GetInt(BoughtSectorKey(), 0); }
  void SetSector(int index);
  bool HasPaymentId() const { return preferences_->HasKey(PaymentKey()); }
  std::string GetPaymentId() const { return preferences_->GetString(PaymentKey()); }
  void SetPaymentId(const std::string& payment_id);
  void SetPaymentApprove(bool paid);
  bool IsPaymentApproved() const { return preferences_->GetInt(PaymentApprovedKey(), 0) > 0; }
  void Clear();

 private:
  std::shared_ptr<core::IPlayerGlobalData> player_;
  std::shared_ptr<engine::Preferences> preferences_;
};

// What the wheel asks of the payment relay: whether a payment succeeded, or nothing when the
// relay could not be asked or read (no connection, a time-out, an unreadable reply).
class IRoulettePaymentRelay {
 public:
  virtual ~IRoulettePaymentRelay() = default;
  virtual engine::Task<std::optional<bool>> IsPaid(std::string payment_id,
                                                   engine::CancellationToken token) = 0;
};
// No relay: never an answer.
class NoRoulettePaymentRelay final : public IRoulettePaymentRelay {
 public:
  engine::Task<std::optional<bool>> IsPaid(std::string, engine::CancellationToken) override {
    return engine::Task<std::optional<bool>>::FromResult(std::nullopt);
  }
};

// Whether a bought spin is still to be played. Approved already: true without asking. No
// payment id: false. Otherwise the relay is asked for at most payment_check_timeout of real
// time: its answer is stored (1 or 0) and returned; no answer, a time-out or a cancellation
// stores nothing and raises RoulettePaymentUnknown, so an unanswered check is never taken for
// "not paid".
class RoulettePaymentUnknown : public std::runtime_error {
 public:
  RoulettePaymentUnknown() : std::runtime_error("the payment relay gave no answer") {}
};

class CheckRoulettePaymentCommand final : public lobby::ICheckRoulettePaymentCommand {
 public:
  using Inject = engine::Inject<IRoulettePaymentRelay, RouletteBoughtSectorCache, engine::FrameLoop,
                                RouletteTimings>;
  CheckRoulettePaymentCommand(std::shared_ptr<IRoulettePaymentRelay> relay,
                              std::shared_ptr<RouletteBoughtSectorCache> cache,
                              std::shared_ptr<engine::FrameLoop> loop,
                              std::shared_ptr<RouletteTimings> timings)
      : relay_(std::move(relay)),
        cache_(std::move(cache)),
        loop_(std::move(loop)),
        timings_(std::move(timings)) {}
  engine::Task<bool> Execute(engine::CancellationToken token) override;

 private:
  std::shared_ptr<IRoulettePaymentRelay> relay_;
  std::shared_ptr<RouletteBoughtSectorCache> cache_;
  std::shared_ptr<engine::FrameLoop> loop_;
  std::shared_ptr<RouletteTimings> timings_;
};

// Buys the wheel's product through the store's purchase flow (which shows its own progress and
// messages): true when it was bought. The approved flag is BuyAdvancedRouletteListener's to
// write, as the store reports the purchase, so an outcome that comes after the flow gave up
// is remembered too.
class BuyRouletteSpinCommand {
 public:
  using Inject = engine::Inject<core::IResourceProvider<core::IBuyProductSequenceChain>>;
  explicit BuyRouletteSpinCommand(
      std::shared_ptr<core::IResourceProvider<core::IBuyProductSequenceChain>> store)
      : store_(std::move(store)) {}
  engine::Task<bool> Execute(std::string product_id, engine::CancellationToken token);

 private:
  std::shared_ptr<core::IResourceProvider<core::IBuyProductSequenceChain>> store_;
};

}  // namespace rewards::wheel
