#pragma once
// The card area of an opening in the kit's look: a grid of slots (regular columns and, at the
// right, one column of extra slots for large openings), the three waypoints of every flight and
// the cards flying over them. Places are fractions of the stage (the largest box of a fixed
// shape centred in the area), so the cards follow the area's size and shape;
// a card at scale 1 has the show size, in its slot the slot's size. Slots taken by the current
// opening are drawn as faint card outlines until their card lands. Main thread.

#include <QPointer>
#include <QWidget>
#include <array>
#include <memory>
#include <vector>

#include "kit/cards/card_opening_area.h"

namespace kit::ui {

class UnifiedCardWidget;

struct CardGridLayout {
  int columns = 5;  // regular slots per row; the extra slots make one more column
  int rows = 3;
  // The grid's box and the waypoints, as fractions of the stage.
  QRectF grid{0.08, 0.06, 0.84, 0.80};
  std::array<QPointF, 3> waypoints{QPointF(0.5, 1.25), QPointF(0.5, 0.75), QPointF(0.5, 0.45)};
  double show_height = 0.55;  // a card's height at scale 1, as a fraction of the stage's height
  double stage_aspect = 2.0;  // width over height of the stage
};

class CardOpeningAreaWidget final : public QWidget, public core::cards::ICardOpeningAreaView {
 public:
  explicit CardOpeningAreaWidget(CardGridLayout layout = {}, QWidget* parent = nullptr);
  ~CardOpeningAreaWidget() override;

  // The slot limits this grid gives the plan.
  void ApplySlotLimits(core::cards::CardSlotRules& rules) const;

  void ShowSlots(const core::cards::CardSlotPlan& plan) override;
  core::cards::CardFlightPath PathTo(const core::cards::CardSlot& slot,
                                     const core::cards::CardSlotPlan& plan) override;
  std::unique_ptr<core::cards::IFlyingCardView> Adopt(core::cards::UnifiedCardView& face) override;
  // Any other widget as a flying card (the pack's extra card), laid out `box` times the card's
  // size; it stays the caller's and is hidden until its flight places it.
  std::unique_ptr<core::cards::IFlyingCardView> AdoptWidget(QWidget& widget, QSizeF box);

  // The centre of a slot, as a fraction of the stage, for a plan's scale.
  QPointF SlotCentre(const core::cards::CardSlot& slot,
                     const core::cards::CardSlotPlan& plan) const;
  const core::cards::CardSlotPlan& ShownPlan() const { return plan_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  class Flying;
  friend class Flying;

  QRectF Stage() const;
  QPointF ToPixels(QPointF fraction) const;
  QSizeF CardSize(double scale) const;  // in pixels
  QSizeF SlotCardSize(const core::cards::CardSlotPlan& plan) const;
  void Place(Flying& card);
  void Forget(Flying* card);

  CardGridLayout layout_;
  core::cards::CardSlotPlan plan_;
  std::vector<Flying*> flying_;
};

}  // namespace kit::ui
