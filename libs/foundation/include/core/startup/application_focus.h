#pragma once
// Relays the application's focus changes to whoever listens. Frame loop only.
//
// On every change, OnChanged(has_focus) first, then OnFocus() when focus was gained or
// OnDidLostFocus() when it was lost.

#include <memory>

#include "engine/disposable.h"
#include "engine/host/application_events.h"
#include "engine/reactive/observable.h"
#include "engine/reactive/subject.h"
#include "engine/reactive/unit.h"
#include "engine/scene/scene_behaviour.h"

namespace core {

class IApplicationFocus {
 public:
  virtual ~IApplicationFocus() = default;
  virtual engine::Observable<bool> OnChanged() const = 0;
  virtual engine::Observable<engine::Unit> OnFocus() const = 0;
  virtual engine::Observable<engine::Unit> OnDidLostFocus() const = 0;
};

// A behaviour of the root scene.
class ApplicationFocus final : public engine::SceneBehaviour, public IApplicationFocus {
 public:
  // Listens to the platform's focus changes while it lives; `events` outlives it.
  explicit ApplicationFocus(const engine::IApplicationEvents& events);

  engine::Observable<bool> OnChanged() const override { return changed_.AsObservable(); }
  engine::Observable<engine::Unit> OnFocus() const override { return focus_.AsObservable(); }
  engine::Observable<engine::Unit> OnDidLostFocus() const override {
    return lost_focus_.AsObservable();
  }

  // The platform reports a focus change.
  void OnApplicationFocus(bool has_focus);

 private:
  engine::Subject<bool> changed_;
  engine::Subject<engine::Unit> focus_;
  engine::Subject<engine::Unit> lost_focus_;
  engine::Disposable subscription_;
};

}  // namespace core
