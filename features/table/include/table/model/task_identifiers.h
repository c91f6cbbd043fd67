#pragma once
// Names of the table's animation tasks in the task tracker, so one step can wait for another's
// animations. Each is spelled as its own name. Any thread (constant data).

#include <string_view>

namespace game {

struct TaskIdentifiers {
  static constexpr std::string_view BonesRevealingPhase = "BonesRevealingPhase";
  static constexpr std::string_view BonesRevealingAnimation = "BonesRevealingAnimation";
  static constexpr std::string_view BoneToHandMovement = "BoneToHandMovement";
  static constexpr std::string_view BoneToDeskMovement = "BoneToDeskMovement";
  static constexpr std::string_view PassBubbleAnimation = "PassBubbleAnimation";
  static constexpr std::string_view SearchingAnimations = "SearchingAnimations";
  static constexpr std::string_view PassAnimationsPhase = "PassAnimationsPhase";
};

}  // namespace game
