#pragma once
// The start-up step of an object made by the container.

namespace engine {

// Initialize() runs once, when the container that made the object starts, in binding order
// (engine/container.h). Frame loop only.
class IInitializable {
 public:
  virtual ~IInitializable() = default;
  virtual void Initialize() = 0;
};

}  // namespace engine
