#pragma once
// The shorthand with which scene installers bind signals to handler objects. Frame loop
// (installers run before the container starts).
//
//   DeclareAndBind<SceneActivatedSignal>(container)
//       .ToMethodWithSceneName<LobbyView>(...)   // see the free functions below
//
// Each binding returns the container's method binding, on which the caller picks how the
// handler object is found: FromResolve() (resolved at each fire) or FromNewSingle() (made
// once, at the first fire, and reused).

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "core/presenters/rx_runner.h"
#include "engine/container.h"
#include "engine/initializable.h"
#include "engine/reactive/observable.h"
#include "engine/reactive/unit.h"

namespace core::utils {

namespace detail {

// The scene name of a scene signal: a `SceneName` member or a `SceneName()` accessor.
template <class T>
std::string SceneNameOf(const T& signal) {
  if constexpr (requires { signal.SceneName(); }) {
    return std::string(signal.SceneName());
  } else {
    return std::string(signal.SceneName);
  }
}

// Whether a back-key signal was handled: a `DidHandle` member or a `DidHandle()` accessor.
template <class T>
bool DidHandleOf(const T& signal) {
  if constexpr (requires { signal.DidHandle(); }) {
    return static_cast<bool>(signal.DidHandle());
  } else {
    return static_cast<bool>(signal.DidHandle);
  }
}

}  // namespace detail

// The handler forms, told apart by what they can be called with: an action on the object and
// the signal, an action on the object, or a getter that gives the object's parameterless
// action (member function pointers included). An empty handler, or a getter that gives an
// empty action, runs nothing.
template <class O, class T, class Handler>
std::function<void(O&, T&)> MakeSignalAction(Handler handler) {
  const auto empty = [](const Handler& h) {
    if constexpr (std::is_constructible_v<bool, const Handler&>) {
      return !static_cast<bool>(h);
    } else {
      return false;
    }
  };
  if constexpr (std::is_invocable_v<Handler&, O&, T&>) {
    return [handler = std::move(handler), empty](O& object, T& signal) {
      if (!empty(handler)) std::invoke(handler, object, signal);
    };
  } else {
    static_assert(std::is_invocable_v<Handler&, O&>,
                  "a handler takes the object (and the signal), or gives the object's action");
    return [handler = std::move(handler), empty](O& object, T&) {
      if (empty(handler)) return;
      if constexpr (std::is_void_v<std::invoke_result_t<Handler&, O&>>) {
        std::invoke(handler, object);
      } else {
        const std::function<void()> action = std::invoke(handler, object);
        if (action) action();
      }
    };
  }
}

// Declares signal T on the container and returns the binding of T to a handler.
template <class T>
engine::SignalBinding<T> DeclareAndBind(engine::Container& container,
                                        engine::SignalOptions options = {}) {
  container.DeclareSignal<T>(options);
  return container.BindSignal<T>();
}

// The handler object is made once by the container, at the first fire, and reused.
template <class O, class T>
void FromNewSingle(typename engine::SignalBinding<T>::template MethodBinding<O> binding) {
  binding.FromNew();
}

// Runs the handler only when the signal's scene name is exactly `name`.
template <class O, class T, class Handler>
auto ToMethodWithSceneName(engine::SignalBinding<T> binding, Handler handler, std::string name) {
  binding.When(
      [name = std::move(name)](const T& signal) { return detail::SceneNameOf(signal) == name; });
  return binding.template ToMethod<O>(MakeSignalAction<O, T>(std::move(handler)));
}

// Runs the handler only while the back-key signal is not yet handled; it does not mark the
// signal handled itself.
template <class O, class T, class Handler>
auto ToMethodWhenNotHandled(engine::SignalBinding<T> binding, Handler handler) {
  binding.When([](const T& signal) { return !detail::DidHandleOf(signal); });
  return binding.template ToMethod<O>(MakeSignalAction<O, T>(std::move(handler)));
}

// Runs the handler only when condition(signal) holds.
template <class O, class T, class Handler>
auto ToMethodOnCondition(engine::SignalBinding<T> binding, std::function<bool(const T&)> condition,
                         Handler handler) {
  binding.When([condition = std::move(condition)](const T& signal) {
    return condition && condition(signal);
  });
  return binding.template ToMethod<O>(MakeSignalAction<O, T>(std::move(handler)));
}

// Binds an RxRunner by its interfaces (one instance, started with the container): it runs the
// runnable at every value of getter(source) and stops when the container is disposed.
template <class TRunnable, class TSource>
void BindRxRunner(engine::Container& container,
                  std::function<engine::Observable<engine::Unit>(TSource&)> getter) {
  using Runner = RxRunner<TRunnable, TSource>;
  container.BindInterfacesTo<Runner>().AsSingle().FromMethod(
      [getter = std::move(getter)](engine::Container& c) {
        return std::make_shared<Runner>(c.Resolve<TRunnable>(), c.Resolve<TSource>(), getter);
      });
}

}  // namespace core::utils
