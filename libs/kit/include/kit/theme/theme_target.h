#pragma once
// The bases of themed elements. Frame loop only.
//
// ThemeTargetBase: an element with a look per theme (the generic targets below and in
// theme_targets.h). It is registered from construction to destruction, so a change restyles
// it whether it is enabled or not; OnEnable() (its owner calls it each time the element is
// shown) applies the current theme at once.
//
// ThemeAbstractTarget: a view that restyles itself in code. Registered the same way; OnEnable()
// applies the current theme one frame later (the theme read then), unless the view is
// destroyed first.
//
// The theme controller outlives every target.

#include <memory>
#include <utility>
#include <vector>

#include "engine/disposable.h"
#include "kit/theme/theme_controller.h"
#include "kit/theme/theme_target_registry.h"

namespace core::theming {

class ThemeTargetBase : public IThemeTarget {
 public:
  explicit ThemeTargetBase(ThemeController& controller);
  ThemeTargetBase(const ThemeTargetBase&) = delete;
  ThemeTargetBase& operator=(const ThemeTargetBase&) = delete;
  ~ThemeTargetBase() override = default;

  void OnEnable();

 protected:
  ThemeController& Controller() const { return controller_; }

 private:
  ThemeController& controller_;
  engine::Disposable registration_;
};

// A look per theme: SetTheme applies the first entry whose theme matches and stops; with no
// matching entry the element keeps its look.
template <class T, class R>
class ThemeTarget : public ThemeTargetBase {
 public:
  template <class Ref>
  struct ThemeReference {
    Theme theme = Theme::White;
    Ref reference{};
  };
  using Reference = ThemeReference<R>;

  ThemeTarget(ThemeController& controller, T target, std::vector<Reference> theme_references)
      : ThemeTargetBase(controller),
        target_(std::move(target)),
        theme_references_(std::move(theme_references)) {}

  void SetTheme(Theme new_theme) final {
    for (const auto& entry : theme_references_) {
      if (entry.theme == new_theme) {
        Apply(entry.reference);
        return;
      }
    }
  }
  void Reset() {}

  const T& Target() const { return target_; }
  const std::vector<Reference>& ThemeReferences() const { return theme_references_; }

 protected:
  virtual void Apply(const R& reference) = 0;

  T target_;
  std::vector<Reference> theme_references_;
};

class ThemeAbstractTarget : public IThemeTarget {
 public:
  explicit ThemeAbstractTarget(ThemeController& controller);
  ThemeAbstractTarget(const ThemeAbstractTarget&) = delete;
  ThemeAbstractTarget& operator=(const ThemeAbstractTarget&) = delete;
  ~ThemeAbstractTarget() override = default;

  void OnEnable();

 protected:
  ThemeController& Controller() const { return controller_; }

 private:
  ThemeController& controller_;
  engine::Disposable registration_;
  engine::Disposable pending_;  // the frame wait of the last OnEnable
};

}  // namespace core::theming
