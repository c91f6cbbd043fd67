// Pins the wire values and log names of the code tables: a renumbering breaks this test.
#include "ostrin/codes.h"

#include <gtest/gtest.h>

#include <string_view>

#include "ostrin/client_enums.h"
#include "ostrin/networking_message.h"

namespace ostrin {
namespace {

// Checks constants, return-code names and enumerators against literals written out here, so a
// deliberate change has to be made on both sides. Plain constants are compared as pairs of int,
// return codes go through ResponseCodeName, and enumerations go through ExpectPins, which checks
// the number and the ToString name of each Pin. The tests share no state and use EXPECT rather
// than ASSERT, so a mismatch does not hide the ones after it.
template <class E>
struct Pin {
  E value;
  int number;
  std::string_view name;
};

// E cannot be deduced from nested braces, so callers name it. For {JoinType::RejoinOnly, 3,
// "RejoinOnly"} the first check compares 3 with 3 and the second compares the two names.
template <class E>
void ExpectPins(std::initializer_list<Pin<E>> pins) {
  for (const auto& pin : pins) {
    EXPECT_EQ(static_cast<int>(pin.value), pin.number) << pin.name;
    EXPECT_EQ(ToString(pin.value), pin.name);
  }
}

TEST(CodesTest, OperationCodesAndKeys) {
  // A number may appear in several groups, since each group has its own numbering: 2 is
  // kCreateRoom on the master server, kActorNr when joining and kProperties of a joined actor.
  const int pins[][2] = {
      {CommandCodes::kUnknown, 99},
      {CommandCodes::kAuthentication, 100},
      {CommandCodes::kPing, 101},
      {CommandCodes::kCustomOperaion, 102},
      {MasterCommandCodes::kJoinLobby, 0},
      {MasterCommandCodes::kLeaveLobby, 1},
      {MasterCommandCodes::kCreateRoom, 2},
      {MasterCommandCodes::kJoinRoom, 3},
      {MasterCommandCodes::kJoinRandomRoom, 4},
      {MasterCommandCodes::kGetGamePropreties, 5},
      {GameCommandCodes::kCreateRoom, 11},
      {GameCommandCodes::kJoinRoom, 12},
      {GameCommandCodes::kLeaveRoom, 13},
      {GameCommandCodes::kRaiseEvent, 14},
      {GameCommandCodes::kSetPlayerProperties, 15},
      {GameCommandCodes::kOnActorLeftFromRoom, 16},
      {GameCommandCodes::kOnActorJoinedRoom, 17},
      {GameCommandCodes::kOnActorSuspended, 18},
      {GameCommandCodes::kSetCustomRoomProperties, 19},
      {RoomParamKeys::kPlugins, 5},
      {CreateRoomParams::kPlugin, 7},
      {CreateRoomParams::kActorProperties, 9},
      {JoinRoomParams::kActorNr, 2},
      {JoinRoomParams::kActorProperties, 9},
      {GameJoinedKeys::kSelfActorNr, 1},
      {ActorJoinedKeys::kProperties, 2},
  };
  for (const auto& pin : pins) EXPECT_EQ(pin[0], pin[1]);
}

TEST(CodesTest, ReturnCodesHaveTheirNames) {
  // The last row, 201, is a code without a name: the lookup must give an empty string for it.
  const std::pair<int, std::string_view> pins[] = {
      {200, "Ok"},
      {300, "WrongParams"},
      {301, "AlreadyAuth"},
      {304, "JoinedOrJoiningToLobby"},
      {306, "GameAlreadyExists"},
      {307, "GameNotFound"},
      {309, "UserAlreadyInGame"},
      {311, "GameIdDoesNotExist"},
      {312, "NoServers"},
      {401, "ReceivedCorruptedData"},
      {504, "RejoinerNotFound"},
      {507, "PluginError"},
      {509, "WrongState"},
      {201, ""},
  };
  for (const auto& [code, name] : pins) EXPECT_EQ(ResponseCodeName(code), name) << code;
  // The table above reaches codes by number alone; these two lines pin the named constants
  // themselves, and 508 is not in the table.
  EXPECT_EQ(ResponseCodes::kOk, 200);
  EXPECT_EQ(ResponseCodes::kRoomCreationOnWrongState, 508);
}

TEST(CodesTest, EnumerationsKeepTheirValuesAndNames) {
  // The numbers do not follow the order of a connection: ConnectedToMaster is 14 although a client
  // reaches it before JoinedLobby, 3. Comparing states with < would therefore say nothing about
  // progress.
  ExpectPins<ClientStates>(
      {{ClientStates::Uninitialized, 0, "Uninitialized"},
       {ClientStates::PeerCreated, 1, "PeerCreated"},
       {ClientStates::Authenticated, 2, "Authenticated"},
       {ClientStates::JoinedLobby, 3, "JoinedLobby"},
       {ClientStates::DisconnectingFromMasterServer, 4, "DisconnectingFromMasterServer"},
       {ClientStates::ConnectingToGameServer, 5, "ConnectingToGameServer"},
       {ClientStates::ConnectedToGameServer, 6, "ConnectedToGameServer"},
       {ClientStates::Joining, 7, "Joining"},
       {ClientStates::Joined, 8, "Joined"},
       {ClientStates::Leaving, 9, "Leaving"},
       {ClientStates::DisconnectingFromGameServer, 10, "DisconnectingFromGameServer"},
       {ClientStates::ConnectingToMasterServer, 11, "ConnectingToMasterServer"},
       {ClientStates::Disconnecting, 12, "Disconnecting"},
       {ClientStates::Disconnected, 13, "Disconnected"},
       {ClientStates::ConnectedToMaster, 14, "ConnectedToMaster"},
       {ClientStates::Authenticating, 15, "Authenticating"}});
  // Connected is 3 with no 2 listed, so the value has to be set explicitly; counting on from
  // Connecting would give 2.
  ExpectPins<PeerState>({{PeerState::Disconnected, 0, "Disconnected"},
                         {PeerState::Connecting, 1, "Connecting"},
                         {PeerState::Connected, 3, "Connected"},
                         {PeerState::Disconnecting, 4, "Disconnecting"}});
  ExpectPins<JoinType>({{JoinType::JoinOnly, 0, "JoinOnly"},
                        {JoinType::CreateIfNotExists, 1, "CreateIfNotExists"},
                        {JoinType::RejoinOrJoin, 2, "RejoinOrJoin"},
                        {JoinType::RejoinOnly, 3, "RejoinOnly"}});
  ExpectPins<LobbyType>({{LobbyType::Default, 0, "Default"},
                         {LobbyType::SqlLobby, 2, "SqlLobby"},
                         {LobbyType::AsyncRandomLobby, 3, "AsyncRandomLobby"}});
  ExpectPins<CustomAuthenticationType>({{CustomAuthenticationType::Custom, 0, "Custom"},
                                        {CustomAuthenticationType::None, 255, "None"}});
  ExpectPins<ConnectionState>(
      {{ConnectionState::Disconnected, 0, "Disconnected"},
       {ConnectionState::InitializingApplication, 4, "InitializingApplication"}});
  ExpectPins<ServerConnection>({{ServerConnection::MasterServer, 0, "MasterServer"},
                                {ServerConnection::GameServer, 1, "GameServer"}});
  // Only some messages are pinned, spread apart: where members are numbered by position, one
  // inserted early would shift 15, 32 and 34 and fail here.
  ExpectPins<OstrinNetworkingMessage>(
      {{OstrinNetworkingMessage::OnConnectedToOstrin, 0, "OnConnectedToOstrin"},
       {OstrinNetworkingMessage::OnOstrinRandomJoinFailed, 15, "OnOstrinRandomJoinFailed"},
       {OstrinNetworkingMessage::OnPluginError, 32, "OnPluginError"},
       {OstrinNetworkingMessage::OnCustomOperationResponse, 34, "OnCustomOperationResponse"}});
  // 99 lies beyond the highest state pinned above, 15; ToString must answer with an empty name for
  // such a value.
  EXPECT_EQ(ToString(static_cast<ClientStates>(99)), "");
}

}  // namespace
}  // namespace ostrin
