// The actions behind the table: room types, the rejoin fallback, room-failure reasons and the
// master sign-in's parameters.

#include <gtest/gtest.h>

#include "connection_test_rig.h"
#include "core/storage/persistent_storage_keys.h"
#include "core/testing/scratch_folder.h"
#include "engine/log_capture.h"
#include "ostrin/value.h"
#include "wire/connection/connection_listeners.h"
#include "wire/connection/master_sign_in.h"

namespace core::connection {
namespace {

using ostrin::ClientStates;
using testing_support::ConnectionRig;
using Type = StartCreatingRoomSignal::Type;
using Reason = FailedNetworkTaskSignal::FailureReason;

// Drives the connection logic through a rig of fakes and checks what comes out the other side. A
// test sets the client's state with Client, fires a signal or calls a task, and moves time with
// Advance; it then reads the calls recorded by the fake connection or the signals captured by the
// rig. Each rig is local to its test, while the scratch folder holding its preferences belongs to
// the fixture and so outlives it.
class ConnectionActionsTest : public ::testing::Test {
 protected:
  std::filesystem::path PreferencesFile() const { return folder_.Path() / "prefs.json"; }
  core::testing_support::ScratchFolder folder_{"connection_actions"};
};

// The last call the fake connection recorded; "" when none, so one failure cannot crash the
// whole test binary.
std::string LastCall(const ConnectionRig& rig) {
  const auto& calls = rig.connection->calls;
  return calls.empty() ? std::string() : calls.back();
}

TEST_F(ConnectionActionsTest, RoomTypeOfTheLastStartNamesTheFeatureAsked) {
  ConnectionRig rig(PreferencesFile());
  rig.Client(ClientStates::JoinedLobby);
  rig.Bus().Fire(StartCreatingRoomSignal::Tournament());
  rig.Client(ClientStates::Joined);
  rig.Client(ClientStates::JoinedLobby);  // a fall out: the target is Rejoin now
  rig.Bus().Fire(StartCreatingRoomSignal::Quick());

  // The count check is fatal because the lines below index the captured signals; with fewer than
  // two, that would read past the end.
  ASSERT_EQ(rig.create_or_join.Count(), 2u);
  EXPECT_EQ(rig.create_or_join.fired[0].room_type, Type::Tournament);
  EXPECT_TRUE(rig.create_or_join.fired[0].create);
  EXPECT_EQ(rig.create_or_join.fired[1].room_type, Type::Quick);
  // Both signals are fired from the lobby, yet only the first asks to create: the fall out of the
  // room in between changed the target, while the room type still follows the newest signal.
  EXPECT_FALSE(rig.create_or_join.fired[1].create);
}

TEST_F(ConnectionActionsTest, RejoinWhileDisconnectedFallsBackToAPlainReconnectWhenItCannotStart) {
  ConnectionRig rig(PreferencesFile());
  rig.tasks->RejoinRoom();
  EXPECT_EQ(LastCall(rig), "ReconnectAndRejoin");
  // The retry period is 3 s. The extra 0.05 s carries the clock past the boundary, and the 3.0 s
  // steps below keep that margin: 6.05, 9.05, 12.05.
  rig.Advance(3.05);
  EXPECT_EQ(rig.connection->Count("ReconnectAndRejoin"), 2u);

  rig.connection->reconnect_and_rejoin_result = false;  // no game server known any more
  rig.Advance(3.0);
  EXPECT_EQ(rig.connection->Count("ReconnectAndRejoin"), 3u);
  rig.Advance(3.0);
  EXPECT_EQ(LastCall(rig), "Reconnect");
  // The last two periods add only one ReconnectAndRejoin, from 3 to 4. A rejoin that cannot start
  // is therefore not repeated every period, but it is not given up for good either.
  rig.Advance(3.0);
  EXPECT_EQ(rig.connection->Count("ReconnectAndRejoin"), 4u);
}

TEST_F(ConnectionActionsTest, RejoinFromTheLobbyWithoutAStoredRoomDoesNothing) {
  ConnectionRig rig(PreferencesFile());
  rig.Client(ClientStates::JoinedLobby);
  // Drops whatever the setup recorded, so the empty check below speaks of the rejoin alone.
  rig.connection->calls.clear();
  rig.tasks->RejoinRoom();
  // Long enough for the first attempt and the retries at 3, 6 and 9 s, all of which must stay
  // silent.
  rig.Advance(9.5);
  EXPECT_TRUE(rig.connection->calls.empty());

  rig.preferences->SetString(PersistentStorageKeys::LastGameRoom, "room-3");
  // The clock goes from 9.5 to 12.5 s and crosses one retry, at 12 s, hence exactly one call. The
  // room name is looked up at each attempt, so a room stored late is still found without asking
  // again.
  rig.Advance(3.0);
  EXPECT_EQ(rig.connection->calls, std::vector<std::string>{"RejoinRoom room-3"});
}

TEST_F(ConnectionActionsTest, RoomFailureCodeGivesItsReasonAndTravelsWithIt) {
  ConnectionRig rig(PreferencesFile());
  for (const auto& [code, reason] :
       std::vector<std::pair<std::int16_t, Reason>>{{306, Reason::RoomNameAlreadyTaken},
                                                    {307, Reason::NotSpecified},
                                                    {311, Reason::NotSpecified},
                                                    {-2, Reason::NotSpecified},
                                                    {32758, Reason::NotSpecified}}) {
    // Without this, fired[0] would still be the signal of the previous code.
    rig.failed.fired.clear();
    rig.connection->RaiseRoomCreateOrJoinFailed(code);
    ASSERT_EQ(rig.failed.Count(), 1u) << code;
    EXPECT_EQ(rig.failed.fired[0].reason, reason) << code;
    // Four of the five codes share NotSpecified, so the raw code is the only thing that tells them
    // apart for a listener.
    EXPECT_EQ(rig.failed.fired[0].return_code, code);
  }
  // Disposal has to end the subscription: the fake connection is still alive here and could
  // otherwise call a listener that is gone.
  rig.container.Dispose();
  EXPECT_EQ(rig.connection->RoomFailedSubscribers(), 0u);
}

// Flattens the sign-in parameters into text pairs in their stored order, so one comparison covers
// names, values and order.
std::vector<std::pair<std::string, std::string>> Parameters(
    const ostrin::AuthenticationValues& values) {
  std::vector<std::pair<std::string, std::string>> out;
  for (const auto& [key, value] : values.Params()) {
    const ostrin::Text* name = key.AsString();
    const ostrin::Text* text = value.AsString();
    // AsString gives a pointer, null for a value of another type. The placeholder turns that into
    // a readable mismatch instead of a null dereference.
    out.emplace_back(name ? std::string(*name) : "<not a string>",
                     text ? std::string(*text) : "<not a string>");
  }
  return out;
}

TEST(MasterServerSettingsTest, TheSignInVersionIsTheBuildsOwnVersion) {
  EXPECT_EQ(MasterServerSettings{}.app_version, TESSORIA_EXPECTED_VERSION);
  // BuildVersion gives a C string, so the text is compared here, not the pointers.
  EXPECT_STREQ(BuildVersion(), TESSORIA_EXPECTED_VERSION);
}

TEST_F(ConnectionActionsTest, SignInSendsTheNineParametersInOrderAndLogsNoneOfThem) {
  ConnectionRig rig(PreferencesFile(), {}, {"master.example", 4530, "2.3.1"});
  *rig.user_info = UserInfo{"acc-99", "Olga", "https://img.example/a.png", 3};
  engine::LogCapture capture;

  rig.Bus().Fire<ConnectToMasterSignal>();
  rig.Bus().Fire<ConnectToMasterSignal>();  // a fresh set each time: no parameter twice

  ASSERT_TRUE(rig.connection->auth_values.has_value());
  const auto& values = *rig.connection->auth_values;
  EXPECT_EQ(values.AuthType(), ostrin::CustomAuthenticationType::Custom);
  EXPECT_EQ(values.UserId(), rig.client_info->user_id);
  // The account type goes in as the number 3 and must come out as the text "3". Platform and push
  // id have no value in this setup but are still sent as empty strings, which keeps the count at
  // nine.
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"game", "tessoria"}, {"uid", rig.client_info->user_id},
      {"version", "2.3.1"}, {"platform", ""},
      {"username", "Olga"}, {"acc_type", "3"},
      {"acc_id", "acc-99"}, {"avatar", "https://img.example/a.png"},
      {"one_signal", ""},
  };
  EXPECT_EQ(Parameters(values), expected);
  EXPECT_EQ(rig.connection->Count("ConnectToMaster master.example:4530"), 2u);

  const std::string log = capture.AllText();
  EXPECT_EQ(log.find(rig.client_info->user_id), std::string::npos);
  EXPECT_EQ(log.find("acc-99"), std::string::npos);
  EXPECT_EQ(capture.Records("", engine::LogLevel::kError).size(), 0u);
}

TEST_F(ConnectionActionsTest, SignInCarriesTheStoredPushId) {
  ConnectionRig rig(PreferencesFile());
  rig.preferences->SetString(PersistentStorageKeys::OneSignal_UserId, "push-1");
  rig.Bus().Fire<ConnectToMasterSignal>();
  // Relies on one_signal being the last parameter sent; one added after it would break this check.
  EXPECT_EQ(Parameters(*rig.connection->auth_values).back(),
            (std::pair<std::string, std::string>{"one_signal", "push-1"}));
}

}  // namespace
}  // namespace core::connection
