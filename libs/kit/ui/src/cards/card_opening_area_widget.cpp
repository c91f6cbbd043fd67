/*
 * Lays out a grid of card slots on a stage of fixed aspect and places the card widgets that fly
 * over it. Adopt() and AdoptWidget() take a widget in as a child and return a Flying handle; each
 * position or scale set on the handle goes through Place(), which turns stage fractions into
 * pixels. PathTo() gives a flight its waypoints, slot centre and final scale in the same
 * fractions. Because positions are fractions, a resize only has to place the flying cards again.
 */
#include "kit/ui/cards/card_opening_area_widget.h"

#include <QPainter>
#include <algorithm>

#include "kit/ui/cards/card_backgrounds.h"
#include "kit/ui/cards/card_view_factory.h"
#include "kit/ui/cards/unified_card_widget.h"
#include "kit/ui/look/palette.h"

namespace kit::ui {

using core::cards::CardSlot;
using core::cards::CardSlotPlan;

// Links a flight to its widget. The caller owns the handle while the area keeps a bare pointer to
// it, so the destructor takes it off the area's list. Both the area and the widget are held by
// QPointer, since either may be deleted before the handle, and the calls then do nothing to them.
// Destroying the handle does not delete the widget.
class CardOpeningAreaWidget::Flying final : public core::cards::IFlyingCardView {
 public:
  Flying(CardOpeningAreaWidget& area, QWidget* widget, QSizeF box)
      : area_(&area), widget_(widget), box_(box) {}
  ~Flying() override {
    if (area_) area_->Forget(this);
  }
  void SetPosition(engine::Vec2 position) override {
    position_ = position;
    Replace();
  }
  engine::Vec2 Position() const override { return position_; }
  void SetScale(engine::Vec3 scale) override {
    scale_ = scale;
    Replace();
  }
  engine::Vec3 Scale() const override { return scale_; }
  void MoveToFinalParent() override {
    // The widget is already a child of the area, so the final parent needs no reparenting; the
    // card only comes to the front of its siblings.
    if (widget_) widget_->raise();
  }
  QWidget* Widget() const { return widget_; }
  QSizeF Box() const { return box_; }

