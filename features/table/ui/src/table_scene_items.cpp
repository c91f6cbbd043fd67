/*
 * Draws two short-lived table overlays: a speech bubble that grows at its anchor, holds and
 * shrinks, and the rows of bones laid open at the end of a round. A bubble message sets its
 * content and then runs one sequence filed under the bubble. The reveal takes its bones from the
 * table's transit in AddBone, lays them out and fades them in AnimateRevealing, and hands them
 * back in FreeBones, either from a timed callback or from StopAnimation. SetRowPlace must come
 * before AnimateRevealing, since the targets are computed there.
 */
#include "table/ui/table_scene_items.h"

#include <QGraphicsScene>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "kit/ui/look/metrics.h"
#include "table/ui/bone_item.h"
#include "table/ui/table_widget.h"
#include "table/views/chat_emoji.h"

namespace game::ui {

// The speech bubble.

BubbleItem::BubbleItem(engine::TweenManager& tweens, Timing timing, bool tail_down,
                       QGraphicsItem* parent)
    : QGraphicsItem(parent), tweens_(tweens), timing_(timing), tail_down_(tail_down) {
  // Scale 0 hides the bubble until Pop grows it.
  setScale(0);
  setZValue(60);
  setAcceptedMouseButtons(Qt::NoButton);
  // Kept as a device picture while it shows: a moving bone repaints the whole table.
  setCacheMode(QGraphicsItem::DeviceCoordinateCache);
}

BubbleItem::~BubbleItem() {
  // The tween callbacks hold this, so none may outlive the bubble.
  tweens_.Kill(engine::TweenId::ForObject(this));
}

void BubbleItem::Place(QPointF anchor, double unit) {
  // The bounds depend on unit_, and Qt must be told before they change or its scene index goes
  // stale.
  prepareGeometryChange();
  unit_ = unit;
  setPos(anchor);
}

void BubbleItem::SetTailDown(bool down) {
  prepareGeometryChange();
  tail_down_ = down;
}

// The origin is the anchor. With unit 1 and the tail down, the text body is 170 by 58, from (-85,
// -72) to (85, -14), which leaves 14 for the tail.
QRectF BubbleItem::Body() const {
  const double u = unit_;
  // A sticker sits in a rounder, smaller bubble of its own; the text bubble is wide.
  const double w = sticker_.isEmpty() ? 170 * u : 84 * u;
  const double h = sticker_.isEmpty() ? 58 * u : 76 * u;
  const double tail = 14 * u;
  return tail_down_ ? QRectF(-w / 2, -h - tail, w, h) : QRectF(-w / 2, tail, w, h);
}

QRectF BubbleItem::boundingRect() const {
  // The body and the tail down (or up) to the anchor.
  const QRectF body = Body();
  // Zero is included so the tail tip at the anchor is inside the bounds: a body from -72 to -14
  // gives -72 to 0.
  const double top = std::min(body.top(), 0.0), bottom = std::max(body.bottom(), 0.0);
  return QRectF(body.left(), top, body.width(), bottom - top);
}

void BubbleItem::paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) {
  const double u = unit_;
  const QRectF body = Body();
  QPainterPath path;
  path.addRoundedRect(body, 18 * u, 18 * u);
  QPolygonF point;
  if (tail_down_) {
    // The tail's base reaches 1 into the body, so simplified() joins both into one outline and the
    // pen draws no line between them.
    point << QPointF(-10 * u, body.bottom() - 1) << QPointF(10 * u, body.bottom() - 1)
          << QPointF(0, 0);
  } else {
    point << QPointF(-10 * u, body.top() + 1) << QPointF(10 * u, body.top() + 1) << QPointF(0, 0);
  }
  path.addPolygon(point);
  path.setFillRule(Qt::WindingFill);
  p->setRenderHint(QPainter::Antialiasing);
  p->setPen(QPen(QColor(0, 0, 0, 110), 2 * u));
  // The pass notice is amber so it reads apart from chat, and it carries its own word.
  p->setBrush(pass_ ? QColor(0xff, 0xe3, 0x9a) : QColor(0xff, 0xff, 0xff));
  p->drawPath(path.simplified());
  if (!sticker_.isEmpty()) {
    QFont font("Noto Color Emoji");
    font.setPixelSize(static_cast<int>(body.height() * 0.64));
    p->setFont(font);
    p->setPen(QColor(0x1d, 0x2a, 0x25));
    p->drawText(body, Qt::AlignCenter, sticker_);
    return;
  }
  p->setPen(QColor(0x1d, 0x2a, 0x25));
  p->setFont(kit::ui::LookFont(kit::ui::TextStyle::Label, u));
  p->drawText(
      body.adjusted(10 * u, 0, -10 * u, 0), Qt::AlignCenter,
      p->fontMetrics().elidedText(text_, Qt::ElideRight, static_cast<int>(body.width() - 20 * u)));
}

