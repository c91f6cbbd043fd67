/*
 * Draws the season box screen and turns presses on the box and on the info button into delegate
 * calls. Setters store a value or fill a label and ask for a repaint; Place then positions the
 * child widgets, and PaintContent reads those positions back to draw the card, the progress bar
 * and the reward tiles around them on a paint layer. Card computes the rectangle both of them
 * start from, so layout and painting agree. The box picture is looked up by address while
 * painting, and its arrival triggers another repaint.
 */
#include "collections/ui/box/collection_box_widget.h"

#include <QPainter>
#include <algorithm>

#include "box/box_painting.h"
#include "box/remote_pictures.h"
#include "core/feature_signals/effect_signals.h"
#include "kit/ui/look/metrics.h"
#include "kit/ui/look/painting.h"
#include "kit/ui/look/palette.h"
#include "kit/ui/pointer_hint/widget_tag_locator.h"
#include "kit/ui/widgets/text_label.h"

namespace collections::ui {
namespace {

// These measures are in units; the code multiplies them by the widget's unit `u` to get pixels.
constexpr double kTopBar = 88;
constexpr double kBottomBar = 100;
constexpr double kHeading = 56;
constexpr double kMaxWidth = 1080;
constexpr double kInfoSize = 60;

// The season's box: its picture once loaded, painted until then; lit while the season runs.
class SeasonBoxButton final : public QPushButton {
 public:
  explicit SeasonBoxButton(QWidget* parent) : QPushButton(parent) {
    setObjectName("CollectionBoxButton");
    setCursor(Qt::PointingHandCursor);
    setFlat(true);
  }
  void SetLit(bool lit) {
    lit_ = lit;
    update();
  }
  std::function<const QImage*()> picture;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto& palette = kit::ui::PaletteOf(this);
    QRectF r = rect();
    // While pressed the box shrinks by 3% on every side, so a box 200 pixels wide is drawn 188
    // wide.
    if (isDown())
      r = r.adjusted(r.width() * 0.03, r.height() * 0.03, -r.width() * 0.03, -r.height() * 0.03);
    // `picture` may be unset, and the lookup gives null until the image is there; both cases fall
    // through to the painted box.
    if (const QImage* image = picture ? picture() : nullptr) {
      p.setRenderHint(QPainter::SmoothPixmapTransform);
      // A picture has one version, so the unlit state is made by fading it; the painted box takes
      // `lit_` as an argument instead.
      if (!lit_) p.setOpacity(0.45);
      p.drawImage(FittedRect(*image, r), *image);
      return;
    }
    PaintSeasonBox(p, r, lit_, palette);
  }

 private:
  bool lit_ = true;
};

// The round "i".
class RoundInfoButton final : public QPushButton {
 public:
  explicit RoundInfoButton(QWidget* parent) : QPushButton(parent) {
    setObjectName("CollectionBoxInfo");
    setCursor(Qt::PointingHandCursor);
    setFlat(true);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto& palette = kit::ui::PaletteOf(this);
    const double u = kit::ui::UnitOf(this);
    // The symbol is placed relative to the returned face, not the widget's own rectangle, so it
    // keeps its place on the button in both states.
    const QRectF face =
        kit::ui::PaintRaisedFace(p, QRectF(rect()), height() / 2.0, 4 * u, palette.white, isDown());
    // The "i" drawn as a dot over a bar.
    const QPointF c = face.center();
    const double s = face.height();
    p.setPen(Qt::NoPen);
    p.setBrush(palette.white.text);
    p.drawEllipse(QPointF(c.x(), c.y() - s * 0.2), s * 0.07, s * 0.07);
    p.drawRoundedRect(QRectF(c.x() - s * 0.055, c.y() - s * 0.07, s * 0.11, s * 0.3), s * 0.05,
                      s * 0.05);
  }
};

}  // namespace

CollectionBoxWidget::CollectionBoxWidget(engine::TweenManager& tweens, QWidget* parent)
    : QWidget(parent), tweens_(tweens) {
  setObjectName("CollectionBox");
  // The callback dereferences `box_`, which is assigned further down. That holds because nothing
  // is looked up before a source and an address are set.
  pictures_ = std::make_unique<RemotePictures>([this] { box_->update(); });
  // Created before the other children so that it stacks beneath them: Qt puts later siblings on
  // top, and the labels and buttons must stay above the painted card.
  layer_ = new PaintLayer(this, [this](QPainter& p) { PaintContent(p); });
  using kit::ui::TextLabel;
  using kit::ui::TextStyle;
  title_ = new TextLabel({}, TextStyle::Title, this);
  title_->SetAlignment(Qt::AlignCenter);
  progress_caption_ = new TextLabel({}, TextStyle::Body, this);
  progress_caption_->SetRole(kit::ui::TextRole::Muted);
  progress_ = new TextLabel({}, TextStyle::Display, this);
  progress_->setObjectName("CollectionBoxProgress");
  timer_caption_ = new TextLabel({}, TextStyle::Body, this);
  timer_caption_->SetRole(kit::ui::TextRole::Muted);
  timer_ = new TextLabel({}, TextStyle::Heading, this);
  timer_->setObjectName("CollectionBoxTimer");
  rewards_caption_ = new TextLabel({}, TextStyle::Body, this);
  rewards_caption_->SetRole(kit::ui::TextRole::Muted);
  hint_ = new TextLabel({}, TextStyle::Label, this);
  hint_->SetAlignment(Qt::AlignCenter);
  placeholder_ = new TextLabel({}, TextStyle::Heading, this);
  placeholder_->setObjectName("CollectionBoxPlaceholder");
  placeholder_->SetAlignment(Qt::AlignCenter);
  placeholder_->SetWordWrap(true);
  placeholder_->hide();
  auto* box = new SeasonBoxButton(this);
  // The address is read at each call, so a new one takes effect at the next paint without touching
  // the button.
  box->picture = [this] { return pictures_->Get(address_); };
  box_ = box;
  kit::ui::SetWidgetTag(*box_, core::AnimatePointerHelperSignal::CollectionBox);
  info_ = new RoundInfoButton(this);
  connect(box_, &QPushButton::clicked, this, [this] {
    if (delegate_) delegate_->OnBoxPressed();
  });
  connect(info_, &QPushButton::clicked, this, [this] {
    if (delegate_) delegate_->OnInfoPressed();
  });
}

