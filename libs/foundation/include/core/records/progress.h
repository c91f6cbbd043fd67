#pragma once
// Progress towards a goal: how far, out of how much. A value type; any thread.
//
// A progress with nothing required is complete and does not exist.

namespace core {

struct Progress {
  int current = 0;
  int required = 0;

  constexpr bool IsComplete() const { return current >= required; }
  constexpr bool Exists() const { return required > 0; }

  friend constexpr Progress operator+(Progress progress, int n) {
    return {progress.current + n, progress.required};
  }
  friend constexpr bool operator==(Progress, Progress) = default;
};

inline constexpr Progress kEmptyProgress{0, 0};

}  // namespace core