float BubbleItem::Pop(float visible_seconds) {
  // A message that arrives mid-show drops the old sequence, whose later shrink would otherwise
  // close the new one early.
  tweens_.Kill(engine::TweenId::ForObject(this));
  update();
  auto seq = tweens_.CreateSequence();
  seq.Append(tweens_.To([this] { return scale(); }, [this](double s) { setScale(s); }, 1.0,
                        engine::Seconds(timing_.show)));
  seq.AppendInterval(engine::Seconds(visible_seconds));
  seq.Append(tweens_.To([this] { return scale(); }, [this](double s) { setScale(s); }, 0.0,
                        engine::Seconds(timing_.hide)));
  seq.SetId(engine::TweenId::ForObject(this));
  return timing_.show + visible_seconds + timing_.hide;
}

void BubbleItem::ShowText(const std::string& text, float visible_seconds) {
  // Empty text leaves a bubble that is showing untouched.
  if (text.empty()) return;
  prepareGeometryChange();
  text_ = QString::fromStdString(text);
  sticker_.clear();
  pass_ = false;
  Pop(visible_seconds);
}

float BubbleItem::ShowPass(const std::string& text) {
  prepareGeometryChange();
  text_ = QString::fromStdString(text);
  sticker_.clear();
  pass_ = true;
  return Pop(timing_.pass_visible);
}

void BubbleItem::ShowSticker(const std::string& address) {
  // A new message replaces the bubble's content; a key without an emoji leaves it empty.
  tweens_.Kill(engine::TweenId::ForObject(this));
  prepareGeometryChange();
  sticker_ = QString::fromStdString(views::ChatEmojiGlyph(address));
  pass_ = false;
  if (sticker_.isEmpty()) {
    // Killing the tween can leave the bubble half grown, so it is hidden outright.
    setScale(0);
    return;
  }
  Pop(timing_.sticker_visible);
}

// The round-end reveal.

RevealRowsItem::RevealRowsItem(TableWidget& table, engine::TweenManager& tweens, Timing timing)
    : table_(table), tweens_(tweens), timing_(timing) {
  setZValue(40);
  setAcceptedMouseButtons(Qt::NoButton);
}

RevealRowsItem::~RevealRowsItem() {
  tweens_.Kill(engine::TweenId::ForObject(this));
  for (auto& row : rows_) {
    for (BoneItem* bone : row) tweens_.Kill(engine::TweenId::ForObject(bone));
  }
}

void RevealRowsItem::SetRowPlace(int seat, QPointF centre, bool vertical, double unit) {
  if (seat < 0 || seat >= 4) return;
  places_[static_cast<std::size_t>(seat)] = {centre, vertical};
  // One unit serves the rows of all seats, so the last call decides the bone size.
  unit_ = unit;
}

