/*
 * Draws one collectable item as a tappable card: background, rarity, state and caption are painted
 * by the card itself, while the picture or emoji lives in a child widget. Show stores the data and
 * rebuilds that child when the item or its preview changes; other changes just repaint. A rebuild
 * cancels the running load, replaces the child and starts a new load through a preview view, which
 * draws on the child by way of a small adapter.
 */
#include "collections/ui/collection_card_widget.h"

#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <stdexcept>

#include "inventory_units.h"
#include "kit/ui/cards/card_backgrounds.h"
#include "kit/ui/cards/card_preview_widget.h"
#include "kit/ui/look/metrics.h"
#include "kit/ui/look/painting.h"
#include "kit/ui/look/palette.h"

namespace collections::ui {
namespace {

using views::CardRarity;
using views::CardState;
using views::CollectionCategory;

QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

// The preview surface the kit's preview logic draws on.
class PreviewSurface final : public core::cards::ICardPreviewView {
 public:
  explicit PreviewSurface(kit::ui::CardPreviewWidget* widget) : widget_(widget) {}
  void Place(const core::cards::CardPreviewLayout& layout) override {
    if (widget_) widget_->Place(layout);
  }
  void ShowPicture(kit::TexturePtr picture) override {
    if (widget_) widget_->ShowPicture(picture);
  }
  void ShowEmoji(std::shared_ptr<const core::emoji::EmojiMould> mould,
                 const core::cards::CardPreviewLayout& layout) override {
    if (widget_) widget_->ShowEmoji(std::move(mould), layout);
  }
  void PlayEmojiOnce() override {
    // The one call here that fails loudly: playing needs an emoji on show, whereas the drawing
    // calls do nothing once the widget is gone.
    if (!widget_ || widget_->Emoji() == nullptr) throw std::runtime_error("no emoji shown");
    widget_->Emoji()->ShowAnimationOnce();
  }

