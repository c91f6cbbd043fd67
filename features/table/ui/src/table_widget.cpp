#include "table/ui/table_widget.h"

#include <QGraphicsItem>
#include <QGraphicsRectItem>
#include <QGraphicsSimpleTextItem>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "kit/ui/look/metrics.h"
#include "kit/ui/widgets/avatar_view.h"
#include "table/views/hand_gestures.h"
#include "table/views/sweep_plan.h"

namespace game::ui {
namespace {

QColor Gold() {
  return QColor(0xff, 0xc8, 0x3d);
}

// A painted label: a rounded pill with a bold number, and an outline so it reads on any cloth.
class BadgeItem : public QGraphicsItem {
 public:
  BadgeItem(QString text, QColor fill, QColor ink, double size, QGraphicsItem* parent)
      : QGraphicsItem(parent), text_(std::move(text)), fill_(fill), ink_(ink), size_(size) {}
  void SetText(const QString& text) {
    text_ = text;
    update();
  }
  QRectF boundingRect() const override { return {-size_, -size_ * 0.7, 2 * size_, 1.4 * size_}; }
  void paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) override {
    p->setRenderHint(QPainter::Antialiasing);
    const QRectF r = boundingRect().adjusted(2, 2, -2, -2);
    p->setPen(QPen(QColor(0, 0, 0, 150), size_ * 0.12));
    p->setBrush(fill_);
    p->drawRoundedRect(r, r.height() / 2, r.height() / 2);
    p->setPen(ink_);
    p->setFont(kit::ui::LookFont(size_ * 0.9, true));
    p->drawText(r, Qt::AlignCenter, text_);
  }

 private:
  QString text_;
  QColor fill_, ink_;
  double size_;
};

// A playable half: a gold ring with a dark edge, so it shows by shape as well as by hue.
class RingItem : public QGraphicsItem {
 public:
  RingItem(double cell, QGraphicsItem* parent) : QGraphicsItem(parent), cell_(cell) {}
  QRectF boundingRect() const override {
    return {-cell_ * 1.4, -cell_ * 1.4, cell_ * 2.8, cell_ * 2.8};
  }
  void paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) override {
    p->setRenderHint(QPainter::Antialiasing);
    p->setBrush(QColor(0xff, 0xc8, 0x3d, 60));
    p->setPen(QPen(QColor(0x3a, 0x24, 0x00), cell_ * 0.32));
    p->drawEllipse(QPointF(), cell_ * 1.15, cell_ * 1.15);
    p->setPen(QPen(Gold(), cell_ * 0.2));
    p->drawEllipse(QPointF(), cell_ * 1.15, cell_ * 1.15);
  }

 private:
  double cell_;
};

}  // namespace

// An overlay that follows a point of its desk bone every frame.
struct TableWidget::Overlay {
  enum class Kind { Highlight, Preview, Contribution } kind;
  int bone_id = 0;
  views::DeskCell half;
  views::DeskCell beyond;  // previews: cells past the bone's centre
  std::unique_ptr<QGraphicsItem> item;
};

// An opponent's face-down pile with its count.
class OpponentPile final : public views::IOpponentHandView {
 public:
  OpponentPile(TableWidget& table, engine::TweenManager& tweens, QGraphicsItem* layer)
      : table_(table), tweens_(tweens), layer_(layer) {
    count_ = std::make_unique<BadgeItem>("0", QColor(0x1d, 0x1b, 0x22), Qt::white, 16, layer_);
    count_->setZValue(5);
  }
  void SetPlace(QPointF at, double cell, bool vertical) {
    at_ = at;
    cell_ = cell;
    vertical_ = vertical;
    Arrange(false);
  }
  void AddBone(float delay) override {
    BoneItem* bone = table_.Transit().TakeOrSpawn();
    bone->setParentItem(layer_);
    bone->SetId(0);
    bone->SetFaceAway(true);
    bone->SetDimmed(false);
    bone->SetCellSize(cell_);
    bone->draggable = false;
    bone->eligible = false;
    bones_.push_back(bone);
    Arrange(true, delay);
  }
  void PrepareForTransition() override {
    if (bones_.empty()) return;
    BoneItem* bone = bones_.front();
    bones_.erase(bones_.begin());
    bone->SetFaceAway(false);
    table_.Transit().Put(bone);
    Arrange(true);
  }
  void Clear() override {
    for (BoneItem* bone : bones_) {
      table_.Transit().Put(bone);
      table_.Transit().Clear();
    }
    bones_.clear();
    Arrange(false);
  }
  void SetVisible(bool visible) {
    visible_ = visible;
    for (BoneItem* b : bones_) b->setVisible(visible);
    count_->setVisible(visible && !bones_.empty());
  }

