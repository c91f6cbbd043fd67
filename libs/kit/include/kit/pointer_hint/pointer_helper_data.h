#pragma once
// The pointer hint's model: where it points, whether it runs, and the pulse that taps.
// Frame loop only.
//
// The reactive values notify only when they change and give their current value to each new
// subscriber. The tag starts empty (no target), both flags false.

#include <string>
#include <tuple>
#include <utility>

#include "engine/disposable.h"
#include "engine/reactive/reactive_property.h"

namespace core::pointer_hint {

// The writable side, for the commands.
class IPointerHelperData {
 public:
  virtual ~IPointerHelperData() = default;
  // The subscription of the running pulse; inactive when none runs.
  virtual const engine::Disposable& Interval() const = 0;
  // Replaces the pulse; the one it replaces is disposed (an empty handle just stops it).
  virtual void SetInterval(engine::Disposable interval) = 0;
  virtual void SetTagName(std::string tag_name) = 0;
  virtual void SetIsPointerHelperAnimating(bool animating) = 0;
  // (Read through Get...: the reactive twin's IsPointerHelperActive gives the reactive value.)
  virtual bool GetIsPointerHelperActive() const = 0;
  virtual void SetIsPointerHelperActive(bool active) = 0;
};

// The read-only twin, for the presenter.
class IPointerHelperReactiveData {
 public:
  virtual ~IPointerHelperReactiveData() = default;
  virtual const engine::IReadOnlyReactiveProperty<std::string>& TagName() const = 0;
  virtual const engine::IReadOnlyReactiveProperty<bool>& IsPointerHelperAnimating() const = 0;
  virtual const engine::IReadOnlyReactiveProperty<bool>& IsPointerHelperActive() const = 0;
};

class PointerHelperData final : public IPointerHelperData, public IPointerHelperReactiveData {
 public:
  using Interfaces = std::tuple<IPointerHelperData, IPointerHelperReactiveData>;

  const engine::Disposable& Interval() const override { return interval_; }
  void SetInterval(engine::Disposable interval) override { interval_ = std::move(interval); }
  void SetTagName(std::string tag_name) override { tag_name_.Set(std::move(tag_name)); }
  void SetIsPointerHelperAnimating(bool animating) override {
    is_pointer_helper_animating_.Set(animating);
  }
  bool GetIsPointerHelperActive() const override { return is_pointer_helper_active_.Get(); }
  void SetIsPointerHelperActive(bool active) override { is_pointer_helper_active_.Set(active); }

  const engine::IReadOnlyReactiveProperty<std::string>& TagName() const override {
    return tag_name_;
  }
  const engine::IReadOnlyReactiveProperty<bool>& IsPointerHelperAnimating() const override {
    return is_pointer_helper_animating_;
  }
  const engine::IReadOnlyReactiveProperty<bool>& IsPointerHelperActive() const override {
    return is_pointer_helper_active_;
  }

 private:
  engine::ReactiveProperty<std::string> tag_name_;
  engine::ReactiveProperty<bool> is_pointer_helper_animating_{false};
  engine::ReactiveProperty<bool> is_pointer_helper_active_{false};
  engine::Disposable interval_;
};

}  // namespace core::pointer_hint
