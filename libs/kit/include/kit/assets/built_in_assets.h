#pragma once
// Assets that ship inside the client, listed under the addresses loaders would otherwise fetch.
// Consulted before anything is fetched. Filled at start-up, then read-only; frame loop.

#include <any>
#include <map>
#include <memory>
#include <string>

namespace kit {

class BuiltInAssets {
 public:
  template <class T>
  void Add(const std::string& name, std::shared_ptr<const T> object) {
    objects_[name] = std::move(object);
  }
  // The object under `name` when it is a T; an entry of another type counts as absent.
  template <class T>
  std::shared_ptr<const T> TryGettingObject(const std::string& name) const {
    auto it = objects_.find(name);
    if (it == objects_.end()) return nullptr;
    if (auto* object = std::any_cast<std::shared_ptr<const T>>(&it->second)) return *object;
    return nullptr;
  }

 private:
  std::map<std::string, std::any> objects_;
};

}  // namespace kit
