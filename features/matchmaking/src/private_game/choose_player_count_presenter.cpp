/*
 * Connects the player count popup's view to the signal bus: presses and typed text become signals,
 * while player data and scene signals become view state. Initialize fills in the texts, registers
 * the presenter as the view's delegate and starts the subscriptions; the destructor takes the
 * delegate away again. A room code is classified on each text change, and a complete one is sent
 * without a further press.
 */
#include "matchmaking/private_game/choose_player_count_presenter.h"

#include <string>

#include "core/localization/localization_manager.h"
#include "core/scenes/scene_names.h"
#include "core/signals/app_signals.h"
#include "core/signals/scene_signals.h"
#include "matchmaking/private_game/private_game_signals.h"
#include "matchmaking/private_game/room_code_entry.h"
#include "wire/connection/connection_signals.h"

namespace matchmaking {

using core::LocalizationManager;
using views::RequestButtonState;

ChoosePlayerCountPresenter::ChoosePlayerCountPresenter(
    std::shared_ptr<views::IChoosePlayerCountView> view,
    std::shared_ptr<engine::SignalBus> signal_bus,
    std::shared_ptr<core::IReactivePlayerGlobalData> player)
    : DisposablePresenter(std::move(signal_bus)),
      view_(std::move(view)),
      player_(std::move(player)) {}

ChoosePlayerCountPresenter::~ChoosePlayerCountPresenter() {
  view_->SetDelegate(nullptr);
}

void ChoosePlayerCountPresenter::Initialize() {
  const auto t = [](std::string_view term) { return LocalizationManager::GetTranslation(term); };
  view_->SetTexts({t("private/title"), t("private/two_players"), t("private/four_players"),
                   t("private/join_title"), t("private/code_hint"), t("private/join")});
  view_->SetDelegate(this);

  disposables_.Add(player_->HasPermissionToCreateFourPlayerRoomReactive().Value().Subscribe(
      [this](const bool&) { UpdateLock(); }));
  disposables_.Add(
      player_->VipTimerReactive().Value().Subscribe([this](const int&) { UpdateLock(); }));

  // The join button goes back to idle when this popup is shown or hidden, and on a failed network
  // task from whatever source.
  const auto idle = [this] { view_->SetJoinButtonState(RequestButtonState::Idle); };
  const std::string scene(core::SceneNames::ChoosePlayerCount_Popup);
  SubscribeToSignal<core::SceneActivatedSignal>([idle, scene](core::SceneActivatedSignal& s) {
    if (s.SceneName() == scene) idle();
  });
  SubscribeToSignal<core::SceneDeactivatedSignal>([idle, scene](core::SceneDeactivatedSignal& s) {
    if (s.SceneName() == scene) idle();
  });
  SubscribeToSignal<core::FailedNetworkTaskSignal>(std::function<void()>(idle));
}

void ChoosePlayerCountPresenter::UpdateLock() {
  // Remaining VIP time or the permission is enough on its own. Both values are read afresh because
  // a change in either one leads here.
  const bool unlocked = player_->VipTimerReactive().Get() > 0 ||
                        player_->HasPermissionToCreateFourPlayerRoomReactive().Get();
  view_->SetFourPlayersButtonLocked(!unlocked);
}

void ChoosePlayerCountPresenter::OnClose() {
  signal_bus_->Fire(core::HardwareBackPressSignal::Instance());
}

void ChoosePlayerCountPresenter::OnChoosePlayers(int count) {
  signal_bus_->Fire(ChoosePlayerCountSignal{count});
}

void ChoosePlayerCountPresenter::OnJoinPressed() {
  // Only prepares the entry; the join request itself goes out from OnCodeTextChanged once the code
  // is complete.
  view_->SetCodeMessage("");
  view_->ClearCode();
  view_->SetCodeFocused(true);
}

void ChoosePlayerCountPresenter::OnCodeTextChanged(const std::string& text) {
  switch (ClassifyRoomCode(text)) {
    case RoomCodeEntry::Typing:
      // A partial code, empty text included, changes nothing, so a refusal message stays until a
      // full code or a press on join clears it.
      return;
    case RoomCodeEntry::Refused:
      view_->ClearCode();
      view_->SetCodeMessage(LocalizationManager::GetTranslation("private/code_refused"));
      return;
    case RoomCodeEntry::Complete:
      view_->SetCodeMessage("");
      // Set before the signal fires, so a handler that fails at once can still put the button back
      // to idle.
      view_->SetJoinButtonState(RequestButtonState::Requesting);
      view_->ClearCode();
      view_->SetCodeFocused(false);
      signal_bus_->Fire(JoinByCodeSignal{text});
      return;
  }
}

}  // namespace matchmaking
