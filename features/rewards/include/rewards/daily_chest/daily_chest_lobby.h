#pragma once
// The lobby's daily-chest widget: the presenter that shows the model's state whenever no
// animation runs and the lobby is shown, and the command the enter-lobby sequence runs, which
// shows the last known state at once, asks for the information and animates the first
// unclaimed chest from the score the widget last showed. The widget never claims. Frame loop.

#include <memory>
#include <string_view>

#include "engine/container.h"
#include "engine/disposable.h"
#include "engine/initializable.h"
#include "lobby/api/neighbour_commands.h"
#include "rewards/daily_chest/daily_chest_commands.h"
#include "rewards/daily_chest/daily_chest_model.h"
#include "rewards/daily_chest/daily_chest_progress_view.h"

namespace core {
class SceneTransitionController;
}  // namespace core

namespace rewards::daily_chest {

// Whether a scene is shown.
class ISceneShown {
 public:
  virtual ~ISceneShown() = default;
  virtual bool IsShown(std::string_view scene) const = 0;
};
class SceneTransitionShown final : public ISceneShown {
 public:
  using Inject = engine::Inject<engine::Optional<core::SceneTransitionController>>;
  explicit SceneTransitionShown(std::shared_ptr<core::SceneTransitionController> scenes)
      : scenes_(std::move(scenes)) {}
  bool IsShown(std::string_view scene) const override;

 private:
  std::shared_ptr<core::SceneTransitionController> scenes_;
};

class DailyChestLobbyPresenter final : public engine::IInitializable, public engine::IDisposable {
 public:
  using Inject = engine::Inject<IDailyChestModelReactive, IDailyChestLobbyView, ISceneShown>;
  DailyChestLobbyPresenter(std::shared_ptr<IDailyChestModelReactive> model,
                           std::shared_ptr<IDailyChestLobbyView> view,
                           std::shared_ptr<ISceneShown> scenes)
      : model_(std::move(model)), view_(std::move(view)), scenes_(std::move(scenes)) {}
  void Initialize() override;
  void Dispose() override { subscriptions_.Clear(); }

  void UpdatePreset();

 private:
  std::shared_ptr<IDailyChestModelReactive> model_;
  std::shared_ptr<IDailyChestLobbyView> view_;
  std::shared_ptr<ISceneShown> scenes_;
  engine::CompositeDisposable subscriptions_;
};

class UpdateChestProgressCommand final : public lobby::IUpdateChestProgressCommand {
 public:
  using Inject = engine::Inject<IDailyChestLobbyView, IDailyChestModel, ChestScoreCache,
                                RequestDailyChestInfoCommand>;
  UpdateChestProgressCommand(std::shared_ptr<IDailyChestLobbyView> view,
                             std::shared_ptr<IDailyChestModel> model,
                             std::shared_ptr<ChestScoreCache> scores,
                             std::shared_ptr<RequestDailyChestInfoCommand> request)
      : view_(std::move(view)),
        model_(std::move(model)),
        scores_(std::move(scores)),
        request_(std::move(request)) {}
  engine::Task<void> Execute(engine::CancellationToken token) override;

 private:
  void ShowCooldown();
  void SetInitialState();
  engine::Task<void> Animate(engine::CancellationToken token);

  std::shared_ptr<IDailyChestLobbyView> view_;
  std::shared_ptr<IDailyChestModel> model_;
  std::shared_ptr<ChestScoreCache> scores_;
  std::shared_ptr<RequestDailyChestInfoCommand> request_;
};

// In the lobby's main scene, once its widget's view is bound as IDailyChestLobbyView.
struct DailyChestLobbyInstaller {
  static void InstallBindings(engine::Container& container);
};

}  // namespace rewards::daily_chest
