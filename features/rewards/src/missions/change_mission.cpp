/*
 * Lets the player swap a daily mission for coins or an advert. HandleChangingDailyMissionCommand
 * opens the popup, and on a confirmation either plays the advert, fires the change signal or
 * reports too few coins. The popup command loads and unloads the scene, and the chain inside it
 * shows the scene, waits for one action and hides it again. The presenter fills in the texts and
 * the price on the button.
 */
#include "rewards/missions/change_mission.h"

#include <exception>
#include <stdexcept>
#include <vector>

#include "core/composition/container_extensions.h"
#include "core/format/composite_format.h"
#include "core/localization/localization_manager.h"
#include "core/scenes/scene_names.h"
#include "core/utils/number_text.h"
#include "kit/system_message/system_message_presets.h"
#include "rewards/missions/missions_signals.h"

namespace rewards {

using core::LocalizationManager;

// Puts the mission into the placement name, so mission 17 gives _reroll_17.
std::string RerollPlacement(std::int32_t mission_id) {
  return "_reroll_" + std::to_string(mission_id);
}

// The button shows the formatted cost for coins and a translated caption for an advert, where the
// cost is not used. A value outside the enum's two cases gives nullopt.
std::optional<views::ConfirmButtonData> ConfirmButtonFor(ChangeMissionCurrencyType currency,
                                                         int cost) {
  switch (currency) {
    case ChangeMissionCurrencyType::Coins:
      return views::ConfirmButtonData{
          core::utils::NumberStringFormat::GetInstance().GetNumberStringFormat(cost),
          views::ChangeCurrencyIcon::Coins, true};
    case ChangeMissionCurrencyType::Ad:
      return views::ConfirmButtonData{
          LocalizationManager::GetTranslation("missions/popup_skip_mission_ad_btn"),
          views::ChangeCurrencyIcon::Advert, false};
  }
  return std::nullopt;
}

ChangeMissionPresenter::~ChangeMissionPresenter() {
  view_->SetDelegate(nullptr);
}

void ChangeMissionPresenter::Initialize() {
  view_->SetDelegate(this);
  view_->SetTexts({LocalizationManager::GetTranslation("missions/popup_change_title"),
                   LocalizationManager::GetTranslation("missions/popup_change_text")});
  // An unknown currency leaves the caption unset; confirming then changes nothing.
  if (const auto button =
          ConfirmButtonFor(model_->ChangeMissionCurrencyType(), model_->ChangeMissionCost())) {
    view_->SetupConfirmButton(*button);
  }
}

// Gives true only for a confirmation. Unlike the daily-chest chain it waits for a single action,
// so the source is armed once.
engine::Task<bool> ChangeDailyMissionSequenceChain::Execute(engine::CancellationToken token) {
  const std::string scene(core::SceneNames::PopupChangeMission);
  std::exception_ptr failure;
  ChangeMissionActionType action = ChangeMissionActionType::Close;
  try {
    co_await activate_->Execute(scene, token);
    action_->Initialize(token);
    action = co_await action_->Task();
  } catch (...) {
    // Kept rather than handled here, since co_await is not allowed in a catch handler and the hide
    // has to be awaited.
    failure = std::current_exception();
  }
  action_->Dispose();
  // Hidden in every case; a cancelled caller's token would skip the hide.
  co_await deactivate_->Execute(scene, engine::CancellationToken());
  if (failure) std::rethrow_exception(failure);
  co_return action == ChangeMissionActionType::Confirm;
}

// Passes the player's answer on only after the scene is unloaded, so whatever follows, such as an
// advert or a message, does not start on top of this popup.
engine::Task<bool> ShowChangeMissionPopupCommand::Execute(engine::CancellationToken token) {
  const std::string scene(core::SceneNames::PopupChangeMission);
  std::exception_ptr failure;
  bool confirmed = false;
  try {
    co_await load_->Execute(scene, token);
    auto chain = popup_->Get();
    // A null chain is treated like any other failure: the scene is still unloaded and the error
    // then reaches the caller.
    if (!chain) throw std::logic_error("The change-mission popup provides no sequence");
    confirmed = co_await chain->Execute(token);
  } catch (...) {
    failure = std::current_exception();
  }
  // Unloaded in every case, to its end.
  co_await unload_->Execute(scene, engine::CancellationToken());
  if (failure) std::rethrow_exception(failure);
  co_return confirmed;
}

// Does nothing when no change is available or the popup ends without a confirmation. Currency,
// cost and balance are read after the popup closes, so the decision rests on the values at that
// moment.
engine::Task<void> HandleChangingDailyMissionCommand::Execute(std::int32_t mission_id,
                                                              engine::CancellationToken token) {
  if (!model_->ChangeMissionAvailable()) co_return;
  if (!co_await popup_->Execute(token)) co_return;
  switch (model_->ChangeMissionCurrencyType()) {
    case ChangeMissionCurrencyType::Ad:
      // The outcome is not read: a granted advert brings the server's own change reply.
      co_await advert_->Execute(RerollPlacement(mission_id), token);
      co_return;
    case ChangeMissionCurrencyType::Coins:
      // An exact match is enough: 100 coins pay for a cost of 100. Nothing is deducted here; the
      // signal only asks for the change.
      if (player_->CoinsBalance() >= model_->ChangeMissionCost()) {
        ChangeDailyMissionSignal signal{mission_id};
        bus_->Fire(signal);
      } else {
        co_await ShowInsufficientFundsMsg(token);
      }
      co_return;
  }
}

engine::Task<void> HandleChangingDailyMissionCommand::ShowInsufficientFundsMsg(
    engine::CancellationToken token) {
  const std::vector<std::string> kind{
      LocalizationManager::GetTranslation("system/insolve_type_coins")};
  // If the translated pattern cannot be formatted, the message still opens with an empty text, so
  // the offer to buy coins is not lost.
  std::string text =
      core::TryFormatComposite(LocalizationManager::GetTranslation("system/insolve_msg"), kind)
          .value_or(std::string());
  auto request = core::system_message::GetInstantBuy(
      core::SystemMessageConfigurationSignal::Type::InstantBuyCoins, std::move(text));
  co_await messages_->Execute(std::move(request), token);
}

// The chain is registered with the resource provider, through which the popup command gets it once
// the scene has loaded.
void ChangeMissionInstaller::InstallBindings(engine::Container& container) {
  container.Bind<core::IChangeMissionPopupCommand, ChangeDailyMissionSequenceChain>().AsSingle();
  core::ContainerExtensions::RegisterSingletonResourceProvider<core::IChangeMissionPopupCommand>(
      container);
  // Single, so that whoever completes the action and the chain that awaits it share one source.
  container.Bind<ChangeMissionActionSource>().AsSingle();
  container.BindInterfacesTo<ChangeMissionPresenter>().AsSingle();
}

}  // namespace rewards
