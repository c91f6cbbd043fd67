#include "table/ui/bone_item.h"

#include <QGraphicsScene>
#include <QPainter>
#include <QPainterPath>

#include "table/views/bone_faces.h"

namespace game::ui {
namespace {

void PaintHalf(QPainter& p, const QRectF& half, int value, const QColor& pip) {
  const double size = half.width();
  const double radius = size * 0.1;
  p.setBrush(pip);
  p.setPen(Qt::NoPen);
  for (int place = 0; place < views::kPipPlaces; ++place) {
    if (!views::PipLit(value, place)) continue;
    const auto& at = views::kPipPlaces7[static_cast<std::size_t>(place)];
    const QPointF centre = half.center() + QPointF(at.x * size * 1.25, at.y * size * 1.25);
    p.drawEllipse(centre, radius, radius);
  }
}

}  // namespace

BoneItem::BoneItem(QGraphicsItem* parent) : QGraphicsObject(parent) {
  setCacheMode(QGraphicsItem::DeviceCoordinateCache);
}

void BoneItem::SetId(int id) {
  id_ = id;
  update();
}
void BoneItem::SetFaceAway(bool away) {
  face_away_ = away;
  update();
}
void BoneItem::SetDimmed(bool dimmed) {
  dimmed_ = dimmed;
  update();
}
void BoneItem::SetSelected(bool selected) {
  selected_ = selected;
  update();
}
void BoneItem::SetCellSize(double cell) {
  prepareGeometryChange();
  cell_ = cell;
}
void BoneItem::SetShadowed(bool shadowed) {
  shadowed_ = shadowed;
  update();
}
void BoneItem::SetDarkTheme(bool dark) {
  dark_ = dark;
  update();
}

QRectF BoneItem::boundingRect() const {
  const double m = cell_ * 0.5;
  return QRectF(-cell_ - m, -2 * cell_ - m, 2 * cell_ + 2 * m, 4 * cell_ + 2 * m);
}

void BoneItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
  QPainter& p = *painter;
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF body(-cell_, -2 * cell_, 2 * cell_, 4 * cell_);
  const double radius = cell_ * 0.38;
  if (shadowed_) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 70));
    p.drawRoundedRect(body.translated(cell_ * 0.12, cell_ * 0.16), radius, radius);
  }
  if (face_away_) {
    const QColor back = dark_ ? QColor(0x2a, 0x5b, 0x8c) : QColor(0x2f, 0x6f, 0xb0);
    p.setPen(QPen(back.darker(150), cell_ * 0.08));
    p.setBrush(back);
    p.drawRoundedRect(body, radius, radius);
    // A small inlay so the back reads as a domino and not a blank card.
    p.setPen(QPen(back.lighter(140), cell_ * 0.07));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(body.adjusted(cell_ * 0.3, cell_ * 0.3, -cell_ * 0.3, -cell_ * 0.3),
                      radius * 0.6, radius * 0.6);
    p.drawEllipse(body.center(), cell_ * 0.3, cell_ * 0.3);
  } else {
    const QColor ivory(0xfb, 0xf6, 0xea);
    const QColor rim(0x9a, 0x8f, 0x7a);
    QLinearGradient face(body.topLeft(), body.bottomRight());
    face.setColorAt(0, ivory);
    face.setColorAt(1, ivory.darker(108));
    p.setPen(QPen(rim, cell_ * 0.08));
    p.setBrush(face);
    p.drawRoundedRect(body, radius, radius);
    p.setPen(QPen(rim, cell_ * 0.08, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(-cell_ * 0.7, 0), QPointF(cell_ * 0.7, 0));
    const auto values = views::FaceOf(id_);
    const QColor pip(0x1d, 0x1b, 0x22);
    PaintHalf(p, QRectF(-cell_, -2 * cell_, 2 * cell_, 2 * cell_), values.value1, pip);
    PaintHalf(p, QRectF(-cell_, 0, 2 * cell_, 2 * cell_), values.value2, pip);
  }
  if (dimmed_) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(20, 24, 32, 120));
    p.drawRoundedRect(body, radius, radius);
  }
  if (selected_) {
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0xff, 0xc8, 0x3d), cell_ * 0.22));
    p.drawRoundedRect(body.adjusted(-cell_ * 0.1, -cell_ * 0.1, cell_ * 0.1, cell_ * 0.1),
                      radius * 1.2, radius * 1.2);
  }
}

BonePool::BonePool(QGraphicsItem* parking, int count) : parking_(parking) {
  for (int i = 0; i < count; ++i) {
    all_.push_back(std::make_unique<BoneItem>(parking_));
    all_.back()->setVisible(false);
    free_.push_back(all_.back().get());
  }
}

BonePool::~BonePool() {
  // The scene may be destroyed first; pictures still in it are removed without a double free.
  for (auto& bone : all_) {
    if (bone->scene() != nullptr) bone->scene()->removeItem(bone.get());
    bone->setParentItem(nullptr);
  }
}

BoneItem* BonePool::Spawn() {
  if (free_.empty()) {
    all_.push_back(std::make_unique<BoneItem>(parking_));
    free_.push_back(all_.back().get());
  }
  BoneItem* bone = free_.back();
  free_.pop_back();
  bone->SetDarkTheme(dark_);
  bone->setVisible(true);
  return bone;
}

void BonePool::Despawn(BoneItem* bone) {
  if (bone == nullptr) return;
  bone->setVisible(false);
  bone->setParentItem(parking_);
  bone->setScale(1);
  bone->setRotation(0);
  bone->setZValue(0);
  bone->SetDimmed(false);
  bone->SetSelected(false);
  bone->SetShadowed(false);
  free_.push_back(bone);
}

void BonePool::SetDarkTheme(bool dark) {
  dark_ = dark;
  for (auto& bone : all_) bone->SetDarkTheme(dark);
}

void BoneTransit::Put(BoneItem* bone) {
  if (held_ != nullptr && held_ != bone) pool_.Despawn(held_);
  held_ = bone;
}

BoneItem* BoneTransit::Get() {
  BoneItem* bone = held_;
  held_ = nullptr;
  return bone;
}

void BoneTransit::Clear() {
  pool_.Despawn(held_);
  held_ = nullptr;
}

BoneItem* BoneTransit::TakeOrSpawn() {
  if (BoneItem* bone = Get()) return bone;
  return pool_.Spawn();
}

}  // namespace game::ui
