#pragma once
// The stand-in for an emoji's skeletal animation: named sequences of poses of the emoji's
// picture, played on one track. Plain data and a player advanced by its owner. Frame loop only.

#include <optional>
#include <string>
#include <vector>

namespace core::emoji {

// One frame: the picture's scale, turn (degrees), lift (fractions of its height, up positive)
// and opacity.
struct EmojiPose {
  float scale = 1.0f;
  float rotation = 0.0f;
  float lift = 0.0f;
  float opacity = 1.0f;
  friend bool operator==(const EmojiPose&, const EmojiPose&) = default;
};

struct FrameSequence {
  std::string name;
  double frames_per_second = 30.0;
  std::vector<EmojiPose> frames;
  double Duration() const;
  // The frame shown `seconds` after the start (the last one from the end on).
  EmojiPose PoseAt(double seconds) const;
};

struct SkeletonData {
  std::vector<FrameSequence> animations;
  const FrameSequence* Find(const std::string& name) const;
};

// Track 0 of the animation state: the animation set on it, looping or not, and its time.
// The empty animation (or a name the skeleton lacks) shows the rest pose.
class FrameSequencePlayer {
 public:
  explicit FrameSequencePlayer(const SkeletonData* skeleton = nullptr) : skeleton_(skeleton) {}
  void SetAnimation(const std::string& name, bool loop);
  void SetEmptyAnimation();
  // Moves the track to the end of its animation: a non-looping one rests on its last frame.
  void MoveToEnd();
  void Advance(double seconds);
  EmojiPose Pose() const;
  // The name on the track; empty for the empty animation.
  const std::string& Current() const { return name_; }
  bool Looping() const { return loop_; }
  // A non-looping animation that has not reached its end yet, or a looping one.
  bool Playing() const;

 private:
  const SkeletonData* skeleton_;
  const FrameSequence* sequence_ = nullptr;
  std::string name_;
  bool loop_ = false;
  double time_ = 0.0;
};

}  // namespace core::emoji
