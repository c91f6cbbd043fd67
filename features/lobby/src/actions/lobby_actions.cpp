/*
 * Implements a gate that admits a lobby action when it is open and has a listener for it. A call
 * closes the gate, starts the listener and wraps its task in a coroutine that reopens the gate
 * when the task ends. The flags sit in a shared State, so a task that outlives the gate object can
 * still read and write them.
 */
#include "lobby/actions/lobby_actions.h"

#include <exception>
#include <utility>

namespace lobby {
namespace {

// Awaits the action, then reopens the gate (unless it has been disposed meanwhile) and passes
// the outcome on.
template <class T>
engine::Task<T> ReopenWhenDone(std::shared_ptr<LobbyActions::State> state, engine::Task<T> action) {
  // A destructor does the reopening, so it happens after a result, an exception or a cancellation
  // alike. Locals die before the coroutine's final suspend point, so the flag is already up when
  // the task completes.
  struct Reopen {
    std::shared_ptr<LobbyActions::State> state;
    ~Reopen() {
      if (!state->disposed) state->awaiting = true;
    }
  } reopen{std::move(state)};
  if constexpr (std::is_void_v<T>) {
    co_await std::move(action);
  } else {
    co_return co_await std::move(action);
  }
}

// A slot's function that throws before giving a task counts as a failed action.
template <class T, class F>
engine::Task<T> Start(const F& listener, engine::CancellationToken token) {
  // An exception escaping here would leave Run() after the flag was cleared but before the
  // reopening guard exists, and the gate would stay shut.
  try {
    return listener(std::move(token));
  } catch (...) {
    return engine::Task<T>::FromException(std::current_exception());
  }
}

}  // namespace

LobbyActions::LobbyActions() : state_(std::make_shared<State>()) {}

LobbyActions::~LobbyActions() {
  // The qualified name binds the call statically. Running it again after an explicit Dispose()
  // changes nothing.
  LobbyActions::Dispose();
}

bool LobbyActions::Awaiting() const {
  return state_->awaiting;
}

void LobbyActions::SetAwaiting(bool value) {
  if (!state_->disposed) state_->awaiting = value;
}

engine::Task<void> LobbyActions::Run(Slot slot, engine::CancellationToken token) {
  const Listener& listener = slots_[static_cast<std::size_t>(slot)];
  // A refusal leaves the flag alone, so a rejected second call cannot reopen the gate under the
  // action still running.
  if (!listener || !state_->awaiting) return engine::Task<void>::Cancelled();
  // Cleared before the listener starts, so a listener that calls back into the gate is refused.
  state_->awaiting = false;
  return ReopenWhenDone<void>(state_, Start<void>(listener, std::move(token)));
}

engine::Task<bool> LobbyActions::RunWithResult(const BoolListener& listener,
                                               engine::CancellationToken token) {
  if (!listener || !state_->awaiting) return engine::Task<bool>::Cancelled();
  state_->awaiting = false;
  return ReopenWhenDone<bool>(state_, Start<bool>(listener, std::move(token)));
}

engine::Task<bool> LobbyActions::ShowDailyChestPopup(engine::CancellationToken token) {
  return RunWithResult(daily_chest_, std::move(token));
}
engine::Task<bool> LobbyActions::ShowRoulettePopup(engine::CancellationToken token) {
  return RunWithResult(roulette_, std::move(token));
}

// Makes the call and the setter of one slot: the row for Shop gives Shop(token), which runs
// Slot::Shop, and SetListenerForShop(), which fills it.
#define TESSORIA_LOBBY_SLOT(name)                                          \
  engine::Task<void> LobbyActions::name(engine::CancellationToken token) { \
    return Run(Slot::name, std::move(token));                              \
  }                                                                        \
  LobbyActions& LobbyActions::SetListenerFor##name(Listener listener) {    \
    return Set(Slot::name, std::move(listener));                           \
  }
TESSORIA_LOBBY_SLOT(QuickGame)
TESSORIA_LOBBY_SLOT(Tournament)
TESSORIA_LOBBY_SLOT(Vip)
TESSORIA_LOBBY_SLOT(FreeRewards)
TESSORIA_LOBBY_SLOT(DailyMissions)
TESSORIA_LOBBY_SLOT(Profile)
TESSORIA_LOBBY_SLOT(Settings)
TESSORIA_LOBBY_SLOT(Friends)
TESSORIA_LOBBY_SLOT(Mail)
TESSORIA_LOBBY_SLOT(Shop)
TESSORIA_LOBBY_SLOT(Collections)
TESSORIA_LOBBY_SLOT(Inventory)
TESSORIA_LOBBY_SLOT(RateUs)
TESSORIA_LOBBY_SLOT(PurchasesAvailableAgain)
#undef TESSORIA_LOBBY_SLOT

LobbyActions& LobbyActions::SetListenerForShowDailyChestPopup(BoolListener listener) {
  // After Dispose() a listener is dropped, yet the gate is still returned so that a chain of
  // setters works.
  if (!state_->disposed) daily_chest_ = std::move(listener);
  return *this;
}
LobbyActions& LobbyActions::SetListenerForShowRoulettePopup(BoolListener listener) {
  if (!state_->disposed) roulette_ = std::move(listener);
  return *this;
}

LobbyActions& LobbyActions::Set(Slot slot, Listener listener) {
  if (!state_->disposed) slots_[static_cast<std::size_t>(slot)] = std::move(listener);
  return *this;
}

void LobbyActions::Dispose() {
  state_->awaiting = false;
  // From here on the setters, SetAwaiting() and the reopening guard leave the state as it is, so
  // the gate stays closed for good.
  state_->disposed = true;
  daily_chest_ = nullptr;
  roulette_ = nullptr;
  for (auto& slot : slots_) slot = nullptr;
}

}  // namespace lobby