CollectionBoxWidget::~CollectionBoxWidget() {
  // The tween's callback writes into this object, so it must not outlive it.
  if (bar_.IsValid()) bar_.Kill();
}

void CollectionBoxWidget::SetBoxAddress(const std::string& address) {
  address_ = address;
  // The picture starts loading now, not at the next paint.
  pictures_->Get(address_);
  box_->update();
}

void CollectionBoxWidget::SetPictureSource(kit::SpriteSource source) {
  // Setting a source forgets every picture loaded so far; the next lookup of the address starts a
  // fresh load from the new source.
  pictures_->SetSource(std::move(source));
  update();
}

bool CollectionBoxWidget::ShowsBoxPicture() const {
  // This is a lookup like the others, so asking can itself start the load of an address not
  // requested before.
  return pictures_->Get(address_) != nullptr;
}

void CollectionBoxWidget::SetTexts(const views::CollectionBoxTexts& texts) {
  title_->SetText(Q(texts.title));
  progress_caption_->SetText(Q(texts.progress_caption));
  timer_caption_->SetText(Q(texts.timer_caption));
  rewards_caption_->SetText(Q(texts.rewards_caption));
  placeholder_->SetText(Q(texts.placeholder));
  hint_->SetText(Q(texts.open_hint));
  info_->setAccessibleName(Q(texts.info));
  box_->setAccessibleName(Q(texts.open_hint));
}

void CollectionBoxWidget::SetProgress(float fraction, const std::string& text) {
  progress_->SetText(Q(text));
  // The new run starts from the fraction on show, not from the previous target, so the bar doesn't
  // jump. If a run from 0.2 to 0.6 is interrupted at 0.4 by a target of 0.8, the bar goes on from
  // 0.4 and takes half a second. The text changes at once.
  if (bar_.IsValid()) bar_.Kill();
  bar_ = tweens_.FromTo(
      [this](double f) {
        shown_fraction_ = f;
        update();
      },
      shown_fraction_, static_cast<double>(fraction), engine::Seconds(0.5));
}

void CollectionBoxWidget::SetTimerText(const std::string& text) {
  timer_->SetText(Q(text));
}

void CollectionBoxWidget::SetBoxEnabled(bool enabled) {
  enabled_ = enabled;
  // Hiding the button keeps its geometry, which PaintContent needs to draw an unlit box in the
  // same place behind the placeholder.
  box_->setVisible(enabled);
  hint_->setVisible(enabled);
  placeholder_->setVisible(!enabled);
  update();
}

void CollectionBoxWidget::SetRewards(const std::vector<views::BoxRewardViewData>& rewards) {
  rewards_ = rewards;
  update();
}

// Hides the non-virtual QWidget::update, because the content is painted on the layer and both must
// be refreshed. A call through a QWidget pointer would reach the base version instead.
void CollectionBoxWidget::update() {
  QWidget::update();
  layer_->update();
}

QString CollectionBoxWidget::ProgressText() const {
  return progress_->Text();
}
QString CollectionBoxWidget::TimerText() const {
  return timer_->Text();
}

// With a unit of 1 and a widget of 1280 by 720, the width is min(1224, 1080) = 1080, the left edge
// 100, the top 88 + 56 = 144 and the bottom 620, which gives a height of 476. A very low widget
// gives a height of 0, not a negative one.
QRectF CollectionBoxWidget::Card() const {
  const double u = kit::ui::UnitOf(this);
  const double w = std::min(width() - 2 * 28 * u, kMaxWidth * u);
  const double top = (kTopBar + kHeading) * u;
  const double bottom = height() - kBottomBar * u;
  return QRectF((width() - w) / 2, top, w, std::max(0.0, bottom - top));
}

void CollectionBoxWidget::resizeEvent(QResizeEvent*) {
  Place();
}

