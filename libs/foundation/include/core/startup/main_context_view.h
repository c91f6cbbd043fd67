#pragma once
// The root view: turns the engine's life-cycle events and the back key into app-wide
// signals. A behaviour of the root scene. Frame loop only.
//
// - in its first frame: a new AppStartSignal;
// - when the application pauses or resumes: a new AppPauseSignal (pause true, then false);
// - when the application quits: a new AppQuitSignal;
// - in every frame in which the back key went down: a new HardwareBackPressSignal.

#include <memory>

#include "engine/disposable.h"
#include "engine/host/application_events.h"
#include "engine/host/frame_input.h"
#include "engine/scene/scene_behaviour.h"
#include "engine/signal_bus.h"

namespace core {

class MainContextView final : public engine::SceneBehaviour {
 public:
  // The bus must declare the four application signals; everything outlives the view.
  MainContextView(engine::SignalBus& signal_bus, const engine::IApplicationEvents& events,
                  const engine::FrameInput& input);

 protected:
  void Start() override;
  void Update(const engine::FrameTime& time) override;
  void OnDestroy() override { subscriptions_.Dispose(); }

 private:
  engine::SignalBus& signal_bus_;
  const engine::FrameInput& input_;
  engine::CompositeDisposable subscriptions_;
};

}  // namespace core
