/*
 * Draws a whole card in three layers: the shadow and background painted by the widget itself, a
 * middle layer that holds the preview widgets, and an overlay with the ribbon, counter and badges.
 * The setters store state and ask for a repaint, and the overlay reads that state straight from
 * the card. All layers take their place from the same face rectangle, fitted into the widget with
 * room for the shadow.
 */
#include "kit/ui/cards/unified_card_widget.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>
#include <algorithm>

#include "kit/ui/cards/card_backgrounds.h"
#include "kit/ui/look/metrics.h"
#include "kit/ui/look/painting.h"
#include "kit/ui/look/palette.h"
#include "kit/ui/rewards_popup/rewards_popup_widget.h"
#include "kit/ui/web_images/qt_image_codec.h"

namespace kit::ui {

namespace {
// Shadow room around the face, in design units: sides, top, bottom.
constexpr double kRoomSide = 8;
// There is less room above than below, so the face does not sit in the middle of the widget's
// height.
constexpr double kRoomTop = 6;
constexpr double kRoomBottom = 14;
}  // namespace

// The ribbon, the counter and the badges, drawn above the preview.
class UnifiedCardWidget::Overlay final : public QWidget {
 public:
  explicit Overlay(UnifiedCardWidget& face) : QWidget(&face), face_(face) {
    // The overlay covers the whole card, so without this it would take the presses meant for what
    // lies beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF face = face_.Face();
    const double k = face_.DesignScale();
    PaintRibbon(p, face, k);
    // The badges come after the ribbon, so they lie on top wherever they meet it.
    if (face_.duplicate_shown_) PaintDuplicate(p, face, k);
    if (face_.new_collected_) PaintNewTag(p, face, k);
  }

 private:
  void PaintRibbon(QPainter& p, const QRectF& face, double k) {
    // The band keeps 6 units from the sides and the bottom, the width of the rim that
    // PaintCardBackground() draws.
    const QRectF band(face.left() + 6 * k, face.bottom() - 58 * k, face.width() - 12 * k, 52 * k);
    QPainterPath path;
    // The same 13 units as the corners of the card's body, so the ribbon's rounded bottom fits
    // into it.
    const double r = 13 * k;
    path.moveTo(band.topLeft());
    path.lineTo(band.topRight());
    path.lineTo(band.right(), band.bottom() - r);
    path.quadTo(band.bottomRight(), QPointF(band.right() - r, band.bottom()));
    path.lineTo(band.left() + r, band.bottom());
    path.quadTo(band.bottomLeft(), QPointF(band.left(), band.bottom() - r));
    path.closeSubpath();
    QLinearGradient fill(band.topLeft(), band.bottomLeft());
    // The ribbon's colour is worked out from the background address at each paint, so it follows
    // SetBackground() without being stored.
    const QColor rim = CardRimColour(CardBackgroundFor(face_.background_, ThemeOf(this)));
    fill.setColorAt(0, Shade(rim, 0.12));
    fill.setColorAt(1, Shade(rim, -0.25));
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPath(path);
    p.setBrush(QColor(255, 255, 255, 55));
    p.drawRect(QRectF(band.left(), band.top(), band.width(), std::max(1.0, 1.5 * k)));
    p.setFont(LookFont(32 * k, true));
    PaintLabel(p, band, face_.counter_, QColor(255, 255, 255), k * 1.4, true);
  }

  void PaintDuplicate(QPainter& p, const QRectF& face, double k) {
    p.setFont(LookFont(17 * k, true));
    // The measure depends on the painter's font, so the font has to be set before this.
    const double text_w = p.fontMetrics().horizontalAdvance(face_.duplicate_text_);
    const double icon = 22 * k;
    // The 20 units are 6 before the icon, 4 between icon and text, and 10 for the text's own slack
    // and the round end.
    const QSizeF size(icon + text_w + 20 * k, 28 * k);
    const QRectF pill(QPointF(face.center().x() - size.width() / 2, face.bottom() - 92 * k), size);
    p.setPen(QPen(QColor(255, 255, 255, 200), std::max(1.0, 1.4 * k)));
    p.setBrush(QColor(20, 28, 34, 200));
    p.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
    const QRectF icon_box(pill.left() + 6 * k, pill.center().y() - icon / 2, icon, icon);
    // Until the loader delivers a picture, or if it delivers none, the SVG for the same address
    // takes its place.
    if (!face_.duplicate_picture_.isNull()) {
      p.drawImage(icon_box, face_.duplicate_picture_);
    } else {
      QSvgRenderer(RewardAssetPath(face_.duplicate_address_)).render(&p, icon_box);
    }
    const QRectF text_box(icon_box.right() + 4 * k, pill.top(), text_w + 4 * k, pill.height());
    p.setPen(PaletteOf(this).accent);
    p.drawText(text_box, Qt::AlignLeft | Qt::AlignVCenter, face_.duplicate_text_);
  }

