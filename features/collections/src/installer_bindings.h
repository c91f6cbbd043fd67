#pragma once
// What the collections' installers bind alike: single commands, and a screen's bars when the
// screen is activated.

#include <string>
#include <string_view>

#include "core/feature_signals/bar_signals.h"
#include "core/signals/scene_signals.h"
#include "engine/container.h"

namespace collections {

template <class T>
void BindSingle(engine::Container& container) {
  container.Bind<T>().AsSingle();
}

// Whether a scene signal is about `scene`.
inline auto IsScene(std::string_view scene) {
  return [scene = std::string(scene)](const auto& s) { return s.SceneName() == scene; };
}

// On the activation of `scene`: the top bar as given, the main bottom bar with `button` lit.
// The presets given live as long as the program.
inline void SetBarsOnActivation(engine::Container& container, std::string_view scene,
                                core::SetTopBarSignal& top,
                                core::SetBottomBarButtonSignal& button) {
  auto* scope_owner = &container;
  container.BindSignal<core::SceneActivatedSignal>()
      .When(IsScene(scene))
      .ToFunction([scope_owner, &top, &button](core::SceneActivatedSignal&) {
        auto& bus = scope_owner->Signals();
        bus.Fire(top);
        bus.Fire(core::SetBottomBarSignal::Main());
        bus.Fire(button);
      });
}

}  // namespace collections
