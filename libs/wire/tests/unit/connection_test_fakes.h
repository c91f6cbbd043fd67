/*
 * Tests steer these fakes through public fields and read back what the code under test did from
 * logs and counters. Client calls land in one ordered list of strings, so a test can compare a
 * whole sequence, while table actions land in a list of enum values. No call moves the connection
 * by itself: ConnectToMaster logs and returns true, and the state stays put until the test assigns
 * a new one. That split lets a test hold the client in one state for as long as it likes and watch
 * for retries.
 */
#pragma once
// Fakes for the connection manager's tests: a scripted real-time client, a state source set by
// hand, a recorder of the transition table's actions and the application's environment.

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/settings/client_info.h"
#include "core/testing/recording_analytic_events.h"
#include "engine/reactive/reactive_property.h"
#include "ostrin/callback_list.h"
#include "wire/connection/connection_actions_interface.h"
#include "wire/connection/connection_environment.h"
#include "wire/connection/network_state_adapter.h"
#include "wire/connection/realtime_connection.h"

namespace core::connection::testing_support {

// Records every call; answers with the values a test sets.
class FakeRealtimeConnection final : public IRealtimeConnection {
 public:
  // None of the methods below writes this field, so a test must step through the states itself
  // after a connect, join or disconnect call.
  ostrin::ClientStates state = ostrin::ClientStates::PeerCreated;
  std::vector<std::string> calls;  // "ConnectToMaster host:port", "RejoinRoom name", ...
  std::optional<ostrin::AuthenticationValues> auth_values;
  std::optional<std::string> room_name;
  bool reconnect_and_rejoin_result = true;

  ostrin::ClientStates ConnectionStateDetailed() const override { return state; }
  // Only the name goes into the log, which is enough to check that sign-in comes before
  // ConnectToMaster. The values are kept in auth_values, where a second call overwrites the first.
  void SetAuthValues(ostrin::AuthenticationValues values) override {
    auth_values = std::move(values);
    calls.push_back("SetAuthValues");
  }
  bool ConnectToMaster(const std::string& host, int port) override {
    calls.push_back("ConnectToMaster " + host + ":" + std::to_string(port));
    return true;
  }
  // The entry carries the lobby's text form, name and type together, as in "JoinLobby lobby
  // 'tessoria'[SqlLobby]", so joining the wrong kind of lobby fails the comparison too.
  bool JoinLobby(const ostrin::TypedLobby& lobby) override {
    calls.push_back("JoinLobby " + lobby.ToString());
    return true;
  }
  bool LeaveRoom() override { return Record("LeaveRoom"); }
  void Disconnect() override { calls.push_back("Disconnect"); }
  bool Reconnect() override { return Record("Reconnect"); }
  // The one call whose result a test can turn to false. It is logged before the result is
  // returned, so a refused attempt still counts as made.
  bool ReconnectAndRejoin() override {
    calls.push_back("ReconnectAndRejoin");
    return reconnect_and_rejoin_result;
  }
  bool RejoinRoom(const std::string& name) override { return Record("RejoinRoom " + name); }
  std::optional<std::string> CurrentRoomName() const override { return room_name; }
  // The handle removes the handler by the id that Add returned. It captures this as a plain
  // pointer, so it must be disposed while the fake is still alive.
  engine::Disposable SubscribeRoomCreateOrJoinFailed(
      std::function<void(std::int16_t)> handler) override {
    const auto id = room_failed_.Add(std::move(handler));
    return engine::Disposable([this, id] { room_failed_.Remove(id); });
  }

  void RaiseRoomCreateOrJoinFailed(std::int16_t code) { room_failed_.Raise(code); }
  // Shows whether a subscriber has let go: the count drops once its handle is disposed.
  std::size_t RoomFailedSubscribers() const { return room_failed_.Count(); }
  std::size_t Count(const std::string& call) const {
    std::size_t n = 0;
    for (const auto& c : calls) n += c == call ? 1 : 0;
    return n;
  }

