#pragma once
// Helpers over reactive collections and properties. Frame loop.

#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/reactive/reactive_collection.h"
#include "engine/reactive/reactive_property.h"

namespace core::utils {

// Calls `action` once for each element already in the collection, in index order, with an
// add event of (index, element). Presenters call it before subscribing to the additions, so
// one handler builds the view of the existing and of the later elements. A null collection or
// an empty action does nothing.
template <class T, class Action>
void Sync(const engine::IReadOnlyReactiveCollection<T>* collection, const Action& action) {
  if (collection == nullptr) return;
  if constexpr (std::is_constructible_v<bool, const Action&>) {
    if (!static_cast<bool>(action)) return;
  }
  // A copy, so that an action which changes the collection cannot break the walk.
  const std::vector<T> items = collection->Items();
  for (std::size_t i = 0; i < items.size(); ++i) {
    action(engine::CollectionAddEvent<T>{i, items[i]});
  }
}
template <class T, class Action>
void Sync(const engine::IReadOnlyReactiveCollection<T>& collection, const Action& action) {
  Sync(&collection, action);
}

namespace detail {
template <class T>
concept Streamable = requires(std::ostream& out, const T& value) {
  out << value;
};

template <class T>
std::string TrackedText(const T& value) {
  if constexpr (std::is_enum_v<T>) {
    return std::to_string(static_cast<std::underlying_type_t<T>>(value));
  } else if constexpr (Streamable<T>) {
    std::ostringstream out;
    out << std::boolalpha << value;
    return out.str();
  } else {
    return "<value>";
  }
}

// One information line on the "model" log channel.
void WriteTrackedLine(std::string_view label, std::string_view text);
}  // namespace detail

// Logs every value of the property (its current one first) under "ModelTracker <name>", for
// the debug tools. The subscription lives as long as the property.
template <class T>
void TrackPropertyChanges(const engine::IReadOnlyReactiveProperty<T>& property,
                          std::string_view name) {
  const std::string label = "ModelTracker " + std::string(name);
  property.Value()
      .Subscribe(
          [label](const T& value) { detail::WriteTrackedLine(label, detail::TrackedText(value)); })
      .Release();
}

// The same for a collection's additions, removals and resets, labelled "ModelTracker <name>"
// followed by "_Add", "_Remove" and "_Reset".
template <class T>
void TrackCollectionChanges(const engine::IReadOnlyReactiveCollection<T>& collection,
                            std::string_view name) {
  const std::string label = "ModelTracker " + std::string(name);
  collection.ObserveAdd()
      .Subscribe([label](const engine::CollectionAddEvent<T>& e) {
        detail::WriteTrackedLine(label + "_Add",
                                 std::to_string(e.index) + ": " + detail::TrackedText(e.value));
      })
      .Release();
  collection.ObserveRemove()
      .Subscribe([label](const engine::CollectionRemoveEvent<T>& e) {
        detail::WriteTrackedLine(label + "_Remove",
                                 std::to_string(e.index) + ": " + detail::TrackedText(e.value));
      })
      .Release();
  collection.ObserveReset()
      .Subscribe([label](const engine::Unit&) { detail::WriteTrackedLine(label + "_Reset", ""); })
      .Release();
}

}  // namespace core::utils