  // A red tag across the top left corner.
  void PaintNewTag(QPainter& p, const QRectF& face, double k) {
    p.save();
    // The origin moves to the tag's centre first, so the rotation turns the tag about itself and
    // not about the widget's corner.
    p.translate(face.left() + 30 * k, face.top() + 30 * k);
    p.rotate(-18);
    const QRectF tag(-30 * k, -12 * k, 60 * k, 24 * k);
    const Palette& palette = PaletteOf(this);
    p.setPen(QPen(QColor(255, 255, 255), std::max(1.0, 2 * k)));
    p.setBrush(palette.badge);
    p.drawRoundedRect(tag, 8 * k, 8 * k);
    p.setFont(LookFont(15 * k, true));
    PaintLabel(p, tag, QStringLiteral("NEW"), palette.badge_text, k, true);
    p.restore();
  }

  UnifiedCardWidget& face_;
};

UnifiedCardWidget::UnifiedCardWidget(std::unique_ptr<kit::RemoteSpriteProvider> duplicate_loader,
                                     QWidget* parent)
    : QWidget(parent), duplicate_loader_(std::move(duplicate_loader)) {
  preview_layer_ = new QWidget(this);
  preview_layer_->setAttribute(Qt::WA_TransparentForMouseEvents);
  // Made after the preview layer, so it starts above it.
  overlay_ = new Overlay(*this);
  if (duplicate_loader_) {
    // The callback captures this and may come long after the request; the destructor takes it away
    // again.
    duplicate_loader_->on_loaded = [this](kit::TexturePtr picture) {
      // A failed load arrives as a null picture and clears the image, which brings back the SVG.
      duplicate_picture_ = picture ? ToImage(*picture) : QImage();
      overlay_->update();
    };
  }
}

UnifiedCardWidget::~UnifiedCardWidget() {
  // Detached before the members and children go, so a late picture cannot reach a half-destroyed
  // card.
  if (duplicate_loader_) duplicate_loader_->on_loaded = nullptr;
}

// Pixels per design unit at which the face and its shadow room both fit: the tighter of width and
// height decides.
double UnifiedCardWidget::DesignScaleIn(QSizeF size) {
  return std::min(size.width() / (kCardDesignWidth + 2 * kRoomSide),
                  size.height() / (kCardDesignHeight + kRoomTop + kRoomBottom));
}

QRectF UnifiedCardWidget::FaceIn(QSizeF size) {
  const double k = DesignScaleIn(size);
  const QSizeF face(kCardDesignWidth * k, kCardDesignHeight * k);
  // Height left over when the width is the limit; half goes above. With 40 spare pixels the face
  // starts 20 lower, plus the 6 units of top room.
  const double free_height = size.height() - (kCardDesignHeight + kRoomTop + kRoomBottom) * k;
  return QRectF(QPointF((size.width() - face.width()) / 2, free_height / 2 + kRoomTop * k), face);
}

QSize UnifiedCardWidget::sizeHint() const {
  const double unit = UnitOf(this);
  return QSize(static_cast<int>((kCardDesignWidth + 2 * kRoomSide) * unit),
               static_cast<int>((kCardDesignHeight + kRoomTop + kRoomBottom) * unit));
}

void UnifiedCardWidget::SetBackground(const std::string& address) {
  background_ = address;
  // Qt repaints the children over the updated area as well, so the ribbon on the overlay takes the
  // new colour too.
  update();
}

void UnifiedCardWidget::SetNewCollectedShown(bool shown) {
  new_collected_ = shown;
  overlay_->update();
}

void UnifiedCardWidget::SetCounterText(const QString& text) {
  counter_ = text;
  overlay_->update();
}

void UnifiedCardWidget::HideDuplicateReward() {
  duplicate_shown_ = false;
  overlay_->update();
}

void UnifiedCardWidget::ShowDuplicateReward(const QString& text, const std::string& address) {
  duplicate_shown_ = true;
  duplicate_text_ = text;
  // Only a new address drops the old picture, so showing the same reward again does not flash the
  // SVG. The test must come before the address is overwritten, and the clearing before the
  // request, or a picture delivered at once would be lost.
  if (address != duplicate_address_) duplicate_picture_ = QImage();
  duplicate_address_ = address;
  if (duplicate_loader_) duplicate_loader_->SetAssetName(address);
  overlay_->update();
}

void UnifiedCardWidget::resizeEvent(QResizeEvent*) {
  preview_layer_->setGeometry(Face().toAlignedRect());
  // Previews have no Qt layout and are stretched over the face here. Only direct children are
  // touched, because an emoji view inside a preview is placed by the preview.
  for (QWidget* preview : preview_layer_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    preview->setGeometry(preview_layer_->rect());
  }
  overlay_->setGeometry(rect());
  overlay_->raise();
}

void UnifiedCardWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF face = Face();
  const double k = DesignScale();
  // The shadow is painted first, so the face covers the part of it that lies underneath.
  PaintSoftShadow(painter, face, 18 * k, 10 * k, 4 * k, PaletteOf(this).shadow);
  PaintCardBackground(painter, face, k, CardBackgroundFor(background_, ThemeOf(this)));
}

}  // namespace kit::ui
