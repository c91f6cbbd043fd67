/*
 * Ties the mail scene to the shared bars and to the back key through two conditional signal
 * bindings. Both handlers work through a raw pointer to the container, so the container has to
 * outlive the bindings.
 */
#include "kit/mail/mail_installer.h"

#include "core/feature_signals/bar_signals.h"
#include "core/feature_signals/navigation_signals.h"
#include "core/scenes/scene_names.h"
#include "core/scenes/scene_transition_controller.h"
#include "core/signals/app_signals.h"
#include "core/signals/scene_signals.h"

namespace kit::mail {

void MailInstaller::InstallBindings(engine::Container& container) {
  engine::Container* scope = &container;
  container.BindSignal<core::SceneActivatedSignal>()
      .When([](const core::SceneActivatedSignal& signal) {
        return signal.SceneName() == core::SceneNames::Mail;
      })
      .ToFunction([scope](core::SceneActivatedSignal&) {
        scope->Signals().Fire(core::SetTopBarSignal::OnlyBalances());
        scope->Signals().Fire(core::SetBottomBarButtonSignal::Hidden());
      });
  // The back key leaves the shown screen for the lobby's home, as its back button does.
  container.BindSignal<core::HardwareBackPressSignal>()
      .When([scope](const core::HardwareBackPressSignal& press) {
        return !press.did_handle &&
               scope->Resolve<core::SceneTransitionController>()->IsActive(core::SceneNames::Mail);
      })
      .ToFunction([scope](core::HardwareBackPressSignal& press) {
        // The press is claimed before HomeSignal goes out, so a handler that checks did_handle
        // afterwards leaves it alone.
        press.did_handle = true;
        scope->Signals().Fire(core::HomeSignal{});
      });
}

}  // namespace kit::mail
