/*
 * Reports screen views to the analytics service from two sources: activated scenes and system
 * messages. Once the service is ready, Start subscribes to both signals; scenes pass through a
 * lookup table, system messages through a switch that names their type. Both end in Report, which
 * logs one screen view event with a class and a name.
 */
#include "store/analytics/screen_reporter.h"

#include <array>
#include <utility>

#include "core/signals/scene_signals.h"

namespace store {
namespace {

struct SceneScreen {
  std::string_view scene;
  std::string_view screen;
  const char* screen_class;
};

using SC = ScreenClasses;

// Maps a scene name to the screen name and class that are reported. The two names may differ: the
// scene "Round Finished" is reported as "Match Scoreboard". A scene without a row here produces no
// event, so a new scene needs a row to be seen.
constexpr std::array kScreens{
    SceneScreen{"Login", "Login", SC::Other},
    SceneScreen{"Lobby_Main", "Lobby_Main", SC::Lobby},
    SceneScreen{"Shop", "Shop", SC::Lobby},
    SceneScreen{"Mail", "Mail", SC::Lobby},
    SceneScreen{"Friends", "Friends", SC::Lobby},
    SceneScreen{"DailyMissions", "DailyMissions", SC::Lobby},
    SceneScreen{"Inventory", "Inventory", SC::Lobby},
    SceneScreen{"Collection Box", "Collection Box", SC::Lobby},
    SceneScreen{"Collection Main", "Collection Main", SC::Lobby},
    SceneScreen{"QuickGame", "QuickGame", SC::Game},
    SceneScreen{"Search Opponents", "Search Opponents", SC::Game},
    SceneScreen{"Search Opponents Private", "Search Opponents Private", SC::Game},
    SceneScreen{"Game", "Game", SC::Game},
    SceneScreen{"Game_Tutorial", "Game_Tutorial", SC::Game},
    SceneScreen{"GameOver", "GameOver", SC::Game},
    SceneScreen{"Round Finished", "Match Scoreboard", SC::Popup},
    SceneScreen{"Settings_Popup", "Settings_Popup", SC::Popup},
    SceneScreen{"FreeRewards_Popup", "FreeRewards_Popup", SC::Popup},
    SceneScreen{"InviteFriend_Popup", "InviteFriend_Popup", SC::Popup},
    SceneScreen{"EditFriendsList_Popup", "EditFriendsList_Popup", SC::Popup},
    SceneScreen{"RateUs_Popup", "RateUs_Popup", SC::Popup},
    SceneScreen{"Rules_Popup", "Rules_Popup", SC::Popup},
    SceneScreen{"Profile_Popup", "Profile_Popup", SC::Popup},
    SceneScreen{"GameInvitation", "GameInvitation", SC::Popup},
    SceneScreen{"Pack_Opening", "Pack_Opening", SC::Other},
    SceneScreen{"Mini Game", "Mini Game", SC::Other},
    SceneScreen{"PromoVip", "PromoVip", SC::Other},
};

}  // namespace

// Searches the table from the top for an exact, case-sensitive match, so "shop" does not find
// "Shop". An unlisted scene gives nullopt, which the caller takes as nothing to report.
std::optional<Screen> ScreenOfScene(std::string_view scene_name) {
  for (const SceneScreen& entry : kScreens) {
    if (entry.scene == scene_name) return Screen{std::string(entry.screen), entry.screen_class};
  }
  return std::nullopt;
}

// The returned views point at string literals, so they stay valid for the whole run. These texts
// become screen names in the reports; changing one splits its data into two names.
std::string_view SystemMessageTypeName(core::SystemMessageConfigurationSignal::Type type) {
  using T = core::SystemMessageConfigurationSignal::Type;
  switch (type) {
    case T::LeaveMatch:
      return "LeaveMatch";
    case T::InstantBuyCoins:
      return "InstantBuyCoins";
    case T::InstantBuyTickets:
      return "InstantBuyTickets";
    case T::Warning:
      return "Warning";
    case T::ForceUpdate:
      return "ForceUpdate";
    case T::FreeRewardCoins:
      return "FreeRewardCoins";
    case T::FreeRewardTickets:
      return "FreeRewardTickets";
    case T::NoInternetConnection:
      return "NoInternetConnection";
    case T::Congratulations:
      return "Congratulations";
    case T::RemoveFriend:
      return "RemoveFriend";
    case T::ChallengeNotAccepted:
      return "ChallengeNotAccepted";
    case T::TournamentHasEnded:
      return "TournamentHasEnded";
    case T::ComingSoon:
      return "ComingSoon";
    case T::PurchasesAvailableAgain:
      return "PurchasesAvailableAgain";
    case T::VipCancelConfirmation:
      return "VipCancelConfirmation";
    case T::SkipMissionConfirmation:
      return "SkipMissionConfirmation";
    case T::AuthCode:
      return "AuthCode";
    case T::AccountDeletion:
      return "AccountDeletion";
    case T::WebShop:
      return "WebShop";
  }
  // Reached only by a value that matches none of the cases. With no default label, compilers can
  // warn about an enumerator that has no case yet.
  return "Unknown";
}

void ScreenReporter::Initialize() {
  subscriptions_.Add(service_->Initialized().Value().Subscribe([this](const bool& ready) {
    // Without the started_ check, a second ready value would subscribe to both signals again and
    // each screen would be reported twice.
    if (ready && !started_) Start();
  }));
}

void ScreenReporter::Start() {
  started_ = true;
  signals_->Subscribe<core::SceneActivatedSignal>(
      subscriptions_, [this](core::SceneActivatedSignal& signal) {
        if (auto screen = ScreenOfScene(signal.SceneName())) Report(*screen);
      });
  signals_->Subscribe<core::SystemMessageConfigurationSignal>(
      subscriptions_, [this](core::SystemMessageConfigurationSignal& signal) {
        // Unlike scenes, system messages are never filtered: a type without a name is still
        // reported, as "Unknown".
        Report({std::string(SystemMessageTypeName(signal.system_message_type)),
                ScreenClasses::SystemMessage});
      });
}

void ScreenReporter::Report(const Screen& screen) {
  service_->LogEvent(AnalyticsServiceNames::EventScreenView,
                     {{AnalyticsServiceNames::ParameterScreenClass, screen.screen_class},
                      {AnalyticsServiceNames::ParameterScreenName, screen.name}});
}

}  // namespace store
