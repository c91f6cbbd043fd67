/*
 * Keeps the theme targets in order of registration, as plain pointers it does not own. The
 * Disposable from Register removes the entry, so it has to be released before its target is gone.
 */
#include "kit/theme/theme_target_registry.h"

#include <algorithm>

namespace core::theming {

engine::Disposable ThemeTargetRegistry::Register(ThemeTargetKind kind, IThemeTarget& target) {
  // Removal goes by id, not by pointer, so one target registered twice loses only the entry its
  // handle belongs to.
  const std::uint64_t id = next_id_++;
  entries_.push_back({id, kind, &target});
  std::weak_ptr<bool> alive = alive_;
  return engine::Disposable([this, alive, id] {
    // The handle may outlive the registry; the expired flag then keeps it from touching entries_.
    if (alive.expired()) return;
    std::erase_if(entries_, [id](const Entry& entry) { return entry.id == id; });
  });
}

std::vector<IThemeTarget*> ThemeTargetRegistry::FindAll(ThemeTargetKind kind) const {
  std::vector<IThemeTarget*> found;
  for (const auto& entry : entries_) {
    if (entry.kind == kind) found.push_back(entry.target);
  }
  return found;
}

bool ThemeTargetRegistry::IsRegistered(ThemeTargetKind kind, const IThemeTarget* target) const {
  return std::any_of(entries_.begin(), entries_.end(), [kind, target](const Entry& entry) {
    return entry.kind == kind && entry.target == target;
  });
}

std::size_t ThemeTargetRegistry::Count(ThemeTargetKind kind) const {
  return static_cast<std::size_t>(std::count_if(
      entries_.begin(), entries_.end(), [kind](const Entry& entry) { return entry.kind == kind; }));
}

}  // namespace core::theming
