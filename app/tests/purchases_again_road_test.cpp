// The lobby's notice that purchases are back (the server turned on its other payment route):
// its "To the store" button closes it and opens the shop.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "client_road.h"
#include "core/scenes/scene_names.h"

namespace app {
namespace {

class PurchasesAgainRoad : public testing::ClientRoad {
 protected:
  void SetUp() override {
    std::ofstream(std::filesystem::path(stand_in_folder_.Path()) / "player.json")
        << R"({"alternative_payments": true})";
    StartServers(QuickBots());
    if (HasFatalFailure()) return;
    StartClient();
  }
};

TEST_F(PurchasesAgainRoad, TheNoticesStoreButtonOpensTheShop) {
  SignInAsGuest();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(PumpUntil([&] { return Button("SystemMessageGreenButton") != nullptr; }))
      << "no notice; shown: " << ActiveScenes();
  EXPECT_EQ(Button("SystemMessageGreenButton")->text().toStdString(), "To the store");
  Advance(0.5);  // read
  ASSERT_TRUE(Press("SystemMessageGreenButton"));
  ASSERT_TRUE(PumpUntil([&] {
    return Active(core::SceneNames::Shop_Main) && !Active("SystemMessage_Popup");
  })) << "the store button led nowhere; shown: "
      << ActiveScenes();
}

}  // namespace
}  // namespace app
