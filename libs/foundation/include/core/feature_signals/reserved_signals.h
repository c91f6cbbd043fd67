#pragma once
// Owner: the features that take them up by name. Held in the foundation until that code is built;
// moves there then. Signals that are declared (the first group) or only defined (the second) but
// that nothing fires or handles yet; kept so that features can take them up by name. Frame loop
// only.

#include <any>
#include <map>
#include <string>

namespace core {

// Declared by the project-wide installer.
struct ExitSettingsSignal {};
struct GameInProgressSignal {};
struct SetupQuickDuelSettingsSignal {};
struct StartTutorialSignal {};

struct ChangeLobbyBackgroundSignal {
  bool is_grayscale = false;

  static ChangeLobbyBackgroundSignal& Grayscale() {
    static ChangeLobbyBackgroundSignal preset{true};
    return preset;
  }
  static ChangeLobbyBackgroundSignal& Normal() {
    static ChangeLobbyBackgroundSignal preset{false};
    return preset;
  }
};

struct BannerActionSignal {
  std::map<std::string, std::any> params;
  std::string action_name;
};

struct SetTextForMessageBoxSignal {
  std::string text;
};

// Defined only.
struct DisconnectedSignal {};
struct ReconnectTimeoutSignal {};

struct ReinstantiateBonesSignal {
  static ReinstantiateBonesSignal& Instance() {
    static ReinstantiateBonesSignal instance;
    return instance;
  }
};

struct RegisterModelSignal {
  std::string name;
  std::any model;
};

}  // namespace core
