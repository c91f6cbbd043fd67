/*
 * Plays animations made of a fixed list of poses. SkeletonData finds a sequence by name, and the
 * player keeps a position in seconds, which PoseAt turns into a frame. The player only borrows the
 * skeleton, so the skeleton must outlive it.
 */
#include "kit/emoji/frame_sequence.h"

#include <algorithm>
#include <cmath>

namespace core::emoji {

double FrameSequence::Duration() const {
  // The negated test also refuses a NaN rate, which would otherwise spoil the division.
  if (frames.empty() || !(frames_per_second > 0.0)) return 0.0;
  return static_cast<double>(frames.size()) / frames_per_second;
}

EmojiPose FrameSequence::PoseAt(double seconds) const {
  if (frames.empty()) return {};
  const double index = std::floor(std::max(0.0, seconds) * frames_per_second);
  const auto last = static_cast<double>(frames.size() - 1);
  // Times past the end hold the last frame: with 24 frames at 30 per second, 0.5 s gives frame 15,
  // and 0.8 s gives 24, held at 23.
  return frames[static_cast<std::size_t>(std::min(index, last))];
}

const FrameSequence* SkeletonData::Find(const std::string& name) const {
  for (const auto& animation : animations) {
    if (animation.name == name) return &animation;
  }
  return nullptr;
}

void FrameSequencePlayer::SetAnimation(const std::string& name, bool loop) {
  // An unknown name isn't an error: no sequence is set, and Pose then returns the default pose.
  sequence_ = skeleton_ ? skeleton_->Find(name) : nullptr;
  name_ = name;
  loop_ = loop;
  time_ = 0.0;
}

void FrameSequencePlayer::SetEmptyAnimation() {
  sequence_ = nullptr;
  name_.clear();
  loop_ = false;
  time_ = 0.0;
}

void FrameSequencePlayer::MoveToEnd() {
  // At the full duration a sequence that doesn't loop counts as finished, and its pose is the last
  // frame.
  if (sequence_) time_ = sequence_->Duration();
}

void FrameSequencePlayer::Advance(double seconds) {
  if (!sequence_ || seconds <= 0.0) return;
  const double duration = sequence_->Duration();
  time_ += seconds;
  if (duration <= 0.0) return;
  if (loop_) {
    // Keeps the surplus for an even loop: in a 0.8 s sequence, 0.9 s becomes 0.1 s.
    time_ = std::fmod(time_, duration);
  } else {
    time_ = std::min(time_, duration);
  }
}

EmojiPose FrameSequencePlayer::Pose() const {
  return sequence_ ? sequence_->PoseAt(time_) : EmojiPose{};
}

bool FrameSequencePlayer::Playing() const {
  if (!sequence_) return false;
  // A looping sequence counts as playing for as long as it is set.
  return loop_ || time_ < sequence_->Duration();
}

}  // namespace core::emoji