 private:
  // Becomes null when the widget is deleted, so a call made after that is dropped instead of
  // reaching freed memory.
  QPointer<kit::ui::CardPreviewWidget> widget_;
};

// Where the preview sits on the face (design units of a 200-unit-wide face, y up).
core::cards::CardPreviewLayout LayoutFor(CollectionCategory category) {
  using core::RewardType;
  // Sizes are relative to the 200-unit face: an avatar frame of 140 takes 70% of the card's width.
  // Categories without their own case share the tiles' layout.
  switch (category) {
    case CollectionCategory::Emoji:
      return {RewardType::Emoji, {0, 22}, {130, 130}, 1.0f};
    case CollectionCategory::AvatarFrame:
      return {RewardType::AvatarFrame, {0, 22}, {140, 140}, 1.0f};
    case CollectionCategory::Background:
      return {RewardType::Background, {0, 22}, {176, 120}, 1.0f};
    default:
      return {RewardType::Tiles, {0, 22}, {170, 114}, 1.0f};
  }
}

// Apart from None the value is cast by number, so the two enums must keep the same numbering.
core::cards::CollectionRarity RarityOf(CardRarity rarity) {
  // No rarity shows the common card.
  return rarity == CardRarity::None ? core::cards::CollectionRarity::Common
                                    : static_cast<core::cards::CollectionRarity>(rarity);
}

}  // namespace

CollectionCardWidget::CollectionCardWidget(engine::FrameLoop& loop, const PreviewSources& sources,
                                           std::function<void(int id)> on_tap, QWidget* parent)
    : QAbstractButton(parent), loop_(loop), sources_(sources) {
  setCursor(Qt::PointingHandCursor);
  connect(this, &QAbstractButton::clicked, this, [this, on_tap = std::move(on_tap)] {
    // An id of -1 is treated as no item, and its taps are dropped.
    if (on_tap && data_.id != -1) on_tap(data_.id);
  });
}

CollectionCardWidget::~CollectionCardWidget() {
  // The load is cancelled before the view it works for is destroyed.
  preview_load_.Cancel();
  preview_.reset();
}

void CollectionCardWidget::Show(const views::CollectionCardViewData& data) {
  // Compared before `data_` is overwritten. A change of state, progress or caption keeps the
  // preview, so it isn't loaded again each time the card is updated.
  const bool new_item = !has_data_ || data.id != data_.id || data.preview != data_.preview;
  data_ = data;
  has_data_ = true;
  setAccessibleName(Q(data.caption));
  if (new_item) BuildPreview();
  update();
}

void CollectionCardWidget::BuildPreview() {
  // A cancelled source can't serve the next load, so a fresh one follows. The view goes before the
  // widget it draws on.
  preview_load_.Cancel();
  preview_load_ = engine::CancellationSource();
  preview_.reset();
  delete preview_widget_;
  preview_widget_ = new kit::ui::CardPreviewWidget(loop_, this);
  // A child added to a parent already on screen stays hidden until it is shown explicitly.
  preview_widget_->show();
  const auto layout = LayoutFor(data_.category);
  auto surface = std::make_unique<PreviewSurface>(preview_widget_);
  engine::Task<void> load;
  // An emoji without an emoji source falls to the sprite branch, and without sprites as well the
  // preview is laid out with no picture.
  if (data_.category == CollectionCategory::Emoji && sources_.emojis) {
    auto emoji = std::make_unique<core::cards::PreviewEmojiView>(loop_, std::move(surface));
    // The layout is handed over before the asset is requested, so it is known by the time there is
    // something to show.
    emoji->InitializeWith(sources_.emojis, layout);
    load = emoji->SetAssetName(data_.preview, preview_load_.Token());
    preview_ = std::move(emoji);
  } else if (sources_.sprites) {
    auto picture = std::make_unique<core::cards::PreviewDefaultView>(loop_, std::move(surface),
                                                                     sources_.sprites());
    picture->InitializeWith(layout);
    load = picture->SetAssetName(data_.preview, preview_load_.Token());
    preview_ = std::move(picture);
  } else {
    surface->Place(layout);
    surface->ShowPicture(nullptr);
  }
  engine::FireAndForget(std::move(load), "a collection card's preview");
  // The new child has no geometry yet and the card's own size hasn't changed, so no resize event
  // would come. The handler ignores its argument, which makes null acceptable.
  resizeEvent(nullptr);
}

void CollectionCardWidget::resizeEvent(QResizeEvent*) {
  if (!preview_widget_) return;
  // The preview covers the face above the caption.
  preview_widget_->setGeometry(0, 0, width(), width() * 272 / 200);
}

void CollectionCardWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const auto& palette = kit::ui::PaletteOf(this);
  const double u = kit::ui::UnitOf(this);
  const double k = width() / kit::ui::kCardDesignWidth;
  const bool selected = data_.state == CardState::Selected;
  const QRectF face(0, 0, width(), height());
  kit::ui::CardBackgroundStyle style{RarityOf(data_.rarity), kit::ui::ThemeOf(this)};
  kit::ui::PaintCardBackground(p, face.adjusted(3 * u, 3 * u, -3 * u, -3 * u), k, style);
  if (selected) {
    // In use: a green rim and tick, more than a colour.
    QPen rim(palette.green.face, 5 * u);
    p.setPen(rim);
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(face.adjusted(3 * u, 3 * u, -3 * u, -3 * u), 14 * u, 14 * u);
  }
  // These two states get a dark veil here and, further down, a flat caption in place of the raised
  // one.
  const bool veiled = data_.state == CardState::Locked || data_.state == CardState::Collecting;
  if (veiled) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 60));
    p.drawRoundedRect(face.adjusted(3 * u, 3 * u, -3 * u, -3 * u), 14 * u, 14 * u);
  }

  // The rarity ribbon at the top.
  if (data_.rarity != CardRarity::None && !data_.rarity_text.empty()) {
    // A card without a rarity has the common background but no ribbon, so the two can be told
    // apart.
    const QRectF ribbon(14 * u, 12 * u, width() - 28 * u, 26 * u);
    p.setPen(Qt::NoPen);
    p.setBrush(kit::ui::CardRimColour(style));
    p.drawRoundedRect(ribbon, 13 * u, 13 * u);
    p.setPen(QColor(255, 255, 255));
    p.setFont(kit::ui::LookFont(kit::ui::TextStyle::Caption, u));
    p.drawText(ribbon, Qt::AlignCenter, Q(data_.rarity_text));
  }
  // The new dot.
  if (data_.is_new) {
    p.setPen(QPen(QColor(255, 255, 255), 2 * u));
    p.setBrush(palette.badge);
    p.drawEllipse(QPointF(width() - 16 * u, 16 * u), 10 * u, 10 * u);
  }

  // Below the preview: the hint, the progress and the caption.
  const double bottom = height();
  const QRectF caption(10 * u, bottom - 48 * u, width() - 20 * u, 36 * u);
  // Progress and unlock text share the space above the caption, and progress wins. The unlock text
  // is left out for selected and unlocked cards.
  if (data_.progress_shown) {
    const QRectF bar(22 * u, bottom - 92 * u, width() - 44 * u, 20 * u);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 90));
    p.drawRoundedRect(bar, 10 * u, 10 * u);
    p.setPen(QColor(255, 255, 255));
    p.setFont(kit::ui::LookFont(kit::ui::TextStyle::Caption, u));
    p.drawText(bar, Qt::AlignCenter, Q(data_.progress_text));
  } else if (!data_.unlock_text.empty() && data_.state != CardState::Selected &&
             data_.state != CardState::Unlocked) {
    p.setPen(QColor(255, 255, 255, 220));
    p.setFont(kit::ui::LookFont(kit::ui::TextStyle::Caption, u));
    p.drawText(QRectF(12 * u, bottom - 100 * u, width() - 24 * u, 40 * u),
               Qt::AlignCenter | Qt::TextWordWrap, Q(data_.unlock_text));
  }
  // White is the default face; green marks the two states Unlocked and WatchAds.
  kit::ui::ButtonColours colours = palette.white;
  if (data_.state == CardState::Unlocked || data_.state == CardState::WatchAds) {
    colours = palette.green;
  }
  if (veiled) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 110));
    p.drawRoundedRect(caption, 12 * u, 12 * u);
    p.setPen(QColor(255, 255, 255));
    p.setFont(kit::ui::LookFont(kit::ui::TextStyle::Caption, u));
    p.drawText(caption, Qt::AlignCenter, Q(data_.caption));
    // Nothing below applies to a veiled card: it has no raised face, and it can't be selected at
    // the same time.
    return;
  }
  // The label is centred in the returned face, not in `caption`, because the raised edge takes
  // part of that height.
  const QRectF label = kit::ui::PaintRaisedFace(p, caption, 12 * u, 4 * u, colours, isDown());
  p.setFont(kit::ui::LookFont(kit::ui::TextStyle::Caption, u));
  // The selected card keeps the white face and has its text in green, the reverse emphasis of an
  // unlocked one.
  const QColor text = data_.state == CardState::Selected ? palette.green.face : colours.text;
  kit::ui::PaintLabel(p, label, Q(data_.caption), text, u, data_.state != CardState::Selected);
  if (selected) {
    // In use: a tick in a green disc at the card's corner, more than a colour.
    const QPointF centre(18 * u, 18 * u);
    p.setPen(QPen(QColor(255, 255, 255), 2 * u));
    p.setBrush(palette.green.face);
    p.drawEllipse(centre, 13 * u, 13 * u);
    QPainterPath tick;
    // Around the centre at 18, 18 the stroke runs from 12, 18 down to 16, 23 and up to 25, 13,
    // inside the disc.
    tick.moveTo(centre + QPointF(-6 * u, 0));
    tick.lineTo(centre + QPointF(-2 * u, 5 * u));
    tick.lineTo(centre + QPointF(7 * u, -5 * u));
    p.setPen(QPen(QColor(255, 255, 255), 3 * u, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(tick);
  }
}

}  // namespace collections::ui
