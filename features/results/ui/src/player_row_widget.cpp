/*
 * Lays out and paints one player's row of a results table. Show stores the row, fills the child
 * labels, icons, badges and button, then calls Layout and asks for a repaint. Layout hands out
 * fixed columns from the right edge and leaves the rest to the name; a resize runs it again.
 * paintEvent draws the strip, the score's well, the place, the avatar and the rematch mark from
 * the stored row and rematch state. Layout and paintEvent both add up the same column widths, so
 * the well stays behind the score text.
 */
#include "results/ui/player_row_widget.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <array>
#include <cmath>

#include "kit/ui/look/metrics.h"
#include "kit/ui/look/painting.h"
#include "kit/ui/look/palette.h"
#include "kit/ui/widgets/avatar_view.h"
#include "kit/ui/widgets/counter_badge.h"
#include "kit/ui/widgets/game_button.h"
#include "kit/ui/widgets/icon_view.h"
#include "kit/ui/widgets/text_label.h"

namespace results::ui {
namespace {

using kit::ui::TextStyle;

// Columns, in units from the row's edges.
constexpr double kPad = 16;
constexpr double kPlace = 52;
constexpr double kAvatar = 68;
// The button itself takes 142 of these units; the other 8 are the gap to the pack.
constexpr double kAddFriendW = 150;
constexpr double kPackW = 60;
// The icon sits at the column's left, the value starts 40 units in and gets 112 - 44 = 68 units,
// which leaves 4 before the next column. The coins column works the same way.
constexpr double kXpW = 112;
constexpr double kCoinsW = 136;
constexpr double kScoreW = 110;
constexpr double kTournamentW = 150;

// Blends each channel in a straight line: share 0 gives a, share 1 gives b, and red 0.2 towards
// 1.0 at share 0.25 gives 0.4. Keep share within 0 to 1, or a channel can leave the range QColor
// accepts. The result is opaque whatever the alpha of a and b.
QColor Mix(const QColor& a, const QColor& b, double share) {
  return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * share,
                          a.greenF() + (b.greenF() - a.greenF()) * share,
                          a.blueF() + (b.blueF() - a.blueF()) * share);
}

// The place's disc: gold, silver and bronze for the podium, plain below it.
QColor PlaceColour(int place, const kit::ui::Palette& palette) {
  switch (place) {
    case 1:
      return palette.accent;
    case 2:
      return QColor(0xa9, 0xb4, 0xbf);
    case 3:
      return QColor(0xc9, 0x84, 0x4f);
    default:
      return palette.outline;
  }
}

}  // namespace

// The child widgets belong to this row as their Qt parent, while the avatar picture is a plain
// object held by a unique_ptr and gets a callback that repaints the row.
PlayerRowWidget::PlayerRowWidget(const QString& you, QWidget* parent)
    : QWidget(parent), avatar_(std::make_unique<kit::ui::AvatarPicture>([this] { update(); })) {
  name_ = new kit::ui::TextLabel({}, TextStyle::Heading, this);
  you_ = new kit::ui::Badge(kit::ui::BadgeKind::Success, you, this);
  const std::array<kit::ui::BadgeKind, 3> styles = {
      kit::ui::BadgeKind::Success, kit::ui::BadgeKind::Accent, kit::ui::BadgeKind::Alert};
  for (int i = 0; i < 3; ++i) modifier_[i] = new kit::ui::Badge(styles[i], {}, this);
  tournament_result_ = new kit::ui::TextLabel({}, TextStyle::Heading, this);
  score_ = new kit::ui::TextLabel({}, TextStyle::Title, this);
  score_->SetAlignment(Qt::AlignCenter);
  coin_icon_ = new kit::ui::IconView(":/kit/icons/coin.svg", 34, this);
  coins_ = new kit::ui::TextLabel({}, TextStyle::Heading, this);
  xp_icon_ = new kit::ui::IconView(":/kit/icons/star.svg", 34, this);
  xp_ = new kit::ui::TextLabel({}, TextStyle::Heading, this);
  pack_ = new kit::ui::IconView(":/kit/icons/pack.svg", 46, this);
  add_friend_ = new kit::ui::GameButton(kit::ui::ButtonKind::Green, QString(), this);
  add_friend_->setObjectName(kAddFriendButtonName);
  // The handler is looked up at the moment of the click, so it may be set or replaced after
  // construction, and a click with none set does nothing.
  connect(add_friend_, &QPushButton::clicked, this, [this] {
    if (on_add_friend_) on_add_friend_();
  });
  // Must stay last: Show touches every child created above.
  Show({});
}

// Defined here, where AvatarPicture is a complete type that the unique_ptr can delete.
PlayerRowWidget::~PlayerRowWidget() = default;

