#pragma once
// Owner: lobby (top and bottom bars). Held in the foundation although the owner is built: the
// project-wide installer declares them. Signals that set up the lobby's top and bottom bars. Frame
// loop only.
//
// Presets are shared objects made once: fire them as they are and never change them.

#include <cstdint>
#include <string>

namespace core {

enum class BarType : std::int32_t {
  Main = 0,
  BalancesOnly = 1,
  Collection = 2,
  Tournament = 3,
  Hidden = 4,
  RoomCode = 5,
};

struct SetTopBarSignal {
  BarType bar_type = BarType::Main;

  static SetTopBarSignal& Main() { return Preset<BarType::Main>(); }
  static SetTopBarSignal& OnlyBalances() { return Preset<BarType::BalancesOnly>(); }
  static SetTopBarSignal& Collection() { return Preset<BarType::Collection>(); }
  static SetTopBarSignal& Hidden() { return Preset<BarType::Hidden>(); }

 private:
  template <BarType kType>
  static SetTopBarSignal& Preset() {
    static SetTopBarSignal preset{kType};
    return preset;
  }
};

struct SetBottomBarSignal {
  BarType bar_type = BarType::Main;

  static SetBottomBarSignal& Main() { return Preset<BarType::Main>(); }
  static SetBottomBarSignal& Tournament() { return Preset<BarType::Tournament>(); }
  static SetBottomBarSignal& RoomCode() { return Preset<BarType::RoomCode>(); }
  static SetBottomBarSignal& Hidden() { return Preset<BarType::Hidden>(); }

 private:
  template <BarType kType>
  static SetBottomBarSignal& Preset() {
    static SetBottomBarSignal preset{kType};
    return preset;
  }
};

// Which bottom-bar button is highlighted.
struct SetBottomBarButtonSignal {
  enum class BottomBarButton : std::int32_t {
    Shop = 0,
    Collection = 1,
    Home = 2,
    Inventory = 3,
    Hidden = 4,
  };

  BottomBarButton button = BottomBarButton::Shop;

  static SetBottomBarButtonSignal& Home() { return Preset<BottomBarButton::Home>(); }
  static SetBottomBarButtonSignal& Shop() { return Preset<BottomBarButton::Shop>(); }
  static SetBottomBarButtonSignal& Collection() { return Preset<BottomBarButton::Collection>(); }
  static SetBottomBarButtonSignal& Hidden() { return Preset<BottomBarButton::Hidden>(); }
  static SetBottomBarButtonSignal& Inventory() { return Preset<BottomBarButton::Inventory>(); }
  // A new signal for any button.
  static SetBottomBarButtonSignal New(BottomBarButton button) { return {button}; }

 private:
  template <BottomBarButton kButton>
  static SetBottomBarButtonSignal& Preset() {
    static SetBottomBarButtonSignal preset{kButton};
    return preset;
  }
};

struct SetBottomBarRoomCodeSignal {
  std::string code;
};

struct ShareRoomCodeSignal {
  std::string code;
};

struct BottomBarPlaySignal {};

// Which category the collection screen scrolls to.
struct FocusOnCategorySignal {
  enum class Type : std::int32_t {
    None = -1,
    Chests = 0,
    Packs = 1,
    Tiles = 2,
    Backgrounds = 3,
    Stickers = 4,
    Avatars = 5,
  };

  Type collection_category_type = Type::None;

  static FocusOnCategorySignal& FocusOnTiles() { return Preset<Type::Tiles>(); }
  static FocusOnCategorySignal& FocusOnBackgrounds() { return Preset<Type::Backgrounds>(); }
  static FocusOnCategorySignal& FocusOnStickers() { return Preset<Type::Stickers>(); }
  static FocusOnCategorySignal& FocusOnAvatars() { return Preset<Type::Avatars>(); }

 private:
  template <Type kType>
  static FocusOnCategorySignal& Preset() {
    static FocusOnCategorySignal preset{kType};
    return preset;
  }
};

struct SetCategoryActivitySignal {
  int category = 0;
};

// Declared for the top bar; nobody fires or handles it yet.
struct ConfigTopBarSignal {
  bool back_visible = false;
  bool menu_visible = false;

  static ConfigTopBarSignal& OnlyBack() {
    static ConfigTopBarSignal preset{true, false};
    return preset;
  }
  static ConfigTopBarSignal& OnlySettings() {
    static ConfigTopBarSignal preset{false, true};
    return preset;
  }
};

// Declared for the tournament bar; nobody fires or handles it yet.
struct SetTournamentBarBetSignal {
  int bet = 0;
  int currency = 0;
};

}  // namespace core
