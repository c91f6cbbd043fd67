/*
 * Draws the opponent search screen and turns calls on the screen and its seats into animation and
 * repaints. Setting up a layout picks two or four seats, and that choice decides which animators
 * give the positions and which start and end sequences run. The animator's changes repaint the
 * whole widget, while a rolling carousel goes through StripChanged and asks for just its own
 * square. AvatarRect is the one source of seat geometry, shared by painting, partial repaints and
 * owners that place controls over the seats. Pictures, rings and icons are cached in function
 * statics, so painting mostly copies finished images.
 */
#include "matchmaking/ui/search/search_opponents_widget.h"

#include <QFontMetricsF>
#include <QHash>
#include <QLinearGradient>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>
#include <cmath>
#include <functional>
#include <map>
#include <tuple>

#include "band_reach.h"
#include "core/utils/number_text.h"
#include "kit/ui/look/metrics.h"
#include "kit/ui/look/painting.h"
#include "kit/ui/look/palette.h"
#include "kit/ui/web_images/built_in_avatar_pictures.h"
#include "kit/ui/widgets/game_button.h"
#include "rounded_window.h"

namespace matchmaking::ui {

namespace {

using kit::ui::Palette;

// Sizes in units.
constexpr double kAvatarTwo = SearchingOpponentsAnimation::kAvatarTwo;
constexpr double kAvatarFour = SearchingOpponentsAnimation::kAvatarFour;
constexpr double kVsRadius = 56;
constexpr double kCoinSize = 34;

QSvgRenderer& Svg(const QString& path) {
  static std::map<QString, std::unique_ptr<QSvgRenderer>> cache;
  // The lookup adds a null entry for a new path, and the renderer is made on that first use. It
  // then stays for the rest of the program, so the returned reference remains valid.
  auto& renderer = cache[path];
  if (!renderer) renderer = std::make_unique<QSvgRenderer>(path);
  return *renderer;
}

QString CurrencyIcon(bool ticket) {
  return ticket ? QStringLiteral(":/kit/icons/ticket.svg") : QStringLiteral(":/kit/icons/coin.svg");
}

// The frame colours of worn avatar frames, picked by the frame's name.
const std::array<QColor, 8> kFrameColours = {
    QColor("#f2a922"), QColor("#c0c7d0"), QColor("#d2703a"), QColor("#7ed0ff"),
    QColor("#e86ad6"), QColor("#7fe08a"), QColor("#ffd65a"), QColor("#b89cff")};

QColor ColourFor(const std::string& key, const std::array<QColor, 8>& colours) {
  const std::size_t h = std::hash<std::string>{}(key);
  // The same name gives the same colour throughout a run, but two names may share one, as the hash
  // is reduced to the size of the palette.
  return colours[h % colours.size()];
}

// The kit's drawn built-in avatar, kept per variant and size in device pixels: a rolling seat
// repaints it every frame, and a picture of the exact size is copied, never resampled.
const QImage& BuiltInPicture(int variant, int device_side, qreal ratio) {
  static std::map<std::tuple<int, int, qreal>, QImage> drawn;
  // Variants that differ by a multiple of the variant count share one entry. The ratio is part of
  // the key because it is stored in the image and sets the logical size at which it is drawn.
  auto& image = drawn[{variant % kit::ui::kBuiltInAvatarVariants, device_side, ratio}];
  if (image.isNull()) {
    image = kit::ui::DrawBuiltInAvatar(kit::BuiltInAvatar::kSquare, variant, device_side);
    image.setDevicePixelRatio(ratio);
  }
  return image;
}

// A built-in image of the strip, or the seat's own picture (initials until it comes). `r` lies
// on whole device pixels.
void PaintAvatarPicture(QPainter& p, const QRectF& r, const CarouselImage& image,
                        const kit::ui::AvatarPicture& picture, qreal ratio) {
  if (image.built_in) {
    // Has to come to the same pixel count as the square on the device, or the copy with smoothing
    // off would be a rough rescale.
    const int side = std::max(1, static_cast<int>(std::lround(r.width() * ratio)));
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p.drawImage(r.topLeft(), BuiltInPicture(image.variant, side, ratio));
    return;
  }
  p.setRenderHint(QPainter::SmoothPixmapTransform, true);  // a player's picture is scaled
  picture.Paint(p, r, QColor(), 0);
}

// How far a rolling seat's strip has moved, in whole device pixels of a picture `side` tall.
double StripShift(const FindOpponentCarousel& carousel, double side, qreal ratio) {
  // For example, a strip at 0.37 of a 150 unit side at ratio 1.5 is 83.25 device pixels; it rounds
  // to 83 and comes back as 55.33 logical.
  return static_cast<double>(std::lround(carousel.strip * side * ratio)) / ratio;
}

// The frame ring: the frame's own colour when the player wears one.
void PaintFrame(QPainter& p, const QRectF& r, const std::string& frame, const Palette& palette,
                double unit) {
  const double radius = kit::ui::kRadiusL * unit;
  if (frame.empty()) {
    p.setPen(QPen(palette.surface, 4 * unit));
  } else {
    p.setPen(QPen(ColourFor(frame, kFrameColours), 7 * unit));
  }
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(r.adjusted(-2 * unit, -2 * unit, 2 * unit, 2 * unit), radius, radius);
}

// The frame ring around an avatar of `size`, drawn once per look: stroking it on every repaint
// of a rolling seat costs as much as the rest of the seat. Its picture starts `margin` above and
// left of the avatar.
const QImage& FrameRing(QSizeF size, const std::string& frame, const Palette& palette, double unit,
                        qreal ratio, double margin) {
  using Key = std::tuple<int, int, std::string, QRgb, double, qreal>;
  static std::map<Key, QImage> drawn;
  const QSizeF outer = size + QSizeF(2 * margin, 2 * margin);
  const QSize pixels(static_cast<int>(std::lround(outer.width() * ratio)),
                     static_cast<int>(std::lround(outer.height() * ratio)));
  // Emptying the cache invalidates rings returned earlier, so a caller must draw its ring before
  // asking for another. It also has to happen before the reference below is taken.
  if (drawn.size() > 16) drawn.clear();  // the intro's scaled seats each make one
  // The surface colour is in the key because a ring without a frame is drawn in it; a change of
  // palette then makes a new ring instead of reusing the old colour.
  QImage& ring =
      drawn[{pixels.width(), pixels.height(), frame, palette.surface.rgba(), unit, ratio}];
  if (ring.isNull()) {
    ring = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    ring.setDevicePixelRatio(ratio);
    ring.fill(Qt::transparent);
    QPainter r(&ring);
    r.setRenderHint(QPainter::Antialiasing);
    PaintFrame(r, QRectF(QPointF(margin, margin), size), frame, palette, unit);
  }
  return ring;
}

void PaintLevel(QPainter& p, const QRectF& avatar, const std::string& level, const Palette& palette,
                double unit) {
  const double d = 44 * unit;
  // Three quarters of the badge lie inside the avatar's corner and a quarter hangs out. With the
  // avatar's right edge at 200 and a unit of 1, the badge runs from 167 to 211.
  const QRectF badge(avatar.right() - d * 0.75, avatar.bottom() - d * 0.75, d, d);
  kit::ui::PaintSoftShadow(p, badge, d / 2, 4 * unit, 2 * unit, palette.shadow);
  p.setPen(QPen(palette.surface, 3 * unit));
  p.setBrush(palette.accent);
  p.drawEllipse(badge);
  p.setPen(QColor("#1d2a25"));
  // Levels longer than two bytes get the smaller font so that they fit the circle.
  p.setFont(kit::ui::LookFont(level.size() > 2 ? 15 * unit : 19 * unit, true));
  p.drawText(badge, Qt::AlignCenter, QString::fromStdString(level));
}

// A counter in its frame, scaled about its centre.
void PaintCounter(QPainter& p, const QPointF& centre, QSizeF size, const BetViewAnimator& bet,
                  bool ticket, const Palette& palette, double unit, double text_px,
                  bool with_icon = true) {
  // A counter scaled to almost nothing on either axis is skipped before any text is measured or
  // shadow drawn.
  if (bet.holder_x <= 0.001 || bet.holder_y <= 0.001) return;
  p.save();
  p.translate(centre);
  p.scale(bet.holder_x, bet.holder_y);
  const QRectF r(-size.width() / 2, -size.height() / 2, size.width(), size.height());
  kit::ui::PaintSoftShadow(p, r, r.height() / 2, 6 * unit, 3 * unit, palette.shadow);
  p.setPen(QPen(palette.outline, 2 * unit));
  p.setBrush(palette.surface);
  p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
  const double icon = with_icon ? r.height() * 0.72 : 0;
  const QString text = QString::fromStdString(
      core::utils::NumberStringFormat::GetInstance().GetNumberStringFormat(bet.shown));
  p.setFont(kit::ui::LookFont(text_px, true));
  const double text_w = QFontMetricsF(p.font()).horizontalAdvance(text);
  // Icon, gap and number are centred as one group. With a 40 unit frame the icon is 28.8, so a 60
  // wide number makes 96.8 in all: the icon starts at -48.4 and the number at -11.6.
  const double total = icon + 8 * unit + text_w;
  const double left = -total / 2;
  if (with_icon) Svg(CurrencyIcon(ticket)).render(&p, QRectF(left, -icon / 2, icon, icon));
  p.setPen(palette.text);
  p.drawText(QRectF(left + icon + 8 * unit, r.top(), text_w + 2, r.height()),
             Qt::AlignVCenter | Qt::AlignLeft, text);
  p.restore();
}

void PaintName(QPainter& p, const QRectF& below, const QString& text, const QColor& colour,
               double unit) {
  p.setFont(kit::ui::LookFont(kit::ui::TextStyle::Label, unit));
  // A name wider than its box is shortened with an ellipsis at the end, so it cannot run into the
  // neighbouring seat.
  const QString shown = QFontMetricsF(p.font()).elidedText(text, Qt::ElideRight, below.width());
  p.setPen(colour);
  p.drawText(below, Qt::AlignHCenter | Qt::AlignTop, shown);
}

}  // namespace

// --- seats ---

LocalSeatView::LocalSeatView(SearchOpponentsWidget& owner)
    : picture([this] { owner_.Changed(); }, kit::BuiltInAvatar::kSquare), owner_(owner) {}

void LocalSeatView::SetAvatar(const std::string& address) {
  // An empty address marks the image as built in, variant 0. PaintAvatarPicture then never looks
  // at `picture`, so nothing has to be loaded for it.
  avatar = CarouselImage{address.empty(), 0, address};
  if (!address.empty()) picture.Load(address);
  owner_.Changed();
}
void LocalSeatView::SetName(const std::string& value) {
  name = value;
  // The picture needs the name as well, because it shows initials while no avatar has arrived.
  picture.SetName(QString::fromStdString(value));
  owner_.Changed();
}
void LocalSeatView::SetLevel(const std::string& value) {
  level = value;
  owner_.Changed();
}
void LocalSeatView::SetAvatarFrame(const std::string& value) {
  frame = value;
  owner_.Changed();
}

OpponentSeatView::OpponentSeatView(SearchOpponentsWidget& owner, engine::TweenManager& tweens)
    : carousel(tweens),
      picture([this] { owner_.Changed(); }, kit::BuiltInAvatar::kSquare),
      owner_(owner) {
  // Strip moves go to StripChanged and not to Changed, so that each frame of a rolling seat can be
  // limited to its own square or dropped when nothing visible moved.
  carousel.SetOnChanged([this] { owner_.StripChanged(*this); });
}

// The status drives the carousel: searching starts it, and any other value stops it with `true`,
// where FastResetCarousel passes `false`. The owner is told afterwards in either case.
void OpponentSeatView::SetStatus(views::OpponentStatus value) {
  status = value;
  if (value == views::OpponentStatus::Searching) {
    carousel.StartCarousel();
  } else {
    carousel.StopCarousel(true);
  }
  owner_.Changed();
}
void OpponentSeatView::SetAvatar(const std::string& address) {
  // An empty address is the built-in avatar; a searching seat keeps rolling its own.
  if (address.empty() && status == views::OpponentStatus::Searching && carousel.IsLooping()) {
    return;
  }
  if (!address.empty()) picture.Load(address);
  carousel.SetAvatar(CarouselImage{address.empty(), 0, address});
}
void OpponentSeatView::SetName(const std::string& value) {
  name = value;
  picture.SetName(QString::fromStdString(value));
  owner_.Changed();
}
void OpponentSeatView::SetLevel(const std::string& value) {
  level = value;
  owner_.Changed();
}
void OpponentSeatView::SetLevelVisible(bool visible) {
  level_visible = visible;
  owner_.Changed();
}
void OpponentSeatView::SetAvatarFrame(const std::string& value) {
  frame = value;
  owner_.Changed();
}
void OpponentSeatView::FastResetCarousel() {
  carousel.StopCarousel(false);
}

// --- the screen ---

SearchOpponentsWidget::SearchOpponentsWidget(engine::TweenManager& tweens, SearchOpponentsLook look,
                                             FindOpponentAnimationSettings settings,
                                             QWidget* parent)
    : QWidget(parent), tweens_(tweens), look_(std::move(look)), animator_(tweens, settings) {
  // The backdrop covers it whole: the screens beneath are not drawn for its repaints.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setObjectName("SearchOpponents");
  for (auto& seat : opponents_) seat = std::make_unique<OpponentSeatView>(*this, tweens);
  back_ = new kit::ui::GameButton(kit::ui::ButtonKind::White, QString::fromUtf8("\u2190"), this);
  back_->setObjectName("SearchBack");
  back_->setAccessibleName(look_.back);
  connect(back_, &QPushButton::clicked, this, [this] {
    // The delegate is looked up at the time of the click, so it may be set after construction or
    // be absent.
    if (delegate_ != nullptr) delegate_->OnBackPressed();
  });
  // Listeners hear of each animator change after the repaint is requested, so controls laid over
  // the seats can follow the avatars while a sequence moves them.
  animator_.SetOnChanged([this] {
    update();
    if (on_seats_moved_) on_seats_moved_();
  });
  animator_.SetOnSound([this](int cue) {
    switch (cue) {
      case SearchingOpponentsAnimation::kAvatarsSmash:
        PlaySound(core::Sounds::AvatarsSmash);
        break;
      case SearchingOpponentsAnimation::kChips:
        PlaySound(core::Sounds::Chips);
        break;
      // Any cue other than the two named above plays the closing sound.
      default:
        PlaySound(core::Sounds::AvatarsClose);
        break;
    }
  });
  animator_.final_animation_complete.push_back([this] {
    if (delegate_ != nullptr) delegate_->OnFinalAnimationComplete();
  });
}

SearchOpponentsWidget::~SearchOpponentsWidget() = default;

void SearchOpponentsWidget::PlaySound(core::Sounds sound) {
  // Sounds are optional; without a player every cue passes silently.
  if (sounds_) sounds_->Play(sound);
}

views::IOpponentSeatView& SearchOpponentsWidget::Opponent(int index) {
  return Seat(index);
}

void SearchOpponentsWidget::SetBackButtonVisible(bool visible) {
  back_->setVisible(visible);
}

void SearchOpponentsWidget::SetCurrency(core::RewardType currency) {
  currency_ = currency;
  // The coin pool keeps its own ticket flag, and coins in flight are drawn by the flag they carry.
  // It has to be set along with `currency_`, which the counters use.
  animator_.coin_pool.SetTicketSprite(currency == core::RewardType::Tickets);
  update();
}

void SearchOpponentsWidget::SetupBet(std::int64_t bet, std::int64_t pool) {
  animator_.SetupBetValues(bet, pool);
  // One flying object per unit of bet, up to ten: a bet of 3 gives 3, a bet of 250 gives 10. The
  // limit is applied in 64 bits, so a huge bet cannot overflow the narrowing to int.
  animator_.SetupFlyingObjectsCount(static_cast<int>(std::min<std::int64_t>(bet, 10)));
}

void SearchOpponentsWidget::SetupTwoPlayersSearching() {
  // This flag also selects the sequences that StartInitialAnimation and StartFinalAnimation run,
  // so the layout has to be set up before either is called.
  two_players_mode_ = true;
  animator_.ResetView();
  animator_.PrepareTransformsTwoPlayers();
}

void SearchOpponentsWidget::SetupFourPlayersSearching() {
  two_players_mode_ = false;
  animator_.ResetView();
  animator_.PrepareTransformsFourPlayers();
}

void SearchOpponentsWidget::StartInitialAnimation() {
  if (two_players_mode_) {
    animator_.TwoPlayersAnimationSequence();
  } else {
    animator_.FourPlayersAnimationSequence();
  }
}

void SearchOpponentsWidget::StartFinalAnimation() {
  if (two_players_mode_) {
    animator_.TwoPlayersAnimationEndSequence();
  } else {
    animator_.FourPlayersAnimationEndSequence();
  }
}

void SearchOpponentsWidget::ResetView() {
  animator_.ResetStartingAnimation();
  animator_.ResetView();
  if (sounds_) sounds_->Stop(core::Sounds::RollLoop);
  // All three opponents are reset, including those outside a two-player layout, so that none keeps
  // rolling into the next search.
  for (auto& seat : opponents_) seat->FastResetCarousel();
}

// Seat 0 is the local player and seats from 1 on are the opponents, one above their index in
// `opponents_`. Animator positions are in units from the widget's centre, so they are scaled by
// the unit before being added to it. The caller keeps `seat` within the layout.
QRectF SearchOpponentsWidget::AvatarRect(int seat, qreal ratio) const {
  const PlayerViewAnimator& animator = two_players_mode_
                                           ? animator_.two_players[static_cast<std::size_t>(seat)]
                                           : animator_.four_players[static_cast<std::size_t>(seat)];
  const double unit = kit::ui::UnitOf(this);
  const double size = (two_players_mode_ ? kAvatarTwo : kAvatarFour) * unit * animator.scale;
  const QPointF centre = QRectF(rect()).center();
  const QPointF c(centre.x() + animator.position.x * unit, centre.y() + animator.position.y * unit);
  // On whole device pixels: the pictures are copied rather than resampled.
  const auto snap = [ratio](double v) { return std::round(v * ratio) / ratio; };
  const double side = snap(size);
  return {snap(c.x() - side / 2), snap(c.y() - side / 2), side, side};
}

void SearchOpponentsWidget::StripChanged(OpponentSeatView& seat) {
  const int seats = two_players_mode_ ? 2 : 4;
  // Opponents outside the current layout match nothing here, so their strips ask for no repaint.
  // In two-player mode just the first opponent is looked at.
  for (int i = 1; i < seats; ++i) {
    if (opponents_[static_cast<std::size_t>(i - 1)].get() != &seat) continue;
    // The strip moves by whole device pixels: a move that shows the same pictures at the same
    // place asks for no repaint.
    const QRectF square = AvatarRect(i, finest_ratio_);
    const StripFace face{seat.carousel.avatar, seat.carousel.avatar_next,
                         StripShift(seat.carousel, square.height(), finest_ratio_), square};
    if (face == seat.asked_face) return;
    // The remembered face includes the square, so a seat that has moved or been resized counts as
    // changed even when its strip stands still.
    seat.asked_face = face;
    // The square is rounded outwards and grown by a pixel, so a difference in snapping between
    // ratios leaves no stale edge.
    update(square.toAlignedRect().adjusted(-1, -1, 1, 1));
    return;
  }
}

QRectF SearchOpponentsWidget::OpponentAvatarRect(int index) const {
  // Two-player mode has one opponent, index 0. An empty rectangle tells callers that the seat is
  // not shown, and PrivateSearchWidget hides its controls by it.
  if (index < 0 || index > (two_players_mode_ ? 0 : 2)) return {};
  return AvatarRect(index + 1, finest_ratio_);
}

void SearchOpponentsWidget::resizeEvent(QResizeEvent*) {
  // Seat positions hang on the widget's centre and unit, so a resize moves them without any change
  // in the animator, and listeners have to be told from here.
  if (on_seats_moved_) on_seats_moved_();
  const double unit = kit::ui::UnitOf(this);
  const int margin = static_cast<int>(std::lround(kit::ui::kSpaceXl * 1.5 * unit));
  back_->setGeometry(margin, margin, static_cast<int>(std::lround(76 * unit)),
                     static_cast<int>(std::lround(kit::ui::kTouchMin * unit)));
}

// Paints back to front: backdrop, separators, seats, VS badge, pot and coins. The order decides
// what covers what, so the coins fly over everything else.
void SearchOpponentsWidget::paintEvent(QPaintEvent* event) {
  // A rolling seat repaints only its square every frame: pieces wholly outside the asked
  // area are skipped rather than drawn and clipped away.
  const QRectF dirty = event->rect();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  const Palette& palette = kit::ui::PaletteOf(this);
  const double unit = kit::ui::UnitOf(this);
  const qreal ratio = p.device()->devicePixelRatioF();
  // Keeps the highest ratio painted so far. StripChanged and OpponentAvatarRect run outside
  // painting and have no device to ask, so they use this one.
  finest_ratio_ = std::max(finest_ratio_, ratio);
  // Pictures on whole device pixels are drawn without resampling or edge smoothing: the plain
  // copy is many times cheaper, looks the same, and its edges fall on the same pixels whatever
  // area is repainted (a smoothed edge exactly on a pixel boundary does not).
  const auto crisp = [&p](const auto& draw) {
    p.setRenderHints(QPainter::SmoothPixmapTransform | QPainter::Antialiasing, false);
    draw();
    p.setRenderHints(QPainter::SmoothPixmapTransform | QPainter::Antialiasing, true);
  };
  // Has to cover whatever area is repainted, since the widget declares its painting opaque and Qt
  // clears nothing beforehand.
  crisp([&] { kit::ui::PaintBackdrop(p, rect(), palette); });
  const QPointF centre = QRectF(rect()).center();
  const auto at = [&](Point point) {
    return QPointF(centre.x() + point.x * unit, centre.y() + point.y * unit);
  };
  const bool ticket = currency_ == core::RewardType::Tickets;

  // The separators: bands along the screen's diagonals, growing from the centre.
  const auto separator = [&](double share, QPointF from, QPointF to) {
    if (share <= 0.001) return;
    // Half the visible length, measured from the centre. On an 800 by 600 screen a share of 0.5
    // gives (200, 150) to either side, which is half of the diagonal.
    const QPointF half = (to - from) / 2 * share;
    // A whole-screen stroke costs far more than the square a rolling seat repaints.
    if (!BandReaches(centre - half, centre + half, 8 * unit + 2, dirty)) return;
    QColor glow = palette.accent;
    glow.setAlphaF(0.28);
    p.setPen(QPen(glow, 16 * unit, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(centre - half, centre + half);
    p.setPen(QPen(palette.accent, 5 * unit, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(centre - half, centre + half);
  };
  const QRectF r = rect();
  separator(animator_.separator_tr_bl, r.topRight(), r.bottomLeft());
  separator(animator_.separator_tl_br, r.topLeft(), r.bottomRight());

  // The seats of the current layout: the local player first, then the opponents.
  const int seats = two_players_mode_ ? 2 : 4;
  for (int i = 0; i < seats; ++i) {
    const PlayerViewAnimator& animator = two_players_mode_
                                             ? animator_.two_players[static_cast<std::size_t>(i)]
                                             : animator_.four_players[static_cast<std::size_t>(i)];
    // Uses the ratio of the device being painted and not the finest one seen, because the plain
    // copies below need this device's pixel grid.
    const QRectF avatar = AvatarRect(i, ratio);
    const QPointF c = avatar.center();
    const double name_w = (two_players_mode_ ? 300 : 230) * unit;
    const QRectF name_box(c.x() - name_w / 2, avatar.bottom() + kit::ui::kSpaceS * unit, name_w,
                          30 * unit);
    const QPointF counter_at(c.x(), name_box.bottom() + 24 * unit);
    // The seat's reach: shadows, frame, level badge, name and a counter at up to twice its size.
    const QRectF reach =
        avatar.united(name_box)
            .united(QRectF(counter_at - QPointF(150, 40) * unit, QSizeF(300, 80) * unit))
            .adjusted(-30 * unit, -30 * unit, 30 * unit, 30 * unit);
    if (!reach.intersects(dirty)) continue;
    const double radius = kit::ui::kRadiusL * unit * animator.scale;
    const std::string* frame = nullptr;
    QString name;
    QColor name_colour = palette.text;
    std::string level;
    bool level_visible = true;
    // Whole device pixels of spread and drop keep the cached shadow on the pixel grid.
    const auto pixels = [ratio](double v) { return std::max(1.0, std::round(v * ratio)) / ratio; };
    crisp([&] {
      kit::ui::PaintSoftShadow(p, avatar, radius, pixels(10 * unit), pixels(5 * unit),
                               palette.shadow);
    });
    // The rounded window paints from its own corner, so the seat's pictures are placed around the
    // origin and the finished image is moved to the avatar.
    const QRectF window(QPointF(), avatar.size());
    if (i == 0) {
      crisp([&] {
        p.drawImage(avatar.topLeft(), RoundedWindow(avatar.size(), radius, ratio, [&](QPainter& w) {
                      PaintAvatarPicture(w, window, local_.avatar, local_.picture, ratio);
                    }));
      });
      frame = &local_.frame;
      name = QString::fromStdString(local_.name);
      level = local_.level;
    } else {
      const OpponentSeatView& seat = *opponents_[static_cast<std::size_t>(i - 1)];
      const double shift = StripShift(seat.carousel, avatar.height(), ratio);
      crisp([&] {
        // The current picture slides down and the next follows from above. With a 120 side and a
        // shift of 30 they cover 30 to 150 and -90 to 30, so the window shows 30 of the next and
        // 90 of the current. The returned scratch picture is drawn at once, before another seat
        // reuses it.
        p.drawImage(avatar.topLeft(), RoundedWindow(avatar.size(), radius, ratio, [&](QPainter& w) {
                      PaintAvatarPicture(w, window.translated(0, shift), seat.carousel.avatar,
                                         seat.picture, ratio);
                      PaintAvatarPicture(w, window.translated(0, shift - avatar.height()),
                                         seat.carousel.avatar_next, seat.picture, ratio);
                    }));
      });
      frame = &seat.frame;
      name = QString::fromStdString(seat.name);
      // An opponent without a name counts as not found yet and shows the searching text in the
      // muted colour.
      if (name.isEmpty()) {
        name = look_.searching;
        name_colour = palette.text_muted;
      }
      level = seat.level;
      level_visible = seat.level_visible;
    }
    // A whole number of device pixels, so the ring's picture starts on the grid and its plain copy
    // lines up with the avatar.
    const double ring_margin = pixels(10 * unit * animator.scale);
    crisp([&] {
      p.drawImage(
          avatar.topLeft() - QPointF(ring_margin, ring_margin),
          FrameRing(avatar.size(), *frame, palette, unit * animator.scale, ratio, ring_margin));
    });
    if (level_visible && !level.empty()) PaintLevel(p, avatar, level, palette, unit);
    // The seat's reach is generous, so the name is tested again by itself; a repaint of just the
    // rolling square can then skip measuring and drawing text.
    if (name_box.adjusted(-4 * unit, -4 * unit, 4 * unit, 4 * unit).intersects(dirty)) {
      PaintName(p, name_box, name, name_colour, unit);
    }
    PaintCounter(p, counter_at, QSizeF(150 * unit, 40 * unit), animator.bet, ticket, palette, unit,
                 21 * unit);
  }

  // The VS badge.
  const double vs_reach = (kVsRadius + 30) * unit * animator_.vs_scale;
  if (animator_.vs_scale > 0.001 &&
      dirty.intersects(QRectF(centre - QPointF(vs_reach, vs_reach), QSizeF(2, 2) * vs_reach))) {
    p.save();
    p.translate(centre);
    // Scaling the painter lets the outline, shadow, gradient and text grow together from full-size
    // measures; the save and restore keep this from the pot and coins.
    p.scale(animator_.vs_scale, animator_.vs_scale);
    const double rr = kVsRadius * unit;
    const QRectF badge(-rr, -rr, 2 * rr, 2 * rr);
    kit::ui::PaintSoftShadow(p, badge, rr, 10 * unit, 5 * unit, palette.shadow);
    QLinearGradient g(badge.topLeft(), badge.bottomLeft());
    g.setColorAt(0, palette.red.face_top);
    g.setColorAt(1, palette.red.lip);
    p.setPen(QPen(palette.accent, 6 * unit));
    p.setBrush(g);
    p.drawEllipse(badge);
    p.setFont(kit::ui::LookFont(40 * unit, true));
    p.setPen(QColor(Qt::white));
    p.drawText(badge, Qt::AlignCenter, look_.vs);
    p.restore();
  }

  // The pot, with the room's currency in the centre (coins or tickets only).
  const bool centre_icon = currency_ == core::RewardType::Coins || ticket;
  PaintCounter(p, at(SearchingOpponentsAnimation::kPotPosition), QSizeF(240 * unit, 72 * unit),
               animator_.pot, ticket, palette, unit,
               kit::ui::TextSize(kit::ui::TextStyle::Display) * 0.8 * unit, centre_icon);

  // The coins in flight.
  for (const auto& coin : animator_.coin_pool.PoolOfObjects()) {
    if (!coin->active || coin->alpha <= 0.01) continue;
    // The bounce is a separate offset on top of the flight path; both are in units from the
    // centre.
    const QPointF c = at({coin->position.x + coin->bounce.x, coin->position.y + coin->bounce.y});
    const double s = kCoinSize * unit;
    p.setOpacity(coin->alpha);
    Svg(CurrencyIcon(coin->ticket)).render(&p, QRectF(c.x() - s / 2, c.y() - s / 2, s, s));
  }
  // Each coin sets its own opacity, so full opacity is put back once the last is drawn.
  p.setOpacity(1);
}

}  // namespace matchmaking::ui
