/*
 * Draws one domino bone and keeps a stock of such pictures for reuse. A picture only stores its
 * look, and painting turns the id into two face values and picks a skin. The pool owns the
 * pictures it makes and lends them out as bare pointers, so a borrower gives them back rather than
 * deleting them. Between two layers a bone waits in the transit, which holds at most one.
 */
#include "table/ui/bone_item.h"

#include <QGraphicsScene>
#include <QPainter>
#include <QPainterPath>
#include <utility>

#include "kit/bones/default_bone_skins.h"
#include "kit/ui/bones/bone_painter.h"
#include "table/views/bone_faces.h"

namespace game::ui {
namespace {

// One skin per theme, shared by every picture of the table.
kit::bones::IBoneViewResources& SkinFor(bool dark) {
  static const auto light = kit::bones::DefaultBoneSkin(core::theming::Theme::White);
  static const auto black = kit::bones::DefaultBoneSkin(core::theming::Theme::Black);
  return dark ? *black : *light;
}

}  // namespace

BoneItem::BoneItem(QGraphicsItem* parent) : QGraphicsObject(parent) {
  // The painted picture is cached and reused until update() drops it, so a setter that changes the
  // look has to call update().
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
  // Must come before the change: the bounding rectangle is computed from the cell size, and the
  // scene has to forget the old one first.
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
void BoneItem::SetSkin(std::shared_ptr<kit::bones::IBoneViewResources> skin) {
  skin_ = std::move(skin);
  update();
}

QRectF BoneItem::boundingRect() const {
  // Half a cell of margin leaves room for what is drawn outside the body; the selection outline
  // reaches 0.1 + 0.11 = 0.21 cells out. With a cell of 12 the body is 24 x 48 and this rectangle
  // 36 x 60.
  const double m = cell_ * 0.5;
  return QRectF(-cell_ - m, -2 * cell_ - m, 2 * cell_ + 2 * m, 4 * cell_ + 2 * m);
}

void BoneItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
  QPainter& p = *painter;
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF body(-cell_, -2 * cell_, 2 * cell_, 4 * cell_);
  const auto values = views::FaceOf(id_);
  kit::ui::BonePaint look;
  look.back = face_away_;
  look.shadow = shadowed_;
  look.shade = dimmed_ ? 0.8 : 0.0;
  kit::ui::PaintBone(p, body, skin_ ? *skin_ : SkinFor(dark_), values.value1, values.value2, look);
  if (selected_) {
    const double radius = kit::ui::BoneCornerRadius(body);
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
    // SetSkin reached just the bones that existed then, so one made later needs the current skin
    // here.
    all_.back()->SetSkin(skin_);
    free_.push_back(all_.back().get());
  }
  BoneItem* bone = free_.back();
  free_.pop_back();
  bone->SetDarkTheme(dark_);
  bone->setVisible(true);
  return bone;
}

// Null is ignored, so callers may pass an empty slot. Id, face side, cell size and the drag flags
// stay as they were, and the next user must set them. Give a bone back once: a second entry in the
// free list would lend it to two users.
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

void BonePool::SetSkin(std::shared_ptr<kit::bones::IBoneViewResources> skin) {
  skin_ = std::move(skin);
  for (auto& bone : all_) bone->SetSkin(skin_);
}

void BoneTransit::Put(BoneItem* bone) {
  // A different bone still waiting goes back to the pool; putting the same one again must not, as
  // it stays held.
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
