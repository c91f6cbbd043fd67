/*
 * Deals cards out to numbered regular and extra slots and picks the area scale that suits their
 * count. PlanCardSlots builds the whole plan in one pass; CardScaleInSlot later needs that same
 * plan, because its large flag decides whether a card is resized.
 */
#include "kit/cards/card_slots.h"

namespace core::cards {

namespace {

// A negative limit means unlimited, while 0 means no room at all.
bool HasRoom(int limit, int used) {
  return limit < 0 || used < limit;
}

}  // namespace

CardSlotPlan PlanCardSlots(int cards, const CardSlotRules& rules) {
  CardSlotPlan plan;
  if (cards <= 0) return plan;
  plan.large = cards > rules.large_threshold;
  plan.area_scale = plan.large ? rules.large_scale : rules.default_scale;
  plan.slots.reserve(static_cast<std::size_t>(cards));
  for (int k = 1; k <= cards; ++k) {
    const bool wants_extra = plan.large && rules.extra_every > 0 && k % rules.extra_every == 0;
    const bool regular_room = HasRoom(rules.regular_slots, plan.regular_used);
    const bool extra_room = HasRoom(rules.extra_slots, plan.extra_used);
    // With both kinds full, the remaining cards repeat the last slot handed out, or a default slot
    // if none was.
    if (!regular_room && !extra_room) {
      plan.slots.push_back(plan.slots.empty() ? CardSlot{} : plan.slots.back());
      continue;
    }
    // A full preferred kind falls back to the other, which must have room after the check above.
    const bool extra = wants_extra ? extra_room : !regular_room;
    if (extra)
      plan.slots.push_back({CardSlot::Kind::Extra, plan.extra_used++});
    else
      plan.slots.push_back({CardSlot::Kind::Regular, plan.regular_used++});
  }
  return plan;
}

engine::Vec3 CardScaleInSlot(engine::Vec3 slot_scale, const CardSlotPlan& plan,
                             const CardSlotRules& rules) {
  if (!plan.large) return slot_scale;
  return {slot_scale.x * rules.large_scale.x, slot_scale.y * rules.large_scale.y, 1};
}

}  // namespace core::cards
