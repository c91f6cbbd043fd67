#pragma once
// Every themed element that exists, enabled or not, so that a theme change reaches all of them.
//
// Frame loop only. Elements register when they are made and leave when they are destroyed;
// the theme controller looks them up by kind when it applies a change. A lookup is a snapshot:
// an element destroyed while the snapshot is walked reads as no longer registered.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/theming/theme_manager_interface.h"
#include "engine/disposable.h"

namespace core::theming {

// Something that restyles itself for a theme.
class IThemeTarget {
 public:
  virtual ~IThemeTarget() = default;
  virtual void SetTheme(Theme new_theme) = 0;
};

// The two families a change is applied to, one frame apart: the generic targets that hold a
// look per theme, then the views that restyle themselves in code.
enum class ThemeTargetKind { Generic, Abstract };

class IThemeTargetRegistry {
 public:
  virtual ~IThemeTargetRegistry() = default;
  // The target stays registered until the handle is disposed.
  [[nodiscard]] virtual engine::Disposable Register(ThemeTargetKind kind, IThemeTarget& target) = 0;
  // The registered targets of that kind, in registration order.
  virtual std::vector<IThemeTarget*> FindAll(ThemeTargetKind kind) const = 0;
  virtual bool IsRegistered(ThemeTargetKind kind, const IThemeTarget* target) const = 0;
};

class ThemeTargetRegistry final : public IThemeTargetRegistry {
 public:
  ThemeTargetRegistry() = default;
  ThemeTargetRegistry(const ThemeTargetRegistry&) = delete;
  ThemeTargetRegistry& operator=(const ThemeTargetRegistry&) = delete;

  [[nodiscard]] engine::Disposable Register(ThemeTargetKind kind, IThemeTarget& target) override;
  std::vector<IThemeTarget*> FindAll(ThemeTargetKind kind) const override;
  bool IsRegistered(ThemeTargetKind kind, const IThemeTarget* target) const override;
  std::size_t Count(ThemeTargetKind kind) const;

 private:
  struct Entry {
    std::uint64_t id;
    ThemeTargetKind kind;
    IThemeTarget* target;
  };
  std::vector<Entry> entries_;
  std::uint64_t next_id_ = 1;
  // Handles check it, so a registry that is gone first is never touched.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace core::theming
