#pragma once
// Which slot of an opening's grid each card lands in. An opening has regular slots and a few
// extra ones; a large opening (more cards than a threshold) shrinks the grid and sends every
// n-th card to the next extra slot, so more cards fit. Plain values; any thread.

#include <vector>

#include "engine/tween/tween_values.h"

namespace core::cards {

struct CardSlot {
  enum class Kind { Regular, Extra };
  Kind kind = Kind::Regular;
  int index = 0;
  friend bool operator==(const CardSlot&, const CardSlot&) = default;
};

struct CardSlotRules {
  int large_threshold = 15;  // more cards than this make a large opening
  int extra_every = 6;       // in a large opening, cards 6, 12, 18 ... (from 1) take extra slots
  engine::Vec3 default_scale{1, 1, 1};
  engine::Vec3 large_scale{0.85f, 0.85f, 1};
  // How many slots the grid has of each kind; below 0 without limit.
  int regular_slots = -1;
  int extra_slots = -1;
};

struct CardSlotPlan {
  bool large = false;
  engine::Vec3 area_scale{1, 1, 1};  // the slot area's scale
  std::vector<CardSlot> slots;       // one per card, in dealing order
  int regular_used = 0;
  int extra_used = 0;
};

// When the kind a card wants is full it takes the other kind; when both are full it lands on
// the last slot taken (stacked), so no card is lost. A negative count plans nothing.
CardSlotPlan PlanCardSlots(int cards, const CardSlotRules& rules = {});

// The card's end scale: the slot's own scale, shrunk in x and y by the large scale (z 1) when
// the opening is large.
engine::Vec3 CardScaleInSlot(engine::Vec3 slot_scale, const CardSlotPlan& plan,
                             const CardSlotRules& rules);

}  // namespace core::cards
