#pragma once
// The chest-info popup ("ChestInfo_Popup"): everything a chest can give, opened with a chest's
// key (its preview) over the screen that asked, which gets its context back on the back press.
// Frame loop only.

#include <functional>
#include <memory>
#include <string>

#include "collections/chest_info/chest_info.h"
#include "collections/views/chest_info/chest_info_popup_view.h"
#include "core/commands/runnable_command.h"
#include "core/presenters/disposable_presenter.h"
#include "engine/container.h"
#include "engine/initializable.h"
#include "engine/reactive/subject.h"
#include "engine/reactive/unit.h"
#include "engine/signal_bus.h"

namespace core {
class IContextManger;
class SceneTransitionController;
}  // namespace core

namespace collections {

// The chest the popup shows; kept until the next opening replaces it.
class ChestInfoPopup {
 public:
  const ChestInfoRecord& Shown() const { return record_; }
  void Show(ChestInfoRecord record) {
    record_ = std::move(record);
    changed_.OnNext(engine::Unit{});
  }
  engine::Observable<engine::Unit> Changed() const { return changed_.AsObservable(); }

 private:
  ChestInfoRecord record_;
  engine::Subject<engine::Unit> changed_;
};

// The popup's texts: the title and reward names translated, the chances filled in.
views::ChestInfoPopupViewData PresentChestInfo(
    const ChestInfoRecord& record, const std::function<std::string(const std::string&)>& translate);

// Opens the popup for `key`: refused (nothing opens) when no record has that preview; the first
// record of that preview wins. The context on top is kept as the previous one and deactivated.
class ShowChestInfoPopupCommand final : public core::RunnableCommand {
 public:
  using Inject = engine::Inject<ChestInfoList, ChestInfoPopup, core::IContextManger,
                                core::SceneTransitionController>;
  ShowChestInfoPopupCommand(std::shared_ptr<ChestInfoList> list,
                            std::shared_ptr<ChestInfoPopup> popup,
                            std::shared_ptr<core::IContextManger> contexts,
                            std::shared_ptr<core::SceneTransitionController> scenes)
      : list_(std::move(list)),
        popup_(std::move(popup)),
        contexts_(std::move(contexts)),
        scenes_(std::move(scenes)) {}
  core::ExecutionResult Execute() override;
  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Any; }

  std::string key;

 private:
  std::shared_ptr<ChestInfoList> list_;
  std::shared_ptr<ChestInfoPopup> popup_;
  std::shared_ptr<core::IContextManger> contexts_;
  std::shared_ptr<core::SceneTransitionController> scenes_;
};

class ChestInfoPopupPresenter final : public core::DisposablePresenter,
                                      public engine::IInitializable,
                                      public views::IChestInfoPopupViewDelegate {
 public:
  using Inject = engine::Inject<ChestInfoPopup, views::IChestInfoPopupView, engine::SignalBus>;
  ChestInfoPopupPresenter(std::shared_ptr<ChestInfoPopup> popup,
                          std::shared_ptr<views::IChestInfoPopupView> view,
                          std::shared_ptr<engine::SignalBus> signals)
      : DisposablePresenter(signals),
        popup_(std::move(popup)),
        view_(std::move(view)),
        signals_(std::move(signals)) {}
  void Initialize() override;
  void Dispose() override;
  void OnBackPressed() override;

 private:
  void Refresh();

  std::shared_ptr<ChestInfoPopup> popup_;
  std::shared_ptr<views::IChestInfoPopupView> view_;
  std::shared_ptr<engine::SignalBus> signals_;
};

// In a container above the screens (after ChestInfoSharedInstaller): the popup's model and
// core::ShowChestInfoSignal to ShowChestInfoPopupCommand with its key.
struct ChestInfoSharedModelInstaller {
  static void InstallBindings(engine::Container& container);
};

// The popup scene: its presenter (the scene binds views::IChestInfoPopupView first) and the back
// press closing it and giving the previous context back.
struct ChestInfoPopupInstaller {
  static void InstallBindings(engine::Container& container);
};

}  // namespace collections
