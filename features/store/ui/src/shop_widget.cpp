/*
 * Draws the shop screen: a VIP ribbon, a strip of offer banners and rows of pack cards in a list
 * that scrolls. ShopWidget takes view data through calls such as AddCard() and AddBanner(), hands
 * it to widgets that keep it for their own painting, and reports presses to delegate_. Place()
 * stacks the sections from top to bottom in units and runs again after changes of content, size or
 * scroll offset. Mouse events of the list pass through eventFilter(), which turns them into a new
 * offset. Cards are pooled and reused, while banners are deleted and made anew.
 */
#include "store/ui/shop_widget.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>
#include <algorithm>
#include <cmath>

#include "kit/ui/carousel/arrow_button.h"
#include "kit/ui/carousel/carousel_category_widget.h"
#include "kit/ui/carousel/page_dots_widget.h"
#include "kit/ui/look/metrics.h"
#include "kit/ui/look/painting.h"
#include "kit/ui/look/palette.h"
#include "kit/ui/widgets/game_button.h"
#include "kit/ui/widgets/request_button.h"
#include "kit/ui/widgets/text_label.h"

namespace store::ui {
namespace {

using views::ShopCategory;

// The screen's measures, in units.
constexpr double kTopBar = 88;      // the lobby's top bar and a gap
constexpr double kBottomBar = 100;  // the lobby's bottom bar and a gap
constexpr double kMaxWidth = 1000;
// Place() adds these heights up in units. The offers, for example, take kBannerHeight plus
// kDotsHeight, 206 units.
constexpr double kRibbon = 64;
constexpr double kCategoryTitle = 48;
constexpr double kBannerHeight = 170;
constexpr double kBannerWidth = 760;  // narrower than the list: the next banner peeks in
constexpr double kBannerSpacing = 20;
constexpr double kDotsHeight = 36;
constexpr double kRowHeight = 280;
constexpr double kGap = 14;

QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

int U(const QWidget* w, double units) {
  return static_cast<int>(std::lround(units * kit::ui::UnitOf(w)));
}

// Changes the look alone; the callers also disable the button while a purchase runs.
void SetRequesting(kit::ui::RequestButton& button, bool requesting) {
  using State = kit::RequestAnimatedButton::ButtonStates;
  button.Animation().SetState(requesting ? State::Requesting : State::Idle);
}

// A small pile of the currency's icons: more of them for a larger pack.
void PaintPile(QPainter& p, const QRectF& box, views::CardCurrency currency, int amount) {
  const char* icon = currency == views::CardCurrency::Tickets ? ":/kit/icons/tickets.svg"
                     : currency == views::CardCurrency::Coins ? ":/kit/icons/coins.svg"
                                                              : ":/kit/icons/chest.svg";
  // Tickets have lower limits than the rest: 20 give two icons and 100 give three, where other
  // currencies need 5000 and 20000. So 4999 coins show one icon and 5000 show two.
  const int count =
      amount >= 20000 || (currency == views::CardCurrency::Tickets && amount >= 100) ? 3
      : amount >= 5000 || (currency == views::CardCurrency::Tickets && amount >= 20) ? 2
                                                                                     : 1;
  QSvgRenderer renderer{QString(icon)};
  const double side = std::min(box.width(), box.height()) * (count == 1 ? 0.9 : 0.72);
  // Neighbours overlap, as each icon starts 0.42 of a side after the one before. With a side of
  // 100, three icons span 184 and start 92 left of the centre.
  const double step = side * 0.42;
  const double left = box.center().x() - (side + step * (count - 1)) / 2;
  for (int i = 0; i < count; ++i) {
    // Raises the middle icon of three, or the second of two; a single icon stays level.
    const double lift = (i == count / 2 && count > 1) ? side * 0.14 : 0;
    renderer.render(&p, QRectF(left + i * step, box.center().y() - side / 2 - lift, side, side));
  }
}

// A coloured corner ribbon with a short text.
void PaintRibbon(QPainter& p, const QRectF& face, const QString& text, const QColor& colour,
                 double u) {
  // The band is 170 units long at most, and no more than 62% of a narrow face.
  const QRectF band(face.left(), face.top() + 14 * u, std::min(face.width() * 0.62, 170 * u),
                    30 * u);
  QPainterPath path;
  path.moveTo(band.topLeft());
  path.lineTo(band.topRight());
  path.lineTo(band.right() - 10 * u, band.center().y());
  path.lineTo(band.bottomRight());
  path.lineTo(band.bottomLeft());
  path.closeSubpath();
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  p.drawPath(path);
  p.setFont(kit::ui::LookFont(kit::ui::TextStyle::Caption, u));
  p.setPen(Qt::white);
  // The text keeps 10 units free at the left and 14 at the right, where the notch cuts in by 10.
  // The width for shortening is less by the same 24 units, so the two must change together.
  p.drawText(band.adjusted(10 * u, 0, -14 * u, 0), Qt::AlignVCenter | Qt::AlignLeft,
             QFontMetrics(p.font()).elidedText(text, Qt::ElideRight,
                                               static_cast<int>(band.width() - 24 * u)));
}

}  // namespace

// ---- the pack card ---------------------------------------------------------------------

ProductCardWidget::ProductCardWidget(engine::TweenManager& tweens, QWidget* parent)
    : QWidget(parent) {
  setObjectName("ShopCard");
  button_ = new kit::ui::RequestButton(tweens, kit::ui::ButtonKind::Green, {}, this);
  button_->setObjectName("ShopCardBuy");
  // on_press is looked up at the click, so ShopWidget can swap or clear it when it reuses a card
  // without touching this connection.
  connect(button_, &QPushButton::clicked, this, [this] {
    if (on_press) on_press();
  });
}

QWidget* ProductCardWidget::Button() const {
  return button_;
}

// Keeps the data because paintEvent() draws from it later. While a purchase runs the button is
// disabled too, so a second click cannot start another.
void ProductCardWidget::Show(const views::ProductCardViewData& data) {
  data_ = data;
  button_->setText(Q(data.price));
  SetRequesting(*button_, data.purchasing);
  button_->setEnabled(!data.purchasing);
  update();
}

// Leaves 46 units above and 136 below for the ribbon, the amounts and the button. A card 280 units
// high gets a picture of 98. paintEvent() and PictureCentre() share it, so the reported point
// stays on the drawn picture.
QRectF ProductCardWidget::PictureRect() const {
  const double u = kit::ui::UnitOf(this);
  return QRectF(24 * u, 46 * u, width() - 48 * u, height() - (46 + 136) * u);
}

// `to` has to be an ancestor of the card, as mapTo() expects; ShopWidget passes the window.
QPoint ProductCardWidget::PictureCentre(const QWidget* to) const {
  return mapTo(to, PictureRect().center().toPoint());
}

void ProductCardWidget::resizeEvent(QResizeEvent*) {
  // The button's top is 76 units above the card's foot: a margin of 20 and its own height of 56.
  // paintEvent() repeats these numbers to set the amounts 8 units above it.
  button_->setGeometry(U(this, 20), height() - U(this, 20 + 56), width() - U(this, 40),
                       U(this, 56));
}

void ProductCardWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const auto& palette = kit::ui::PaletteOf(this);
  const double u = kit::ui::UnitOf(this);
  // A widget cannot paint outside its rectangle, so the face is inset to leave room for the soft
  // shadow, with the most below.
  const QRectF face = QRectF(rect()).adjusted(8 * u, 6 * u, -8 * u, -10 * u);
  kit::ui::PaintSoftShadow(p, face, kit::ui::kRadiusL * u, 10 * u, 4 * u, palette.shadow);
  QLinearGradient fill(face.topLeft(), face.bottomLeft());
  fill.setColorAt(0, kit::ui::Shade(palette.surface, 0.06));
  fill.setColorAt(1, palette.surface);
  p.setPen(QPen(data_.most_popular || data_.best_deal ? palette.accent : palette.outline,
                (data_.most_popular || data_.best_deal ? 3 : 1.5) * u));
  p.setBrush(fill);
  p.drawRoundedRect(face, kit::ui::kRadiusL * u, kit::ui::kRadiusL * u);
  // The picture sits on a soft glow.
  const QRectF picture = PictureRect();
  QRadialGradient glow(picture.center(), picture.width() * 0.5);
  QColor light = palette.accent;
  light.setAlphaF(0.22);
  glow.setColorAt(0, light);
  glow.setColorAt(1, Qt::transparent);
  p.setPen(Qt::NoPen);
  p.setBrush(glow);
  p.drawEllipse(picture.center(), picture.width() * 0.5, picture.height() * 0.5);
  // The pile's size follows the digits at the start of the amount's text; a text that starts with
  // none counts as 0 and gets one icon.
  PaintPile(p, picture, data_.currency, std::atoi(data_.current_value.c_str()));
  // The amounts on one line: the former one crossed out before the current one.
  const double y = height() - (20 + 56 + 8) * u;
  const QRectF amount(face.left(), y - 44 * u, face.width(), 44 * u);
  const QFont current_font = kit::ui::LookFont(kit::ui::TextStyle::Heading, u);
  QFont old_font = kit::ui::LookFont(kit::ui::TextStyle::Body, u);
  old_font.setStrikeOut(true);
  const QString current = Q(data_.current_value);
  // Left empty when the former amount is hidden or has no text. Its width and the gap are then 0,
  // and the current amount stands alone in the centre.
  const QString old = data_.old_value_shown ? Q(data_.old_value) : QString();
  const double gap = old.isEmpty() ? 0 : 10 * u;
  const double current_w = QFontMetricsF(current_font).horizontalAdvance(current);
  const double old_w = old.isEmpty() ? 0 : QFontMetricsF(old_font).horizontalAdvance(old);
  // Both amounts are centred as one group. With a former one 50 wide, a gap of 10 and a current
  // one 80 wide, the group of 140 starts 70 left of the centre and the current amount 10 left of
  // it.
  const double left = amount.center().x() - (current_w + gap + old_w) / 2;
  if (!old.isEmpty()) {
    p.setFont(old_font);
    p.setPen(palette.text_muted);
    // The extra pixel keeps a rounded width from clipping the last glyph.
    p.drawText(QRectF(left, amount.top(), old_w + 1, amount.height()), Qt::AlignVCenter, old);
  }
  p.setFont(current_font);
  p.setPen(palette.text);
  p.drawText(QRectF(left + old_w + gap, amount.top(), current_w + 1, amount.height()),
             Qt::AlignVCenter, current);
  if (!data_.bonus.empty()) {
    const QRectF badge(face.right() - 84 * u, face.top() + 12 * u, 72 * u, 30 * u);
    p.setPen(Qt::NoPen);
    p.setBrush(palette.badge);
    p.drawRoundedRect(badge, 15 * u, 15 * u);
    p.setFont(kit::ui::LookFont(kit::ui::TextStyle::Caption, u));
    p.setPen(palette.badge_text);
    p.drawText(badge, Qt::AlignCenter, Q(data_.bonus));
  }
  if (data_.most_popular) PaintRibbon(p, face, Q(data_.most_popular_text), palette.green.face, u);
  // Both ribbons use the same spot, so with both flags set this one covers the other.
  if (data_.best_deal) PaintRibbon(p, face, Q(data_.best_deal_text), palette.red.face, u);
}

