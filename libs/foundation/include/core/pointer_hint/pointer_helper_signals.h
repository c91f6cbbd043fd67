#pragma once
// The two signals with which any feature asks for the tutorial pointer hint and removes it.
// Declared by the project-wide installer; handled by the "PointerHelper" scene. Frame loop
// only.
//
// Presets are shared objects made once: fire them as they are and never change them.

#include <string>
#include <string_view>

namespace core {

// Points the hint at the active scene object carrying the tag `pointer_type`.
struct AnimatePointerHelperSignal {
  static constexpr std::string_view CollectionBox = "Box Helper Point";
  static constexpr std::string_view Inventory = "Inventory Helper Point";
  static constexpr std::string_view Pack = "Pack Helper Point";

  std::string pointer_type;

  static AnimatePointerHelperSignal& CollectionBoxPointerHelper() {
    static AnimatePointerHelperSignal preset{std::string(CollectionBox)};
    return preset;
  }
  static AnimatePointerHelperSignal& InventoryPointerHelper() {
    static AnimatePointerHelperSignal preset{std::string(Inventory)};
    return preset;
  }
  static AnimatePointerHelperSignal& PackPointerHelper() {
    static AnimatePointerHelperSignal preset{std::string(Pack)};
    return preset;
  }
};

// Stops the hint and hides it.
struct DisposePointerHelperSignal {};

}  // namespace core
