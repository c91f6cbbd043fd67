// The sign-in against the stand-in, through the client's scene flow: a guest from a clean data
// folder reaches "Lobby_Main" after the six set-up requests; a second start reuses the stored
// account record; a refused client version shows the force-update message and stops
// connecting, while any other refusal does not.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "core/records/user_info.h"
#include "core/testing/scratch_folder.h"
#include "sign_in_client.h"
#include "stand_in/game_rooms.h"
#include "stand_in/lobby_setup.h"
#include "stand_in/realtime_server.h"

namespace accounts::testing {
namespace {

using namespace std::chrono_literals;
using S = views::LoginScreenState;
using Type = core::SystemMessageConfigurationSignal::Type;

class SignInE2eTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    stand_in::LobbySetupData data;
    ASSERT_TRUE(stand_in::LoadLobbySetupData(STAND_IN_DATA_DIR, &data, &error)) << error;
    setup_ = std::make_unique<stand_in::LobbySetup>(std::move(data));
    setup_->Install(server_);
    game_rooms_.Install(server_);  // the chat set-up (58)
    ASSERT_TRUE(server_.Start({}, &error)) << error;
  }
  void TearDown() override { server_.Stop(); }

  std::unique_ptr<SignInClient> Start() {
    auto client = std::make_unique<SignInClient>(server_.MasterPort(), folder_.Path());
    EXPECT_TRUE(client->Pump([&] { return client->Loaded("Login"); }));
    return client;
  }
  // The custom operations the master received, in order.
  std::vector<int> CustomOperations() const {
    std::vector<int> codes;
    for (const auto& entry : server_.Journal()) {
      if (entry.kind == stand_in::JournalKind::kRequest && entry.role == stand_in::Role::kMaster &&
          entry.op >= 130) {
        codes.push_back(entry.op);
      } else if (entry.kind == stand_in::JournalKind::kRequest && entry.op == 58) {
        codes.push_back(58);
      }
    }
    return codes;
  }
  std::size_t Authentications() const {
    return static_cast<std::size_t>(
        std::count_if(server_.Journal().begin(), server_.Journal().end(), [](const auto& e) {
          return e.kind == stand_in::JournalKind::kRequest && e.role == stand_in::Role::kMaster &&
                 e.op == stand_in::op::kAuthenticate;
        }));
  }
  std::string AuthParameter(const char* key) const {
    for (const auto& session : server_.Sessions()) {
      if (const auto* value = session.auth_params.Find(key); value && value->IsString()) {
        return *value->AsString();
      }
    }
    return {};
  }

  stand_in::RealtimeServer server_;
  stand_in::GameRooms game_rooms_{{}, {}};
  std::unique_ptr<stand_in::LobbySetup> setup_;
  core::testing_support::ScratchFolder folder_{"accounts_sign_in_e2e"};
};

TEST_F(SignInE2eTest, AGuestFromACleanDataFolderReachesTheLobby) {
  auto c = Start();
  ASSERT_TRUE(c->Pump([&] { return c->LastState() == S::Idle; }));
  EXPECT_EQ(Authentications(), 0u);  // a guest never connects by itself

  c->view->delegate->OnGuestPressed();
  EXPECT_EQ(c->LastState(), S::Connecting);
  ASSERT_TRUE(c->Pump([&] { return c->Active("Lobby_Main"); }));
  EXPECT_FALSE(c->Active("Login"));
  EXPECT_TRUE(c->Active("Lobby_Background"));
  EXPECT_TRUE(c->Loaded("Lobby_Bars"));

  // The lobby shows before its last set-up requests go out.
  ASSERT_TRUE(c->Pump([&] { return CustomOperations().size() >= 6; })) << CustomOperations().size();
  EXPECT_EQ(CustomOperations(), (std::vector<int>{145, 147, 58, 146, 148, 139}));
  EXPECT_EQ(c->analytics->logins, (std::vector<std::pair<std::string, bool>>{{"Guest", true}}));
  EXPECT_EQ(AuthParameter("acc_type"), "0");
  EXPECT_EQ(AuthParameter("version"), kClientVersion);
  const auto player = setup_->Player(AuthParameter("uid"));
  ASSERT_TRUE(player.has_value());
  EXPECT_EQ(player->name.rfind("Guest ", 0), 0u) << player->name;
  EXPECT_EQ(player->level, 2);  // player.json's starting level, the wheel's unlock level
}