// ---- the offer banner ------------------------------------------------------------------

OfferBannerWidget::OfferBannerWidget(engine::TweenManager& tweens, QWidget* parent)
    : QWidget(parent) {
  setObjectName("ShopBanner");
  button_ = new kit::ui::RequestButton(tweens, kit::ui::ButtonKind::Green, {}, this);
  button_->setObjectName("ShopBannerBuy");
  connect(button_, &QPushButton::clicked, this, [this] {
    if (on_press) on_press();
  });
}

QWidget* OfferBannerWidget::Button() const {
  return button_;
}

void OfferBannerWidget::Show(const views::BannerViewData& data) {
  data_ = data;
  button_->setText(Q(data.price));
  SetRequesting(*button_, data.purchasing);
  button_->setEnabled(!data.purchasing);
  // The button's place depends on old_price_shown, which may have changed without a new size.
  // resizeEvent() is called with null for this, so it must not use its argument.
  resizeEvent(nullptr);
  update();
}

void OfferBannerWidget::resizeEvent(QResizeEvent*) {
  // The price button sits lower when the old price is shown above it.
  const double shift = data_.old_price_shown ? 12 : 0;
  // Without an old price the button, 56 units high, is centred. With one, its top lies 16 units
  // above the middle instead of 28.
  button_->setGeometry(width() - U(this, 24 + 220), height() / 2 - U(this, 28 - shift),
                       U(this, 220), U(this, 56));
}

void OfferBannerWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const auto& palette = kit::ui::PaletteOf(this);
  const double u = kit::ui::UnitOf(this);
  const QRectF face = QRectF(rect()).adjusted(8 * u, 6 * u, -8 * u, -10 * u);
  kit::ui::PaintSoftShadow(p, face, kit::ui::kRadiusL * u, 10 * u, 4 * u, palette.shadow);
  QLinearGradient fill(face.topLeft(), face.topRight());
  fill.setColorAt(0, QColor(0x6a, 0x2c, 0xc9));
  fill.setColorAt(1, QColor(0x2f, 0x5b, 0xd8));
  p.setPen(QPen(palette.accent, 3 * u));
  p.setBrush(fill);
  p.drawRoundedRect(face, kit::ui::kRadiusL * u, kit::ui::kRadiusL * u);
  // The offer's picture: a chest on a glow, at the left.
  const QRectF picture(face.left() + 18 * u, face.top() + 14 * u, face.height() - 28 * u,
                       face.height() - 28 * u);
  QRadialGradient glow(picture.center(), picture.width() * 0.55);
  glow.setColorAt(0, QColor(255, 220, 120, 150));
  glow.setColorAt(1, Qt::transparent);
  p.setPen(Qt::NoPen);
  p.setBrush(glow);
  p.drawEllipse(picture);
  QSvgRenderer(QString(":/kit/icons/chest.svg"))
      .render(&p, picture.adjusted(14 * u, 14 * u, -14 * u, -14 * u));
  const double text_left = picture.right() + 18 * u;
  // Ends the text 24 units before the price button: the button starts 244 units from the widget's
  // right edge, and this point is 268 from it, counting the face's inset of 8.
  const double text_right = face.right() - (24 + 220 + 16) * u;
  p.setPen(Qt::white);
  const QRectF title(text_left, face.top() + 18 * u, text_right - text_left, 34 * u);
  // A long title (a longer language, a big amount) shrinks before it is cut short.
  const kit::ui::FittedLabel fitted = kit::ui::FitLabel(
      Q(data_.title), kit::ui::LookFont(kit::ui::TextStyle::Heading, u), title.width(), 0.7);
  p.setFont(fitted.font);
  p.drawText(title, Qt::AlignLeft | Qt::AlignVCenter, fitted.text);
  if (!data_.amount.empty()) {
    const QRectF coin(text_left, title.bottom() + 10 * u, 44 * u, 44 * u);
    QSvgRenderer(QString(":/kit/icons/coin.svg")).render(&p, coin);
    p.setFont(kit::ui::LookFont(kit::ui::TextStyle::Display, u));
    p.setPen(palette.accent);
    // The amount's box is 56 units high and starts 6 above the coin of 44, so the two share one
    // middle line.
    p.drawText(QRectF(coin.right() + 10 * u, coin.top() - 6 * u, text_right - coin.right(), 56 * u),
               Qt::AlignLeft | Qt::AlignVCenter, Q(data_.amount));
  }
  if (!data_.timer.empty()) {
    const QRectF timer(text_left, face.bottom() - 44 * u, 150 * u, 30 * u);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 90));
    p.drawRoundedRect(timer, 15 * u, 15 * u);
    p.setPen(Qt::white);
    p.setFont(kit::ui::LookFont(kit::ui::TextStyle::Caption, u));
    p.drawText(timer, Qt::AlignCenter, QString::fromUtf8("\u23F1 ") + Q(data_.timer));
  }
  // The old price is placed from the button's real geometry and so follows its shift in
  // resizeEvent(). It starts 30 units above the button and is 26 high, which leaves a gap of 4.
  const QRect button = button_->geometry();
  if (data_.old_price_shown && !data_.old_price.empty()) {
    QFont font = kit::ui::LookFont(kit::ui::TextStyle::Body, u);
    font.setStrikeOut(true);
    p.setFont(font);
    p.setPen(QColor(255, 255, 255, 190));
    p.drawText(QRectF(button.left(), button.top() - 30 * u, button.width(), 26 * u),
               Qt::AlignCenter, Q(data_.old_price));
  }
  if (data_.discount_shown && !data_.discount.empty()) {
    // The badge sticks out 2 units above the face, within the 6 units that the face is inset at
    // the top.
    const QRectF badge(face.right() - 96 * u, face.top() - 2 * u, 88 * u, 34 * u);
    p.setPen(Qt::NoPen);
    p.setBrush(palette.red.face);
    p.drawRoundedRect(badge, 17 * u, 17 * u);
    p.setPen(Qt::white);
    p.setFont(kit::ui::LookFont(kit::ui::TextStyle::Caption, u));
    p.drawText(badge, Qt::AlignCenter, Q(data_.discount));
  }
}

