#pragma once
// Which of the frame loop's clocks a wait or a timer measures.

namespace engine {

enum class TimeKind {
  Scaled,    // game time: slows down, speeds up and stops with the frame loop's time scale
  Unscaled,  // real time since start-up
};

}  // namespace engine
