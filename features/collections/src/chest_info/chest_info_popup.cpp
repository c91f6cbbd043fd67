/*
 * Opens and fills the chest info popup. A ShowChestInfoSignal looks up the record by key, stores
 * it in the shared ChestInfoPopup and loads the popup scene; the presenter there draws the stored
 * record and redraws when it changes. Closing goes through the hardware back signal, whether the
 * press comes from the view or the device.
 */
#include "collections/chest_info/chest_info_popup.h"

#include "core/commands/execution_guard.h"
#include "core/feature_signals/navigation_signals.h"
#include "core/localization/localization_manager.h"
#include "core/scenes/close_popup_commands.h"
#include "core/scenes/scene_names.h"
#include "core/scenes/scene_transition_controller.h"
#include "core/signals/app_signals.h"

namespace collections {

views::ChestInfoPopupViewData PresentChestInfo(
    const ChestInfoRecord& record,
    const std::function<std::string(const std::string&)>& translate) {
  views::ChestInfoPopupViewData data;
  // A chest without a title term of its own gets the general one; before any chest is shown
  // there is no preview to look up.
  if (!record.preview.empty()) data.title = translate(record.preview);
  // A result equal to the term itself is taken as a missing translation.
  if (data.title.empty() || data.title == record.preview)
    data.title = translate("chest_info/title");
  data.picture = record.preview;
  for (const auto& reward : record.rewards) {
    data.rewards.push_back({static_cast<int>(reward.RewardType()), translate(reward.Name()),
                            std::to_string(reward.Value())});
  }
  for (const auto& item : record.guaranteed_items) {
    data.guaranteed.push_back(
        {static_cast<int>(item.RewardType()), std::string(), "x" + std::to_string(item.Value())});
  }
  for (const auto& chance : record.probability_items) {
    std::string line = translate(chance.name);
    const auto at = line.find("{0}");
    // Only the first "{0}" is replaced by the probability; a line without one is shown as
    // translated.
    if (at != std::string::npos) line.replace(at, 3, std::to_string(chance.probability));
    data.chances.push_back(std::move(line));
  }
  return data;
}

core::ExecutionResult ShowChestInfoPopupCommand::Execute() {
  const ChestInfoRecord* record = list_->Find(key);
  // An unknown key fails before the popup or any context is touched.
  if (record == nullptr) return core::ExecutionResult::Failure(core::FailureReason::Unspecified);
  // The record is handed over before the scene is loaded, so the presenter's first Refresh can
  // already find it.
  popup_->Show(*record);
  // Read before it is deactivated: the context on top now is the one to come back to when the
  // popup closes.
  const core::ExecutionContext top = contexts_->TopContext();
  contexts_->SetPreviousContext(top);
  contexts_->DeactivateContext(top);
  scenes_->LoadAndActivate(core::SceneNames::Popup_ChestInfo);
  return core::ExecutionResult::Success();
}

void ChestInfoPopupPresenter::Initialize() {
  view_->SetDelegate(this);
  disposables_.Add(popup_->Changed().Subscribe([this](engine::Unit) { Refresh(); }));
  // The record may have been set before this subscription existed, so it is drawn once without
  // waiting for a change.
  Refresh();
}

void ChestInfoPopupPresenter::Dispose() {
  DisposablePresenter::Dispose();
  view_->SetDelegate(nullptr);
}

void ChestInfoPopupPresenter::Refresh() {
  view_->Show(PresentChestInfo(popup_->Shown(), [](const std::string& term) {
    return core::LocalizationManager::GetTranslation(term);
  }));
}

void ChestInfoPopupPresenter::OnBackPressed() {
  // Sends the view's back button along the same route as the device button, which
  // ChestInfoPopupInstaller binds to the close command.
  core::HardwareBackPressSignal press = core::HardwareBackPressSignal::Instance();
  signals_->Fire(press);
}

void ChestInfoSharedModelInstaller::InstallBindings(engine::Container& container) {
  container.Bind<ChestInfoPopup>().AsSingle();
  // Transient because the key is written into the command before Run: each signal gets its own
  // instance and cannot see another's key.
  container.Bind<ShowChestInfoPopupCommand>().AsTransient();
  container.BindSignal<core::ShowChestInfoSignal>().ToFunction(
      [&container](core::ShowChestInfoSignal& signal) {
        auto show = container.Resolve<ShowChestInfoPopupCommand>();
        show->key = signal.key;
        show->Run();
      });
}

void ChestInfoPopupInstaller::InstallBindings(engine::Container& container) {
  container.BindInterfacesAndSelfTo<ChestInfoPopupPresenter>().AsSingle();
  container.Bind<core::ClosePopupAndActivatePreviousContextCommand>().AsSingle().WithArguments(
      core::ExecutionContext::Popup_ChestInfo, std::string(core::SceneNames::Popup_ChestInfo));
  container.BindSignal<core::HardwareBackPressSignal>()
      .ToMethod<core::ClosePopupAndActivatePreviousContextCommand>(
          [](core::ClosePopupAndActivatePreviousContextCommand& close,
             core::HardwareBackPressSignal& press) { close.RunFromSignal(press); })
      .FromResolve();
}

}  // namespace collections
