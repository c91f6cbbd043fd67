#pragma once
// A connection state the test sets by hand (in the lobby at the start).

#include "engine/reactive/reactive_property.h"
#include "wire/connection/network_state_adapter.h"

namespace core::testing_support {

class FakeNetworkState final : public core::connection::INetworkStateAdapter {
 public:
  engine::Observable<core::connection::ConnectionInternalState> StateObservable() const override {
    return state.Value();
  }
  core::connection::ConnectionInternalState State() const override { return state.Get(); }
  engine::ReactiveProperty<core::connection::ConnectionInternalState> state{
      core::connection::ConnectionInternalState::InLobby};
};

}  // namespace core::testing_support