void RevealRowsItem::AddBone(int seat, int bone_id) {
  if (seat < 0 || seat >= 4) return;
  BoneItem* bone = table_.Transit().TakeOrSpawn();
  // Read before the parent changes: setParentItem keeps the local position, so the bone would jump
  // without mapping its scene point back.
  const QPointF at = bone->scenePos();
  bone->setParentItem(this);
  bone->setPos(mapFromScene(at));
  bone->SetId(bone_id);
  bone->SetFaceAway(false);
  bone->SetDimmed(false);
  bone->SetSelected(false);
  bone->SetShadowed(true);
  bone->draggable = false;
  bone->eligible = false;
  rows_[static_cast<std::size_t>(seat)].push_back(bone);
}

void RevealRowsItem::FreeBones(int seat) {
  if (seat < 0 || seat >= 4) return;
  for (BoneItem* bone : rows_[static_cast<std::size_t>(seat)]) {
    // A pooled bone must be still and opaque: its sequence would go on moving it, and the fade may
    // have left it at 0.
    tweens_.Kill(engine::TweenId::ForObject(bone));
    bone->setOpacity(1);
    table_.Transit().Put(bone);
    table_.Transit().Clear();
  }
  rows_[static_cast<std::size_t>(seat)].clear();
}

void RevealRowsItem::FreeAll() {
  for (int seat = 0; seat < 4; ++seat) FreeBones(seat);
}

float RevealRowsItem::AnimateRevealing() {
  bool any = false;
  const double cell = 11 * unit_;
  for (std::size_t seat = 0; seat < rows_.size(); ++seat) {
    auto& row = rows_[seat];
    const Row& place = places_[seat];
    const double step = cell * 2.3;
    const double n = static_cast<double>(row.size());
    for (std::size_t i = 0; i < row.size(); ++i) {
      any = true;
      BoneItem* bone = row[i];
      bone->SetCellSize(cell);
      // Rows are centred on their place: three bones at unit 1 have a cell of 11 and a step of
      // 25.3, so the offsets are -25.3, 0 and 25.3.
      const double offset = (static_cast<double>(i) - (n - 1) / 2) * step;
      const QPointF to =
          place.vertical ? place.centre + QPointF(0, offset) : place.centre + QPointF(offset, 0);
      const double rotation = place.vertical ? 90 : 0;
      const QPointF from = bone->pos();
      const double r0 = bone->rotation();
      tweens_.Kill(engine::TweenId::ForObject(bone));
      auto seq = tweens_.CreateSequence();
      seq.Append(tweens_
                     .To([] { return 0.0; },
                         [bone, from, to, r0, rotation](double t) {
                           bone->setPos(from + (to - from) * t);
                           bone->setRotation(r0 + (rotation - r0) * t);
                         },
                         1.0, engine::Seconds(timing_.reveal))
                     .SetEase(engine::Ease::OutQuad));
      seq.AppendInterval(engine::Seconds(timing_.stay));
      seq.Append(tweens_.To([bone] { return bone->opacity(); },
                            [bone](double o) { bone->setOpacity(o); }, 0.0,
                            engine::Seconds(timing_.removal)));
      seq.SetId(engine::TweenId::ForObject(bone));
    }
  }
  // With no bones there is nothing to wait for, so no cleanup is queued.
  if (!any) return 0.0f;
  const float length = timing_.reveal + timing_.stay + timing_.removal;
  // The rows go back to the pool once they have faded.
  auto done = tweens_.CreateSequence();
  done.AppendInterval(engine::Seconds(length));
  done.AppendCallback([this] { FreeAll(); });
  // Filed under the item, apart from the bones' ids, so FreeBones can end their sequences without
  // touching this one.
  done.SetId(engine::TweenId::ForObject(this));
  return length;
}

void RevealRowsItem::StopAnimation() {
  // The pending cleanup goes first, or it would fire later and free the bones of the next reveal.
  tweens_.Kill(engine::TweenId::ForObject(this));
  FreeAll();
}

}  // namespace game::ui
