/*
 * Builds the VIP popup from a card with child widgets, passes its clicks to delegate_ and runs
 * three endless tweens. The setters that change what takes up room end in Layout(), which works
 * out the geometry and the tiles' visibility afresh from vip_, offered_, the benefit rows and the
 * texts. The crowns and the shine hold references to crown_scale_ and shine_progress_, which the
 * tweens from StartLoops() write, so a repaint is enough to show a new value. Those tweens capture
 * the widget, so its destructor kills them first.
 */
#include "store/ui/promo_vip_widget.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <algorithm>
#include <cmath>

#include "engine/tween/ease.h"
#include "kit/ui/look/metrics.h"
#include "kit/ui/look/painting.h"
#include "kit/ui/look/palette.h"
#include "kit/ui/widgets/card.h"
#include "kit/ui/widgets/close_button.h"
#include "kit/ui/widgets/request_button.h"
#include "kit/ui/widgets/text_label.h"
#include "kit/widgets/animated_button.h"
#include "store/ui/vip_offer_tile.h"

namespace store::ui {
namespace {

using kit::ui::TextLabel;
using kit::ui::TextStyle;
using views::VipDurationType;

// The card's largest size in units; Layout() makes it smaller when the widget less 40 units is
// narrower or lower.
constexpr double kCardW = 1100;
constexpr double kCardH = 660;
const QColor kGold(0xf2, 0xb1, 0x2c);
const QColor kRibbon(0xd9, 0x4a, 0x4b);

// Units to whole pixels, rounded to the nearest: 76 units at 1.5 pixels per unit give 114.
int U(const QWidget* w, double units) {
  return static_cast<int>(std::lround(units * kit::ui::UnitOf(w)));
}

// A crown of three points with jewels, in gold, filling `box`.
void PaintCrown(QPainter& p, const QRectF& box) {
  const double w = box.width(), h = box.height();
  // The points are fractions of the box. In a box of 100 by 80 the outer tips lie at y 20, the
  // middle tip at 0, the valleys at 40 and the base at 68.
  QPainterPath crown;
  crown.moveTo(box.left() + w * 0.08, box.top() + h * 0.85);
  crown.lineTo(box.left(), box.top() + h * 0.25);
  crown.lineTo(box.left() + w * 0.3, box.top() + h * 0.5);
  crown.lineTo(box.left() + w * 0.5, box.top());
  crown.lineTo(box.left() + w * 0.7, box.top() + h * 0.5);
  crown.lineTo(box.right(), box.top() + h * 0.25);
  crown.lineTo(box.right() - w * 0.08, box.top() + h * 0.85);
  crown.closeSubpath();
  p.setPen(
      QPen(kGold.darker(140), std::max(1.0, w * 0.04), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(kGold);
  p.drawPath(crown);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0xe9, 0x52, 0x53));
  p.drawEllipse(QPointF(box.left() + w * 0.5, box.top() + h * 0.62), w * 0.07, w * 0.07);
}

}  // namespace

// A benefit: a check mark (grey for a player without VIP, gold for a VIP) and its text; a row
// without text shows no mark.
class BenefitRow : public QWidget {
 public:
  explicit BenefitRow(QWidget* parent) : QWidget(parent) {
    text_ = new TextLabel({}, TextStyle::Body, this);
    text_->SetWordWrap(true);
  }
  void SetText(const QString& text) {
    text_->SetText(text);
    // paintEvent() checks this flag, so an empty text hides the check mark while the row keeps its
    // place in the list.
    mark_shown_ = !text.isEmpty();
    update();
  }
  void SetActive(bool active) {
    active_ = active;
    update();
  }
  bool MarkShown() const { return mark_shown_; }