// Replaces all the row's data, but leaves the rematch mark as SetRematch last set it.
void PlayerRowWidget::Show(const views::PlayerRow& row) {
  row_ = row;
  avatar_->SetName(QString::fromStdString(row.name));
  avatar_->Load(row.avatar_url);
  name_->SetText(QString::fromStdString(row.name));
  you_->setVisible(row.is_local);
  // An out-of-range style takes the nearest badge, so 7 shows the third one. All three get the
  // same text and at most one is visible.
  const int style = std::clamp(row.tournament.style, 0, 2);
  for (int i = 0; i < 3; ++i) {
    modifier_[i]->SetText(QString::fromStdString(row.tournament.modifier));
    modifier_[i]->setVisible(row.tournament.shown && i == style);
  }
  tournament_result_->SetText(QString::fromStdString(row.tournament.result));
  tournament_result_->setVisible(row.tournament.shown);
  score_->SetText(QString::fromStdString(row.score));
  coins_->SetText(QString::fromStdString(row.coins));
  coin_icon_->setVisible(row.coins_shown);
  coins_->setVisible(row.coins_shown);
  xp_->SetText(QString::fromStdString(row.xp));
  xp_icon_->setVisible(row.xp_shown);
  xp_->setVisible(row.xp_shown);
  pack_->setVisible(row.pack_shown);
  pack_->setToolTip(QString::fromStdString(row.pack_preview));
  add_friend_->setText(QString::fromStdString(row.add_friend_text));
  add_friend_->setVisible(row.add_friend);
  // Comes after the texts are set, because Layout measures the size hints they produce.
  Layout();
  update();
}

// Needs no new layout: the button's column is reserved even when it is hidden, so the other
// columns stay where they are.
void PlayerRowWidget::SetAddFriendShown(bool shown) {
  row_.add_friend = shown;
  add_friend_->setVisible(shown);
}

void PlayerRowWidget::SetRematch(views::RematchState state, views::RematchBackground background) {
  rematch_ = state;
  rematch_background_ = background;
  update();
}

void PlayerRowWidget::resizeEvent(QResizeEvent*) {
  Layout();
}

// Hidden children are placed too, so showing one later finds it in position. Apart from the name,
// columns never shrink.
void PlayerRowWidget::Layout() {
  const double u = kit::ui::UnitOf(this);
  const int h = height();
  // Centres a widget vertically at x. The x is already in pixels, while width is in units; a width
  // of 0 means the widget's own hint, which is in pixels and is not scaled.
  const auto place = [&](QWidget* w, double x, double width) {
    const QSize hint = w->sizeHint();
    const int wd = static_cast<int>(width > 0 ? width * u : hint.width());
    w->setGeometry(static_cast<int>(x), (h - hint.height()) / 2, wd, hint.height());
  };
  double right = width() - kPad * u;
  // Right to left: add friend, pack, XP, coins, score, tournament.
  const int button_h = static_cast<int>(kit::ui::kTouchMin * u);
  add_friend_->setGeometry(static_cast<int>(right - (kAddFriendW - 8) * u), (h - button_h) / 2,
                           static_cast<int>((kAddFriendW - 8) * u), button_h);
  right -= kAddFriendW * u;
  pack_->setGeometry(static_cast<int>(right - kPackW * u + 6 * u),
                     (h - pack_->sizeHint().height()) / 2, pack_->sizeHint().width(),
                     pack_->sizeHint().height());
  right -= kPackW * u;
  right -= kXpW * u;
  place(xp_icon_, right, 0);
  place(xp_, right + 40 * u, kXpW - 44);
  right -= kCoinsW * u;
  place(coin_icon_, right, 0);
  place(coins_, right + 40 * u, kCoinsW - 44);
  right -= kScoreW * u;
  place(score_, right, kScoreW);
  right -= kTournamentW * u;
  // All three badges share one spot, since only the chosen one is seen.
  for (auto* badge : modifier_) place(badge, right, 0);
  place(tournament_result_, right + modifier_[0]->sizeHint().width() + 8 * u,
        kTournamentW - 8 - modifier_[0]->sizeHint().width() / u);
  // The name takes what is left between the avatar and the tournament column.
  const double name_x = (kPad + kPlace + 14 + kAvatar + 18) * u;
  const double you_w = row_.is_local ? you_->sizeHint().width() + 10 * u : 0;
  // At unit 1 and a width of 1200, the right-hand columns and padding take 734 and the name starts
  // at 168, so another player's name gets 466 - 168 - 12 = 286. The local player's badge is taken
  // off too. The floor of 40 units keeps a narrow row from giving a negative width.
  const double name_w = std::max(40 * u, right - name_x - you_w - 12 * u);
  const int name_h = name_->sizeHint().height();
  // A short name takes only its hint, so that the badge follows the text; a long one is held to
  // the space left.
  name_->setGeometry(static_cast<int>(name_x), (h - name_h) / 2,
                     std::min(static_cast<int>(name_w), name_->sizeHint().width()), name_h);
  // Reads the name's geometry, so it has to follow the call above.
  you_->setGeometry(name_->geometry().right() + static_cast<int>(10 * u),
                    (h - you_->sizeHint().height()) / 2, you_->sizeHint().width(),
                    you_->sizeHint().height());
}

void PlayerRowWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const auto& palette = kit::ui::PaletteOf(this);
  const double u = kit::ui::UnitOf(this);
  // The pen is centred on the path, so half of it falls outside; the inset of one pixel holds that
  // half at unit 1.
  const QRectF strip = QRectF(rect()).adjusted(1, 1, -1, -1);
  const double radius = kit::ui::kRadiusM * u;

  // Background: the winner's gold, the local player's green, the others' sunken surface.
  QColor fill;
  QColor edge;
  switch (row_.background) {
    case 0:
      fill = Mix(palette.surface, palette.accent, 0.28);
      edge = palette.accent;
      break;
    case 2:
      fill = Mix(palette.surface, palette.fill, 0.22);
      edge = palette.fill;
      break;
    default:
      fill = palette.surface_sunken;
      edge = palette.outline;
  }
  painter.setPen(QPen(edge, std::max(1.0, 2 * u)));
  painter.setBrush(fill);
  painter.drawRoundedRect(strip, radius, radius);

  // Sub-background: the score's well, lit for the winner.
  const double score_x = width() - (kPad + kAddFriendW + kPackW + kXpW + kCoinsW + kScoreW) * u;
  const QRectF well(score_x + 6 * u, strip.top() + 10 * u, (kScoreW - 12) * u,
                    strip.height() - 20 * u);
  painter.setPen(Qt::NoPen);
  QColor well_colour = row_.sub_background == 0 ? palette.accent : palette.outline;
  // Translucent, so the row's own fill shows through the well.
  well_colour.setAlphaF(row_.sub_background == 0 ? 0.35 : 0.45);
  painter.setBrush(well_colour);
  painter.drawRoundedRect(well, kit::ui::kRadiusS * u, kit::ui::kRadiusS * u);

  // The place.
  const QRectF disc(kPad * u, (height() - kPlace * u) / 2, kPlace * u, kPlace * u);
  const QColor place_colour = PlaceColour(row_.place, palette);
  kit::ui::ButtonColours face{kit::ui::Shade(place_colour, 0.25), place_colour,
                              kit::ui::Shade(place_colour, -0.3), QColor(Qt::white)};
  kit::ui::PaintRaisedFace(painter, disc, disc.height() / 2, 4 * u, face, false);
  painter.setFont(kit::ui::LookFont(TextStyle::Heading, u));
  kit::ui::PaintLabel(painter, disc.adjusted(0, -3 * u, 0, -3 * u),
                      QString::fromStdString(row_.place_text),
                      row_.place <= 3 ? QColor(Qt::white) : palette.text, u, row_.place <= 3);

  // The avatar in a ring (gold with a frame, the outline without).
  const QRectF avatar((kPad + kPlace + 14) * u, (height() - kAvatar * u) / 2, kAvatar * u,
                      kAvatar * u);
  // The ring's rectangle is 2 units larger on each side, while the mark below is measured from the
  // avatar itself.
  avatar_->Paint(painter, avatar.adjusted(-2 * u, -2 * u, 2 * u, 2 * u),
                 row_.avatar_frame.empty() ? palette.surface : palette.accent, 4 * u);

  // The rematch mark on the avatar's corner: a tick when ready, a cross when gone.
  if (rematch_ != views::RematchState::Hidden) {
    // The 30-unit circle overhangs the avatar by 8 units on the right and 6 at the bottom.
    const QRectF mark(avatar.right() - 22 * u, avatar.bottom() - 24 * u, 30 * u, 30 * u);
    QColor back;
    switch (rematch_background_) {
      case views::RematchBackground::Red:
        back = palette.red.face;
        break;
      case views::RematchBackground::Purple:
        back = QColor(0x7a, 0x4f, 0xc9);
        break;
      default:
        back = palette.surface;
    }
    // The ring keeps the row's rematch colour; a ready player's mark is green.
    painter.setPen(QPen(back, 3 * u));
    painter.setBrush(rematch_ == views::RematchState::Ready ? palette.green.face
                                                            : QColor(0x6b, 0x78, 0x74));
    painter.drawEllipse(mark);
    painter.setPen(QPen(Qt::white, 3.5 * u, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const QPointF c = mark.center();
    const double s = 6.5 * u;
    if (rematch_ == views::RematchState::Ready) {
      QPainterPath tick;
      tick.moveTo(c.x() - s, c.y());
      tick.lineTo(c.x() - s * 0.25, c.y() + s * 0.75);
      tick.lineTo(c.x() + s, c.y() - s * 0.7);
      // Without this the brush left from the circle would fill the open tick as a triangle.
      painter.setBrush(Qt::NoBrush);
      painter.drawPath(tick);
    } else {
      painter.drawLine(QPointF(c.x() - s * 0.8, c.y() - s * 0.8),
                       QPointF(c.x() + s * 0.8, c.y() + s * 0.8));
      painter.drawLine(QPointF(c.x() + s * 0.8, c.y() - s * 0.8),
                       QPointF(c.x() - s * 0.8, c.y() + s * 0.8));
    }
  }
}

}  // namespace results::ui