// ---- the VIP ribbon --------------------------------------------------------------------

VipRibbonWidget::VipRibbonWidget(engine::TweenManager& tweens, QWidget* parent,
                                 engine::Seconds crown_interval)
    : QWidget(parent),
      tweens_(tweens),
      crown_interval_(crown_interval),
      crown_(std::make_unique<kit::logo::CrownAnimation>(
          tweens, kit::logo::CrownAnimationSettings{8.0f}, [this] { update(); })) {
  setObjectName("ShopVipRibbon");
  setCursor(Qt::PointingHandCursor);
}

// The loops' callbacks capture `this` and the tween manager is only referenced, so they must be
// killed before the widget goes.
VipRibbonWidget::~VipRibbonWidget() {
  StopAnimations();
}

float VipRibbonWidget::CrownLift() const {
  return crown_->CrownY();
}

// Ending the earlier loops first makes a second call a restart rather than a second set of loops.
void VipRibbonWidget::PlayAnimation() {
  StopAnimations();
  // The crown hops after every interval, without end.
  crown_loop_ = tweens_.CreateSequence();
  // The interval comes first, so the first hop follows one interval after the start. crown_hops_
  // counts the hops begun.
  crown_loop_.AppendInterval(crown_interval_).AppendCallback([this] {
    ++crown_hops_;
    crown_->Play();
  });
  crown_loop_.SetLoops(-1);
  // The shine sweeps across from its start, then rests a moment before the next sweep.
  shine_ = 0;
  // The end value lies past 1 on purpose: paintEvent() draws the band up to 1, and the stretch
  // from there to 1.6 is the rest before the next sweep.
  shine_sweep_ = tweens_.To([this] { return shine_; },
                            [this](double x) {
                              shine_ = x;
                              update();
                            },
                            1.6, engine::Seconds(2.4));
  shine_sweep_.SetLoops(-1);
}

