#pragma once
// The desk in the middle of the table, as its presenter drives it: the picture of the chain in
// grid cells (the view maps cell (x, y) to x * cell width, y * cell height around the table's
// centre and scales the whole desk), the highlights of the sides the selected bone may join,
// the muggins preview labels, the end-of-turn contribution labels and the sweep at the end of
// a round. Plain view data; the view never sees a wire type. Frame loop only.

#include <vector>

namespace game::views {

struct DeskCell {
  int x = 0;
  int y = 0;
  friend bool operator==(const DeskCell&, const DeskCell&) = default;
};

// One bone of the picture: where it lies and how it is turned (degrees counter-clockwise;
// at 0 it stands with its lower value on top, at 90 it lies with the lower value on the left).
struct DeskBone {
  int id = 0;
  DeskCell center;
  int angle = 0;
  friend bool operator==(const DeskBone&, const DeskBone&) = default;
};

struct DeskLayout {
  std::vector<DeskBone> bones;  // in the order they were laid
  float scale = 1.0f;
  // How long a bone flies to its place (0 while a resynchronisation lays the table) and how
  // long the desk takes to reach `scale`.
  float flight_seconds = 0.0f;
  float scale_seconds = 0.0f;
};

// A label or highlight on one half of a desk bone: the half's centre is `half` cells from the
// bone's centre (the view follows the bone as it moves and scales).
struct BoneHalfMark {
  int bone_id = 0;
  DeskCell half;
  int score = 0;  // labels only
};

// A preview label beside an open end: `direction` is the unit step, in cells, from the bone's
// centre towards the end it sits beyond; the label goes one cell past the bone's edge.
struct EndLabel {
  int bone_id = 0;
  DeskCell direction;
  DeskCell half_size;  // the bone's half size in cells along each axis
  int score = 0;
};

class IDeskView {
 public:
  virtual ~IDeskView() = default;
  // The whole cells of the playable area as it is laid out now.
  virtual DeskCell GetDeskSize() const = 0;
  // Shows a picture: new bones fly in (from the bone the hand released, else fresh from the
  // pool), the others glide to their new place and angle, the desk scales; fewer bones than
  // shown means a reset, which returns every desk bone to the pool first. A released bone the
  // picture left out (no room for it) goes back to the pool.
  virtual void Sync(const DeskLayout& layout) = 0;
  // The wider desk of the "block" variant.
  virtual void SetExtendedDeskSize(bool extended) = 0;
  virtual void SweepOffBones() = 0;
  virtual void ShowHighlight(const BoneHalfMark& mark) = 0;
  virtual void HideHighlights() = 0;
  virtual void ShowPreviewScore(const EndLabel& label) = 0;
  virtual void HidePreviewScores() = 0;
  // The glowing labels of what a move scored; they stay until HideScoreContributions.
  virtual void ShowScoreContributions(const std::vector<BoneHalfMark>& marks) = 0;
  virtual void HideScoreContributions() = 0;
};

}  // namespace game::views