 protected:
  void resizeEvent(QResizeEvent*) override {
    const int side = height();
    // A square as wide as the row is high stays free at the left for the mark. A row 52 high at
    // one pixel per unit starts its text at x 62.
    text_->setGeometry(side + U(this, 10), 0, width() - side - U(this, 10), height());
  }
  void paintEvent(QPaintEvent*) override {
    if (!mark_shown_) return;
    const double u = kit::ui::UnitOf(this);
    const kit::ui::Palette& palette = kit::ui::PaletteOf(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The mark's diameter is 72% of the row's height, and its centre lies half a height from the
    // left, inside the square that resizeEvent() keeps clear of text.
    const double r = std::min(width(), height()) * 0.36;
    const QPointF c(height() / 2.0, height() / 2.0);
    p.setPen(Qt::NoPen);
    p.setBrush(active_ ? kGold : palette.surface_sunken);
    p.drawEllipse(c, r, r);
    QPainterPath tick;
    tick.moveTo(c.x() - r * 0.45, c.y());
    tick.lineTo(c.x() - r * 0.1, c.y() + r * 0.35);
    tick.lineTo(c.x() + r * 0.5, c.y() - r * 0.35);
    p.setPen(QPen(active_ ? QColor(Qt::white) : palette.text_muted, 3.5 * u, Qt::SolidLine,
                  Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(tick);
  }

 private:
  TextLabel* text_;
  bool mark_shown_ = false;
  bool active_ = false;
};

// A link: underlined text on a touch-sized, flat button.
class LinkButton : public QPushButton {
 public:
  explicit LinkButton(QWidget* parent) : QPushButton(parent) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
  }
  QSize sizeHint() const override {
    const double u = kit::ui::UnitOf(this);
    QFont font = kit::ui::LookFont(TextStyle::Caption, u);
    // Layout() places the links by this width, so it must be measured with the same font that
    // paintEvent() uses, or the text would be cut. The 16 units are spare room, 8 at either side
    // of the centred text.
    const int w = QFontMetrics(font).horizontalAdvance(text()) + static_cast<int>(16 * u);
    return {w, static_cast<int>(kit::ui::kTouchMin * u)};
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    const double u = kit::ui::UnitOf(this);
    QPainter p(this);
    QFont font = kit::ui::LookFont(TextStyle::Caption, u);
    font.setUnderline(true);
    p.setFont(font);
    p.setPen(kit::ui::PaletteOf(this).text_muted);
    p.drawText(rect(), Qt::AlignCenter, text());
  }
};

// The light band that sweeps over the purchase button.
class ShineOverlay : public QWidget {
 public:
  // The progress is kept by reference, so it must be a lasting variable and not a temporary.
  // Whoever changes it also has to call update().
  ShineOverlay(QWidget* parent, const double& progress) : QWidget(parent), progress_(progress) {
    // The overlay covers the whole button and would otherwise take its clicks.
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    // A value outside 0 to 1 means rest; StartLoops() sets -1 between sweeps.
    if (progress_ < 0 || progress_ > 1) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double band = width() * 0.18;
    // The band's centre runs from one half-width left of the button to one half-width right of it.
    // On a button 360 wide the half-width is 64.8, so the centre goes from -64.8 to 424.8 and the
    // light is fully outside at both ends.
    const double x = -band + (width() + 2 * band) * progress_;
    QLinearGradient light(x - band, 0, x + band, 0);
    light.setColorAt(0, QColor(255, 255, 255, 0));
    light.setColorAt(0.5, QColor(255, 255, 255, 90));
    light.setColorAt(1, QColor(255, 255, 255, 0));
    QPainterPath face;
    const double r = height() * 0.3;
    face.addRoundedRect(QRectF(rect()).adjusted(0, 0, 0, -height() * 0.1), r, r);
    p.fillPath(face, light);
  }

 private:
  const double& progress_;
};

// A crown drawn at the popup's crown scale.
class CrownView : public QWidget {
 public:
  // Several crowns share one scale by reference and so swell together; StartLoops() repaints them
  // after each change.
  CrownView(QWidget* parent, const double& scale) : QWidget(parent), scale_(scale) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c = QRectF(rect()).center();
    p.translate(c);
    // Dividing by 1.2 leaves room for the swell: scale 1 draws at 0.83 of the full size and the
    // peak of 1.18 at 0.98, so the crown is not cut at the widget's edge. The two translations
    // keep its centre in place.
    p.scale(scale_ / 1.2, scale_ / 1.2);
    p.translate(-c);
    const double side = std::min(width(), height()) * 0.8;
    PaintCrown(p, QRectF(c.x() - side / 2, c.y() - side * 0.4, side, side * 0.8));
  }

 private:
  const double& scale_;
};

// The ribbon across the card's top: red, or gold for a VIP.
class VipRibbon : public QWidget {
 public:
  explicit VipRibbon(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  void SetActive(bool active) {
    active_ = active;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The bottom 12% is left for the darker copy, which lies 10% lower. At a height of 76 the face
    // ends at 66.9 and the copy at 74.5, still inside the widget.
    const QRectF r = QRectF(rect()).adjusted(0, 0, 0, -height() * 0.12);
    const double notch = r.height() * 0.35;
    QPainterPath ribbon;
    ribbon.moveTo(r.left(), r.top());
    ribbon.lineTo(r.right(), r.top());
    ribbon.lineTo(r.right() - notch, r.center().y());
    ribbon.lineTo(r.right(), r.bottom());
    ribbon.lineTo(r.left(), r.bottom());
    ribbon.lineTo(r.left() + notch, r.center().y());
    ribbon.closeSubpath();
    const QColor face = active_ ? kGold.darker(125) : kRibbon;
    // The darker copy goes first so that the face covers all but its lower edge.
    p.fillPath(ribbon.translated(0, height() * 0.1), face.darker(150));
    p.fillPath(ribbon, face);
  }

 private:
  bool active_ = false;
};

// The children are made in stacking order, since Qt draws later siblings on top: the ribbon comes
// before the crown and the title that lie over it. Qt's parent links own them all, so there is no
// delete for them in the destructor.
PromoVipWidget::PromoVipWidget(engine::TweenManager& tweens, PromoVipTimings timings,
                               QWidget* parent)
    : QWidget(parent), tweens_(tweens), timings_(timings) {
  card_ = new kit::ui::Card(this);
  ribbon_ = new VipRibbon(card_);
  crown_ = new CrownView(card_, crown_scale_);
  for (auto*& crown : badge_crowns_) {
    crown = new CrownView(card_, crown_scale_);
    crown->hide();
  }
  title_ = new TextLabel({}, TextStyle::Title, card_);
  title_->SetRole(kit::ui::TextRole::OnColour);
  title_->SetAlignment(Qt::AlignCenter);
  back_ = new kit::ui::CloseButton(card_);
  back_->setObjectName(kVipBackName);
  kit::ui::PinToCardCorner(*back_, *card_);
  you_are_vip_ = new TextLabel({}, TextStyle::Heading, card_);
  you_are_vip_->SetAlignment(Qt::AlignCenter);
  you_are_vip_->SetColour(kGold.darker(115));
  you_are_vip_->hide();
  for (int i = 0; i < views::kVipDurationCount; ++i) {
    // The loop index doubles as the duration's value, and Tile() casts back the other way. The
    // enum therefore has to run from 0 without gaps up to kVipDurationCount.
    auto* tile = new VipOfferTile(tweens_, static_cast<VipDurationType>(i), card_);
    tile->setObjectName(QStringLiteral("vip_tile_%1").arg(i));
    tile->SetOnClick([this](VipDurationType type) {
      if (delegate_ != nullptr) delegate_->OnTileClicked(type);
    });
    tile->hide();
    tiles_[static_cast<std::size_t>(i)] = tile;
  }
  purchase_ = new kit::ui::RequestButton(tweens_, kit::ui::ButtonKind::Green, {}, card_);
  purchase_->setObjectName(kVipPurchaseName);
  purchase_->SetLabelStyle(TextStyle::Title);
  // As a child of the button the shine uses the button's own coordinates, which is why Layout()
  // gives it purchase_->rect().
  shine_ = new ShineOverlay(purchase_, shine_progress_);
  info_ = new TextLabel({}, TextStyle::Caption, card_);
  info_->SetRole(kit::ui::TextRole::Muted);
  info_->SetAlignment(Qt::AlignCenter);
  info_->SetWordWrap(true);
  policy_ = new LinkButton(card_);
  policy_->setObjectName(kVipPolicyName);
  terms_ = new LinkButton(card_);
  terms_->setObjectName(kVipTermsName);
  cancel_ = new LinkButton(card_);
  cancel_->hide();
  // The delegate is looked up at the click, not here, so it may be set or changed after
  // construction; without one the clicks do nothing.
  connect(back_, &QPushButton::clicked, this, [this] {
    if (delegate_ != nullptr) delegate_->OnBack();
  });
  connect(purchase_, &QPushButton::clicked, this, [this] {
    if (delegate_ != nullptr) delegate_->OnPurchase();
  });
  connect(policy_, &QPushButton::clicked, this, [this] {
    if (delegate_ != nullptr) delegate_->OnPrivacyPolicy();
  });
  connect(terms_, &QPushButton::clicked, this, [this] {
    if (delegate_ != nullptr) delegate_->OnTerms();
  });
  connect(cancel_, &QPushButton::clicked, this, [this] {
    if (delegate_ != nullptr) delegate_->OnCancelSubscription();
  });
  // The loops come last because their setters use the crowns, the button and the shine made above.
  StartLoops();
}

// The tween manager is only referenced and may go on running after this widget, while the loops'
// callbacks capture `this`. They must end before the members they write are gone.
PromoVipWidget::~PromoVipWidget() {
  crown_loop_.Kill();
  button_loop_.Kill();
  shine_loop_.Kill();
}

void PromoVipWidget::StartLoops() {
  // The crown: a short swell every interval (the VIP badge's crown too, while it shows).
  crown_loop_ = tweens_.CreateSequence();
  // One setter for both halves of the swell: it writes the shared scale, then repaints the
  // ribbon's crown and the badge's.
  const auto set_crown = [this](double s) {
    crown_scale_ = s;
    crown_->update();
    for (CrownView* crown : badge_crowns_) crown->update();
  };
  // A round lasts the interval plus 0.6 seconds: 0.25 up to 1.18 and 0.35 back to 1. The wait
  // comes first, so a new popup starts at rest, and crown_plays_ counts the swells begun.
  crown_loop_.AppendInterval(timings_.crown_interval)
      .AppendCallback([this] { ++crown_plays_; })
      .Append(tweens_.To([this] { return crown_scale_; }, set_crown, 1.18, engine::Seconds(0.25))
                  .SetEase(engine::Ease::OutQuad))
      .Append(tweens_.To([this] { return crown_scale_; }, set_crown, 1.0, engine::Seconds(0.35))
                  .SetEase(engine::Ease::InOutQuad));
  crown_loop_.SetLoops(-1);
  // The purchase button: a slight pulse every interval.
  button_loop_ = tweens_.CreateSequence();
  const auto set_scale = [this](double s) { purchase_->SetPressScale(s); };
  // The pulse goes through the button's press scale, 0.15 seconds up to 1.02 and as long back to
  // 1, so a round takes the interval plus 0.3 seconds.
  button_loop_.AppendInterval(timings_.button_interval)
      .Append(tweens_.To([this] { return purchase_->PressScale(); }, set_scale, 1.02,
                         engine::Seconds(0.15)))
      .Append(tweens_.To([this] { return purchase_->PressScale(); }, set_scale, 1.0,
                         engine::Seconds(0.15)));
  button_loop_.SetLoops(-1);
  // Its shine sweeps across now and then.
  shine_loop_ = tweens_.CreateSequence();
  const auto set_shine = [this](double x) {
    shine_progress_ = x;
    shine_->update();
  };
  // A round takes 2.8 seconds: 2 of rest and 0.8 of sweep. The closing -1 makes the overlay paint
  // nothing until the next sweep.
  shine_loop_.AppendInterval(engine::Seconds(2))
      .Append(tweens_.FromTo(set_shine, 0.0, 1.0, engine::Seconds(0.8))
                  .SetEase(engine::Ease::InOutQuad))
      .AppendCallback([set_shine] { set_shine(-1); });
  shine_loop_.SetLoops(-1);
}

void PromoVipWidget::SetTexts(const views::PromoVipTexts& texts) {
  title_->SetText(QString::fromStdString(texts.title));
  you_are_vip_->SetText(QString::fromStdString(texts.you_are_vip));
  purchase_->setText(QString::fromStdString(texts.purchase));
  info_->SetText(QString::fromStdString(texts.subscription_info));
  policy_->setText(QString::fromStdString(texts.privacy_policy));
  terms_->setText(QString::fromStdString(texts.terms));
  cancel_->setText(QString::fromStdString(texts.cancel_subscription));
  // The link widths and the wrapped note's height follow from the texts, and the button and body
  // above the note move with them.
  Layout();
}

// Replaces all rows. New ones take their colour from vip_, so this may be called before or after
// SetVipActive().
void PromoVipWidget::SetBenefits(const std::vector<std::string>& benefits) {
  for (BenefitRow* row : benefits_) delete row;
  benefits_.clear();
  for (const std::string& text : benefits) {
    auto* row = new BenefitRow(card_);
    row->SetText(QString::fromStdString(text));
    row->SetActive(vip_);
    // Qt leaves a child hidden when it is added to a parent already on screen, so the row has to
    // be shown explicitly.
    row->show();
    benefits_.push_back(row);
  }
  Layout();
}

// Withdraws the offers; the tile widgets stay, with their texts and selection, and Layout() hides
// them.
void PromoVipWidget::ClearTiles() {
  offered_.fill(false);
  Layout();
}

// Marks the duration as offered and leaves the showing to Layout(), which keeps the tile hidden
// while the player is a VIP.
void PromoVipWidget::ShowTile(VipDurationType duration, const views::VipTileTexts& texts) {
  VipOfferTile& tile = Tile(duration);
  tile.SetTexts(texts);
  offered_[static_cast<std::size_t>(duration)] = true;
  Layout();
}

// Changes this one tile; the caller has to deselect the tile that was selected before.
void PromoVipWidget::SetTileSelected(VipDurationType duration, bool selected) {
  Tile(duration).SetSelected(selected);
}

void PromoVipWidget::SetVipActive(bool active) {
  vip_ = active;
  for (BenefitRow* row : benefits_) row->SetActive(active);
  you_are_vip_->setVisible(active);
  for (CrownView* crown : badge_crowns_) crown->setVisible(active);
  ribbon_->SetActive(active);
  Layout();
  update();
}

// Sets the button's request state alone. Whether it can be pressed is set apart, by
// SetPurchaseEnabled().
void PromoVipWidget::SetPurchaseRequesting(bool requesting) {
  purchase_->Animation().SetState(requesting ? kit::RequestAnimatedButton::ButtonStates::Requesting
                                             : kit::RequestAnimatedButton::ButtonStates::Idle);
}

void PromoVipWidget::SetPurchaseEnabled(bool enabled) {
  purchase_->setEnabled(enabled);
}

void PromoVipWidget::SetCancelSubscriptionShown(bool shown) {
  cancel_->setVisible(shown);
  Layout();
}

// The duration is used as an index unchecked, so it must be below kVipDurationCount.
VipOfferTile& PromoVipWidget::Tile(VipDurationType duration) const {
  return *tiles_[static_cast<std::size_t>(duration)];
}

QPushButton& PromoVipWidget::PurchaseButton() const {
  return *purchase_;
}

void PromoVipWidget::resizeEvent(QResizeEvent*) {
  Layout();
}

// Can be called at any time and any number of times, as it reads the current state and adds
// nothing up. The bottom block is placed from the card's foot upwards, the ribbon from its top,
// and the body gets what is left between them.
void PromoVipWidget::Layout() {
  const int cw = std::min(width() - U(this, 40), U(this, kCardW));
  const int ch = std::min(height() - U(this, 40), U(this, kCardH));
  card_->setGeometry((width() - cw) / 2, (height() - ch) / 2, cw, ch);
  const QRectF face = card_->Face();
  const int pad = U(this, kit::ui::kSpaceXl);
  const int left = static_cast<int>(face.left()) + pad;
  const int right = static_cast<int>(face.right()) - pad;
  const int top = static_cast<int>(face.top());
  const int bottom = static_cast<int>(face.bottom()) - pad;
  const int inner_w = right - left;
  // The ribbon with the crown and title.
  const int ribbon_h = U(this, 76);
  const int ribbon_w = std::min(inner_w, U(this, 640));
  const int cx = static_cast<int>(face.center().x());
  ribbon_->setGeometry(cx - ribbon_w / 2, top + U(this, 14), ribbon_w, ribbon_h);
  const int crown_side = U(this, 64);
  crown_->setGeometry(cx - ribbon_w / 2 + U(this, 40),
                      top + U(this, 14) + (ribbon_h - crown_side) / 2 - U(this, 4), crown_side,
                      crown_side);
  title_->setGeometry(cx - ribbon_w / 2 + U(this, 100), top + U(this, 14), ribbon_w - U(this, 200),
                      ribbon_h - U(this, 8));
  // Bottom: links, the note, the purchase button above them.
  const int link_h = U(this, kit::ui::kTouchMin);
  const int links_y = bottom - link_h;
  const QSize policy = policy_->sizeHint();
  const QSize terms = terms_->sizeHint();
  const int gap = U(this, kit::ui::kSpaceXl);
  // The two links are centred as one group. Widths of 100 and 80 with a gap of 20 make 200, so the
  // first starts 100 left of the centre and the second 20 right of it.
  const int links_w = policy.width() + gap + terms.width();
  policy_->setGeometry(cx - links_w / 2, links_y, policy.width(), link_h);
  terms_->setGeometry(cx - links_w / 2 + policy.width() + gap, links_y, terms.width(), link_h);
  const QSize cancel = cancel_->sizeHint();
  cancel_->setGeometry(left, links_y, cancel.width(), link_h);
  // The note wraps, so its height is known only for a given width; a longer text pushes the
  // purchase button up and shortens the body.
  const int info_h = info_->heightForWidth(inner_w);
  info_->setGeometry(left, links_y - info_h, inner_w, info_h);
  const int bh = U(this, 76);
  const int bw = U(this, 360);
  const int button_y = links_y - info_h - U(this, kit::ui::kSpaceS) - bh;
  purchase_->setGeometry(cx - bw / 2, button_y, bw, bh);
  shine_->setGeometry(purchase_->rect());
  // Between the ribbon and the button: the benefits, and beside them the offers.
  const int body_top = top + ribbon_h + U(this, 28);
  const int body_h = button_y - U(this, kit::ui::kSpaceM) - body_top;
  int benefits_x = left;
  // The benefits take the left 42% and the offers start at 45%. Of an inner width of 1000, 420 go
  // to the benefits, 30 stay free and 550 are left for the tiles.
  int benefits_w = inner_w * 42 / 100;
  int rows_top = body_top;
  if (vip_) {
    // The benefits in the middle, under the badge.
    benefits_w = std::min(inner_w, U(this, 520));
    benefits_x = cx - benefits_w / 2;
    const int badge_h = you_are_vip_->sizeHint().height();
    you_are_vip_->setGeometry(left, body_top, inner_w, badge_h);
    const int badge_w = std::min(inner_w, you_are_vip_->sizeHint().width());
    // The crowns are 8 units taller than the badge text and start 4 units above it, so they are
    // centred on its line, 8 units away at either side.
    const int side = badge_h + U(this, 8);
    badge_crowns_[0]->setGeometry(cx - badge_w / 2 - side - U(this, 8), body_top - U(this, 4), side,
                                  side);
    badge_crowns_[1]->setGeometry(cx + badge_w / 2 + U(this, 8), body_top - U(this, 4), side, side);
    rows_top = body_top + badge_h + U(this, kit::ui::kSpaceS);
  }
  const int row_count = static_cast<int>(benefits_.size());
  if (row_count > 0) {
    // Rows are 52 units high at most and get lower when there are many: 6 rows in 240 pixels get
    // 40 each. The check above keeps an empty list from dividing by zero.
    const int row_h = std::min(U(this, 52), (body_top + body_h - rows_top) / row_count);
    for (int i = 0; i < row_count; ++i) {
      benefits_[static_cast<std::size_t>(i)]->setGeometry(benefits_x, rows_top + i * row_h,
                                                          benefits_w, row_h);
    }
  }
  // The offers keep their places (the first of each length on its own tile).
  const int tiles_x = left + inner_w * 45 / 100;
  const int tiles_w = right - tiles_x;
  const int tile_w = tiles_w / views::kVipDurationCount;
  // A tile is at most one and a half times as high as wide. With a width of 180 and a body of 300
  // it is 270 high, with 15 free above and below.
  const int tile_h = std::min(body_h, tile_w * 3 / 2);
  for (int i = 0; i < views::kVipDurationCount; ++i) {
    VipOfferTile* tile = tiles_[static_cast<std::size_t>(i)];
    tile->setGeometry(tiles_x + i * tile_w, body_top + (body_h - tile_h) / 2, tile_w, tile_h);
    // offered_ outlasts a VIP period: the tiles vanish while vip_ is set and return by themselves
    // once it is cleared.
    tile->setVisible(!vip_ && offered_[static_cast<std::size_t>(i)]);
  }
}

void PromoVipWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // The dimmed lobby behind the popup.
  p.fillRect(rect(), QColor(0, 0, 0, 120));
}

}  // namespace store::ui