// The flag changes the layer's area as well as what is painted, hence the new layout.
void CollectionBoxWidget::SetBackdrop(bool drawn) {
  backdrop_ = drawn;
  Place();
}

void CollectionBoxWidget::Place() {
  const double u = kit::ui::UnitOf(this);
  const auto R = [](double x, double y, double w, double h) {
    return QRect(static_cast<int>(x), static_cast<int>(y), static_cast<int>(w),
                 static_cast<int>(h));
  };
  title_->setGeometry(R(0, kTopBar * u, width(), kHeading * u));
  // Alone the screen paints everywhere; over the lobby only between its bars.
  layer_->setGeometry(
      backdrop_ ? rect()
                : R(0, kTopBar * u, width(), std::max(0.0, height() - (kTopBar + kBottomBar) * u)));
  const QRectF card = Card();
  const double pad = kit::ui::kSpaceXl * u;
  // The box is a square limited by the tighter direction, with 48 units kept free below it for the
  // hint. On a card of 1080 by 476 with a padding of 24 it is min(492, 380) = 380, centred in the
  // left 540.
  const double half = card.width() / 2;
  // Left: the box and its hint (or the placeholder).
  const double box_side = std::min(half - 2 * pad, card.height() - 2 * pad - 48 * u);
  const double box_x = card.left() + (half - box_side) / 2;
  const double box_y = card.top() + pad;
  box_->setGeometry(R(box_x, box_y, box_side, box_side));
  hint_->setGeometry(R(card.left(), box_y + box_side, half, 40 * u));
  placeholder_->setGeometry(
      R(card.left() + pad, box_y + box_side - 20 * u, half - 2 * pad, 80 * u));
  // Right: the completion, the time left, the rewards.
  const double x = card.left() + half + pad / 2;
  // Starting half a padding right of the middle and taking one and a half off the width makes the
  // column end one full padding before the card's right edge.
  const double w = half - pad * 1.5;
  double y = card.top() + pad;
  // Shortened by the info button's size, so the caption doesn't run under the button in the
  // corner.
  progress_caption_->setGeometry(R(x, y, w - kInfoSize * u, 30 * u));
  y += 30 * u;
  progress_->setGeometry(R(x, y, w, 56 * u));
  // The 36 units left free hold the bar, which PaintContent draws 10 units below the text and 20
  // units tall.
  y += 56 * u + 36 * u;  // the bar sits below, painted
  timer_caption_->setGeometry(R(x, y, w, 30 * u));
  y += 30 * u;
  timer_->setGeometry(R(x, y, w, 40 * u));
  y += 48 * u;
  rewards_caption_->setGeometry(R(x, y, w, 30 * u));
  info_->setGeometry(R(card.right() - pad / 2 - kInfoSize * u, card.top() + pad / 2, kInfoSize * u,
                       kInfoSize * u));
}

void CollectionBoxWidget::PaintContent(QPainter& p) {
  const auto& palette = kit::ui::PaletteOf(this);
  if (backdrop_) kit::ui::PaintBackdrop(p, QRectF(rect()), palette);
  const double u = kit::ui::UnitOf(this);
  const QRectF card = Card();
  kit::ui::PaintSoftShadow(p, card, kit::ui::kRadiusL * u, 10 * u, 4 * u, palette.shadow);
  p.setPen(Qt::NoPen);
  p.setBrush(palette.surface);
  p.drawRoundedRect(card, kit::ui::kRadiusL * u, kit::ui::kRadiusL * u);
  // The box's own plate on the left half.
  const double pad = kit::ui::kSpaceXl * u;
  const QRectF plate = QRectF(card.left() + pad / 2, card.top() + pad / 2, card.width() / 2 - pad,
                              card.height() - pad);
  p.setBrush(palette.surface_sunken);
  p.drawRoundedRect(plate, kit::ui::kRadiusM * u, kit::ui::kRadiusM * u);
  if (!enabled_) {
    // The insets leave 70% of both width and height, so a box of 380 is drawn as 266 by 266. The
    // larger inset at the bottom lifts it clear of the placeholder, which starts 20 units above
    // the button's lower edge.
    const QRectF box = QRectF(box_->geometry());
    PaintSeasonBox(p,
                   box.adjusted(box.width() * 0.15, box.height() * 0.1, -box.width() * 0.15,
                                -box.height() * 0.2),
                   false, palette);
  }
  // The bar and the tiles hang from label geometry, so moving a label in Place moves them too.
  const QRect bar_at = progress_->geometry();
  PaintProgressBar(p, QRectF(bar_at.left(), bar_at.bottom() + 10 * u, bar_at.width(), 20 * u),
                   shown_fraction_, palette);
  const QRect rewards_at = rewards_caption_->geometry();
  // The tiles get up to 110 units, less when the card ends sooner, and no height at all when there
  // is no room left.
  const QRectF tiles(rewards_at.left(), rewards_at.bottom() + 8 * u, rewards_at.width(),
                     std::min(110 * u, std::max(0.0, card.bottom() - pad - rewards_at.bottom())));
  PaintRewardTiles(p, tiles, rewards_, palette, u, 110);
}

}  // namespace collections::ui
