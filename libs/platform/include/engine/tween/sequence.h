#pragma once
// A timeline of tweens and callbacks, played as one tween.
//
// Frame loop only. Build it before it starts (the frame after it was made, or after its
// delay); later builder calls are ignored, and so are tweens that cannot be taken in (empty, ended,
// already started, already in a sequence, from another manager, or the sequence itself). A taken
// tween keeps its ease and loops; its delay becomes a gap before it on the timeline.
//
// Layout: Append places at the append cursor and moves the cursor to its end; Join places at
// the start of the last placed tween; Insert places at a time; the cursor never falls behind
// the end of anything placed with Append, Join or Insert. AppendInterval moves the cursor;
// a negative interval makes the next Append overlap the previous step. The sequence lasts
// until the later of the cursor and the end of its last item.
//
// Playing: items are visited in order of their start, later ones last, so where two tweens
// drive the same value the later one wins. A callback runs when the playhead passes its time
// (one at time 0 runs on the first frame). A tween starts (takes its start values) when the
// playhead first reaches it and completes when it passes its end, running its own callbacks.
// A frame that covers several steps plays all of them, in order. Restart loops rewind the
// played tweens silently to their start values before the next pass; Yoyo loops play the
// timeline backwards on odd passes, callbacks included.

#include <functional>

#include "engine/tween/tween.h"

namespace engine {

class Sequence final : public TweenSettings<Sequence> {
 public:
  Sequence() = default;

  Sequence& Append(const TweenHandle& tween);
  Sequence& Join(const TweenHandle& tween);
  Sequence& Insert(Seconds at, const TweenHandle& tween);
  Sequence& AppendInterval(Seconds interval);
  Sequence& AppendCallback(std::function<void()> callback);
  Sequence& InsertCallback(Seconds at, std::function<void()> callback);

 private:
  friend class TweenManager;
  explicit Sequence(std::shared_ptr<tween_detail::Node> node) : TweenSettings(std::move(node)) {}
  tween_detail::SequenceNode* Builder() const;
  bool Take(double at, const TweenHandle& tween);
};

}  // namespace engine
