/*
 * Turns an execution context into the name of the scene that goes with it, by a plain switch
 * without state. Enumerator and scene constant do not always share a name: Lobby gives Lobby_Main,
 * Shop gives Shop_Main and Popup_Rewards gives Popup_FreeRewards, so a new context needs its own
 * case here rather than a name built from the enumerator.
 */
#include "core/scenes/scene_names.h"

namespace core {

std::optional<std::string_view> SceneNames::GetNameByContext(ExecutionContext context) {
  switch (context) {
    case ExecutionContext::Game:
      return Game;
    case ExecutionContext::QuickGamePregame:
      return QuickGamePregame;
    case ExecutionContext::GameOver:
      return GameOver;
    case ExecutionContext::Lobby:
      return Lobby_Main;
    case ExecutionContext::Shop:
      return Shop_Main;
    case ExecutionContext::DailyMissions:
      return DailyMissions;
    case ExecutionContext::PromoVip:
      return PromoVip;
    case ExecutionContext::Popup_Profile:
      return Popup_Profile;
    case ExecutionContext::Popup_Rewards:
      return Popup_FreeRewards;
    case ExecutionContext::Popup_RateUs:
      return Popup_RateUs;
    case ExecutionContext::Popup_Rules:
      return Popup_Rules;
    case ExecutionContext::ChestOpening:
      return ChestOpening;
    case ExecutionContext::PackOpening:
      return PackOpening;
    case ExecutionContext::CardsOpening:
      return CardsOpening;
    case ExecutionContext::Collection:
      return Collection;
    case ExecutionContext::LoginScreen:
      return LoginScreen;
    case ExecutionContext::SystemMessage:
      return SystemMessage;
    case ExecutionContext::Friends:
      return Friends;
    case ExecutionContext::Inventory:
      return Inventory;
    case ExecutionContext::Popup_ChestInfo:
      return Popup_ChestInfo;
    default:
      // Callers must handle the empty result: a context with no case above has no scene name.
      return std::nullopt;
  }
}

}  // namespace core