// Sets shine_ to -1, which paintEvent() takes as no band at all. A hop that crown_ has already
// begun is not stopped here, since only the loop that starts the hops is killed.
void VipRibbonWidget::StopAnimations() {
  crown_loop_.Kill();
  shine_sweep_.Kill();
  shine_ = -1;
  update();
}

void VipRibbonWidget::SetText(const QString& text) {
  text_ = text;
  update();
}

void VipRibbonWidget::mousePressEvent(QMouseEvent* event) {
  // Accepting the press makes Qt send the matching release here; an ignored one would be passed on
  // to the parent.
  event->accept();
}

void VipRibbonWidget::mouseReleaseEvent(QMouseEvent* event) {
  // Letting go outside the ribbon cancels the press.
  if (rect().contains(event->position().toPoint()) && on_press) on_press();
}

void VipRibbonWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const double u = kit::ui::UnitOf(this);
  const QRectF face = QRectF(rect()).adjusted(8 * u, 4 * u, -8 * u, -6 * u);
  QLinearGradient gold(face.topLeft(), face.bottomLeft());
  gold.setColorAt(0, QColor(0xff, 0xd8, 0x6b));
  gold.setColorAt(1, QColor(0xd9, 0x92, 0x1a));
  p.setPen(QPen(QColor(0xa8, 0x6b, 0x0c), 2 * u));
  p.setBrush(gold);
  p.drawRoundedRect(face, face.height() / 2, face.height() / 2);
  // The shine: a soft bright band sweeping across (past 1 it is beyond the right end, resting).
  if (shine_ >= 0 && shine_ <= 1) {
    // The clip to the rounded face holds for the band alone; restore() drops it before the crown
    // and the text are drawn.
    p.save();
    QPainterPath clip;
    clip.addRoundedRect(face, face.height() / 2, face.height() / 2);
    p.setClipPath(clip);
    // The band's centre runs from 80 units left of the face to 80 units right of it, and the band
    // reaches 50 to either side. It is therefore out of sight at both 0 and 1 and does not pop in
    // or out.
    const double x = face.left() - 80 * u + shine_ * (face.width() + 160 * u);
    QLinearGradient band(QPointF(x - 50 * u, 0), QPointF(x + 50 * u, 0));
    band.setColorAt(0, QColor(255, 255, 255, 0));
    band.setColorAt(0.5, QColor(255, 255, 255, 150));
    band.setColorAt(1, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(band);
    p.drawRect(QRectF(x - 50 * u, face.top(), 100 * u, face.height()));
    p.restore();
  }
  // The crown: a zigzag on a band, lifted while it hops.
  const QRectF crown(face.left() + 22 * u, face.top() + 10 * u - crown_->CrownY() * u, 40 * u,
                     face.height() - 20 * u);
  // The crown's box has already been raised by the lift, subtracted because y grows downwards, so
  // the whole shape moves without changing its form.
  QPainterPath path;
  path.moveTo(crown.left(), crown.bottom());
  path.lineTo(crown.left(), crown.top() + crown.height() * 0.25);
  path.lineTo(crown.left() + crown.width() * 0.25, crown.center().y());
  path.lineTo(crown.center().x(), crown.top());
  path.lineTo(crown.right() - crown.width() * 0.25, crown.center().y());
  path.lineTo(crown.right(), crown.top() + crown.height() * 0.25);
  path.lineTo(crown.right(), crown.bottom());
  path.closeSubpath();
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x8a, 0x4b, 0x00));
  p.drawPath(path);
  p.setFont(kit::ui::LookFont(kit::ui::TextStyle::Label, u));
  p.setPen(QColor(0x4a, 0x26, 0x00));
  p.drawText(face.adjusted(76 * u, 0, -20 * u, 0), Qt::AlignVCenter | Qt::AlignLeft,
             QFontMetrics(p.font()).elidedText(text_, Qt::ElideRight,
                                               static_cast<int>(face.width() - 96 * u)));
  // The chevron at the right says it opens something.
  p.setPen(QPen(QColor(0x4a, 0x26, 0x00), 4 * u, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  const QPointF tip(face.right() - 26 * u, face.center().y());
  p.drawPolyline(QPolygonF{tip + QPointF(-10 * u, -12 * u), tip, tip + QPointF(-10 * u, 12 * u)});
}

// ---- the screen ------------------------------------------------------------------------

ShopWidget::ShopWidget(engine::FrameLoop& loop, engine::TweenManager& tweens, QWidget* parent)
    : QWidget(parent), tweens_(tweens) {
  setObjectName("Shop");
  viewport_ = new QWidget(this);
  // The content is a child of the viewport, so Qt clips it to the list's area while Place() moves
  // it up and down inside.
  content_ = new QWidget(viewport_);
  ribbon_ = new VipRibbonWidget(tweens, content_);
  ribbon_->on_press = [this] {
    if (delegate_ && !moved_) delegate_->OnVipRibbonPressed();
  };
  offers_ = new kit::ui::CarouselCategoryWidget(loop, tweens, {kBannerWidth, kBannerSpacing, 0},
                                                content_);
  offers_->setObjectName("ShopOffers");
  // Started now, so that the dots count the banners rather than the default five.
  offers_->Start();
  // No banner means no dots; RefillOffers() sets the number again when banners come.
  offers_->Dots().SetDotsCount(0);
  // The strip is watched for its resize alone, so that eventFilter() can centre a banner again.
  offers_->Scroll().installEventFilter(this);
  for (auto& category : categories_) {
    category.title = new kit::ui::TextLabel({}, kit::ui::TextStyle::Heading, content_);
  }
  viewport_->installEventFilter(this);
  content_->installEventFilter(this);
}

ShopWidget::~ShopWidget() {
  // The strip is deleted later, by QWidget's destructor. Taking the filter off now keeps its last
  // events from reaching a ShopWidget whose own part is already gone.
  offers_->Scroll().removeEventFilter(this);
}

// The category's value is the index into categories_ and is not checked, so the enum and the array
// must keep the same size and order.
ShopWidget::Category& ShopWidget::Of(ShopCategory category) {
  return categories_[static_cast<std::size_t>(category)];
}
const ShopWidget::Category& ShopWidget::Of(ShopCategory category) const {
  return categories_[static_cast<std::size_t>(category)];
}

const views::ShopCategoryRows& ShopWidget::Rows(ShopCategory category) const {
  return Of(category).rows;
}

void ShopWidget::SetTexts(const std::string& bundles_title, const std::string& coins_title,
                          const std::string& tickets_title, const std::string& vip_ribbon) {
  Of(ShopCategory::Bundles).title->SetText(Q(bundles_title));
  Of(ShopCategory::Coins).title->SetText(Q(coins_title));
  Of(ShopCategory::Tickets).title->SetText(Q(tickets_title));
  ribbon_->SetText(Q(vip_ribbon));
}

void ShopWidget::SetCategoryShown(ShopCategory category, bool shown) {
  Of(category).shown = shown;
  Place();
}

// Fills one slot of a category. The index must not be negative and its slot should be empty, as
// ResetCategory() leaves it, because the pointer stored there is overwritten.
void ShopWidget::AddCard(ShopCategory category, int index, const views::ProductCardViewData& data) {
  Category& c = Of(category);
  c.rows.AddCard(index);
  ProductCardWidget* card = nullptr;
  // A card from the pool was hidden and lost its handler in ResetCategory(). It gets a new handler
  // and new data below, and Place() shows it again.
  if (!c.pool.empty()) {
    card = c.pool.back();
    c.pool.pop_back();
  } else {
    card = new ProductCardWidget(tweens_, content_);
  }
  // The handler holds the category and index by value, so a reused card needs a new one for its
  // new slot. The position is worked out at the press, which takes in the current scroll offset.
  card->on_press = [this, card, category, index] {
    if (!delegate_) return;
    // Reference units from the window's centre, y up, as the flying rewards' stage counts.
    const QWidget* stage = window();
    const QPoint centre = card->PictureCentre(stage);
    const double u = kit::ui::UnitOf(this);
    // In a window of 1600 by 900 with 2 pixels per unit, a picture centred at (1000, 300) is
    // reported as (100, 75): 200 pixels right of the middle and 150 above it, halved.
    delegate_->OnCardPressed(category, index,
                             static_cast<float>((centre.x() - stage->width() / 2.0) / u),
                             static_cast<float>((stage->height() / 2.0 - centre.y()) / u));
  };
  card->Show(data);
  // Cards may come in any order: adding slot 3 first leaves slots 0 to 2 null, and the loops over
  // the cards skip those.
  if (c.cards.size() <= static_cast<std::size_t>(index)) c.cards.resize(index + 1, nullptr);
  c.cards[index] = card;
  Place();
}

void ShopWidget::UpdateCard(ShopCategory category, int index,
                            const views::ProductCardViewData& data) {
  // An index without a card is ignored.
  if (auto* card = Card(category, index)) card->Show(data);
}

// Empties the category but keeps its card widgets for AddCard(). They remain children of content_,
// so Qt still deletes them at the end.
void ShopWidget::ResetCategory(ShopCategory category) {
  Category& c = Of(category);
  for (auto* card : c.cards) {
    if (!card) continue;
    // Clearing the handler drops the old index, so a pooled card cannot report a press for a slot
    // it has left.
    card->on_press = nullptr;
    card->hide();
    c.pool.push_back(card);
  }
  c.cards.clear();
  c.rows.Reset();
  Place();
}

ProductCardWidget* ShopWidget::Card(ShopCategory category, int index) const {
  const Category& c = Of(category);
  // Gives null for an index out of range; a slot that was skipped holds null as well, so callers
  // need just one check.
  if (index < 0 || static_cast<std::size_t>(index) >= c.cards.size()) return nullptr;
  return c.cards[index];
}

void ShopWidget::AddBanner(int index, const views::BannerViewData& data) {
  auto* banner = new OfferBannerWidget(tweens_, content_);
  banner->on_press = [this, index] {
    if (delegate_) delegate_->OnBannerBuyPressed(index);
  };
  banner->Show(data);
  if (banners_.size() <= static_cast<std::size_t>(index)) banners_.resize(index + 1, nullptr);
  // The strip lets go of its items before the old banner in this slot is deleted, so it does not
  // keep a pointer to a dead widget. Deleting an empty slot's null does nothing, and
  // RefillOffers() puts the others back.
  offers_->Scroll().ClearItems();
  delete banners_[index];
  banners_[index] = banner;
  RefillOffers();
}

void ShopWidget::UpdateBanner(int index, const views::BannerViewData& data) {
  if (auto* banner = Banner(index)) banner->Show(data);
}

void ShopWidget::ClearBanners() {
  // As in AddBanner(), the strip is emptied before its widgets are deleted.
  offers_->Scroll().ClearItems();
  // Released from the last to the first.
  for (auto it = banners_.rbegin(); it != banners_.rend(); ++it) delete *it;
  banners_.clear();
  RefillOffers();
}

OfferBannerWidget* ShopWidget::Banner(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= banners_.size()) return nullptr;
  return banners_[index];
}