 private:
  void Arrange(bool animate, float delay = 0) {
    // A fanned stack: close enough to read as one pile, each bone still visible at its edge.
    const double step = cell_ * 0.9;
    const double n = static_cast<double>(bones_.size());
    for (std::size_t i = 0; i < bones_.size(); ++i) {
      const double offset = (static_cast<double>(i) - (n - 1) / 2) * step;
      const QPointF to = vertical_ ? at_ + QPointF(0, offset) : at_ + QPointF(offset, 0);
      BoneItem* bone = bones_[i];
      bone->setZValue(static_cast<double>(i));
      const double rotation = vertical_ ? 90 : 0;
      if (!animate) {
        bone->setPos(to);
        bone->setRotation(rotation);
        continue;
      }
      tweens_.Kill(engine::TweenId::ForObject(bone));
      const QPointF from = bone->pos();
      const double r0 = bone->rotation();
      tweens_
          .To([bone] { return 0.0; },
              [bone, from, to, r0, rotation](double t) {
                bone->setPos(from + (to - from) * t);
                bone->setRotation(r0 + (rotation - r0) * t);
              },
              1.0, engine::Seconds(0.3))
          .SetDelay(engine::Seconds(delay))
          .SetId(engine::TweenId::ForObject(bone));
    }
    count_->SetText(QString::number(bones_.size()));
    count_->setPos(vertical_ ? at_ + QPointF(cell_ * 3.2, 0) : at_ + QPointF(0, cell_ * 3.2));
    count_->setZValue(50);
    count_->setVisible(visible_ && !bones_.empty());
  }

  TableWidget& table_;
  engine::TweenManager& tweens_;
  QGraphicsItem* layer_;
  std::vector<BoneItem*> bones_;
  std::unique_ptr<BadgeItem> count_;
  QPointF at_;
  double cell_ = 10;
  bool vertical_ = false;
  bool visible_ = true;
};

// A seat's panel: avatar (the kit's avatar picture), name, total, and the timer bar and number
// while it is this seat's turn. The active panel is outlined in gold and slightly larger.
class PanelItem final : public QGraphicsItem, public views::IPlayerPanelView {
 public:
  PanelItem(engine::TweenManager& tweens, QGraphicsItem* parent)
      : QGraphicsItem(parent), tweens_(tweens) {}
  void SetUnit(double unit) {
    prepareGeometryChange();
    unit_ = unit;
  }
  QRectF boundingRect() const override {
    return {-110 * unit_, -34 * unit_, 220 * unit_, 80 * unit_};
  }
  void paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget* widget) override {
    const auto& palette = kit::ui::PaletteOf(widget);
    p->setRenderHint(QPainter::Antialiasing);
    const double u = unit_;
    const QRectF card(-104 * u, -30 * u, 208 * u, 60 * u);
    p->setPen(active_ ? QPen(Gold(), 4 * u) : QPen(palette.outline, 1.5 * u));
    p->setBrush(palette.surface);
    p->drawRoundedRect(card, 16 * u, 16 * u);
    // Avatar: the kit's (the picture, else initials on a colour), or the state's sign.
    const QRectF avatar(-98 * u, -24 * u, 48 * u, 48 * u);
    if (state_ == views::AvatarState::Picture) {
      avatar_.Paint(*p, avatar, palette.outline, 0);
    } else {
      p->setPen(Qt::NoPen);
      p->setBrush(QColor(0x88, 0x88, 0x90));
      p->drawEllipse(avatar);
      p->setPen(Qt::white);
      p->setFont(kit::ui::LookFont(20 * u, true));
      p->drawText(
          avatar, Qt::AlignCenter,
          state_ == views::AvatarState::Disconnected ? QStringLiteral("…") : QStringLiteral("×"));
    }
    p->setPen(palette.text);
    p->setFont(kit::ui::LookFont(17 * u, true));
    p->drawText(QRectF(-42 * u, -26 * u, 140 * u, 24 * u), Qt::AlignLeft | Qt::AlignVCenter,
                p->fontMetrics().elidedText(name_, Qt::ElideRight, static_cast<int>(96 * u)));
    p->setPen(palette.accent.darker(palette.text.lightness() > 128 ? 100 : 135));
    p->setFont(kit::ui::LookFont(22 * u, true));
    p->drawText(QRectF(-42 * u, -2 * u, 80 * u, 28 * u), Qt::AlignLeft | Qt::AlignVCenter,
                QString::number(shown_score_));
    if (timer_.visible) {
      // The number, and the bar under the card that empties as the turn runs out.
      const QColor bar = timer_.warning ? QColor(0xe5, 0x48, 0x3c) : QColor(0x3c, 0xb3, 0x71);
      p->setPen(Qt::NoPen);
      p->setBrush(bar);
      p->drawEllipse(QPointF(76 * u, 8 * u), 18 * u, 18 * u);
      p->setPen(Qt::white);
      p->setFont(kit::ui::LookFont(18 * u, true));
      p->drawText(QRectF(58 * u, -10 * u, 36 * u, 36 * u), Qt::AlignCenter,
                  QString::number(timer_.seconds));
      p->setPen(Qt::NoPen);
      p->setBrush(palette.surface_sunken);
      p->drawRoundedRect(QRectF(-100 * u, 34 * u, 200 * u, 8 * u), 4 * u, 4 * u);
      p->setBrush(bar);
      p->drawRoundedRect(QRectF(-100 * u, 34 * u, 200 * u * timer_.fraction, 8 * u), 4 * u, 4 * u);
    }
  }
  void SetUsername(const std::string& name) override {
    name_ = QString::fromStdString(name);
    avatar_.SetName(name_);
    update();
  }
  void SetAvatar(const std::string& url) override {
    avatar_.Load(url);
    update();
  }
  void SetAvatarState(views::AvatarState state) override {
    state_ = state;
    update();
  }
  void SetFrame(const std::string&) override {}
  void SetActive(bool active) override {
    active_ = active;
    setScale(active ? 1.06 : 1.0);
    update();
  }
  void SetScore(int score) override {
    tweens_.Kill(engine::TweenId::ForObject(this));
    shown_score_ = score;
    update();
  }
  void CountScoreTo(int target, float delay, float duration) override {
    tweens_.Kill(engine::TweenId::ForObject(this));
    tweens_
        .To([this] { return shown_score_; },
            [this](int v) {
              shown_score_ = v;
              update();
            },
            target, engine::Seconds(duration))
        .SetDelay(engine::Seconds(delay))
        .SetId(engine::TweenId::ForObject(this));
  }
  void ShowTimer(const views::TimerFace& face) override {
    timer_ = face;
    update();
  }
  void PlayTimerAlert() override {}
  void StopTimerAlert() override {}
  views::TablePoint ScoreAnchor() const override {
    const QPointF at = scenePos() + QPointF(-20 * unit_, 12 * unit_);
    return {static_cast<float>(at.x()), static_cast<float>(at.y())};
  }

 private:
  engine::TweenManager& tweens_;
  double unit_ = 1;
  QString name_;
  views::AvatarState state_ = views::AvatarState::Picture;
  kit::ui::AvatarPicture avatar_{[this] { update(); }};
  bool active_ = false;
  int shown_score_ = 0;
  views::TimerFace timer_;
};

