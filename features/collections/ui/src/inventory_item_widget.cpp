/*
 * Draws one inventory card and reports the presses on its buttons. Show() is the way in: it stores
 * the view data, starts or keeps the preview's load, and sets the buttons' texts, visibility and
 * enabled state. Painting then works from the stored data and the preview image alone, with a
 * drawn picture standing in until the image arrives. The buttons are child widgets placed on
 * resize, while the face, picture, counter and veil are painted by the card itself, so both sides
 * must agree on where the bottom bar lies.
 */
#include "collections/ui/inventory_item_widget.h"

#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>

#include "inventory_units.h"
#include "kit/assets/remote_asset_loader.h"
#include "kit/ui/look/painting.h"
#include "kit/ui/look/palette.h"
#include "kit/ui/web_images/qt_image_codec.h"
#include "kit/ui/widgets/counter_badge.h"
#include "kit/ui/widgets/game_button.h"
#include "kit/ui/widgets/request_button.h"
#include "kit/ui/widgets/text_label.h"

namespace collections::ui {
namespace {

using kit::ui::ButtonKind;
using views::ItemKind;

QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

// Changes the animation only; Show() turns the presses off separately.
void SetRequesting(kit::ui::RequestButton& button, bool requesting) {
  using State = kit::RequestAnimatedButton::ButtonStates;
  button.Animation().SetState(requesting ? State::Requesting : State::Idle);
}

// The round info button: a disc with an "i" drawn as a dot over a bar.
class InfoDisc final : public QPushButton {
 public:
  explicit InfoDisc(QWidget* parent) : QPushButton(parent) {
    setObjectName("InventoryInfo");
    setCursor(Qt::PointingHandCursor);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto& palette = kit::ui::PaletteOf(this);
    const QRectF disc = QRectF(rect()).adjusted(1, 1, -1, -1);
    p.setPen(Qt::NoPen);
    p.setBrush(isDown() ? kit::ui::Shade(palette.accent, -0.2) : palette.accent);
    p.drawEllipse(disc);
    // The dot and the bar are shares of the disc's width, so they scale with it. A 40-pixel button
    // has a 38-pixel disc: the dot's centre is about 10 pixels below its top, and the bar runs
    // from about 16 to 30.
    const double s = disc.width();
    p.setBrush(palette.white.text);
    p.drawEllipse(QPointF(disc.center().x(), disc.top() + s * 0.27), s * 0.08, s * 0.08);
    p.drawRoundedRect(
        QRectF(disc.center().x() - s * 0.07, disc.top() + s * 0.42, s * 0.14, s * 0.36), s * 0.05,
        s * 0.05);
  }
};

// The picture of an item: the kit's icon where there is one, else a shape of its kind.
void PaintPicture(QPainter& p, const QRectF& box, ItemKind kind, const kit::ui::Palette& palette) {
  // The pen, brush and render hint set here must not leak into the caller's painting. The caller's
  // opacity still applies, which is how the picture of an item that is not owned is dimmed.
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  const double side = std::min(box.width(), box.height());
  const QRectF square(box.center().x() - side / 2, box.center().y() - side / 2, side, side);
  // Kinds without an icon get nullptr and are drawn by the branches below; the last one takes
  // every kind not named before it.
  const char* icon = kind == ItemKind::Pack      ? ":/kit/icons/pack.svg"
                     : kind == ItemKind::Chest   ? ":/kit/icons/chest.svg"
                     : kind == ItemKind::Sticker ? ":/kit/icons/star.svg"
                                                 : nullptr;
  if (icon) {
    QSvgRenderer(QString(icon)).render(&p, square);
  } else if (kind == ItemKind::BoneSkin) {
    // An upright bone with its dividing line and two pips.
    const QRectF bone(square.center().x() - side * 0.25, square.top(), side * 0.5, side);
    p.setPen(QPen(palette.outline, side * 0.03));
    p.setBrush(palette.white.face);
    p.drawRoundedRect(bone, side * 0.08, side * 0.08);
    p.drawLine(QPointF(bone.left() + side * 0.06, bone.center().y()),
               QPointF(bone.right() - side * 0.06, bone.center().y()));
    p.setPen(Qt::NoPen);
    p.setBrush(palette.text);
    p.drawEllipse(QPointF(bone.center().x(), bone.top() + side * 0.25), side * 0.06, side * 0.06);
    p.drawEllipse(QPointF(bone.center().x(), bone.bottom() - side * 0.25), side * 0.06,
                  side * 0.06);
  } else if (kind == ItemKind::Background) {
    // A table cloth: a green sheet with a lighter border.
    const QRectF cloth = square.adjusted(0, side * 0.15, 0, -side * 0.15);
    p.setPen(QPen(palette.green.face_top, side * 0.05));
    p.setBrush(palette.green.face);
    p.drawRoundedRect(cloth, side * 0.1, side * 0.1);
  } else {
    // An avatar frame: a golden ring.
    p.setPen(QPen(palette.accent, side * 0.12));
    p.setBrush(Qt::NoBrush);
    // The pen straddles the path: with a side of 100 the path is inset by 10 and the 12-wide pen
    // reaches 6 outwards, so the ring ends 4 inside the square and is not cut off.
    p.drawEllipse(square.adjusted(side * 0.1, side * 0.1, -side * 0.1, -side * 0.1));
  }
  p.restore();
}

}  // namespace

InventoryItemWidget::InventoryItemWidget(engine::TweenManager& tweens, Presses presses,
                                         SpriteLoaders sprites, QWidget* parent)
    : QWidget(parent), sprites_(std::move(sprites)) {
  open_ = new kit::ui::RequestButton(tweens, ButtonKind::Green, {}, this);
  open_->setObjectName("InventoryOpen");
  purchase_ = new kit::ui::RequestButton(tweens, ButtonKind::Green, {}, this);
  purchase_->setObjectName("InventoryPurchase");
  purchase_->SetIconPath(":/kit/icons/ticket.svg");
  use_ = new kit::ui::GameButton(ButtonKind::White, {}, this);
  use_->setObjectName("InventoryUse");
  in_use_ = new kit::ui::TextLabel({}, kit::ui::TextStyle::Label, this);
  in_use_->SetRole(kit::ui::TextRole::Accent);
  in_use_->SetAlignment(Qt::AlignCenter);
  info_ = new InfoDisc(this);
  // Each handler owns a copy of its callback, which may be empty, and reads data_.id at the press,
  // so it reports the item shown last.
  connect(open_, &QPushButton::clicked, this, [this, f = presses.open] {
    if (f) f(data_.id);
  });
  connect(purchase_, &QPushButton::clicked, this, [this, f = presses.purchase] {
    if (f) f(data_.id);
  });
  connect(use_, &QPushButton::clicked, this, [this, f = presses.use] {
    if (f) f(data_.id);
  });
  connect(info_, &QPushButton::clicked, this, [this, f = presses.info] {
    // The centre is in this card's coordinates; the receiver has to map it to its own.
    if (f) f(data_.id, info_->geometry().center());
  });
}

InventoryItemWidget::~InventoryItemWidget() = default;

// Show() runs on every change of the item, so an address already loaded or loading is left alone
// and its picture does not flicker. A new address drops the old image at once, and an empty one
// goes back to the drawn picture. If sprites_ yields no loader, the next Show() tries again.
void InventoryItemWidget::LoadPreview(const std::string& address) {
  if (!sprites_ || (loader_ && loader_->AssetName() == address)) return;
  preview_ = QImage();
  loader_.reset();
  if (address.empty()) return;
  loader_ = sprites_();
  if (!loader_) return;
  // A failed load keeps the drawn picture.
  loader_->on_loaded = [this](kit::TexturePtr texture) {
    preview_ = texture ? kit::ui::ToImage(*texture) : QImage();
    update();
  };
  // Set after on_loaded, so that a picture delivered during this very call would still be
  // received.
  loader_->SetAssetName(address);
}

void InventoryItemWidget::Show(const views::InventoryItemViewData& data) {
  data_ = data;
  LoadPreview(data.preview);
  open_->setText(Q(data.open_text));
  open_->SetKind(data.owned_tint ? ButtonKind::Green : ButtonKind::White);
  use_->setText(Q(data.use_text));
  use_->SetKind(data.owned_tint ? ButtonKind::Green : ButtonKind::White);
  purchase_->setText(Q(data.price));
  in_use_->SetText(Q(data.in_use_text));
  // These four share one rectangle, so the view data should set one bar flag at a time; otherwise
  // the widgets cover each other.
  open_->setVisible(data.bar_open);
  purchase_->setVisible(data.bar_purchase);
  use_->setVisible(data.bar_use);
  in_use_->setVisible(data.bar_in_use);
  info_->setVisible(data.info_button);
  SetRequesting(*open_, data.requesting);
  SetRequesting(*purchase_, data.purchasing);
  // A waiting button takes no presses; open and use need an owned item; a blocked card none.
  open_->setEnabled(!data.blocked && data.buttons_usable && !data.requesting);
  use_->setEnabled(!data.blocked && data.buttons_usable);
  purchase_->setEnabled(!data.blocked && !data.purchasing);
  info_->setEnabled(!data.blocked);
  // The child widgets repaint themselves, but the face, counter and veil are painted from data_
  // and need this call.
  update();
}

void InventoryItemWidget::resizeEvent(QResizeEvent*) {
  const int pad = U(this, 10);
  const int bar_h = U(this, 52);
  // On a card 230 pixels high at a scale of 1, the bar runs from 168 to 220.
  const QRect bar(pad, height() - pad - bar_h, width() - 2 * pad, bar_h);
  for (QWidget* w : std::initializer_list<QWidget*>{open_, purchase_, use_, in_use_}) {
    w->setGeometry(bar);
  }
  const int info = U(this, 40);
  info_->setGeometry(pad, pad, info, info);
}

void InventoryItemWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const auto& palette = kit::ui::PaletteOf(this);
  const double u = kit::ui::UnitOf(this);
  const QRectF face = QRectF(rect()).adjusted(6 * u, 4 * u, -6 * u, -10 * u);
  kit::ui::PaintSoftShadow(p, face, kit::ui::kRadiusM * u, 8 * u, 3 * u, palette.shadow);
  QColor fill = palette.surface;
  if (data_.background == views::ItemBackground::NoneOwned) fill = palette.surface_sunken;
  p.setPen(data_.background == views::ItemBackground::InUse ? QPen(palette.accent, 4 * u)
                                                            : QPen(palette.outline, 1.5 * u));
  p.setBrush(fill);
  p.drawRoundedRect(face, kit::ui::kRadiusM * u, kit::ui::kRadiusM * u);
  // The same pad and bar height as in resizeEvent(), plus a gap of 8; change them together. For a
  // height of 230 this gives 160, and the picture runs from 18 to 154.
  const double bar_top = height() - (10 + 52 + 8) * u;
  const QRectF picture(face.left() + 20 * u, face.top() + 14 * u, face.width() - 40 * u,
                       bar_top - face.top() - 20 * u);
  if (data_.background == views::ItemBackground::NoneOwned) p.setOpacity(0.55);
  if (!preview_.isNull()) {
    // Fits the whole image inside the box without distortion: 512 x 256 in a box of 248 x 136
    // becomes 248 x 124, centred.
    const QSizeF fit = QSizeF(preview_.size()).scaled(picture.size(), Qt::KeepAspectRatio);
    p.drawImage(QRectF(picture.center() - QPointF(fit.width() / 2, fit.height() / 2), fit),
                preview_);
  } else {
    PaintPicture(p, picture, data_.kind, palette);
  }
  // Back to full strength, so that only the picture is dimmed and not the counter.
  p.setOpacity(1);
  if (data_.counter_shown) {
    const QRectF badge(face.right() - 46 * u, face.top() + 8 * u, 38 * u, 38 * u);
    p.save();
    // toInt() gives 0 for text that is not a plain number.
    kit::ui::PaintCounter(p, badge, Q(data_.counter).toInt(), palette, u);
    p.restore();
  }
  if (data_.blocked) {
    // Nothing owned and nothing to buy: the card is veiled.
    QColor veil = palette.background_bottom;
    // Painted last, so it covers the picture and the counter. Child widgets paint after their
    // parent, so the buttons stay above the veil; Show() disables them instead.
    veil.setAlphaF(0.45);
    p.setPen(Qt::NoPen);
    p.setBrush(veil);
    p.drawRoundedRect(face, kit::ui::kRadiusM * u, kit::ui::kRadiusM * u);
  }
}

}  // namespace collections::ui
