#pragma once
// The one driver of every tween: registered on a FrameLoop, it advances all running tweens
// once per frame, each on its scaled or unscaled clock.
//
// Frame loop only. A tween first advances on the frame after the one in which it was made,
// by that frame's whole delta; so a 0.5 s tween made before a run of 1/60 s frames completes
// on the 30th. Tweens are updated in the order they were made. Killing, completing or making
// tweens from inside any tween callback is safe: a killed tween stops at once, a new one
// waits for the next frame.
//
// Destroying the manager ends every tween it still runs without running any callback (the
// objects they would reach may be gone by then); awaiters of their completion are cancelled.
// Handles then answer as ended tweens.

#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/disposable.h"
#include "engine/frame_loop.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_id.h"
#include "engine/tween/tween_path.h"
#include "engine/tween/tween_values.h"

namespace engine {

namespace tween_detail {

// The parameter type of a one-argument callable, or void when it cannot be read (a generic
// lambda).
template <class F, class = void>
struct ParameterOf {
  using type = void;
};
template <class F>
struct ParameterOf<F, std::void_t<decltype(&F::operator())>>
    : ParameterOf<decltype(&F::operator())> {};
template <class C, class R, class A>
struct ParameterOf<R (C::*)(A) const, void> {
  using type = std::decay_t<A>;
};
template <class C, class R, class A>
struct ParameterOf<R (C::*)(A), void> {
  using type = std::decay_t<A>;
};
template <class R, class A>
struct ParameterOf<R (*)(A), void> {
  using type = std::decay_t<A>;
};

template <class Getter>
using GetterValue = std::decay_t<std::invoke_result_t<Getter&>>;

template <class Setter, class Fallback>
using SetterValue = std::conditional_t<std::is_void_v<typename ParameterOf<Setter>::type>, Fallback,
                                       typename ParameterOf<Setter>::type>;

}  // namespace tween_detail

class TweenManager {
 public:
  explicit TweenManager(FrameLoop& loop);
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // Tweens the value behind getter and setter to `end` over `duration`. The start value is
  // read when the tween starts (after its delay), so a tween queued behind another one starts
  // where that one ended. The value type is what the getter returns.
  template <class Getter, class Setter>
  requires Tweenable<tween_detail::GetterValue<Getter>> &&
      std::is_invocable_v<Setter&, tween_detail::GetterValue<Getter>>
          Tween To(Getter getter, Setter setter, tween_detail::GetterValue<Getter> end,
                   Seconds duration);

  // Tweens from `from` to `to`; `from` is written when the tween starts (after its delay),
  // not before. The value type is the setter's parameter type where it can be read (so
  // FromTo(set_float, 0, 1, ...) tweens floats), else the type of `from`.
  template <class Setter, class From, class Until>
  Tween FromTo(Setter setter, From from, Until to, Seconds duration);

  // Moves along the path, at constant speed along its length, eased; the setter gets each
  // point. Eased progress outside [0, 1] stays at the path's ends.
  Tween Path(std::function<void(const Vec3&)> setter, TweenPath path, Seconds duration);

  Sequence CreateSequence();

  // Every top-level tween with the id, killed; with `complete` each is completed first.
  // Returns how many. The empty id matches nothing.
  std::size_t Kill(const TweenId& id, bool complete = false);
  std::size_t Complete(const TweenId& id) { return Kill(id, true); }
  std::size_t KillAll(bool complete = false);
  // Whether a top-level tween with the id is active.
  bool IsTweening(const TweenId& id) const;
  // Top-level tweens that are active (paused ones included).
  std::size_t ActiveCount() const;

  FrameLoop& Loop() const { return loop_; }

 private:
  Tween Adopt(std::shared_ptr<tween_detail::Node> node);
  void Tick(const FrameTime& time);
  // What the loop can do without while nothing plays (FrameLoop::IdleFor).
  Seconds IdleFor() const;
  void Sweep();

  FrameLoop& loop_;
  std::vector<std::shared_ptr<tween_detail::Node>> active_;
  Disposable tick_;
  bool ticking_ = false;
  bool destroying_ = false;
};

template <class Getter, class Setter>
requires Tweenable<tween_detail::GetterValue<Getter>> &&
    std::is_invocable_v<Setter&, tween_detail::GetterValue<Getter>>
        Tween TweenManager::To(Getter getter, Setter setter, tween_detail::GetterValue<Getter> end,
                               Seconds duration) {
  using T = tween_detail::GetterValue<Getter>;
  struct Values {
    T start;
    T end;
  };
  auto values = std::make_shared<Values>(Values{end, end});
  return Adopt(std::make_shared<tween_detail::Tweener>(
      this, duration.count(),
      [values, getter = std::move(getter)]() mutable { values->start = getter(); },
      [values, setter = std::move(setter)](double progress) mutable {
        setter(Lerp(values->start, values->end, progress));
      }));
}

template <class Setter, class From, class Until>
Tween TweenManager::FromTo(Setter setter, From from, Until to, Seconds duration) {
  using T = tween_detail::SetterValue<Setter, std::common_type_t<From, Until>>;
  static_assert(Tweenable<T>, "FromTo needs a value type with a Lerp overload");
  const T start = static_cast<T>(from);
  const T end = static_cast<T>(to);
  return Adopt(std::make_shared<tween_detail::Tweener>(
      this, duration.count(), std::function<void()>{},
      [start, end, setter = std::move(setter)](double progress) mutable {
        setter(Lerp(start, end, progress));
      }));
}

}  // namespace engine