// The shared score star: a gold star with the increment that pops in the middle and flies to
// the panel.
class StarItem final : public QGraphicsItem, public views::IScoreStarView {
 public:
  StarItem(engine::TweenManager& tweens, QGraphicsItem* parent)
      : QGraphicsItem(parent), tweens_(tweens) {
    setVisible(false);
    setZValue(100);
  }
  QRectF boundingRect() const override { return {-40, -40, 80, 80}; }
  void paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) override {
    p->setRenderHint(QPainter::Antialiasing);
    QPolygonF star;
    for (int i = 0; i < 10; ++i) {
      const double r = i % 2 == 0 ? 36 : 16;
      const double a = M_PI / 5 * i - M_PI / 2;
      star << QPointF(r * std::cos(a), r * std::sin(a));
    }
    p->setPen(QPen(QColor(0x7a, 0x4a, 0x00), 3));
    p->setBrush(Gold());
    p->drawPolygon(star);
    p->setPen(QColor(0x3a, 0x24, 0x00));
    p->setFont(kit::ui::LookFont(20, true));
    p->drawText(boundingRect(), Qt::AlignCenter, QStringLiteral("+%1").arg(text_));
  }
  void SetCentre(QPointF centre) { centre_ = centre; }
  float AnimateIncrement(int increment, views::TablePoint to) override {
    text_ = increment;
    tweens_.Kill(engine::TweenId::ForObject(this));
    setPos(centre_);
    setVisible(true);
    setScale(0);
    const QPointF from = centre_;
    const QPointF end(to.x, to.y);
    auto seq = tweens_.CreateSequence();
    seq.Append(tweens_.To([this] { return scale(); }, [this](double s) { setScale(s); }, 1.0,
                          engine::Seconds(0.5)));
    seq.Append(tweens_.To([] { return 0.0; },
                          [this, from, end](double t) {
                            setPos(from + (end - from) * t);
                            setScale(1 - t);
                          },
                          1.0, engine::Seconds(0.5)));
    seq.AppendCallback([this] { setVisible(false); });
    seq.SetId(engine::TweenId::ForObject(this));
    return 1.0f;
  }

 private:
  engine::TweenManager& tweens_;
  QPointF centre_;
  int text_ = 0;
};

TableWidget::TableWidget(engine::TweenManager& tweens, Timing timing, QWidget* parent)
    : QGraphicsView(parent), tweens_(tweens), timing_(timing) {
  setScene(&scene_);
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
  auto layer = [this](double z) {
    auto* item = scene_.addRect(QRectF(), Qt::NoPen);
    item->setZValue(z);
    return item;
  };
  parking_ = layer(-10);
  parking_->setVisible(false);
  playable_ = layer(1);
  overlays_ = layer(2);
  boneyard_ = layer(3);
  hand_layer_ = layer(4);
  lifted_layer_ = layer(6);
  boneyard_tray_ = new QGraphicsPathItem(boneyard_);
  boneyard_tray_->setZValue(-1);
  boneyard_tray_->setPen(QPen(QColor(0, 0, 0, 90), 2));
  boneyard_tray_->setBrush(QColor(8, 28, 20, 150));
  boneyard_count_ = new QGraphicsSimpleTextItem(boneyard_);
  boneyard_count_->setBrush(QColor(0xee, 0xf3, 0xf0));
  pool_ = std::make_unique<BonePool>(parking_);
  transit_ = std::make_unique<BoneTransit>(*pool_);
  for (auto& pile : piles_) pile = std::make_unique<OpponentPile>(*this, tweens_, hand_layer_);
  for (auto& panel : panels_) panel = std::make_unique<PanelItem>(tweens_, hand_layer_);
  for (auto& panel : panels_) panel->setZValue(20);
  auto star = std::make_unique<StarItem>(tweens_, lifted_layer_);
  star_ = std::move(star);
  overlay_tick_ =
      tweens_.Loop().Add([this](const engine::FrameTime&) { UpdateOverlays(); }, "Desk overlays");
  resize(1280, 720);
}

