// The web-shop dialog in the whole client: loaded from the lobby, the locator hands its
// command out; the dialog shows, a press answers (confirm true, close false) and the scene is
// gone before the answer, after which the locator gives nothing until it is loaded again.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "client_road.h"
#include "core/composition/resource_locator.h"
#include "core/scenes/async_scene_commands.h"
#include "core/scenes/scene_names.h"
#include "core/startup/popup_commands.h"
#include "store/ui/web_shop_dialog_widget.h"

namespace app {
namespace {

class WebShopRoad : public testing::ClientRoad {
 protected:
  void SetUp() override {
    StartServers(QuickBots());
    if (HasFatalFailure()) return;
    StartClient();
  }
  // Loads the scene, runs the dialog, presses `button`; the answer.
  std::optional<bool> Ask(const char* button) {
    const std::string scene(core::SceneNames::PopupWebShop);
    auto load = Project().Resolve<core::next::LoadSceneCommand>()->Execute(scene, {});
    if (!PumpUntil([&] { return load.IsDone(); })) return std::nullopt;
    auto dialog =
        Project().Resolve<core::IResourceProvider<core::IShowWebShopDialogCommand>>()->Get();
    if (dialog == nullptr) {
      ADD_FAILURE() << "the loaded scene provides no dialog";
      return std::nullopt;
    }
    std::optional<bool> answer;
    bool scene_gone_first = false;
    // Named, so the coroutine's captures outlive the statement that starts it.
    auto body = [&]() -> engine::Task<void> {
      auto ask = dialog->Execute({});
      try {
        answer = co_await ask;
      } catch (const engine::TaskCancelled&) {
        ADD_FAILURE() << "the dialog was cancelled";
      } catch (const std::exception& error) {
        ADD_FAILURE() << "the dialog failed: " << error.what();
      }
      scene_gone_first = runtime_->Scenes().Find(scene) == nullptr;
    };
    auto run = body();
    if (!PumpUntil([&] { return Active(scene); })) ADD_FAILURE() << "the dialog never showed";
    Advance(0.5);
    Shoot(std::string("web_shop_road_") + button);
    if (!Press(button)) return std::nullopt;
    if (!PumpUntil([&] { return run.IsDone(); })) ADD_FAILURE() << "no answer";
    EXPECT_TRUE(scene_gone_first) << "answered before the scene was unloaded";
    return answer;
  }
};

TEST_F(WebShopRoad, ConfirmAndCloseAnswerAfterTheSceneIsGone) {
  SignInAsGuest();
  if (HasFatalFailure()) return;
  EXPECT_EQ(Ask(store::ui::kWebShopConfirmName), true);
  EXPECT_EQ(Project().Resolve<core::IResourceProvider<core::IShowWebShopDialogCommand>>()->Get(),
            nullptr);
  EXPECT_EQ(Ask(store::ui::kWebShopCloseName), false);
  EXPECT_TRUE(Active("Lobby_Main"));
}

}  // namespace
}  // namespace app
