/*
 * Draws a screen with a sideways strip of set cards, a grid of one set's bones, a row of rewards
 * and a claim bar that rises from below. Data comes in through the setters and is kept in members;
 * presses and index changes go out through the delegate, which may be null. Motion lives in a few
 * numbers (offset_, row_alpha_, bar_raise_, pile_jump_) that tweens write and the paint methods
 * read. The Rect methods turn the widget's size and bar_raise_ into geometry, shared by Place, the
 * hit tests and the painting. target_ is the chosen set, offset_ the place where the strip is
 * drawn now, in sets.
 */
#include "collections/ui/box/bone_sets_widget.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "box/box_painting.h"
#include "box/remote_pictures.h"
#include "kit/bones/default_bone_skins.h"
#include "kit/ui/bones/bone_painter.h"
#include "kit/ui/look/metrics.h"
#include "kit/ui/look/painting.h"
#include "kit/ui/look/palette.h"
#include "kit/ui/widgets/game_button.h"
#include "kit/ui/widgets/text_label.h"
#include "kit/widgets/loader_animator.h"

namespace collections::ui {
namespace {

using engine::Ease;
using engine::Seconds;

// The lengths are in design units, and each use multiplies them by UnitOf(this). The strip, for
// one, starts at 88 + 64 = 152 units from the top and ends at 302.
constexpr double kTopBar = 88;
constexpr double kHeading = 64;
constexpr double kStrip = 150;
constexpr double kItem = 190;  // an item's slot in the strip
constexpr double kBar = 100;
constexpr double kBottomBar = 100;  // the lobby's bottom bar stays under this screen
constexpr double kMaxWidth = 1120;
constexpr int kColumns = 5;
// PaintBar halves these, so the three bones rise 13, 17 and 11 units at the top of their jump.
constexpr double kPileRise[3] = {26, 34, 22};
constexpr double kDragSlop = 12;  // units a press moves before it drags the strip

const QColor kIncomplete(0xE9, 0x52, 0x53);
const QColor kComplete(0x23, 0xCD, 0x5E);

// An arrow of the strip: a round white face with a chevron.
class ArrowButton final : public QPushButton {
 public:
  ArrowButton(bool left, QWidget* parent) : QPushButton(parent), left_(left) {
    setObjectName(left ? "BoneSetsLeft" : "BoneSetsRight");
    setCursor(Qt::PointingHandCursor);
    setFlat(true);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto& palette = kit::ui::PaletteOf(this);
    const double u = kit::ui::UnitOf(this);
    // The chevron is laid out from the face that comes back, not from rect(), so it stays centred
    // on whatever face was drawn for the up or down state.
    const QRectF face =
        kit::ui::PaintRaisedFace(p, QRectF(rect()), height() / 2.0, 4 * u, palette.white, isDown());
    const QPointF c = face.center();
    const double s = face.height() * 0.18;
    // Flips the chevron: the two open ends sit on the dir side and the tip on the other. For the
    // left arrow on a face 50 high, s is 9, so the tip is 5.4 left of the centre and the ends 5.4
    // right of it, 9 above and below.
    const double dir = left_ ? 1 : -1;
    p.setPen(QPen(palette.white.text, 4 * u, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(
        QPolygonF({QPointF(c.x() + dir * s * 0.6, c.y() - s), QPointF(c.x() - dir * s * 0.6, c.y()),
                   QPointF(c.x() + dir * s * 0.6, c.y() + s)}));
  }

 private:
  bool left_;
};

}  // namespace

BoneSetsWidget::BoneSetsWidget(engine::TweenManager& tweens, Timing timing, QWidget* parent)
    : QWidget(parent), tweens_(tweens), timing_(timing) {
  setObjectName("BoneSets");
  // The layer is made before the other children, so they stack above it and stay visible. It must
  // also exist before the first update(), which uses it without a check.
  layer_ = new PaintLayer(this, [this](QPainter& p) { PaintContent(p); });
  title_ = new kit::ui::TextLabel({}, kit::ui::TextStyle::Title, this);
  title_->SetAlignment(Qt::AlignCenter);
  empty_ = new kit::ui::TextLabel({}, kit::ui::TextStyle::Body, this);
  empty_->SetRole(kit::ui::TextRole::Muted);
  empty_->SetAlignment(Qt::AlignCenter);
  rewards_caption_ = new kit::ui::TextLabel({}, kit::ui::TextStyle::Body, this);
  rewards_caption_->SetRole(kit::ui::TextRole::Muted);
  rewards_caption_->SetAlignment(Qt::AlignCenter);
  back_ = new kit::ui::GameButton(kit::ui::ButtonKind::White, {}, this);
  back_->setObjectName("BoneSetsBack");
  claim_ = new kit::ui::GameButton(kit::ui::ButtonKind::Green, {}, this);
  claim_->setObjectName("BoneSetsClaim");
  claim_->hide();
  left_ = new ArrowButton(true, this);
  right_ = new ArrowButton(false, this);
  pictures_ = std::make_unique<RemotePictures>([this] { update(); });
  spinner_turn_ = std::make_unique<kit::LoaderAnimator>(tweens_, [this](double degrees) {
    spinner_angle_ = degrees;
    update();
  });
  connect(back_, &QPushButton::clicked, this, [this] {
    if (delegate_) delegate_->OnBackPressed();
  });
  connect(claim_, &QPushButton::clicked, this, [this] {
    if (delegate_) delegate_->OnClaimPressed();
  });
  // The step counts from target_, not from offset_, so two quick presses move two sets even while
  // the first glide is still running.
  connect(left_, &QPushButton::clicked, this, [this] { MoveTo(target_ - 1, true); });
  connect(right_, &QPushButton::clicked, this, [this] { MoveTo(target_ + 1, true); });
  UpdateArrows();
}

// The tweens hold lambdas that capture this and run in a manager this widget does not own, so they
// have to stop before the members go.
BoneSetsWidget::~BoneSetsWidget() {
  KillTweens();
}

void BoneSetsWidget::KillTweens() {
  // The exchange empties the handle as it is killed, so a later IsValid() check does not find the
  // old tween again.
  if (scroll_.IsValid()) std::exchange(scroll_, {}).Kill();
  if (grid_fade_.IsValid()) std::exchange(grid_fade_, {}).Kill();
  if (bar_motion_.IsValid()) std::exchange(bar_motion_, {}).Kill();
}

void BoneSetsWidget::SetPictureSource(kit::SpriteSource source) {
  pictures_->SetSource(std::move(source));
  update();
}

// True once the set's preview can be drawn. An index outside the list gives false.
bool BoneSetsWidget::ShowsPreview(int index) const {
  if (index < 0 || index >= static_cast<int>(sets_.size())) return false;
  return pictures_->Get(sets_[static_cast<std::size_t>(index)].preview) != nullptr;
}

QPushButton* BoneSetsWidget::ClaimButton() const {
  return claim_;
}
QPushButton* BoneSetsWidget::BackButton() const {
  return back_;
}

void BoneSetsWidget::SetTexts(const views::BoneSetsTexts& texts) {
  // The texts are kept whole because PaintBar draws texts_.claimed itself; the others go straight
  // to child widgets.
  texts_ = texts;
  title_->SetText(Q(texts.title));
  empty_->SetText(Q(texts.empty));
  rewards_caption_->SetText(Q(texts.rewards_caption));
  back_->setText(Q(texts.back));
  claim_->setText(Q(texts.claim));
}

// Replaces the list but keeps the chosen set's index while it still fits. A shorter list pulls it
// back to the last set without a glide: with target_ 6 and 4 new sets, target_ and offset_ become
// 3. An empty list sets target_ to -1, and it stays there when sets come back until something
// moves the strip.
void BoneSetsWidget::SetSets(const std::vector<views::BoneSetItemViewData>& sets) {
  sets_ = sets;
  if (sets_.empty()) {
    target_ = -1;
    offset_ = 0;
  } else if (target_ >= static_cast<int>(sets_.size())) {
    target_ = static_cast<int>(sets_.size()) - 1;
    offset_ = target_;
  }
  empty_->setVisible(sets_.empty());
  rewards_caption_->setVisible(!sets_.empty());
  UpdateArrows();
  update();
}

void BoneSetsWidget::UpdateSet(int index, const views::BoneSetItemViewData& set) {
  if (index < 0 || index >= static_cast<int>(sets_.size())) return;
  sets_[static_cast<std::size_t>(index)] = set;
  update();
}

void BoneSetsWidget::ScrollToSet(int index) {
  MoveTo(index, true);
}

// Every glide of the strip starts here. The index is clamped, so going past an end stays on the
// end set. With report set, the delegate hears about the move at once, not when the glide ends,
// and even if the index is the one already chosen.
void BoneSetsWidget::MoveTo(int index, bool report) {
  if (sets_.empty()) return;
  index = std::clamp(index, 0, static_cast<int>(sets_.size()) - 1);
  target_ = index;
  if (scroll_.IsValid()) std::exchange(scroll_, {}).Kill();
  // Starting from the current offset_ lets a new glide take over from a cut-off one or from a drag
  // without a jump.
  scroll_ = tweens_
                .FromTo(
                    [this](double v) {
                      offset_ = v;
                      update();
                    },
                    offset_, static_cast<double>(index), Seconds(timing_.scroll))
                .SetEase(Ease::OutCubic);
  UpdateArrows();
  if (report && delegate_) delegate_->OnStripIndexChanged(index);
}

void BoneSetsWidget::UpdateArrows() {
  const int last = static_cast<int>(sets_.size()) - 1;
  // At either end the arrow pointing outwards is hidden, so a single chosen set has no arrows.
  left_->setVisible(!sets_.empty() && target_ > 0);
  right_->setVisible(!sets_.empty() && target_ < last);
}

void BoneSetsWidget::ShowBones(const std::vector<views::BoneTileViewData>& bones, int rows) {
  bones_ = bones;
  // Collected bones whose set's pictures are on their way show a turning spinner.
  const bool loading = std::any_of(bones_.begin(), bones_.end(), [](const auto& bone) {
    return bone.look == views::BoneTileLook::Loading;
  });
  if (!loading) {
    spinner_turn_->StopAnimation();
  } else if (!spinner_turn_->IsPlaying()) {
    // Started only when idle, so a new list that is still loading does not restart the turn
    // halfway.
    spinner_turn_->StartAnimation();
  }
  // At least one row, because PaintGrid divides by rows_.
  rows_ = std::max(1, rows);
  // Rows that were there before keep their alpha, so bones shown after HideGrid stay hidden until
  // FadeInGrid. Only added rows start opaque.
  row_alpha_.resize(static_cast<std::size_t>(rows_), 1.0);
  update();
}

void BoneSetsWidget::HideGrid() {
  if (grid_fade_.IsValid()) std::exchange(grid_fade_, {}).Kill();
  std::fill(row_alpha_.begin(), row_alpha_.end(), 0.0);
  update();
}

// Fades the rows in one after another, top first: with 3 rows the last is done after fade_delay
// plus 3 times row_fade. One tween is made for each row known now, so the new set's ShowBones
// belongs before this call.
void BoneSetsWidget::FadeInGrid() {
  if (grid_fade_.IsValid()) std::exchange(grid_fade_, {}).Kill();
  grid_fade_ = tweens_.CreateSequence();
  grid_fade_.AppendInterval(Seconds(timing_.fade_delay));
  for (std::size_t row = 0; row < row_alpha_.size(); ++row) {
    grid_fade_.Append(tweens_.FromTo(
        [this, row](double a) {
          // ShowBones may shrink row_alpha_ while the sequence runs, so the row is checked again
          // on each step.
          if (row < row_alpha_.size()) row_alpha_[row] = a;
          update();
        },
        0.0, 1.0, Seconds(timing_.row_fade)));
  }
}

void BoneSetsWidget::SetRewards(const std::vector<views::BoxRewardViewData>& rewards) {
  rewards_ = rewards;
  update();
}

// Raises the bar and makes the pile jump. A call while the bar is already up only swaps the pile's
// picture and leaves the motion alone.
void BoneSetsWidget::ShowClaimBar(const std::string& pile_sprite) {
  pile_sprite_ = pile_sprite;
  // The result is dropped on purpose: asking now gives the picture a head start, and PaintBar asks
  // again on each paint.
  pictures_->Get(pile_sprite_);
  claim_->show();
  if (bar_shown_) return;
  bar_shown_ = true;
  if (bar_motion_.IsValid()) std::exchange(bar_motion_, {}).Kill();
  // A sequence killed in mid-jump leaves its bones in the air, so they are put down before the new
  // one starts.
  std::fill(std::begin(pile_jump_), std::end(pile_jump_), 0.0);
  bar_motion_ = tweens_.CreateSequence();
  bar_motion_.Append(tweens_
                         .FromTo(
                             [this](double v) {
                               bar_raise_ = v;
                               // The claim button is a real child widget, so Place has to carry it
                               // along with the painted bar on each step.
                               Place();
                               update();
                             },
                             bar_raise_, 1.0, Seconds(timing_.bar))
                         .SetEase(Ease::InCubic));
  // The pile jumps as the bar arrives: each bone up, a moment in the air, and down.
  const double start = std::max(0.0, timing_.bar - 0.05);
  for (int i = 0; i < 3; ++i) {
    const auto set = [this, i](double v) {
      pile_jump_[i] = v;
      update();
    };
    // Insert places tweens by time, so they overlap the bar's rise and each other. Measured from
    // start, bone 0 rises from 0 to 0.12 s and bone 2 from 0.04 to 0.16.
    bar_motion_.Insert(Seconds(start + 0.02 * i),
                       tweens_.FromTo(set, 0.0, 1.0, Seconds(0.12)).SetEase(Ease::OutCubic));
    // The fall begins after the last bone is up: 0.06 + 0.12 + 0.12 = 0.30 s after start for bone
    // 0, and 0.32 for bone 2. Bone 0 thus hangs for 0.18 s and bone 2 for 0.16.
    bar_motion_.Insert(Seconds(start + 0.02 * 3 + 0.12 + 0.12 + 0.01 * i),
                       tweens_.FromTo(set, 1.0, 0.0, Seconds(0.12)).SetEase(Ease::InQuad));
  }
}

// Lowers the bar from wherever it is, so hiding it halfway through its rise simply turns it round.
void BoneSetsWidget::HideClaimBar() {
  if (!bar_shown_) return;
  bar_shown_ = false;
  if (bar_motion_.IsValid()) std::exchange(bar_motion_, {}).Kill();
  bar_motion_ = tweens_.CreateSequence();
  bar_motion_.Append(tweens_
                         .FromTo(
                             [this](double v) {
                               bar_raise_ = v;
                               Place();
                               update();
                             },
                             bar_raise_, 0.0, Seconds(timing_.bar))
                         .SetEase(Ease::InQuad));
  // The button is hidden only once the bar is down, so that it slides away with it, and only if
  // the bar has not been asked for again.
  bar_motion_.AppendCallback([this] {
    if (!bar_shown_) claim_->hide();
  });
}

QRectF BoneSetsWidget::StripRect() const {
  const double u = kit::ui::UnitOf(this);
  return QRectF(0, (kTopBar + kHeading) * u, width(), kStrip * u);
}

// The left 66% of a centred column that leaves 28 units at each side and is at most 1120 wide. At
// 1280 wide and a unit of 1, the column runs from 80 to 1200 and the grid ends at 819.2. The
// height stops at 0 on a screen too short for it.
QRectF BoneSetsWidget::GridRect() const {
  const double u = kit::ui::UnitOf(this);
  const double w = std::min(width() - 2 * 28 * u, kMaxWidth * u);
  const double left = (width() - w) / 2;
  const double top = StripRect().bottom() + kit::ui::kSpaceL * u;
  return QRectF(left, top, w * 0.66,
                std::max(0.0, height() - kBottomBar * u - top - kit::ui::kSpaceS * u));
}

// What is left of the same column to the right of the grid, less a gap. The width formula must
// match GridRect's for the two to fill the column.
QRectF BoneSetsWidget::RewardsRect() const {
  const double u = kit::ui::UnitOf(this);
  const QRectF grid = GridRect();
  const double w = std::min(width() - 2 * 28 * u, kMaxWidth * u);
  return QRectF(grid.right() + kit::ui::kSpaceL * u, grid.top(),
                (width() - w) / 2 + w - grid.right() - kit::ui::kSpaceL * u, grid.height());
}

QRectF BoneSetsWidget::BarRect() const {
  const double u = kit::ui::UnitOf(this);
  const double w = std::min(width() - 2 * 28 * u, 760 * u);
  const double h = kBar * u;
  // At bar_raise_ 0 the bar's top lies on the bottom bar's upper edge, just out of view; at 1 the
  // whole bar stands above that edge with a gap of kSpaceM units below it.
  const double y = height() - kBottomBar * u - bar_raise_ * (h + kit::ui::kSpaceM * u);
  return QRectF((width() - w) / 2, y, w, h);
}

void BoneSetsWidget::resizeEvent(QResizeEvent*) {
  Place();
}

void BoneSetsWidget::SetBackdrop(bool drawn) {
  backdrop_ = drawn;
  Place();
}

// Hides QWidget::update(), which is not virtual, so that calls made in this class also repaint the
// layer that draws the content. A call through a QWidget pointer gets the base version.
void BoneSetsWidget::update() {
  QWidget::update();
  layer_->update();
}

// Lays out all the children. It runs on resize, when the backdrop changes and on each step of the
// claim bar.
void BoneSetsWidget::Place() {
  const double u = kit::ui::UnitOf(this);
  const auto R = [](const QRectF& r) { return r.toRect(); };
  title_->setGeometry(R(QRectF(0, kTopBar * u, width(), kHeading * u)));
  // Alone the screen paints everywhere; over the lobby only between its bars (the claim bar
  // rises from the bottom bar's edge).
  layer_->setGeometry(backdrop_ ? rect()
                                : R(QRectF(0, kTopBar * u, width(),
                                           std::max(0.0, height() - (kTopBar + kBottomBar) * u))));
  back_->setGeometry(R(QRectF(28 * u, (kTopBar + 2) * u, 150 * u, kit::ui::kTouchMin * u)));
  const QRectF strip = StripRect();
  const double arrow = kit::ui::kTouchMin * u;
  // At 2.55 slots, or 484.5 units, the arrows just clear the furthest card drawn: its centre is at
  // most 2.2 x 190 = 418 units out and its half width 66.3, which makes 484.3. On a narrow screen
  // the first term wins and keeps each arrow 8 units from the side.
  const double half_span = std::min(width() / 2.0 - arrow - 8 * u, 2.55 * kItem * u);
  left_->setGeometry(
      R(QRectF(width() / 2.0 - half_span - arrow, strip.center().y() - arrow / 2, arrow, arrow)));
  right_->setGeometry(
      R(QRectF(width() / 2.0 + half_span, strip.center().y() - arrow / 2, arrow, arrow)));
  empty_->setGeometry(R(strip));
  const QRectF rewards = RewardsRect();
  rewards_caption_->setGeometry(R(QRectF(rewards.left(), rewards.top(), rewards.width(), 30 * u)));
  const QRectF bar = BarRect();
  claim_->setGeometry(
      R(QRectF(bar.right() - 260 * u, bar.top() + (bar.height() - 64 * u) / 2, 240 * u, 64 * u)));
}

void BoneSetsWidget::mousePressEvent(QMouseEvent* event) {
  // Only a press inside the strip counts; moves and releases after any other press are ignored.
  pressed_ = StripRect().contains(event->position()) && !sets_.empty();
  if (!pressed_) return;
  dragging_ = false;
  press_x_ = event->position().x();
  press_offset_ = offset_;
}

void BoneSetsWidget::mouseMoveEvent(QMouseEvent* event) {
  if (!pressed_) return;
  const double u = kit::ui::UnitOf(this);
  const double dx = event->position().x() - press_x_;
  // Until the pointer has gone 12 units sideways the press may still be a click, so nothing moves.
  if (!dragging_ && std::abs(dx) < kDragSlop * u) return;
  if (!dragging_) {
    dragging_ = true;
    if (scroll_.IsValid()) std::exchange(scroll_, {}).Kill();
  }
  // The strip follows the pointer, a little past either end; the centred set is the current.
  const double last = static_cast<double>(sets_.size()) - 1;
  // One slot of 190 units is one set, and pulling left goes forward: from offset 2, a pull of 95
  // units to the left gives 2.5. The 0.4 of slack stays under half a set, so rounding still lands
  // on an end set.
  offset_ = std::clamp(press_offset_ - dx / (kItem * u), -0.4, last + 0.4);
  const int index = std::clamp(static_cast<int>(std::lround(offset_)), 0, static_cast<int>(last));
  if (index != target_) {
    target_ = index;
    UpdateArrows();
    // Reported each time another set comes nearest the centre, not just on release.
    if (delegate_) delegate_->OnStripIndexChanged(index);
  }
  update();
}

void BoneSetsWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (!pressed_) return;
  pressed_ = false;
  if (dragging_) {
    // Let go: the nearest set slides to the centre.
    dragging_ = false;
    const int index = target_;
    // No report here, because the drag has already sent this index.
    MoveTo(index, false);
    return;
  }
  const double u = kit::ui::UnitOf(this);
  // The click's distance from the centre in slots. With offset_ at 2, a click 200 units to the
  // right is 1.05 slots away, and 3.05 rounds to set 3. Using offset_ picks the card seen under
  // the pointer even during a glide.
  const double slot = (event->position().x() - width() / 2.0) / (kItem * u);
  const int index = static_cast<int>(std::lround(offset_ + slot));
  // A click beyond the ends is dropped, not clamped, and a click on the chosen set does nothing.
  if (index >= 0 && index < static_cast<int>(sets_.size()) && index != target_) {
    MoveTo(index, true);
  }
}

void BoneSetsWidget::PaintContent(QPainter& p) {
  p.save();
  // The layer shifts its painter to this widget's coordinates, so its geometry can serve as the
  // clip as it is.
  if (!backdrop_) p.setClipRect(layer_->geometry());
  const auto& palette = kit::ui::PaletteOf(this);
  if (backdrop_) kit::ui::PaintBackdrop(p, QRectF(rect()), palette);
  const double u = kit::ui::UnitOf(this);
  PaintStrip(p, u);
  if (!sets_.empty()) {
    PaintGrid(p, u);
    const QRectF rewards = RewardsRect();
    // Starts 40 units down to leave room for the caption, a label 30 units high.
    PaintRewardTiles(p, QRectF(rewards.left(), rewards.top() + 40 * u, rewards.width(), 96 * u),
                     rewards_, palette, u, 96);
  }
  // Painted last, so the bar covers what it rises over.
  if (bar_raise_ > 0) PaintBar(p, u);
  p.restore();
}

void BoneSetsWidget::PaintStrip(QPainter& p, double u) {
  const auto& palette = kit::ui::PaletteOf(this);
  const QRectF strip = StripRect();
  const double slot = kItem * u;
  for (std::size_t i = 0; i < sets_.size(); ++i) {
    const double d = std::abs(static_cast<double>(i) - offset_);
    // No more than five cards are ever within 2.2 slots of the centre.
    if (d > 2.2) continue;
    // A card shrinks to 0.78 of its size over the first slot from the centre and fades to 0.45
    // over the first one and a half. At d = 1 it has a scale of 0.78 and an alpha of about 0.63.
    const double scale = 1.0 - 0.22 * std::min(1.0, d);
    const double alpha = 1.0 - 0.55 * std::min(1.0, d / 1.5);
    const double cx = width() / 2.0 + (static_cast<double>(i) - offset_) * slot;
    const double w = (kItem - 20) * u * scale;
    const double h = (kStrip - 10) * u * scale;
    const QRectF card(cx - w / 2, strip.center().y() - h / 2, w, h);
    const auto& set = sets_[i];
    p.save();
    p.setOpacity(alpha);
    kit::ui::PaintSoftShadow(p, card, kit::ui::kRadiusM * u, 6 * u, 3 * u, palette.shadow);
    // The accent needs both the chosen set and a place near the centre, so in a long glide it
    // shows only as the target arrives. The max lets set 0 stand in while target_ is -1.
    p.setPen(i == static_cast<std::size_t>(std::max(target_, 0)) && d < 0.5
                 ? QPen(palette.accent, 3 * u)
                 : QPen(palette.outline, std::max(1.0, u)));
    p.setBrush(palette.surface);
    p.drawRoundedRect(card, kit::ui::kRadiusM * u, kit::ui::kRadiusM * u);
    // The preview: the set's picture, or a pair of bones until it has come.
    const double bh = h * 0.42;
    if (const QImage* preview = pictures_->Get(set.preview)) {
      p.setRenderHint(QPainter::SmoothPixmapTransform);
      const QRectF place(card.left() + 6 * u, card.top() + h * 0.06, card.width() - 12 * u,
                         bh + h * 0.04);
      p.drawImage(FittedRect(*preview, place), *preview);
    } else {
      const QRectF b1(card.center().x() - bh * 0.55, card.top() + h * 0.08, bh / 2, bh);
      const QRectF b2(card.center().x() + bh * 0.05, card.top() + h * 0.08, bh / 2, bh);
      auto skin = kit::bones::DefaultBoneSkin(kit::ui::ThemeOf(this));
      kit::ui::PaintBone(p, b1, *skin, 6, 6);
      kit::ui::PaintBone(p, b2, *skin, 5, 3);
    }
    // The font is set before the name is shortened, because fontMetrics() measures with the
    // painter's current font, here scaled with the card.
    p.setFont(kit::ui::LookFont(kit::ui::TextSize(kit::ui::TextStyle::Body) * scale * u, true));
    p.setPen(palette.text);
    const QRectF name(card.left() + 4 * u, card.top() + h * 0.54, card.width() - 8 * u, h * 0.2);
    p.drawText(
        name, Qt::AlignCenter,
        p.fontMetrics().elidedText(Q(set.name), Qt::ElideRight, static_cast<int>(name.width())));
    const QRectF counter(card.left(), card.top() + h * 0.74, card.width(), h * 0.22);
    // A claimed set gets a tick, a complete one its counter in green, an incomplete one its
    // counter in red if progress_shown is set, and otherwise nothing.
    if (set.claimed) {
      p.setPen(QPen(kComplete, 4 * u * scale, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      const QPointF c = counter.center();
      const double s = counter.height() * 0.32;
      p.drawPolyline(
          QPolygonF({QPointF(c.x() - s, c.y()), QPointF(c.x() - s * 0.3, c.y() + s * 0.7),
                     QPointF(c.x() + s, c.y() - s * 0.7)}));
    } else if (set.progress_shown || !set.incomplete) {
      p.setFont(kit::ui::LookFont(kit::ui::TextSize(kit::ui::TextStyle::Label) * scale * u, true));
      p.setPen(set.incomplete ? kIncomplete : kComplete);
      p.drawText(counter, Qt::AlignCenter, Q(set.counter));
    }
    p.restore();
  }
}

void BoneSetsWidget::PaintGrid(QPainter& p, double u) {
  const auto& palette = kit::ui::PaletteOf(this);
  const QRectF grid = GridRect();
  const double gap = kit::ui::kSpaceM * u;
  // Room for the claim bar is set aside even while it is hidden, so the tiles keep their size when
  // it rises.
  const double avail_h = grid.height() - (kBar + 24) * u;
  const double tile_w = std::min((grid.width() - gap * (kColumns - 1)) / kColumns, 104 * u);
  // A tile is 1.45 times as tall as wide unless the rows would not fit; then they share the height
  // left after the gaps and the tiles get squatter.
  const double tile_h = std::min(tile_w * 1.45, (avail_h - gap * (rows_ - 1)) / rows_);
  const double row_w = kColumns * tile_w + (kColumns - 1) * gap;
  const double left = grid.left() + (grid.width() - row_w) / 2;
  for (std::size_t i = 0; i < bones_.size(); ++i) {
    // Bones fill the rows from the left: bone 7 goes to row 1, column 2. Those past the last row
    // are not drawn.
    const int row = static_cast<int>(i) / kColumns;
    const int column = static_cast<int>(i) % kColumns;
    if (row >= rows_) break;
    p.save();
    p.setOpacity(row < static_cast<int>(row_alpha_.size())
                     ? row_alpha_[static_cast<std::size_t>(row)]
                     : 1.0);
    const QRectF tile(left + column * (tile_w + gap), grid.top() + row * (tile_h + gap), tile_w,
                      tile_h);
    PaintSetTile(p, tile, bones_[i], kit::ui::ThemeOf(this), palette, u, spinner_angle_);
    p.restore();
  }
}

void BoneSetsWidget::PaintBar(QPainter& p, double u) {
  const auto& palette = kit::ui::PaletteOf(this);
  const QRectF bar = BarRect();
  kit::ui::PaintSoftShadow(p, bar, kit::ui::kRadiusL * u, 10 * u, 4 * u, palette.shadow);
  p.setPen(QPen(palette.accent, 2 * u));
  p.setBrush(palette.surface);
  p.drawRoundedRect(bar, kit::ui::kRadiusL * u, kit::ui::kRadiusL * u);
  // The pile: three bones, each jumping in turn, in the set's pile picture once it has come.
  auto skin = kit::bones::DefaultBoneSkin(kit::ui::ThemeOf(this));
  const QImage* pile = pictures_->Get(pile_sprite_);
  const double h = bar.height() * 0.62;
  for (int i = 0; i < 3; ++i) {
    const double x = bar.left() + 32 * u + i * h * 0.42;
    // y grows downwards, so the jump is subtracted. The bones stand 6 units below the middle of
    // the bar to leave space above.
    const double y =
        bar.top() + (bar.height() - h) / 2 + 6 * u - pile_jump_[i] * kPileRise[i] * u * 0.5;
    const QRectF bone(x, y, h / 2, h);
    if (pile != nullptr) {
      p.drawImage(FittedRect(*pile, bone), *pile);
    } else {
      // Without a picture the bones show 6-4, 5-3 and 4-2.
      kit::ui::PaintBone(p, bone, *skin, 6 - i, 4 - i,
                         {kit::ui::BoneOrientation::Vertical, false, 0.0, true});
    }
  }
  p.setPen(palette.text);
  p.setFont(kit::ui::LookFont(kit::ui::TextStyle::Heading, u));
  // The text starts one bone step plus 16 units past the third bone and ends 8 units before the
  // claim button, wherever Place last put it.
  const double text_left = bar.left() + 32 * u + 3 * h * 0.42 + h / 2 + 16 * u;
  p.drawText(
      QRectF(text_left, bar.top(), claim_->geometry().left() - text_left - 8 * u, bar.height()),
      Qt::AlignVCenter | Qt::AlignLeft, Q(texts_.claimed));
}

}  // namespace collections::ui