TEST_F(SignInE2eTest, ASecondStartReusesTheStoredRecordAndConnectsAtOnce) {
  std::string uid;
  {
    auto first = Start();
    ASSERT_TRUE(first->Pump([&] { return first->LastState() == S::Idle; }));
    first->vk->answers = {
        {std::nullopt, R"({"response":[{"id":77,"first_name":"Ivan","last_name":"Petrov"}]})"}};
    first->Project().Signals().Fire<core::LoginWithVkSignal>();
    first->Project().Resolve<SocialManager>()->Login(AuthType::VK);
    ASSERT_TRUE(first->Pump([&] { return first->Active("Lobby_Main"); }));
    EXPECT_EQ(first->analytics->logins, (std::vector<std::pair<std::string, bool>>{{"VK", true}}));
    uid = AuthParameter("uid");
  }
  server_.Stop();
  std::string error;
  ASSERT_TRUE(server_.Start({}, &error)) << error;

  auto second = Start();
  const auto record = second->Project().Resolve<core::UserInfo>();
  EXPECT_EQ(record->acc_id, "77");
  EXPECT_EQ(record->name, "Ivan Petrov");
  EXPECT_EQ(record->acc_type, 2);
  // No buttons: the stored social account connects after the logo and enters the lobby.
  ASSERT_TRUE(second->Pump([&] { return second->Active("Lobby_Main"); }));
  EXPECT_EQ(std::count(second->view->states.begin(), second->view->states.end(), S::Idle), 0);
  EXPECT_EQ(AuthParameter("username"), "Ivan Petrov");
  EXPECT_EQ(AuthParameter("acc_type"), "2");
  EXPECT_EQ(AuthParameter("uid"), uid);  // the same device
  ASSERT_TRUE(setup_->Player(uid).has_value());
  EXPECT_EQ(setup_->Player(uid)->name, "Ivan Petrov");
  EXPECT_TRUE(second->analytics->logins.empty());
}

TEST_F(SignInE2eTest, OnlyARefusedVersionShowsTheUpdateAndStopsConnecting) {
  struct Case {
    const char* name;
    bool version_refused;
    bool force_update;
  };
  for (const Case& refusal :
       {Case{"refused version", true, true}, Case{"another refusal", false, false}}) {
    SCOPED_TRACE(refusal.name);
    if (refusal.version_refused) {
      setup_->RefuseVersion(kClientVersion);
    } else {
      server_.RefuseAuthentication(stand_in::kCustomAuthFailed, "Account blocked");
    }
    const auto mark = server_.JournalMark();
    auto c = Start();
    std::vector<core::SystemMessageConfigurationSignal> messages;
    ASSERT_TRUE(c->Pump([&] { return c->LastState() == S::Idle; }));
    c->Record(messages);
    c->view->delegate->OnGuestPressed();
    ASSERT_TRUE(c->Pump([&] {
      return server_.WaitForRequest(stand_in::Role::kMaster, stand_in::op::kAuthenticate, 0ms, mark)
          .has_value();
    }));
    c->PumpFor(1500ms);  // several of the connection manager's retry periods
    const auto updates = std::count_if(messages.begin(), messages.end(), [](const auto& m) {
      return m.system_message_type == Type::ForceUpdate;
    });
    EXPECT_EQ(updates, refusal.force_update ? 1 : 0);
    // Between two tries the client is unconnected (a try may be under way at this moment).
    const auto adapter = c->Project().Resolve<core::connection::INetworkStateAdapter>();
    EXPECT_TRUE(c->Pump([&] {
      return adapter->State() == core::connection::ConnectionInternalState::Disconnected;
    }));
    std::size_t attempts = 0;
    for (const auto& entry : server_.Journal()) {
      attempts += entry.seq > mark && entry.kind == stand_in::JournalKind::kRequest &&
                  entry.op == stand_in::op::kAuthenticate;
    }
    if (refusal.force_update) {
      EXPECT_EQ(attempts, 1u);  // disconnected for good: no retry
    } else {
      EXPECT_GT(attempts, 1u);  // the connection manager keeps trying
    }
    EXPECT_EQ(c->LastState(), S::Connecting);
    EXPECT_FALSE(c->Loaded("Lobby_Main"));
    setup_->AllowVersion(kClientVersion);
  }
}

}  // namespace
}  // namespace accounts::testing