// Hands the strip the banners in slot order and sets the dots and arrows to match. Call it after
// any change to banners_.
void ShopWidget::RefillOffers() {
  offers_->Scroll().ClearItems();
  int count = 0;
  for (std::size_t i = 0; i < banners_.size(); ++i) {
    if (banners_[i] == nullptr) continue;
    offers_->SetOffer(banners_[i], static_cast<int>(i));
    ++count;
  }
  offers_->Scroll().ResetItems();
  // The dots count the banners present, not the slots, and a single banner gets neither dots nor
  // arrows since there is nothing to page to.
  offers_->Dots().SetDotsCount(count > 1 ? count : 0);
  offers_->Dots().SetCurrentIndex(0);
  offers_->ArrowLeft().setVisible(count > 1);
  offers_->ArrowRight().setVisible(count > 1);
  // The first banner to the centre (again when the strip gets its width).
  offers_->Scroll().Snap().FocusOnNearestItemWithoutAnimation();
  // Place() shows the strip by its item count, which has just changed, and moves the sections
  // below it.
  Place();
}

// Showing the content again while the ribbon plays does not restart its loops; hiding it ends
// them, so they do not run unseen.
void ShopWidget::SetContentShown(bool shown) {
  viewport_->setVisible(shown);
  // The ribbon plays while the shop's content is shown.
  if (shown && !ribbon_->IsPlaying()) ribbon_->PlayAnimation();
  if (!shown) ribbon_->StopAnimations();
}

