/*
 * Keeps scene descriptions by name. Register refuses a name that is taken while Replace overwrites
 * it, and both reject an empty name.
 */
#include "engine/scene/scene_registry.h"

#include <stdexcept>
#include <utility>

namespace engine {

void SceneRegistry::Register(std::string name, SceneDescription description) {
  if (name.empty()) throw std::invalid_argument("A scene needs a name");
  if (scenes_.contains(name)) {
    throw std::invalid_argument("Scene '" + name + "' is registered already");
  }
  scenes_.emplace(std::move(name), std::move(description));
}

void SceneRegistry::Replace(std::string name, SceneDescription description) {
  if (name.empty()) throw std::invalid_argument("A scene needs a name");
  scenes_.insert_or_assign(std::move(name), std::move(description));
}

// Gives null for an unknown name. The pointer leads to the registry's own entry, not a copy, so a
// later Replace of the same name changes the description it points to.
const SceneDescription* SceneRegistry::Find(std::string_view name) const {
  auto it = scenes_.find(name);
  return it == scenes_.end() ? nullptr : &it->second;
}

std::vector<std::string> SceneRegistry::Names() const {
  std::vector<std::string> names;
  names.reserve(scenes_.size());
  for (const auto& [name, description] : scenes_) names.push_back(name);
  return names;
}

}  // namespace engine
