#pragma once
// Writes every change of a model's reactive fields to the log, for the debug tools. Frame loop
// only.
//
// A model lists its public reactive fields by name:
//   template <class Visit> void VisitReactiveFields(Visit&& visit) const {
//     visit("Coins", coins_);  visit("Rewards", rewards_);
//   }
// Add(model) tracks each property with TrackPropertyChanges and each collection with
// TrackCollectionChanges, named "<class name>.<field name>" (the class name without its
// namespaces). The tracking lives as long as the field.

#include <string>
#include <string_view>

#include "core/utils/reactive_extensions.h"
#include "engine/reactive/reactive_collection.h"
#include "engine/reactive/reactive_property.h"
#include "kit/debug_tools/short_type_name.h"

namespace core::debug_tools {

class ReactiveChangeTracker {
 public:
  template <class Model>
  static void Add(const Model& debug_target) {
    const std::string type_name = ShortTypeName(typeid(debug_target));
    debug_target.VisitReactiveFields([&type_name](std::string_view field, const auto& value) {
      Track(type_name + "." + std::string(field), value);
    });
  }

  template <class T>
  static void Track(const std::string& name, const engine::IReadOnlyReactiveProperty<T>& property) {
    utils::TrackPropertyChanges(property, name);
  }
  template <class T>
  static void Track(const std::string& name,
                    const engine::IReadOnlyReactiveCollection<T>& collection) {
    utils::TrackCollectionChanges(collection, name);
  }
};

}  // namespace core::debug_tools