TableWidget::~TableWidget() {
  overlay_tick_.Dispose();
  tweens_.KillAll();
  overlays_list_.clear();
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

void TableWidget::SetPlayerCount(int count) {
  players_ = std::clamp(count, 2, 4);
  Relayout();
}

views::IOpponentHandView& TableWidget::OpponentHand(int seat) {
  return *piles_.at(static_cast<std::size_t>(seat));
}
views::IPlayerPanelView& TableWidget::Panel(int seat) {
  return *panels_.at(static_cast<std::size_t>(seat));
}
views::IScoreStarView& TableWidget::Star() {
  return *static_cast<StarItem*>(star_.get());
}

double TableWidget::Unit() const {
  return kit::ui::UnitFor(width(), height());
}
double TableWidget::DeskCellSize() const {
  return 13 * Unit();
}
double TableWidget::HandCellSize() const {
  // A hand bone is 48 units wide: a comfortable touch target at every size.
  return 24 * Unit();
}

void TableWidget::resizeEvent(QResizeEvent* event) {
  QGraphicsView::resizeEvent(event);
  Relayout();
}

void TableWidget::Relayout() {
  const double w = width(), h = height(), u = Unit();
  scene_.setSceneRect(0, 0, w, h);
  // The desk: between the top seat and the hand, clear of the side seats and the edges.
  const double top = 96 * u, bottom = h - 150 * u;
  const double side = (players_ > 2 ? 200 : 120) * u;
  QRectF area(side, top, w - 2 * side, bottom - top);
  if (extended_) area.adjust(-40 * u, -10 * u, 40 * u, 10 * u);
  playable_->setRect(QRectF(-area.width() / 2, -area.height() / 2, area.width(), area.height()));
  playable_->setPos(area.center());
  overlays_->setPos(0, 0);
  // The seats: the only opponent at the top; with four, the next player left, the partner
  // opposite and the third right.
  const double pile_cell = 9 * u;
  std::array<QPointF, 3> piles;
  std::array<QPointF, 3> panels;
  std::array<bool, 3> vertical{};
  if (players_ == 2) {
    piles[0] = {w / 2, 44 * u};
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
  for (int i = 0; i < 3; ++i) {
    const bool shown = i < players_ - 1;
    piles_[static_cast<std::size_t>(i)]->SetPlace(piles[static_cast<std::size_t>(i)], pile_cell,
                                                  vertical[static_cast<std::size_t>(i)]);
    piles_[static_cast<std::size_t>(i)]->SetVisible(shown);
    panels_[static_cast<std::size_t>(i) + 1]->SetUnit(u);
    panels_[static_cast<std::size_t>(i) + 1]->setPos(panels[static_cast<std::size_t>(i)]);
    panels_[static_cast<std::size_t>(i) + 1]->setVisible(shown);
  }
  panels_[0]->SetUnit(u);
  panels_[0]->setPos(140 * u, h - 62 * u);
  static_cast<StarItem*>(star_.get())->SetCentre(area.center());
  PlaceHandBones(false);
  PlaceBoneyard(false);
  UpdateOverlays();
}

void TableWidget::drawBackground(QPainter* painter, const QRectF& rect) {
  // The cloth: a felt gradient with a soft vignette and the desk's area a shade lighter.
  const bool dark = theme_ == kit::ui::Theme::Black;
  const QColor felt = dark ? QColor(0x12, 0x3a, 0x2e) : QColor(0x1f, 0x7a, 0x55);
  QRadialGradient cloth(sceneRect().center(), std::max(sceneRect().width(), 1.0) * 0.7);
  cloth.setColorAt(0, felt.lighter(118));
  cloth.setColorAt(1, felt.darker(135));
  painter->fillRect(rect, cloth);
  const QRectF desk = playable_->sceneBoundingRect();
  painter->setRenderHint(QPainter::Antialiasing);
  painter->setPen(QPen(QColor(255, 255, 255, 28), 2 * Unit(), Qt::DashLine));
  painter->setBrush(QColor(255, 255, 255, 10));
  painter->drawRoundedRect(desk.adjusted(-8, -8, 8, 8), 24 * Unit(), 24 * Unit());
}

views::DeskCell TableWidget::GetDeskSize() const {
  const QRectF r = playable_->rect();
  const double cell = DeskCellSize();
  return {static_cast<int>(std::floor(r.width() / cell)),
          static_cast<int>(std::floor(r.height() / cell))};
}

QPointF TableWidget::DeskPoint(const views::DeskCell& cell) const {
  return {cell.x * DeskCellSize(), -cell.y * DeskCellSize()};
}

void TableWidget::MoveItem(QGraphicsItem* item, QPointF to, double rotation, float duration,
                           float delay, const std::string& tag) {
  const engine::TweenId id(tag + std::to_string(reinterpret_cast<std::uintptr_t>(item)));
  tweens_.Kill(id);
  if (duration <= 0 && delay <= 0) {
    item->setPos(to);
    item->setRotation(rotation);
    return;
  }
  const QPointF from = item->pos();
  double r0 = item->rotation();
  // The shortest way round.
  while (rotation - r0 > 180) r0 += 360;
  while (r0 - rotation > 180) r0 -= 360;
  tweens_
      .To([] { return 0.0; },
          [item, from, to, r0, rotation](double t) {
            item->setPos(from + (to - from) * t);
            item->setRotation(r0 + (rotation - r0) * t);
          },
          1.0, engine::Seconds(std::max(duration, 0.0001f)))
      .SetDelay(engine::Seconds(delay))
      .SetEase(engine::Ease::OutQuad)
      .SetId(id);
}

void TableWidget::StopBoneMotion(BoneItem* bone) {
  const auto pointer =
      std::to_string(reinterpret_cast<std::uintptr_t>(static_cast<QGraphicsItem*>(bone)));
  tweens_.Kill(engine::TweenId("desk" + pointer));
  tweens_.Kill(engine::TweenId("hand" + pointer));
  tweens_.Kill(engine::TweenId::ForObject(bone));
}

void TableWidget::Sync(const views::DeskLayout& layout) {
  layout_ = layout;
  if (layout.bones.size() < desk_bones_.size()) {
    for (BoneItem* bone : desk_bones_) {
      StopBoneMotion(bone);
      pool_->Despawn(bone);
    }
    desk_bones_.clear();
  }
  const double scale = playable_->scale();
  tweens_.Kill("desk-scale");
  tweens_
      .To([scale] { return scale; }, [this](double s) { playable_->setScale(s); },
          static_cast<double>(layout.scale), engine::Seconds(layout.scale_seconds))
      .SetId("desk-scale");
  for (const auto& placed : layout.bones) {
    BoneItem* bone = DeskBone(placed.id);
    if (bone == nullptr) {
      // The bone the hand released flies from where it is; a rebuilt desk gets fresh ones.
      bone = transit_->TakeOrSpawn();
      StopBoneMotion(bone);
      const QPointF at = bone->scenePos();
      bone->setParentItem(playable_);
      bone->setPos(playable_->mapFromScene(at));
      bone->setScale(bone->CellSize() / DeskCellSize());
      desk_bones_.push_back(bone);
    }
    bone->SetId(placed.id);
    bone->SetFaceAway(false);
    bone->SetDimmed(false);
    bone->SetSelected(false);
    bone->SetShadowed(true);
    bone->SetCellSize(DeskCellSize());
    bone->draggable = false;
    bone->eligible = false;
    const double from_scale = bone->scale();
    if (from_scale != 1.0) {
      tweens_.To([from_scale] { return from_scale; }, [bone](double s) { bone->setScale(s); }, 1.0,
                 engine::Seconds(layout.flight_seconds));
    }
    MoveItem(bone, DeskPoint(placed.center), -placed.angle, layout.flight_seconds, 0, "desk");
  }
  // A released bone the layout had no room for.
  transit_->Clear();
}

void TableWidget::SetExtendedDeskSize(bool extended) {
  extended_ = extended;
  Relayout();
}

void TableWidget::SweepOffBones() {
  const QPointF destination = playable_->mapFromScene(QPointF(width() + 80 * Unit(), height() / 2));
  std::vector<float> distances;
  for (BoneItem* bone : desk_bones_) {
    const QPointF d = bone->pos() - destination;
    distances.push_back(static_cast<float>(QPointF::dotProduct(d, d)));
  }
  int turn = 0;
  for (const auto& start : views::PlanSweep(distances, timing_.sweep)) {
    BoneItem* bone = desk_bones_[start.index];
    MoveItem(bone, destination, 90.0 * (turn++ % 3), timing_.sweep - start.delay, start.delay,
             "desk");
  }
}

BoneItem* TableWidget::DeskBone(int bone_id) const {
  for (BoneItem* bone : desk_bones_) {
    if (bone->Id() == bone_id) return bone;
  }
  return nullptr;
}

QPointF TableWidget::BoneHalfPoint(const BoneItem* bone, views::DeskCell half) const {
  // Halves are given in the grid's axes (y up), from the bone's centre.
  const QPointF local = bone->pos() + QPointF(half.x * DeskCellSize(), -half.y * DeskCellSize());
  return playable_->mapToScene(local);
}

void TableWidget::ShowHighlight(const views::BoneHalfMark& mark) {
  if (DeskBone(mark.bone_id) == nullptr) return;
  auto overlay = std::make_unique<Overlay>();
  overlay->kind = Overlay::Kind::Highlight;
  overlay->bone_id = mark.bone_id;
  overlay->half = mark.half;
  overlay->item = std::make_unique<RingItem>(DeskCellSize(), overlays_);
  overlays_list_.push_back(std::move(overlay));
  UpdateOverlays();
}

void TableWidget::HideHighlights() {
  std::erase_if(overlays_list_, [](const auto& o) { return o->kind == Overlay::Kind::Highlight; });
}

void TableWidget::ShowPreviewScore(const views::EndLabel& label) {
  if (DeskBone(label.bone_id) == nullptr) return;
  auto overlay = std::make_unique<Overlay>();
  overlay->kind = Overlay::Kind::Preview;
  overlay->bone_id = label.bone_id;
  // One cell beyond the bone's edge along the direction.
  overlay->half = {label.direction.x * (std::abs(label.half_size.x) + 1),
                   label.direction.y * (std::abs(label.half_size.y) + 1)};
  overlay->item = std::make_unique<BadgeItem>(
      QString::number(label.score), QColor(0x1d, 0x1b, 0x22), Gold(), 13 * Unit(), overlays_);
  overlays_list_.push_back(std::move(overlay));
  UpdateOverlays();
}

void TableWidget::HidePreviewScores() {
  std::erase_if(overlays_list_, [](const auto& o) { return o->kind == Overlay::Kind::Preview; });
}

void TableWidget::ShowScoreContributions(const std::vector<views::BoneHalfMark>& marks) {
  for (const auto& mark : marks) {
    if (DeskBone(mark.bone_id) == nullptr) continue;
    auto overlay = std::make_unique<Overlay>();
    overlay->kind = Overlay::Kind::Contribution;
    overlay->bone_id = mark.bone_id;
    overlay->half = mark.half;
    overlay->item = std::make_unique<BadgeItem>(QStringLiteral("+%1").arg(mark.score), Gold(),
                                                QColor(0x3a, 0x24, 0x00), 15 * Unit(), overlays_);
    overlays_list_.push_back(std::move(overlay));
  }
  UpdateOverlays();
}

void TableWidget::HideScoreContributions() {
  std::erase_if(overlays_list_,
                [](const auto& o) { return o->kind == Overlay::Kind::Contribution; });
}

void TableWidget::UpdateOverlays() {
  for (const auto& overlay : overlays_list_) {
    const BoneItem* bone = DeskBone(overlay->bone_id);
    if (bone == nullptr) continue;
    overlay->item->setPos(BoneHalfPoint(bone, overlay->half));
    if (overlay->kind == Overlay::Kind::Highlight) overlay->item->setScale(playable_->scale());
  }
}

bool TableWidget::IsInsideTableArea(views::TablePoint where) const {
  const QRectF area = playable_->sceneBoundingRect();
  return where.x >= area.left() && where.x < area.right() && where.y >= area.top() &&
         where.y < area.bottom();
}

std::optional<float> TableWidget::SquaredDistanceToBone(views::TablePoint where,
                                                        int bone_id) const {
  const BoneItem* bone = DeskBone(bone_id);
  if (bone == nullptr) return std::nullopt;
  const QPointF d = playable_->mapFromScene(QPointF(where.x, where.y)) - bone->pos();
  return static_cast<float>(QPointF::dotProduct(d, d));
}

// The local hand.

QPointF TableWidget::HandSlot(int index) const {
  const double u = Unit();
  const double step = HandCellSize() * 2 + 8 * u;
  const double left = 270 * u;
  const double right = width() - (boneyard_open_ ? 150 : 40) * u;
  const double n = static_cast<double>(hand_bones_.size());
  // Centred while it fits; otherwise it starts at the left and scrolls.
  double start = (left + right) / 2 - (n - 1) * step / 2;
  if (n * step > right - left) start = left + step / 2 + hand_scroll_;
  return {start + index * step, height() - 66 * u};
}

void TableWidget::PlaceHandBones(bool animate) {
  for (std::size_t i = 0; i < hand_bones_.size(); ++i) {
    BoneItem* bone = hand_bones_[i];
    if (press_ && press_->bone == bone && press_->mode == Press::Mode::Drag) continue;
    QPointF slot = HandSlot(static_cast<int>(i));
    // Playable bones stand a little higher: lifted, besides undimmed.
    if (!bone->Dimmed()) slot.ry() -= 10 * Unit();
    MoveItem(bone, slot, 0, animate ? timing_.bone_flight : 0, 0, "hand");
  }
}

void TableWidget::AddBone(int bone_id) {
  BoneItem* bone = transit_->TakeOrSpawn();
  const QPointF at = bone->scenePos();
  bone->setParentItem(hand_layer_);
  bone->setPos(at);
  bone->SetId(bone_id);
  bone->SetFaceAway(false);
  bone->SetDimmed(true);
  bone->SetShadowed(false);
  bone->SetCellSize(HandCellSize());
  bone->setScale(1);
  bone->draggable = true;
  bone->eligible = false;
  hand_bones_.push_back(bone);
}

float TableWidget::FlyInBone(int bone_id, float delay) {
  BoneItem* bone = HandBone(bone_id);
  if (bone == nullptr) return 0;
  const auto it = std::find(hand_bones_.begin(), hand_bones_.end(), bone);
  MoveItem(bone, HandSlot(static_cast<int>(it - hand_bones_.begin())), 0, timing_.hand_flight,
           delay, "hand");
  return timing_.hand_flight;
}

BoneItem* TableWidget::HandBone(int bone_id) const {
  for (BoneItem* bone : hand_bones_) {
    if (bone->Id() == bone_id) return bone;
  }
  return nullptr;
}

void TableWidget::PrepareForTransition(int bone_id) {
  BoneItem* bone = HandBone(bone_id);
  if (bone == nullptr) return;
  std::erase(hand_bones_, bone);
  if (press_ && press_->bone == bone) press_.reset();
  transit_->Put(bone);
  PlaceHandBones(true);
}

void TableWidget::ReturnBoneToHand(int bone_id) {
  BoneItem* bone = HandBone(bone_id);
  if (bone == nullptr) return;
  const QPointF at = bone->scenePos();
  bone->setParentItem(hand_layer_);
  bone->setPos(at);
  bone->SetSelected(false);
  PlaceHandBones(true);
}

void TableWidget::EnableBone(int bone_id) {
  BoneItem* bone = HandBone(bone_id);
  if (bone == nullptr) return;
  bone->eligible = true;
  bone->SetDimmed(false);
  PlaceHandBones(true);
}

void TableWidget::DisableBones() {
  for (BoneItem* bone : hand_bones_) {
    bone->eligible = false;
    bone->SetDimmed(true);
  }
  PlaceHandBones(true);
}

void TableWidget::Clear() {
  press_.reset();
  for (BoneItem* bone : hand_bones_) pool_->Despawn(bone);
  hand_bones_.clear();
}

int TableWidget::HandIndexAt(QPointF scene_point) const {
  for (std::size_t i = 0; i < hand_bones_.size(); ++i) {
    if (hand_bones_[i]->sceneBoundingRect().adjusted(6, 6, -6, -6).contains(scene_point)) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

void TableWidget::mousePressEvent(QMouseEvent* event) {
  const QPointF at = mapToScene(event->position().toPoint());
  if (press_) return;  // one finger
  // The boneyard's slots.
  if (boneyard_open_) {
    for (int slot = 0; slot < views::kBoneyardSlots; ++slot) {
      BoneItem* bone = slots_[static_cast<std::size_t>(slot)];
      if (bone != nullptr && SlotTarget(slot).contains(at)) {
        if (boneyard_delegate_ != nullptr) boneyard_delegate_->OnSlotClicked(slot);
        return;
      }
    }
  }
  const int index = HandIndexAt(at);
  if (index < 0) return;
  Press press;
  press.bone = hand_bones_[static_cast<std::size_t>(index)];
  press.start = at;
  press.bone_start = press.bone->scenePos();
  press.time = tweens_.Loop().UnscaledNow();
  press.scroll_start = hand_scroll_;
  if (press.bone->eligible) {
    press.selected = true;
    press.bone->SetSelected(true);
    if (hand_delegate_ != nullptr) hand_delegate_->OnBoneSelected(press.bone->Id());
  }
  press_ = press;
}

void TableWidget::mouseMoveEvent(QMouseEvent* event) {
  if (!press_) return;
  const QPointF at = mapToScene(event->position().toPoint());
  const QPointF moved = at - press_->start;
  if (press_->mode == Press::Mode::Pending) {
    if (std::hypot(moved.x(), moved.y()) < 8 * Unit()) return;
    views::GestureStart g;
    g.dx = static_cast<float>(moved.x());
    g.dy = static_cast<float>(-moved.y());  // up is positive
    g.draggable = press_->bone->draggable;
    const auto kind = views::DecideGesture(g, timing_.min_drag_angle);
    if (kind == views::GestureKind::DragBone) {
      press_->mode = Press::Mode::Drag;
      press_->bone->setParentItem(lifted_layer_);
      tweens_.Kill(engine::TweenId("hand" + std::to_string(reinterpret_cast<std::uintptr_t>(
                                                static_cast<QGraphicsItem*>(press_->bone)))));
    } else {
      // A scroll releases a held bone back into its slot.
      press_->mode = Press::Mode::Scroll;
      if (press_->selected && hand_delegate_ != nullptr) {
        press_->selected = false;
        press_->bone->SetSelected(false);
        hand_delegate_->OnBoneReleased(press_->bone->Id(),
                                       {static_cast<float>(press_->bone_start.x()),
                                        static_cast<float>(press_->bone_start.y())});
      }
    }
  }
  if (press_->mode == Press::Mode::Scroll) {
    hand_scroll_ = std::min(0.0, press_->scroll_start + moved.x());
    PlaceHandBones(false);
    return;
  }
  // Dragging: the bone follows the finger, lifted as it moves up.
  const double lift = std::clamp(-moved.y() / height(), 0.0, 1.0) * HandCellSize() * 2;
  press_->bone->setPos(press_->bone_start + moved - QPointF(0, lift));
  // Sideways in the hand's strip: reorder by adjacent steps.
  if (at.y() > height() - 130 * Unit()) {
    std::vector<float> xs;
    for (std::size_t i = 0; i < hand_bones_.size(); ++i) {
      xs.push_back(static_cast<float>(HandSlot(static_cast<int>(i)).x()));
    }
    const auto from = std::find(hand_bones_.begin(), hand_bones_.end(), press_->bone);
    const auto to = views::LatchSlot(static_cast<float>(press_->bone->scenePos().x()), xs,
                                     static_cast<float>(HandCellSize()));
    if (from != hand_bones_.end() && to) {
      const int a = static_cast<int>(from - hand_bones_.begin());
      for (auto [i, j] : views::SwapSteps(a, static_cast<int>(*to))) {
        std::swap(hand_bones_[static_cast<std::size_t>(i)],
                  hand_bones_[static_cast<std::size_t>(j)]);
        if (hand_delegate_ != nullptr) hand_delegate_->OnBonesSwapped(i, j);
      }
      PlaceHandBones(true);
    }
  }
}

void TableWidget::mouseReleaseEvent(QMouseEvent*) {
  if (!press_) return;
  const Press press = *press_;
  press_.reset();
  const double held = tweens_.Loop().UnscaledNow() - press.time;
  const auto end = views::EndOfPress(held, press.mode == Press::Mode::Drag, press.bone->eligible,
                                     press.selected);
  press.bone->SetSelected(false);
  if (press.mode == Press::Mode::Scroll) return;
  const QPointF at = press.bone->scenePos();
  if (end == views::PressEnd::Click && hand_delegate_ != nullptr) {
    hand_delegate_->OnBoneTapped(press.bone->Id());
  } else if (end == views::PressEnd::Release && hand_delegate_ != nullptr) {
    hand_delegate_->OnBoneReleased(press.bone->Id(),
                                   {static_cast<float>(at.x()), static_cast<float>(at.y())});
  }
  // A bone still in the hand (dimmed, or the delegate returned it) slides back.
  if (HandBone(press.bone->Id()) == press.bone && press.bone->parentItem() == lifted_layer_) {
    ReturnBoneToHand(press.bone->Id());
  }
}

// The boneyard.

double TableWidget::BoneyardCell() const {
  // A lying slot bone is 48 x 24 units; its touch area is the whole grid cell (66 x 60).
  return 12 * Unit();
}

QPointF TableWidget::BoneyardCentre() const {
  const double u = Unit();
  // Two players: by the right edge, where no seat sits. Four: inside the right seat's pile
  // and panel, which must stay in view (its timer may be running).
  const double x = players_ > 2 ? width() - 340 * u : width() - 130 * u;
  return {x, height() * 0.45};
}

QRectF TableWidget::SlotTarget(int slot) const {
  const double u = Unit();
  const QPointF centre = BoneyardCentre();
  const double col = slot % 2 == 0 ? -34 * u : 34 * u;
  const double row = (slot / 2 - 3) * 60 * u;
  return {centre.x() + col - 33 * u, centre.y() + row - 30 * u, 66 * u, 60 * u};
}

void TableWidget::PlaceBoneyard(bool animate) {
  const double u = Unit();
  const double cell = BoneyardCell();
  const double hidden_shift = boneyard_open_ ? 0 : width() + 200 * u - BoneyardCentre().x();
  for (int slot = 0; slot < views::kBoneyardSlots; ++slot) {
    BoneItem* bone = slots_[static_cast<std::size_t>(slot)];
    if (bone == nullptr) continue;
    // Two columns of seven, each bone lying in its own cell, gaps between the targets.
    bone->SetCellSize(cell);
    MoveItem(bone, SlotTarget(slot).center() + QPointF(hidden_shift, 0), 90,
             animate ? timing_.boneyard_slide : 0, 0, "boneyard");
  }
  // The tray behind the slots, with the count above them.
  const QPointF centre = BoneyardCentre();
  const QRectF tray(centre.x() - 80 * u, centre.y() - 256 * u, 160 * u, 474 * u);
  QPainterPath path;
  path.addRoundedRect(QRectF(0, 0, tray.width(), tray.height()), 22 * u, 22 * u);
  boneyard_tray_->setPath(path);
  boneyard_tray_->setPen(QPen(QColor(255, 255, 255, 60), 2 * u));
  boneyard_tray_->setVisible(side_part_);
  MoveItem(boneyard_tray_, tray.topLeft() + QPointF(hidden_shift, 0), 0,
           animate ? timing_.boneyard_slide : 0, 0, "boneyard");
  boneyard_count_->setFont(kit::ui::LookFont(kit::ui::TextStyle::Label, u));
  UpdateBoneyardCount();
  const QRectF text = boneyard_count_->boundingRect();
  MoveItem(boneyard_count_,
           QPointF(centre.x() - text.width() / 2, tray.top() + 10 * u) + QPointF(hidden_shift, 0),
           0, animate ? timing_.boneyard_slide : 0, 0, "boneyard");
  for (std::size_t i = 0; i < draw_pile_.size(); ++i) {
    draw_pile_[i]->SetCellSize(9 * u);
    MoveItem(draw_pile_[i], QPointF(width() / 2 + i * 0.6, height() * 0.45 - i * 0.6), 90, 0, 0,
             "boneyard");
  }
}

void TableWidget::UpdateBoneyardCount() {
  boneyard_count_->setText(QStringLiteral("\u25a6 %1").arg(BoneyardCount()));
}

void TableWidget::SetOpen(bool open) {
  boneyard_open_ = open;
  PlaceBoneyard(true);
  PlaceHandBones(true);
}

void TableWidget::Restock(const std::vector<int>& filled) {
  for (BoneItem*& bone : slots_) {
    pool_->Despawn(bone);
    bone = nullptr;
  }
  for (int slot : filled) {
    if (slot < 0 || slot >= views::kBoneyardSlots) continue;
    BoneItem* bone = pool_->Spawn();
    bone->setParentItem(boneyard_);
    bone->SetFaceAway(true);
    bone->SetDimmed(false);
    bone->draggable = false;
    bone->eligible = true;
    slots_[static_cast<std::size_t>(slot)] = bone;
  }
  PlaceBoneyard(false);
}

void TableWidget::FillDrawArea(int count) {
  for (BoneItem* bone : draw_pile_) pool_->Despawn(bone);
  draw_pile_.clear();
  for (int i = 0; i < count; ++i) {
    BoneItem* bone = pool_->Spawn();
    bone->setParentItem(boneyard_);
    bone->SetFaceAway(true);
    draw_pile_.push_back(bone);
  }
  PlaceBoneyard(false);
}

void TableWidget::PrepareBoneForDrawing() {
  if (draw_pile_.empty()) return;
  transit_->Put(draw_pile_.back());
  draw_pile_.pop_back();
}

void TableWidget::PrepareBoneForTaking(int slot) {
  if (slot < 0 || slot >= views::kBoneyardSlots) return;
  BoneItem*& bone = slots_[static_cast<std::size_t>(slot)];
  if (bone == nullptr) return;
  transit_->Put(bone);
  bone = nullptr;
  UpdateBoneyardCount();
}

void TableWidget::ClearAllBones() {
  for (BoneItem* bone : draw_pile_) pool_->Despawn(bone);
  draw_pile_.clear();
  for (BoneItem*& bone : slots_) {
    pool_->Despawn(bone);
    bone = nullptr;
  }
  UpdateBoneyardCount();
}

void TableWidget::SetSidePartVisible(bool visible) {
  side_part_ = visible;
  boneyard_tray_->setVisible(visible);
}

int TableWidget::BoneyardCount() const {
  return static_cast<int>(
      std::count_if(slots_.begin(), slots_.end(), [](const BoneItem* b) { return b != nullptr; }));
}

}  // namespace game::ui
