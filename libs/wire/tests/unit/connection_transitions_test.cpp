// The transition table: every pair's action, the first-registration rule and the key's hash.

#include "wire/connection/connection_transitions.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <stdexcept>

#include "connection_test_fakes.h"

namespace core::connection {
namespace {

using A = ConnectionAction;
using S = ConnectionInternalState;
using T = ConnectionTargetState;
using testing_support::RecordingActions;

// Rows in internal-state order, columns in target order (None, Lobby, CreateRandomRoom,
// JoinRandomRoom, JoinSpecificRoom, Rejoin, Disconnected, CreateRoomForFriend,
// CreateTournamentRoom).
constexpr A N = A::Nothing;
constexpr A kMaster = A::ConnectToMaster;
constexpr A kLobby = A::ConnectToLobby;
constexpr A kReached = A::OnTargetStateReached;
// As an example, kExpected[3][5] is OnMaster with target Rejoin and holds kLobby: the lobby comes
// first, and the rejoin itself is found in the InLobby row. The first column is Nothing throughout
// because target None asks for no step, and so is the last row, where the client is between
// states.
const std::array<std::array<A, 9>, 5> kExpected = {{
    {N, kMaster, kMaster, kMaster, kMaster, A::Rejoin, kReached, kMaster, kMaster},
    {N, kReached, A::CreateRandomRoom, A::JoinRandomRoom, A::JoinSpecificRoom, A::Rejoin,
     A::Disconnect, A::CreateRoomForFriend, A::CreateTournamentRoom},
    {N, A::LeaveRoom, kReached, kReached, kReached, kReached, A::Disconnect, kReached, kReached},
    {N, kLobby, kLobby, kLobby, kLobby, kLobby, A::Disconnect, kLobby, kLobby},
    {N, N, N, N, N, N, N, N, N},
}};

// The size of 45 is 5 states times 9 targets. TryMakingTransition returns true for a Nothing pair
// as well, so true means that the pair is known, not that an action ran.
TEST(ConnectionTransitionsTest, EveryPairRunsTheActionOfTheTable) {
  auto actions = std::make_shared<RecordingActions>();
  ConnectionTransitions transitions(actions);
  EXPECT_EQ(transitions.Size(), 45u);
  for (std::size_t s = 0; s < kInternalStates.size(); ++s) {
    for (std::size_t t = 0; t < kTargetStates.size(); ++t) {
      const S state = kInternalStates[s];
      const T target = kTargetStates[t];
      // Cleared for each pair, so that the comparison below proves exactly one action for this
      // pair and not leftovers of the previous one.
      actions->runs.clear();
      ASSERT_TRUE(transitions.TryMakingTransition(state, target));
      const A expected = kExpected[s][t];
      if (expected == A::Nothing) {
        EXPECT_TRUE(actions->runs.empty()) << ToString(state) << " x " << ToString(target);
      } else {
        EXPECT_EQ(actions->runs, std::vector<A>{expected})
            << ToString(state) << " x " << ToString(target);
      }
    }
  }
}

// The values 42 and 7 lie outside the enums and stand for pairs that were never registered. They
// give false or an empty optional, whereas an exception from a known pair's action passes through
// to the caller.
TEST(ConnectionTransitionsTest, UnknownPairIsRefusedAndActionErrorsReachTheCaller) {
  auto actions = std::make_shared<RecordingActions>();
  ConnectionTransitions transitions(actions);
  EXPECT_FALSE(transitions.TryMakingTransition(S::InLobby, static_cast<T>(42)));
  EXPECT_FALSE(transitions.ActionFor(static_cast<S>(7), T::Lobby).has_value());

  actions->on_run = [](A) { throw std::runtime_error("refused"); };
  EXPECT_THROW(transitions.TryMakingTransition(S::Disconnected, T::Lobby), std::runtime_error);
}

// The constructor has already registered this pair with ConnectToLobby. A different action is
// refused and changes nothing; the same action again returns true, yet the size stays at 45, so no
// second entry appears.
TEST(ConnectionTransitionsTest, FirstRegistrationOfAPairWins) {
  ConnectionTransitions transitions(std::make_shared<RecordingActions>());
  EXPECT_FALSE(transitions.Transition(S::OnMaster, T::Rejoin, A::Rejoin));
  EXPECT_EQ(transitions.ActionFor(S::OnMaster, T::Rejoin), A::ConnectToLobby);
  EXPECT_TRUE(transitions.Transition(S::OnMaster, T::Rejoin, A::ConnectToLobby));
  EXPECT_EQ(transitions.Size(), 45u);
}

// The hash is state × −1521134295 + target + 6457012 in 32-bit arithmetic. For InLobby and Lobby,
// both 1, that is −1514677282.
TEST(ConnectionTransitionsTest, KeyHashWrapsIn32Bits) {
  EXPECT_EQ((NextActionKey{S::Disconnected, T::None}.HashCode()), 6457012);
  EXPECT_EQ((NextActionKey{S::InLobby, T::Lobby}.HashCode()), -1521134295 + 1 + 6457012);
  // 4 × −1521134295 wraps: −6084537180 + 2^32 × 2 = 2505397412, which reads as −1789569884.
  EXPECT_EQ((NextActionKey{S::Intermediate, T::CreateTournamentRoom}.HashCode()),
            -1789569884 + 8 + 6457012);
  // Equality must look at the target too, as these keys share their state.
  EXPECT_NE((NextActionKey{S::InLobby, T::Lobby}), (NextActionKey{S::InLobby, T::Rejoin}));
}

}  // namespace
}  // namespace core::connection