// The list is centred with at least 28 units free at each side. A widget of 1280 by 720 at one
// pixel per unit gives x 140, y 88, width 1000 and height 532; a widget too low for the bars gives
// height 0.
QRect ShopWidget::ListRect() const {
  const double u = kit::ui::UnitOf(this);
  const double list_w = std::min(width() - 2 * 28 * u, kMaxWidth * u);
  const double top = kTopBar * u;
  return QRect(static_cast<int>((width() - list_w) / 2), static_cast<int>(top),
               static_cast<int>(list_w),
               std::max(0, static_cast<int>(height() - top - kBottomBar * u)));
}

// In units, like the offset. Content of 900 in a list of 532 can scroll by 368, and content that
// fits gives 0. It relies on the content_height_ of the last Place().
double ShopWidget::MaxScrollOffset() const {
  const double u = kit::ui::UnitOf(this);
  return std::max(0.0, content_height_ - ListRect().height() / u);
}

// Out-of-range offsets are clamped, so a drag past either end stops there.
void ShopWidget::SetScrollOffset(double offset) {
  offset_ = std::clamp(offset, 0.0, MaxScrollOffset());
  Place();
}

// y is kept in units as a fraction and turned into pixels at each use, so rounding errors do not
// add up down the list. Hidden sections add nothing to it, and what follows moves up.
void ShopWidget::Place() {
  const double u = kit::ui::UnitOf(this);
  const QRect list = ListRect();
  viewport_->setGeometry(list);
  double y = 0;  // units from the content's top
  ribbon_->setGeometry(0, 0, list.width(), U(this, kRibbon));
  y += kRibbon + kGap;
  // Places a category's title at the current y and moves y past it; for a hidden category it
  // leaves y alone and returns false.
  const auto title = [&](Category& c) {
    c.title->setVisible(c.shown);
    if (!c.shown) return false;
    c.title->setGeometry(U(this, 12), static_cast<int>(y * u), list.width(),
                         U(this, kCategoryTitle));
    y += kCategoryTitle;
    return true;
  };
  Category& bundles = Of(ShopCategory::Bundles);
  const bool bundles_shown = title(bundles);
  // The banners belong to the Bundles section: without that section, or without items, the strip
  // takes no room.
  const bool offers_shown = bundles_shown && offers_->Scroll().ItemCount() > 0;
  offers_->setVisible(offers_shown);
  if (offers_shown) {
    offers_->setGeometry(0, static_cast<int>(y * u), list.width(),
                         U(this, kBannerHeight + kDotsHeight));
    y += kBannerHeight + kDotsHeight;
  }
  if (bundles_shown) y += kGap;
  for (ShopCategory which : {ShopCategory::Coins, ShopCategory::Tickets}) {
    Category& c = Of(which);
    const bool shown = title(c);
    // Kept as a fraction so that the columns spread over the full width; the cast comes after
    // multiplying by the column.
    const double column_w = list.width() / static_cast<double>(views::kCardsInRow);
    for (std::size_t i = 0; i < c.cards.size(); ++i) {
      auto* card = c.cards[i];
      if (!card) continue;
      card->setVisible(shown);
      if (!shown) continue;
      // The slot decides the place, so a null slot leaves a hole rather than pulling later cards
      // forward. With four in a row, slot 5 would go to row 1, column 1.
      const int row = static_cast<int>(i) / views::kCardsInRow;
      const int column = static_cast<int>(i) % views::kCardsInRow;
      card->setGeometry(static_cast<int>(column * column_w),
                        static_cast<int>((y + row * kRowHeight) * u), static_cast<int>(column_w),
                        U(this, kRowHeight));
    }
    // The height comes from the row count in c.rows and not from the cards placed above. Two rows
    // add 2 * 280 + 14, 574 units.
    if (shown) y += c.rows.RowsShown() * kRowHeight + kGap;
  }
  content_height_ = y;
  // Has to follow the new content_height_, which MaxScrollOffset() reads. When the content gets
  // shorter, this pulls the list back to its new end.
  offset_ = std::clamp(offset_, 0.0, MaxScrollOffset());
  // Scrolling down moves the content up, hence the minus. It is made at least as high as the list,
  // so it fills the viewport even when there is little in it.
  content_->setGeometry(0, -static_cast<int>(offset_ * u), list.width(),
                        std::max(list.height(), static_cast<int>(y * u)));
}