 private:
  void Replace() {
    // Each setter places the widget at once, so a change of both position and scale moves it
    // twice.
    if (area_ && widget_) area_->Place(*this);
  }
  QPointer<CardOpeningAreaWidget> area_;
  QPointer<QWidget> widget_;
  QSizeF box_;
  engine::Vec2 position_;
  engine::Vec3 scale_{1, 1, 1};
};

CardOpeningAreaWidget::CardOpeningAreaWidget(CardGridLayout layout, QWidget* parent)
    : QWidget(parent), layout_(layout) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

CardOpeningAreaWidget::~CardOpeningAreaWidget() = default;

void CardOpeningAreaWidget::ApplySlotLimits(core::cards::CardSlotRules& rules) const {
  rules.regular_slots = layout_.columns * layout_.rows;
  // The extra slots form one more column, so there is one for each row.
  rules.extra_slots = layout_.rows;
}

void CardOpeningAreaWidget::ShowSlots(const CardSlotPlan& plan) {
  plan_ = plan;
  update();
}

QRectF CardOpeningAreaWidget::Stage() const {
  const double w = std::min<double>(width(), height() * layout_.stage_aspect);
  const double h = w / layout_.stage_aspect;
  return {(width() - w) / 2, (height() - h) / 2, w, h};
}

QPointF CardOpeningAreaWidget::ToPixels(QPointF fraction) const {
  const QRectF stage = Stage();
  return {stage.left() + fraction.x() * stage.width(), stage.top() + fraction.y() * stage.height()};
}

// Scale 1 is the size at which a card is shown, a share of the stage height; the width follows
// from the design proportions.
QSizeF CardOpeningAreaWidget::CardSize(double scale) const {
  const double h = layout_.show_height * Stage().height() * scale;
  return {h * kCardDesignWidth / kCardDesignHeight, h};
}

QSizeF CardOpeningAreaWidget::SlotCardSize(const CardSlotPlan& plan) const {
  // Every grid has room for the extra column, so a large opening only shrinks the cells.
  const QRectF stage = Stage();
  const double cell_w = layout_.grid.width() * stage.width() / (layout_.columns + 1);
  const double cell_h = layout_.grid.height() * stage.height() / std::max(1, layout_.rows);
  // The height is limited by the cell's height and by what its width allows at the card's
  // proportions, whichever is smaller; 0.92 leaves a gap between neighbours.
  const double h = std::min(cell_h * 0.92, cell_w * 0.92 * kCardDesignHeight / kCardDesignWidth);
  const double k = plan.area_scale.y;
  return {h * k * kCardDesignWidth / kCardDesignHeight, h * k};
}

// Returns the slot's centre as a fraction of the stage, for ToPixels() or a flight path. Regular
// slots fill row by row: with 4 columns and 2 rows, index 5 is row 1, column 1, and index 8 wraps
// to the first cell again. Extra slots go down the column after the last regular one.
QPointF CardOpeningAreaWidget::SlotCentre(const CardSlot& slot, const CardSlotPlan& plan) const {
  const int columns = layout_.columns + (plan.large ? 1 : 0);
  const int row = slot.kind == CardSlot::Kind::Extra
                      ? slot.index % std::max(1, layout_.rows)
                      : (slot.index / layout_.columns) % layout_.rows;
  const int column =
      slot.kind == CardSlot::Kind::Extra ? layout_.columns : slot.index % layout_.columns;
  // Cells no wider than a card and a fifth, so the grid stays together on wide screens; the
  // rows taken are centred in the grid, and so are the cards of each row of a normal opening.
  const double stage_w = Stage().width();
  // A stage without width gives a card width of 0 instead of a division by zero.
  const double card_w = stage_w > 0 ? SlotCardSize(CardSlotPlan{}).width() / stage_w : 0.0;
  const double pitch_x = std::min(layout_.grid.width() / (layout_.columns + 1), card_w * 1.2);
  const double pitch_y = layout_.grid.height() / std::max(1, layout_.rows);
  // Division rounded up: 5 cards in 4 columns take (5 + 3) / 4 = 2 rows.
  const int regular_rows = (plan.regular_used + layout_.columns - 1) / layout_.columns;
  const int rows_used = std::clamp(std::max(regular_rows, plan.extra_used), 1, layout_.rows);
  int in_row = columns;
  // In a normal opening a row is centred on the cards it holds: with 2 of 4 taken, columns 0 and 1
  // land half a pitch left and right of the centre. A large opening keeps the full width, extra
  // column included, so its columns line up.
  if (!plan.large && slot.kind == CardSlot::Kind::Regular)
    in_row = std::clamp(plan.regular_used - row * layout_.columns, 1, layout_.columns);
  const QPointF centre = layout_.grid.center();
  const double x = (column - (in_row - 1) / 2.0) * pitch_x * plan.area_scale.x;
  const double y =
      (std::min(row, rows_used - 1) - (rows_used - 1) / 2.0) * pitch_y * plan.area_scale.y;
  return {centre.x() + x, centre.y() + y};
}

core::cards::CardFlightPath CardOpeningAreaWidget::PathTo(const CardSlot& slot,
                                                          const CardSlotPlan& plan) {
  core::cards::CardFlightPath path;
  for (std::size_t i = 0; i < path.waypoints.size(); ++i)
    path.waypoints[i] = {static_cast<float>(layout_.waypoints[i].x()),
                         static_cast<float>(layout_.waypoints[i].y())};
  const QPointF at = SlotCentre(slot, plan);
  path.slot = {static_cast<float>(at.x()), static_cast<float>(at.y())};
  // The slot's own scale against the show size; the area applies the large scale itself.
  const double show_h = std::max(1.0, CardSize(1.0).height());
  const double slot_h = SlotCardSize(CardSlotPlan{}).height();
  // A ratio of two heights that both grow with the stage: a 200 pixel slot against a 400 pixel
  // show size gives 0.5, and a later resize leaves that valid.
  const auto k = static_cast<float>(slot_h / show_h);
  path.slot_scale = {k, k, 1};
  return path;
}

std::unique_ptr<core::cards::IFlyingCardView> CardOpeningAreaWidget::Adopt(
    core::cards::UnifiedCardView& face) {
  UnifiedCardWidget* widget = FaceWidgetOf(face);
  // The face has no card widget to take in, so the caller must expect null.
  if (widget == nullptr) return nullptr;
  widget->setParent(this);
  widget->setAttribute(Qt::WA_TransparentForMouseEvents);
  // The face widget keeps room for its shadow; it is laid out a little larger than the card.
  auto card = std::make_unique<Flying>(*this, widget, QSizeF(1.08, 1.06));
  flying_.push_back(card.get());
  // Scale 0 gives an empty box, so the card takes no space until its flight enlarges it.
  card->SetScale({0, 0, 0});
  widget->show();
  widget->raise();
  return card;
}

std::unique_ptr<core::cards::IFlyingCardView> CardOpeningAreaWidget::AdoptWidget(QWidget& widget,
                                                                                 QSizeF box) {
  widget.setParent(this);
  auto card = std::make_unique<Flying>(*this, &widget, box);
  flying_.push_back(card.get());
  card->SetScale({0, 0, 0});  // out of sight until its flight places it
  return card;
}

void CardOpeningAreaWidget::Place(Flying& card) {
  QWidget* widget = card.Widget();
  const engine::Vec3 s = card.Scale();
  // Only the y scale counts, so the card keeps its proportions; a negative scale is taken as 0.
  const QSizeF size = CardSize(std::max(0.0f, s.y));
  const QSizeF box(size.width() * card.Box().width(), size.height() * card.Box().height());
  const QPointF centre = ToPixels(QPointF(card.Position().x, card.Position().y));
  widget->setGeometry(QRectF(centre - QPointF(box.width() / 2, box.height() / 2), box).toRect());
  // Boxes under 2 pixels high are hidden, and the card appears again by itself once it grows.
  widget->setVisible(box.height() >= 2);
}

void CardOpeningAreaWidget::Forget(Flying* card) {
  flying_.erase(std::remove(flying_.begin(), flying_.end(), card), flying_.end());
}

void CardOpeningAreaWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  for (Flying* card : flying_)
    if (card->Widget()) Place(*card);
}

void CardOpeningAreaWidget::paintEvent(QPaintEvent*) {
  if (plan_.slots.empty()) return;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const Palette& palette = PaletteOf(this);
  QColor line = palette.text_muted;
  line.setAlphaF(0.35);
  QColor fill = palette.surface_sunken;
  fill.setAlphaF(0.35);
  // One size serves all slots, with the plan's area scale already in it, as it is in SlotCentre().
  const QSizeF size = SlotCardSize(plan_);
  for (const CardSlot& slot : plan_.slots) {
    const QPointF c = SlotCentre(slot, plan_);
    const QRectF box(ToPixels(c) - QPointF(size.width() / 2, size.height() / 2), size);
    p.setPen(QPen(line, std::max(1.0, size.width() / 80)));
    p.setBrush(fill);
    p.drawRoundedRect(box, size.width() * 0.08, size.width() * 0.08);
  }
}

}  // namespace kit::ui
