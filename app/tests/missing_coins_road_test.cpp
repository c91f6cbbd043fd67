// A stake above the player's coins: the shared message offers the store, and its green button
// takes the player to the shop (the message's one way on must lead somewhere).

#include <gtest/gtest.h>

#include "client_road.h"
#include "core/models/player_global_data.h"
#include "core/scenes/scene_names.h"

namespace app {
namespace {

class MissingCoinsRoad : public testing::ClientRoad {
 protected:
  void SetUp() override {
    StartServers(QuickBots());
    if (HasFatalFailure()) return;
    StartClient();
  }
};

TEST_F(MissingCoinsRoad, TheMessagesStoreButtonOpensTheShop) {
  SignInAsGuest();
  if (HasFatalFailure()) return;
  auto& player = *Project().Resolve<core::IPlayerGlobalData>();
  ASSERT_TRUE(PumpUntil([&] { return player.CoinsBalance() > 0; })) << "no balance";
  ASSERT_LT(player.CoinsBalance(), 10000);
  ASSERT_TRUE(Press("PlayButton"));
  ASSERT_TRUE(PumpUntil([&] { return Active("QuickGame"); })) << "no quick game";
  ASSERT_TRUE(Press("BetPlay4"));  // the 10 000 coins tier
  ASSERT_TRUE(PumpUntil([&] { return Button("SystemMessageGreenButton") != nullptr; }))
      << "no message; shown: " << ActiveScenes();
  Advance(0.5);  // read
  ASSERT_TRUE(Press("SystemMessageGreenButton"));
  ASSERT_TRUE(PumpUntil([&] {
    return Active(core::SceneNames::Shop_Main) && !Active("SystemMessage_Popup");
  })) << "the store button led nowhere; shown: "
      << ActiveScenes();
}

}  // namespace
}  // namespace app
