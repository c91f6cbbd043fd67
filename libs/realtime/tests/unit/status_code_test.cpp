/*
 * Fixes the numbers and printed names of the connection status, debug level and socket state
 * enums, so that renumbering or renaming a checked one fails here.
 */
#include "ostrin/status_code.h"

#include <gtest/gtest.h>

#include "ostrin/socket.h"

namespace ostrin {
namespace {

// The values are wire and log contract: pin them.
TEST(StatusCodes, ValuesAndNamesArePinned) {
  const std::pair<StatusCode, const char*> codes[] = {
      {StatusCode::Connect, "Connect"},
      {StatusCode::Disconnect, "Disconnect"},
      {StatusCode::SendError, "SendError"},
      {StatusCode::ExceptionOnReceive, "ExceptionOnReceive"},
      {StatusCode::ExceptionOnConnect, "ExceptionOnConnect"},
      {StatusCode::DisconnectByServerTimeout, "DisconnectByServerTimeout"},
  };
  // Runs parallel to `codes`: the same index must mean the same status, so add to both together.
  const int values[] = {1024, 1025, 1030, 1039, 1040, 1041};
  for (std::size_t i = 0; i < std::size(codes); ++i) {
    EXPECT_EQ(static_cast<int>(codes[i].first), values[i]);
    EXPECT_EQ(ToString(codes[i].first), codes[i].second);
  }
  // A value without a name prints as its number.
  EXPECT_EQ(ToString(static_cast<StatusCode>(7)), "7");
  EXPECT_EQ(static_cast<int>(DebugLevel::ALL), 5);
  EXPECT_EQ(ToString(DebugLevel::WARNING), "WARNING");
  EXPECT_EQ(static_cast<int>(SocketState::Disconnecting), 3);
  EXPECT_EQ(ToString(SocketState::Connecting), "Connecting");
}

}  // namespace
}  // namespace ostrin
