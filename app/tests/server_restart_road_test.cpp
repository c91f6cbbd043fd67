// The game server restarts during a game, in the running client against the stand-in: the
// restarted server has no room to take the player back to (its rejoin is refused with 311), so
// the player is told once that the room was lost and is back in the lobby, from where a new
// game can be started.

#include <gtest/gtest.h>

#include "client_road.h"
#include "core/localization/localization_manager.h"
#include "core/signals/system_message_signal.h"
#include "engine/signal_bus.h"

namespace app {
namespace {

class ServerRestartRoad : public testing::ClientRoad {};

TEST_F(ServerRestartRoad, ARoomLostToARestartIsToldOnceAndThePlayerIsBackInTheLobby) {
  StartServers(QuickBots());
  StartClient();
  SitAtQuickGame({"draw", 2, "draw_2p"});
  if (HasFatalFailure()) return;
  Advance(1.0);

  const std::string room_lost =
      core::LocalizationManager::GetTranslation("system/room_disconnected_title");
  int told = 0;
  auto sub =
      Project().Resolve<engine::SignalBus>()->Subscribe<core::SystemMessageConfigurationSignal>(
          [&](core::SystemMessageConfigurationSignal& message) {
            if (message.title_text == room_lost) ++told;
          });
  std::string error;
  ASSERT_TRUE(servers_.RestartRealtime(&error)) << error;

  ASSERT_TRUE(PumpUntil([&] { return told > 0 && Active("SystemMessage_Popup"); },
                        std::chrono::seconds(60)))
      << "not told; shown: " << ActiveScenes();
  Advance(0.5);
  Shoot("road_restart_room_lost");
  ASSERT_TRUE(Press("SystemMessageWhiteButton"));
  ASSERT_TRUE(PumpUntil([&] {
    return Active("Lobby_Main") && !Active("Game") && !Active("SystemMessage_Popup");
  })) << "no lobby; shown: "
      << ActiveScenes();
  // The lobby stays quiet: the notice is not repeated by later rejoin attempts or replies.
  Advance(5.0);
  EXPECT_EQ(told, 1);
  EXPECT_FALSE(Active("SystemMessage_Popup")) << ActiveScenes();
  sub.Dispose();

  ASSERT_TRUE(Press("PlayButton"));
  ASSERT_TRUE(PumpUntil([&] { return Active("QuickGame"); })) << ActiveScenes();
}

}  // namespace
}  // namespace app
