#pragma once
// Unit: the value of a stream that only says "it happened".

namespace engine {

struct Unit {
  friend bool operator==(Unit, Unit) { return true; }
};

}  // namespace engine
