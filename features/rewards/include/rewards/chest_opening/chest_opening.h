#pragma once
// The scene "Chest_Opening": one chest whose cards the server has decided (the cached answer
// of 60) drops in, waits for a tap, opens with a glow and deals its cards one by one; a last
// tap fires the close signal. Its own close command, which moves on to the inventory, runs only
// in the opening's context; on the daily chest's road that context stays inactive and the
// daily chest's wait on the same signal takes the player back. Frame loop only.

#include <memory>

#include "core/commands/runnable_command.h"
#include "engine/container.h"
#include "engine/signal_bus.h"
#include "kit/cards/box_opening.h"
#include "kit/cards/card_opening_area.h"
#include "rewards/views/chest_opening/open_chest_view.h"
#include "wire/messaging/response_cache.h"

namespace core {
class SceneTransitionController;
}  // namespace core

namespace rewards::chest_opening {

using ChestOpeningState = core::cards::BoxOpeningState;
using ChestOpening = core::cards::BoxOpening;
using IPrizeCards = core::cards::IBoxCards;
using CardAreaPrizeCards = core::cards::CardAreaBoxCards;

inline constexpr const char* kDefaultChestAddress = "ChestPrefab/free";

// Reads the cached answer of 60 into the model; refused (and nothing changes) when it is
// missing, unsuccessful or not opened.
class HandleOpenChestCommand final : public core::RunnableCommand {
 public:
  using Inject = engine::Inject<core::IResponseCache, ChestOpening>;
  HandleOpenChestCommand(std::shared_ptr<core::IResponseCache> responses,
                         std::shared_ptr<ChestOpening> model)
      : responses_(std::move(responses)), model_(std::move(model)) {}
  core::ExecutionResult Execute() override;
  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Any; }

 private:
  std::shared_ptr<core::IResponseCache> responses_;
  std::shared_ptr<ChestOpening> model_;
};

// Dropping -> WaitingForTap -> Opening; refused in any other state.
class PressWhenChestIsOpeningCommand final : public core::RunnableCommand {
 public:
  using Inject = engine::Inject<ChestOpening>;
  explicit PressWhenChestIsOpeningCommand(std::shared_ptr<ChestOpening> model)
      : model_(std::move(model)) {}
  core::ExecutionResult Execute() override;
  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Any; }

 private:
  std::shared_ptr<ChestOpening> model_;
};

// The inventory's road out: clears the model and moves from this scene to "Inventory".
class CloseChestOpeningSceneCommand final : public core::RunnableCommand {
 public:
  using Inject = engine::Inject<ChestOpening, engine::Optional<core::SceneTransitionController>>;
  CloseChestOpeningSceneCommand(std::shared_ptr<ChestOpening> model,
                                std::shared_ptr<core::SceneTransitionController> scenes)
      : model_(std::move(model)), scenes_(std::move(scenes)) {}
  core::ExecutionResult Execute() override;
  core::ExecutionContext GetAllowedContext() const override {
    return core::ExecutionContext::ChestOpening;
  }

 private:
  std::shared_ptr<ChestOpening> model_;
  std::shared_ptr<core::SceneTransitionController> scenes_;
};

// The box opening's presenter whose chest glows until the end; the text stays empty while the
// chest loads.
class ChestOpeningPresenter final : public core::cards::BoxOpeningPresenter {
 public:
  using Inject =
      engine::Inject<ChestOpening, views::IOpenChestView, IPrizeCards, engine::SignalBus>;
  ChestOpeningPresenter(std::shared_ptr<ChestOpening> model,
                        std::shared_ptr<views::IOpenChestView> view,
                        std::shared_ptr<IPrizeCards> cards,
                        std::shared_ptr<engine::SignalBus> signals)
      : BoxOpeningPresenter(std::move(model), view, std::move(cards), std::move(signals),
                            kDefaultChestAddress),
        view_(std::move(view)) {}

 private:
  void FireClose() override;
  void OnLoading() override { view_->SetBottomText({}); }
  void OnState(ChestOpeningState state) override;

  std::shared_ptr<views::IOpenChestView> view_;
};

// The chest's deal through the kit's card area; its cards play no additional animation.
inline core::cards::CardOpeningAreaSettings ChestCardOpeningSettings() {
  return core::cards::BoxCardOpeningSettings(false);
}

// The scene's bindings; the scene binds views::IOpenChestView and IPrizeCards first.
struct ChestOpeningInstaller {
  static void InstallBindings(engine::Container& container);
};

}  // namespace rewards::chest_opening