 private:
  // Shared by the calls that only log and succeed. The text is taken by value so that a freshly
  // joined string can be moved into the log.
  bool Record(std::string call) {
    calls.push_back(std::move(call));
    return true;
  }
  ostrin::CallbackList<std::int16_t> room_failed_;
};

// The internal state, set by the test.
class ManualStateAdapter final : public INetworkStateAdapter {
 public:
  engine::Observable<ConnectionInternalState> StateObservable() const override {
    return state_.Value();
  }
  ConnectionInternalState State() const override { return state_.Get(); }
  void Set(ConnectionInternalState state) { state_.Set(state); }

 private:
  // Both getters read this one property, so a Set reaches State() and the observable alike.
  engine::ReactiveProperty<ConnectionInternalState> state_{ConnectionInternalState::Disconnected};
};

// Records which action the table ran.
class RecordingActions final : public IConnectionActions {
 public:
  std::vector<ConnectionAction> runs;
  std::function<void(ConnectionAction)> on_run;  // runs before recording (may throw)

  void ConnectToMaster() override { Ran(ConnectionAction::ConnectToMaster); }
  void Rejoin() override { Ran(ConnectionAction::Rejoin); }
  void ConnectToLobby() override { Ran(ConnectionAction::ConnectToLobby); }
  void LeaveRoom() override { Ran(ConnectionAction::LeaveRoom); }
  void Disconnect() override { Ran(ConnectionAction::Disconnect); }
  void CreateRandomRoom() override { Ran(ConnectionAction::CreateRandomRoom); }
  void JoinRandomRoom() override { Ran(ConnectionAction::JoinRandomRoom); }
  void JoinSpecificRoom() override { Ran(ConnectionAction::JoinSpecificRoom); }
  void CreateRoomForFriend() override { Ran(ConnectionAction::CreateRoomForFriend); }
  void CreateTournamentRoom() override { Ran(ConnectionAction::CreateTournamentRoom); }
  void OnTargetStateReached() override { Ran(ConnectionAction::OnTargetStateReached); }

  std::size_t Count(ConnectionAction action) const {
    std::size_t n = 0;
    for (auto a : runs) n += a == action ? 1 : 0;
    return n;
  }

 private:
  // A throwing hook leaves before push_back, so the failed action is missing from runs. The check
  // for an empty hook is needed because calling an empty std::function throws
  // std::bad_function_call.
  void Ran(ConnectionAction action) {
    if (on_run) on_run(action);
    runs.push_back(action);
  }
};

class FakeGameRunning final : public IGameRunningState {
 public:
  bool running = false;
  bool IsGameRunning() const override { return running; }
};

// Deactivating clears the active list, but LoadAndActivate only logs the name: IsActive stays
// false for a loaded scene until the test adds it to active.
class FakeLossScenes final : public IConnectionLossScenes {
 public:
  std::vector<std::string> active;
  std::vector<std::string> calls;

  bool IsActive(std::string_view name) const override {
    for (const auto& a : active) {
      if (a == name) return true;
    }
    return false;
  }
  void DeactivateAllActiveScenes() override {
    calls.push_back("DeactivateAll");
    active.clear();
  }
  void LoadAndActivate(std::string_view name) override {
    calls.push_back("LoadAndActivate " + std::string(name));
  }
};

// Counts the two kinds of disconnect apart, so a test can tell which one was reported and whether
// it was reported twice.
class FakeAnalytics final : public core::testing::RecordingAnalyticEvents {
 public:
  int in_game = 0;
  int out_of_game = 0;
  void InGameDisconnect() override { ++in_game; }
  void OutOfGameDisconnect() override { ++out_of_game; }
};

// Only the user id can be changed by a test. SetUserEmail drops its argument, so a later
// GetUserEmail gives the same answer as before.
class FakeClientInfo final : public IClientInfo {
 public:
  std::string user_id = "5f2c8e0a9b7d4c1e8a6f3b2d1c0e9f8a";
  std::string GetUserId() override { return user_id; }
  std::string GetPlatformString() const override { return ""; }
  std::string GetCurrencyCode() const override { return "usd"; }
  std::string GetCurrencyFormat() const override { return "${0}"; }
  std::string GetCultureInfo() const override { return "en-US"; }
  std::string GetUserEmail() override { return ""; }
  void SetUserEmail(std::string_view) override {}
};

}  // namespace core::connection::testing_support
