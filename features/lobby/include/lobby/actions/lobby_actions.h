#pragma once
// The lobby action gate: only one lobby action runs at a time. Frame loop only.
//
// The gate is created closed with sixteen empty slots; the lobby opens it and fills the slots
// once (BindLobbyActionsCommand). Running a slot while the gate is closed or the slot is empty
// gives a task that is cancelled already and does nothing else. Otherwise the gate closes in
// the same frame, before the action's first await, the slot's function starts with the
// caller's token, and when its task ends however it ends (value, failure, cancellation) the
// gate opens again and the returned task ends the same way. Dispose() closes the gate and
// empties every slot for good: an action still running then ends without reopening it.

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <tuple>

#include "engine/cancellation.h"
#include "engine/disposable.h"
#include "engine/task.h"

namespace lobby {

class ILobbyActions {
 public:
  virtual ~ILobbyActions() = default;
  // Open: no lobby action runs.
  virtual bool Awaiting() const = 0;

  virtual engine::Task<bool> ShowDailyChestPopup(engine::CancellationToken token) = 0;
  virtual engine::Task<bool> ShowRoulettePopup(engine::CancellationToken token) = 0;
  virtual engine::Task<void> QuickGame(engine::CancellationToken token) = 0;
  virtual engine::Task<void> Tournament(engine::CancellationToken token) = 0;
  virtual engine::Task<void> Vip(engine::CancellationToken token) = 0;
  virtual engine::Task<void> FreeRewards(engine::CancellationToken token) = 0;
  virtual engine::Task<void> DailyMissions(engine::CancellationToken token) = 0;
  virtual engine::Task<void> Profile(engine::CancellationToken token) = 0;
  virtual engine::Task<void> Settings(engine::CancellationToken token) = 0;
  virtual engine::Task<void> Friends(engine::CancellationToken token) = 0;
  virtual engine::Task<void> Mail(engine::CancellationToken token) = 0;
  virtual engine::Task<void> Shop(engine::CancellationToken token) = 0;
  virtual engine::Task<void> Collections(engine::CancellationToken token) = 0;
  virtual engine::Task<void> Inventory(engine::CancellationToken token) = 0;
  virtual engine::Task<void> RateUs(engine::CancellationToken token) = 0;
  virtual engine::Task<void> PurchasesAvailableAgain(engine::CancellationToken token) = 0;
};

class LobbyActions final : public ILobbyActions, public engine::IDisposable {
 public:
  using Interfaces = std::tuple<ILobbyActions>;
  using BoolListener = std::function<engine::Task<bool>(engine::CancellationToken)>;
  using Listener = std::function<engine::Task<void>(engine::CancellationToken)>;

  LobbyActions();
  ~LobbyActions() override;

  bool Awaiting() const override;
  void SetAwaiting(bool value);

  engine::Task<bool> ShowDailyChestPopup(engine::CancellationToken token) override;
  engine::Task<bool> ShowRoulettePopup(engine::CancellationToken token) override;
  engine::Task<void> QuickGame(engine::CancellationToken token) override;
  engine::Task<void> Tournament(engine::CancellationToken token) override;
  engine::Task<void> Vip(engine::CancellationToken token) override;
  engine::Task<void> FreeRewards(engine::CancellationToken token) override;
  engine::Task<void> DailyMissions(engine::CancellationToken token) override;
  engine::Task<void> Profile(engine::CancellationToken token) override;
  engine::Task<void> Settings(engine::CancellationToken token) override;
  engine::Task<void> Friends(engine::CancellationToken token) override;
  engine::Task<void> Mail(engine::CancellationToken token) override;
  engine::Task<void> Shop(engine::CancellationToken token) override;
  engine::Task<void> Collections(engine::CancellationToken token) override;
  engine::Task<void> Inventory(engine::CancellationToken token) override;
  engine::Task<void> RateUs(engine::CancellationToken token) override;
  engine::Task<void> PurchasesAvailableAgain(engine::CancellationToken token) override;

  LobbyActions& SetListenerForShowDailyChestPopup(BoolListener listener);
  LobbyActions& SetListenerForShowRoulettePopup(BoolListener listener);
  LobbyActions& SetListenerForQuickGame(Listener listener);
  LobbyActions& SetListenerForTournament(Listener listener);
  LobbyActions& SetListenerForVip(Listener listener);
  LobbyActions& SetListenerForFreeRewards(Listener listener);
  LobbyActions& SetListenerForDailyMissions(Listener listener);
  LobbyActions& SetListenerForProfile(Listener listener);
  LobbyActions& SetListenerForSettings(Listener listener);
  LobbyActions& SetListenerForFriends(Listener listener);
  LobbyActions& SetListenerForMail(Listener listener);
  LobbyActions& SetListenerForShop(Listener listener);
  LobbyActions& SetListenerForCollections(Listener listener);
  LobbyActions& SetListenerForInventory(Listener listener);
  LobbyActions& SetListenerForRateUs(Listener listener);
  LobbyActions& SetListenerForPurchasesAvailableAgain(Listener listener);

  void Dispose() override;

  // The fourteen slots without a result, in the interface's order.
  enum class Slot : std::size_t {
    QuickGame,
    Tournament,
    Vip,
    FreeRewards,
    DailyMissions,
    Profile,
    Settings,
    Friends,
    Mail,
    Shop,
    Collections,
    Inventory,
    RateUs,
    PurchasesAvailableAgain,
    kCount
  };

  // Shared with the actions still running, which may outlive the gate.
  struct State {
    bool awaiting = false;
    bool disposed = false;
  };

 private:
  engine::Task<void> Run(Slot slot, engine::CancellationToken token);
  engine::Task<bool> RunWithResult(const BoolListener& listener, engine::CancellationToken token);
  LobbyActions& Set(Slot slot, Listener listener);

  std::shared_ptr<State> state_;
  BoolListener daily_chest_;
  BoolListener roulette_;
  std::array<Listener, static_cast<std::size_t>(Slot::kCount)> slots_;
};

}  // namespace lobby
