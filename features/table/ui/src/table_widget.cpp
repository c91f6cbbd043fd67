#include "table/ui/table_widget.h"

#include <QGraphicsRectItem>
#include <QMouseEvent>
#include <QPainter>
#include <QRadialGradient>
#include <algorithm>
#include <utility>

#include "kit/ui/look/metrics.h"
#include "kit/ui/web_images/qt_image_codec.h"
#include "table/ui/opponent_pile.h"
#include "table/ui/panel_item.h"
#include "table/ui/star_item.h"

namespace game::ui {

TableWidget::TableWidget(engine::TweenManager& tweens, Timing timing, QWidget* parent)
    : QGraphicsView(parent), tweens_(tweens), timing_(timing) {
  setScene(&scene_);
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
  // The whole viewport repaints on every change. The view's own update rectangles left
  // one-pixel lines behind moved bones at a fractional pixel ratio, kept bones hidden into the
  // pool's parking on screen, and missed the felt's desk outline as the desk scaled.
  setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
  // The backdrop covers the viewport whole: no fill under it, nothing beneath drawn for it.
  viewport()->setAutoFillBackground(false);
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  // The layers in their stacking order; the parking holds the pool's idle pictures unseen.
  auto layer = [this](double z) {
    auto* item = scene_.addRect(QRectF(), Qt::NoPen);
    item->setZValue(z);
    return item;
  };
  QGraphicsRectItem* parking = layer(-10);
  parking->setVisible(false);
  QGraphicsRectItem* playable = layer(1);
  QGraphicsRectItem* overlays = layer(2);
  QGraphicsRectItem* boneyard = layer(3);
  QGraphicsRectItem* hand = layer(4);
  QGraphicsRectItem* lifted = layer(6);
  pool_ = std::make_unique<BonePool>(parking);
  transit_ = std::make_unique<BoneTransit>(*pool_);
  desk_ = std::make_unique<DeskLayer>(tweens_, timing_, *pool_, *transit_, playable, overlays,
                                      [this] { Relayout(); });
  hand_ = std::make_unique<HandLayer>(tweens_, timing_, *pool_, *transit_, hand, lifted);
  boneyard_ = std::make_unique<BoneyardLayer>(tweens_, timing_, *pool_, *transit_, boneyard);
  for (auto& pile : piles_) pile = std::make_unique<OpponentPile>(*transit_, tweens_, hand);
  for (auto& panel : panels_) panel = std::make_unique<PanelItem>(tweens_, hand);
  for (auto& panel : panels_) panel->setZValue(20);
  star_ = std::make_unique<StarItem>(tweens_, lifted);
  resize(1280, 720);
}

TableWidget::~TableWidget() {
  tweens_.KillAll();
  desk_.reset();
  for (auto& panel : panels_) {
    scene_.removeItem(panel.get());
  }
  star_.reset();
  transit_.reset();
  pool_.reset();
}

void TableWidget::SetTheme(kit::ui::Theme theme) {
  theme_ = theme;
  kit::ui::SetLookTheme(*this, theme);
  pool_->SetDarkTheme(theme == kit::ui::Theme::Black);
  scene_.update();
}

void TableWidget::SetBoneSkin(std::shared_ptr<kit::bones::IBoneViewResources> skin) {
  pool_->SetSkin(std::move(skin));
  scene_.update();
}

void TableWidget::SetCloth(kit::TexturePtr cloth) {
  cloth_ = cloth ? kit::ui::ToImage(*cloth) : QImage();
  scene_.update();
}

void TableWidget::SetPlayerCount(int count) {
  players_ = std::clamp(count, 2, 4);
  Relayout();
}

views::IOpponentHandView& TableWidget::OpponentHand(int seat) {
  return *piles_.at(static_cast<std::size_t>(seat));
}
QRectF TableWidget::OpponentBounds(int seat) const {
  return piles_.at(static_cast<std::size_t>(seat))->Bounds();
}
views::IPlayerPanelView& TableWidget::Panel(int seat) {
  return *panels_.at(static_cast<std::size_t>(seat));
}
views::IScoreStarView& TableWidget::Star() {
  return *star_;
}

double TableWidget::Unit() const {
  return kit::ui::UnitFor(width(), height());
}

void TableWidget::resizeEvent(QResizeEvent* event) {
  QGraphicsView::resizeEvent(event);
  Relayout();
}

void TableWidget::Relayout() {
  const double w = width(), h = height(), u = Unit();
  const TableFrame frame{w, h, u, players_};
  scene_.setSceneRect(0, 0, w, h);
  // The desk: between the top seat and the hand, clear of the side seats and the edges.
  const double top = 96 * u, bottom = h - 150 * u;
  const double side = (players_ > 2 ? 200 : 120) * u;
  QRectF area(side, top, w - 2 * side, bottom - top);
  if (desk_->Extended()) area.adjust(-40 * u, -10 * u, 40 * u, 10 * u);
  desk_->Place(area, frame);
  // The seats: the only opponent at the top; with four, the next player left, the partner
  // opposite and the third right.
  const double pile_cell = 9 * u;
  std::array<QPointF, 3> piles;
  std::array<QPointF, 3> panels;
  std::array<bool, 3> vertical{};
  if (players_ == 2) {
    // The pile right beside its panel, one seat: alone at the top centre it read as the
    // boneyard's draw pile.
    piles[0] = {w / 2 - 60 * u, 44 * u};
    panels[0] = {w / 2 - 250 * u, 44 * u};
  } else {
    piles[0] = {70 * u, h * 0.42};
    panels[0] = {150 * u, h * 0.42 + 120 * u};
    vertical[0] = true;
    piles[1] = {w / 2, 44 * u};
    panels[1] = {w / 2 - 250 * u, 44 * u};
    piles[2] = {w - 70 * u, h * 0.42};
    panels[2] = {w - 150 * u, h * 0.42 + 120 * u};
    vertical[2] = true;
  }
  for (std::size_t i = 0; i < 3; ++i) {
    const bool shown = static_cast<int>(i) < players_ - 1;
    piles_[i]->SetPlace(piles[i], pile_cell, vertical[i]);
    piles_[i]->SetVisible(shown);
    panels_[i + 1]->SetUnit(u);
    panels_[i + 1]->setPos(panels[i]);
    panels_[i + 1]->setVisible(shown);
  }
  panels_[0]->SetUnit(u);
  panels_[0]->setPos(140 * u, h - 62 * u);
  star_->SetCentre(area.center());
  hand_->Place(frame);
  boneyard_->Place(frame);
}

void TableWidget::drawBackground(QPainter* painter, const QRectF&) {
  const qreal ratio = painter->device()->devicePixelRatioF();
  const QRectF area = sceneRect();
  const BackdropKey key{(area.size() * ratio).toSize(), ratio, theme_, cloth_.cacheKey(),
                        desk_->Area()};
  if (backdrop_.isNull() || !(key == backdrop_key_)) {
    backdrop_ = QPixmap(key.pixels);
    backdrop_.setDevicePixelRatio(ratio);
    QPainter p(&backdrop_);
    PaintBackdrop(p);
    backdrop_key_ = key;
  }
  painter->drawPixmap(area.topLeft(), backdrop_);
}

void TableWidget::PaintBackdrop(QPainter& painter) const {
  // The cloth: a felt gradient with a soft vignette and the desk's area a shade lighter.
  const QRectF area = sceneRect();
  const bool dark = theme_ == kit::ui::Theme::Black;
  const QColor felt = dark ? QColor(0x12, 0x3a, 0x2e) : QColor(0x1f, 0x7a, 0x55);
  QRadialGradient cloth(area.center(), std::max(area.width(), 1.0) * 0.7);
  cloth.setColorAt(0, felt.lighter(118));
  cloth.setColorAt(1, felt.darker(135));
  painter.fillRect(area, cloth);
  if (!cloth_.isNull()) {
    // The chosen cloth covers the table (cropped, never stretched), with the felt's vignette
    // kept faintly over it so the edges still fall away.
    const QSizeF size = QSizeF(cloth_.size()).scaled(area.size(), Qt::KeepAspectRatioByExpanding);
    const QRectF target(area.center() - QPointF(size.width() / 2, size.height() / 2), size);
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, cloth_);
    QRadialGradient shade(area.center(), std::max(area.width(), 1.0) * 0.7);
    shade.setColorAt(0, QColor(0, 0, 0, 0));
    shade.setColorAt(1, QColor(0, 0, 0, 90));
    painter.fillRect(area, shade);
    painter.restore();
  }
  const QRectF desk = desk_->Area();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(255, 255, 255, 28), 2 * Unit(), Qt::DashLine));
  painter.setBrush(QColor(255, 255, 255, 10));
  painter.drawRoundedRect(desk.adjusted(-8, -8, 8, 8), 24 * Unit(), 24 * Unit());
}

void TableWidget::mousePressEvent(QMouseEvent* event) {
  if (hand_->Pressing()) return;  // one finger
  const QPointF at = mapToScene(event->position().toPoint());
  if (hand_->Holding()) {
    // The held bone's choice: a ringed end places it there, any other tap cancels it (and a
    // tap on another hand bone then presses that one).
    if (const auto parent = desk_->RingAt(at)) {
      hand_->ChooseEnd(desk_->Bone(*parent)->scenePos());
      return;
    }
    hand_->CancelChoice();
  }
  if (boneyard_->Tap(at)) return;
  hand_->Press(at);
}

void TableWidget::mouseMoveEvent(QMouseEvent* event) {
  hand_->Move(mapToScene(event->position().toPoint()));
}

void TableWidget::mouseReleaseEvent(QMouseEvent*) {
  hand_->Release();
}

}  // namespace game::ui
