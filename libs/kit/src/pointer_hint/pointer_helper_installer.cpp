/*
 * Registers the pointer hint's data, commands and presenter as single instances and connects the
 * two signals that start and end it. Because the data exists once, the dispose command clears the
 * same pulse that the animate command set, and the presenter watches that same state.
 */
#include "kit/pointer_hint/pointer_helper_installer.h"

#include "core/feature_signals/effect_signals.h"
#include "kit/pointer_hint/pointer_helper_commands.h"
#include "kit/pointer_hint/pointer_helper_data.h"
#include "kit/pointer_hint/pointer_helper_presenter.h"

namespace core::pointer_hint {

void PointerHelperInstaller::InstallBindings(engine::Container& container) {
  container.BindInterfacesTo<PointerHelperData>().AsSingle();
  container.Bind<AnimatePointerHelperCommand>().AsSingle();
  container.Bind<DisposePointerHelperCommand>().AsSingle();
  container.BindInterfacesAndSelfTo<PointerHelperPresenter>().AsSingle();
  container.BindSignal<AnimatePointerHelperSignal>()
      .ToMethod<AnimatePointerHelperCommand>(
          [](AnimatePointerHelperCommand& command, AnimatePointerHelperSignal& signal) {
            // Run gets no tag here, so the tag has to be stored first.
            command.SetTagName(signal.pointer_type);
            command.Run();
          })
      .FromResolve();
  container.BindSignal<DisposePointerHelperSignal>()
      .ToMethod<DisposePointerHelperCommand>(
          [](DisposePointerHelperCommand& command, DisposePointerHelperSignal&) { command.Run(); })
      .FromResolve();
}

}  // namespace core::pointer_hint