void ShopWidget::resizeEvent(QResizeEvent*) {
  Place();
}

void ShopWidget::paintEvent(QPaintEvent*) {
  // With backdrop_ off nothing is painted here, and what lies behind the shop can show through.
  if (!backdrop_) return;
  QPainter p(this);
  kit::ui::PaintBackdrop(p, rect(), kit::ui::PaletteOf(this));
}

bool ShopWidget::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &offers_->Scroll()) {
    // A new width moves the centre: the banner nearest to it goes there.
    if (event->type() == QEvent::Resize) {
      offers_->Scroll().Snap().FocusOnNearestItemWithoutAnimation();
    }
    // The strip is just watched: returning false lets it handle the event itself.
    return false;
  }
  if (watched != viewport_ && watched != content_) return QWidget::eventFilter(watched, event);
  // A drag of more than 8 units from where the press was is a scroll, not a ribbon press.
  if (event->type() == QEvent::MouseButtonPress) {
    moved_ = false;
    press_offset_ = offset_;
  }
  const bool drag = event->type() == QEvent::MouseMove;
  // scroll_ works out the new offset from the event and passes it to the callback, which applies
  // it through SetScrollOffset() and so clamps it. The drag flag limits moved_ to mouse moves; an
  // offset changed by another event is just applied.
  const auto taken = scroll_.Filter(event, offset_, kit::ui::UnitOf(this), [&](double offset) {
    if (drag && std::abs(offset - press_offset_) > 8) moved_ = true;
    SetScrollOffset(offset);
  });
  // A result from scroll_ decides whether the event is used up; without one the base class
  // decides.
  return taken ? *taken : QWidget::eventFilter(watched, event);
}

}  // namespace store::ui
