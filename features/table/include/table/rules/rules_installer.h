#pragma once
// The bindings of the scene "Rules_Popup". Frame loop (installers run before the container
// starts).
//
// RulesInstaller binds the popup's view (given) and RulesPresenter over it and the shared
// model, started with the container and disposed with it; fills the model by its type when
// "Rules_Popup" is activated and clears it (type None, no pages) when the scene is deactivated,
// so a reopening never piles pages up; and binds HardwareBackPressSignal to
// ClosePopupAndActivatePreviousContextCommand (context Popup_Rules, this scene), which the back
// button and the background fire too.
//
// A parent must bind the model (Rules, as IRules and IRulesReactive), the scene transition
// controller, core::IContextManger and the command executor, declare HardwareBackPressSignal,
// SceneActivatedSignal and SceneDeactivatedSignal, and give the container a frame loop.

#include <memory>

#include "engine/container.h"
#include "table/views/rules_popup_view.h"

namespace game {

class RulesInstaller {
 public:
  explicit RulesInstaller(std::shared_ptr<views::IRulesPopupView> view) : view_(std::move(view)) {}
  void InstallBindings(engine::Container& container) const;

 private:
  std::shared_ptr<views::IRulesPopupView> view_;
};

}  // namespace game
