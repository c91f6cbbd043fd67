#include "kit/mail/mail_installer.h"

#include "core/feature_signals/bar_signals.h"
#include "core/scenes/scene_names.h"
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
}

}  // namespace kit::mail
