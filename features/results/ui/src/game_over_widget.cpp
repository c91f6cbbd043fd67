/*
 * Builds and paints the results screen and plays its entry and cashback animations. The header
 * (backdrop, glow, ribbon and medallion) is painted directly from header_, while the rows,
 * message, cashback pill and buttons are child widgets placed by Layout. Tweens write scales and
 * alphas into members: the header values lead to a repaint, the cashback scales to a new Layout,
 * and the fades of rows and buttons to a veil over their holder. For a full entry, call
 * ShowResult, then ResetAnimatedValues, then PlayEntryAnimation. Presses go to the delegate once
 * the part they belong to has become visible.
 */
#include "results/ui/game_over_widget.h"

#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>
#include <algorithm>
#include <cmath>

#include "core/utils/number_text.h"
#include "engine/tween/ease.h"
#include "kit/ui/look/metrics.h"
#include "kit/ui/look/painting.h"
#include "kit/ui/look/palette.h"
#include "kit/ui/widgets/card.h"
#include "kit/ui/widgets/game_button.h"
#include "kit/ui/widgets/icon_view.h"
#include "kit/ui/widgets/request_button.h"
#include "kit/ui/widgets/text_label.h"
#include "results/ui/player_row_widget.h"

namespace results::ui {
namespace {

using kit::RequestAnimatedButton;
using kit::ui::TextStyle;

// The row widgets are built once and then shown or hidden, so valid row indices are 0 to 3; the
// row methods ignore others.
constexpr int kRows = 4;
// Layout in units of the 1280 x 720 reference.
constexpr double kMedallion = 108;
constexpr double kRibbonW = 600;
constexpr double kRibbonH = 72;
constexpr double kRibbonTop = 30;
constexpr double kPlayersTop = 124;
constexpr double kRowH = 82;
constexpr double kRowGap = 8;
constexpr double kCardMaxW = 1200;
constexpr double kButtonW = 260;
constexpr double kButtonH = 66;
constexpr double kBottom = 20;
constexpr double kMessageH = 34;

void SetRequesting(kit::ui::RequestButton& button, bool requesting) {
  button.Animation().SetState(requesting ? RequestAnimatedButton::ButtonStates::Requesting
                                         : RequestAnimatedButton::ButtonStates::Idle);
}

}  // namespace

// The backdrop over a holder at 1 - alpha: the holder seems to fade in. Takes no presses.
class GameOverWidget::Veil final : public QWidget {
 public:
  explicit Veil(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  void SetAlpha(double alpha) {
    // Clamped so that a value outside 0 to 1 cannot give an invalid opacity. At 1 the veil is
    // hidden, as it would have nothing to draw.
    alpha_ = std::clamp(alpha, 0.0, 1.0);
    setVisible(alpha_ < 1.0);
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setOpacity(1.0 - alpha_);
    // Shifts to the parent's coordinates and draws the backdrop at the parent's full size, so the
    // part seen through the veil lines up with the one painted behind the holder.
    painter.translate(-pos());
    kit::ui::PaintBackdrop(painter, QRectF(QPoint(), parentWidget()->size()),
                           kit::ui::PaletteOf(this));
  }

 private:
  double alpha_ = 1.0;
};

// The tween manager is kept by reference and also handed to the request buttons, so it has to
// outlive this widget.
GameOverWidget::GameOverWidget(engine::TweenManager& tweens, GameOverLook look, QWidget* parent)
    : QWidget(parent), tweens_(tweens), look_(std::move(look)) {
  players_holder_ = new kit::ui::Card(this);
  for (int i = 0; i < kRows; ++i) {
    auto* row = new PlayerRowWidget(look_.you_text, players_holder_);
    // The row's index is captured by value and tells the delegate which player was meant.
    row->SetOnAddFriend([this, i] {
      // Repeats the limit from SetPlayersAlpha, because the attribute set there stops mouse events
      // but not a press from the keyboard or a click() call.
      if (delegate_ != nullptr && players_alpha_ > 0.05) delegate_->OnAddFriendPressed(i);
    });
    row->hide();
    rows_.push_back(row);
  }
  message_ = new kit::ui::TextLabel({}, TextStyle::Body, this);
  message_->SetAlignment(Qt::AlignCenter);
  message_->hide();

  cashback_ = new kit::ui::Panel(this);
  cashback_icon_ = new kit::ui::IconView(":/kit/icons/coin.svg", 40, cashback_);
  cashback_value_ = new kit::ui::TextLabel("+0", TextStyle::Title, cashback_);
  cashback_value_->SetRole(kit::ui::TextRole::Accent);
  cashback_->hide();

  buttons_holder_ = new QWidget(this);
  lobby_ = new kit::ui::GameButton(kit::ui::ButtonKind::White, look_.lobby_text, buttons_holder_);
  lobby_->setObjectName(kMoveToLobbyButtonName);
  play_again_ = new kit::ui::RequestButton(tweens_, kit::ui::ButtonKind::Green,
                                           look_.play_again_text, buttons_holder_);
  play_again_->setObjectName(kPlayAgainButtonName);
  rematch_ = new kit::ui::RequestButton(tweens_, kit::ui::ButtonKind::Green, look_.rematch_text,
                                        buttons_holder_);
  rematch_->setObjectName(kRematchButtonName);
  tournament_ = new kit::ui::RequestButton(tweens_, kit::ui::ButtonKind::Green,
                                           look_.tournament_text, buttons_holder_);
  tournament_->setObjectName(kTournamentButtonName);
  connect(lobby_, &QPushButton::clicked, this, [this] {
    if (delegate_ != nullptr && buttons_alpha_ > 0.05) delegate_->OnMoveToLobbyPressed();
  });
  connect(play_again_, &QPushButton::clicked, this, [this] {
    if (delegate_ != nullptr && buttons_alpha_ > 0.05) delegate_->OnPlayAgainPressed();
  });
  connect(rematch_, &QPushButton::clicked, this, [this] {
    if (delegate_ != nullptr && buttons_alpha_ > 0.05) delegate_->OnRematchPressed();
  });
  connect(tournament_, &QPushButton::clicked, this, [this] {
    if (delegate_ != nullptr && buttons_alpha_ > 0.05) delegate_->OnTournamentPressed();
  });
  // The veils are siblings of the holders, created after them and so stacked above; being outside
  // the holders lets them cover a whole holder with its children.
  players_veil_ = new Veil(this);
  buttons_veil_ = new Veil(this);
  players_veil_->hide();
  buttons_veil_->hide();
  // Brings the labels and visibility in line with the default choice. It has to come last, because
  // it ends in Layout, which touches the children created above.
  ShowNewGameButtons({});
}

// The flag goes down before the sequences are killed, so a tween callback that still runs during
// or after this returns before it touches the widget.
GameOverWidget::~GameOverWidget() {
  *alive_ = false;
  entry_.Kill();
  cashback_count_.Kill();
}

// Also supplies the sound that PlayEntryAnimation records, so the header has to be set before the
// animation is started.
void GameOverWidget::ShowResult(const views::GameOverHeader& header) {
  header_ = header;
  update();
}

void GameOverWidget::ResetAnimatedValues() {
  // Killed first, or a running entry would overwrite the zeros on its next step.
  entry_.Kill();
  ribbon_scale_ = 0.0;
  SetTopAlpha(0.0);
  SetPlayersAlpha(0.0);
  SetButtonsAlpha(0.0);
  update();
}

// Runs four steps one after another. With the default times the ribbon starts at 0 s, the header's
// details at 0.3 s, the rows at 0.7 s and the buttons at 1.2 s, and the whole ends at 1.5 s. Parts
// waiting for their step are hidden by a preceding ResetAnimatedValues, which is not called from
// here.
void GameOverWidget::PlayEntryAnimation() {
  entry_.Kill();
  last_sound_ = static_cast<int>(header_.sound);
  // Each setter holds its own share of the flag, so the flag can still be read after the widget is
  // gone; capturing this alone would not allow that check.
  auto alive = alive_;
  const auto guarded = [alive](auto set) {
    return [alive, set](double value) {
      if (*alive) set(value);
    };
  };
  entry_ = tweens_.CreateSequence();
  entry_.Append(tweens_
                    .FromTo(guarded([this](double s) {
                              ribbon_scale_ = s;
                              update();
                            }),
                            0.0, 1.0, engine::Seconds(look_.ribbon_scale_out))
                    .SetEase(engine::Ease::InQuart));
  entry_.Append(tweens_.FromTo(guarded([this](double a) { SetTopAlpha(a); }), 0.0, 1.0,
                               engine::Seconds(look_.top_image_appear)));
  entry_.Append(tweens_.FromTo(guarded([this](double a) { SetPlayersAlpha(a); }), 0.0, 1.0,
                               engine::Seconds(look_.players_appear)));
  entry_.Append(tweens_.FromTo(guarded([this](double a) { SetButtonsAlpha(a); }), 0.0, 1.0,
                               engine::Seconds(look_.buttons_appear)));
}

// Affects painting alone: the glow, the medallion and the ribbon's text use this value.
void GameOverWidget::SetTopAlpha(double alpha) {
  top_alpha_ = std::clamp(alpha, 0.0, 1.0);
  update();
}

void GameOverWidget::SetPlayersAlpha(double alpha) {
  players_alpha_ = std::clamp(alpha, 0.0, 1.0);
  players_holder_->setAttribute(Qt::WA_TransparentForMouseEvents, players_alpha_ < 0.05);
  players_veil_->SetAlpha(players_alpha_);
  // Raised each time so that the veil stays above its holder whatever the stacking order has
  // become.
  players_veil_->raise();
}

void GameOverWidget::SetButtonsAlpha(double alpha) {
  buttons_alpha_ = std::clamp(alpha, 0.0, 1.0);
  // Unseen buttons take no presses: a player cannot mean what cannot be seen.
  buttons_holder_->setAttribute(Qt::WA_TransparentForMouseEvents, buttons_alpha_ < 0.05);
  buttons_veil_->SetAlpha(buttons_alpha_);
  buttons_veil_->raise();
}

void GameOverWidget::SetButtonsActive(bool active) {
  // Separate from the fade: this switches the whole holder, while SetButtonsAlpha changes how much
  // of it is seen.
  buttons_holder_->setVisible(active);
}

bool GameOverWidget::ButtonsShown() const {
  // isHidden tells whether the holder itself was hidden, so the answer is right even while the
  // screen as a whole is not on display; isVisible would be false then. A holder still faded out
  // counts as shown.
  return !buttons_holder_->isHidden();
}

void GameOverWidget::ShowNewGameButtons(const views::NewGameButtons& buttons) {
  new_game_ = buttons;
  // Works on a copy of the template, since replace changes the string in place and the {0} is
  // needed for the next stake. A bet of 0 or less gives the plain text and, below, no coin icon.
  play_again_->setText(buttons.bet > 0
                           ? QString(look_.play_again_bet_text)
                                 .replace("{0}", QString::fromStdString(
                                                     core::utils::NumberStringFormat::GetInstance()
                                                         .GetNumberStringFormat(buttons.bet)))
                           : look_.play_again_text);
  play_again_->SetIconPath(buttons.bet > 0 ? ":/kit/icons/coin.svg" : QString());
  play_again_->setVisible(buttons.play_again);
  rematch_->setVisible(buttons.rematch);
  tournament_->setVisible(buttons.tournament);
  // The row of buttons is centred by how many are not hidden, so it is laid out again after the
  // visibility changes.
  Layout();
}

void GameOverWidget::SetRematchMessage(views::RematchMessage message) {
  switch (message) {
    case views::RematchMessage::RematchDeclined:
      message_->SetText(look_.rematch_cancelled);
      break;
    case views::RematchMessage::WaitingForOthers:
      message_->SetText(look_.waiting_for_others);
      break;
    case views::RematchMessage::WaitingForLocalPlayer:
      message_->SetText(look_.waiting_for_local);
      break;
    // The old text stays in the label, which is hidden below.
    case views::RematchMessage::Hidden:
      break;
  }
  // The refusal takes the Primary role to stand out; the waiting messages are muted.
  message_->SetRole(message == views::RematchMessage::RematchDeclined ? kit::ui::TextRole::Primary
                                                                      : kit::ui::TextRole::Muted);
  message_->setVisible(message != views::RematchMessage::Hidden);
}

void GameOverWidget::SetPlayAgainRequesting(bool requesting) {
  SetRequesting(*play_again_, requesting);
}

void GameOverWidget::SetTournamentRequesting(bool requesting) {
  SetRequesting(*tournament_, requesting);
}

void GameOverWidget::SetRematchRequesting(bool requesting) {
  SetRequesting(*rematch_, requesting);
}

void GameOverWidget::SetRematchPressable(bool pressable) {
  // The requesting state takes presses away too; pressable again only when idle.
  const bool idle = rematch_->Animation().State() == RequestAnimatedButton::ButtonStates::Idle;
  // The wish itself is not stored: a call made while a request runs disables the button, and this
  // class does not repeat the call when the button goes idle.
  rematch_->setEnabled(pressable && idle);
}

// Fills the row before showing it, then lays out again, because the card's height and position
// depend on how many rows are shown.
void GameOverWidget::ShowRow(int row, const views::PlayerRow& data) {
  if (row < 0 || row >= RowCount()) return;
  rows_[row]->Show(data);
  rows_[row]->show();
  Layout();
}

void GameOverWidget::HideRow(int row) {
  if (row < 0 || row >= RowCount()) return;
  rows_[row]->hide();
  // Clears the rematch mark so that it is not carried over when the row is used for another
  // player.
  rows_[row]->SetRematch(views::RematchState::Hidden, views::RematchBackground::Grey);
  Layout();
}

void GameOverWidget::SetAddFriendShown(int row, bool shown) {
  if (row >= 0 && row < RowCount()) rows_[row]->SetAddFriendShown(shown);
}

void GameOverWidget::SetRowRematch(int row, views::RematchState state,
                                   views::RematchBackground background) {
  if (row >= 0 && row < RowCount()) rows_[row]->SetRematch(state, background);
}

void GameOverWidget::SetCashbackActive(bool active) {
  cashback_->setVisible(active);
}

void GameOverWidget::SetCashbackValue(int value) {
  cashback_value_->SetText(QString::fromStdString(views::CashbackText(value)));
  // The pill's width follows the text's size, so a longer number needs a new layout.
  Layout();
}

QString GameOverWidget::CashbackText() const {
  return cashback_value_->Text();
}

// Scales the pill in over 0.5 s, then counts up. Each step takes 0.1 s: the text swells to 1.2,
// the number changes at the peak, and the text shrinks back. Ten steps therefore make 1.5 s in
// total. A new call kills the count in progress and starts over from its own value.
void GameOverWidget::SetCashbackValueWithAnimation(int from, int to) {
  cashback_count_.Kill();
  SetCashbackValue(from);
  cashback_scale_ = 0.0;
  cashback_->show();
  // SetCashbackValue laid the pill out at the earlier scale, so it is laid out again now that the
  // scale is 0.
  Layout();
  auto alive = alive_;
  cashback_count_ = tweens_.CreateSequence();
  cashback_count_.Append(tweens_.FromTo(
      [this, alive](double s) {
        if (!*alive) return;
        cashback_scale_ = s;
        Layout();
      },
      0.0, 1.0, engine::Seconds(0.5)));
  const auto text_scale = [this, alive](double s) {
    if (!*alive) return;
    cashback_text_scale_ = s;
    Layout();
  };
  for (int value : views::CashbackCountSteps(from, to)) {
    cashback_count_.Append(tweens_.FromTo(text_scale, 1.0, 1.2, engine::Seconds(0.05)));
    // The value is captured by copy, as the callback runs long after this loop has ended.
    cashback_count_.AppendCallback([this, alive, value] {
      if (*alive) SetCashbackValue(value);
    });
    cashback_count_.Append(tweens_.FromTo(text_scale, 1.2, 1.0, engine::Seconds(0.05)));
  }
  // Ends on the exact total at normal size, even if the list of steps was empty.
  cashback_count_.AppendCallback([this, alive, to] {
    if (!*alive) return;
    cashback_text_scale_ = 1.0;
    SetCashbackValue(to);
  });
}

void GameOverWidget::resizeEvent(QResizeEvent*) {
  Layout();
}

// Computes the geometry of the children from scratch, from the widget's size, their hidden flags,
// the text sizes and the cashback scales. It has to run again after a change to one of these, and
// it may run on each tween step.
void GameOverWidget::Layout() {
  const double u = kit::ui::UnitOf(this);
  const int w = width();
  const int h = height();

  // The rows' card, centred in the room between the header and the message line.
  int shown = 0;
  // Uses isHidden because isVisible is false for children as long as the screen itself is not
  // shown, which would count no rows before the first display.
  for (auto* row : rows_) shown += row->isHidden() ? 0 : 1;
  const int card_w = static_cast<int>(std::min(w - 2 * 40 * u, kCardMaxW * u));
  const double top = kPlayersTop * u;
  const double bottom = h - (kBottom + kButtonH + kMessageH + 4) * u;
  const QRectF probe(0, 0, card_w, 100);
  // Gives the card a trial height of 100 to learn how much room its border takes above and below
  // the face; the real height can be worked out only from those insets.
  players_holder_->setGeometry(0, 0, card_w, 100);
  const QRectF face = static_cast<kit::ui::Card*>(players_holder_)->Face();
  const double inset_top = face.top() - probe.top() + 14 * u;
  const double inset_bottom = probe.bottom() - face.bottom() + 14 * u;
  // Room for at least one row, so the card does not collapse when none is shown. With a unit of 1,
  // four rows need 4 * 82 + 3 * 8 = 352.
  const double rows_h = std::max(1, shown) * kRowH * u + std::max(0, shown - 1) * kRowGap * u;
  const double card_h = rows_h + inset_top + inset_bottom;
  // Centres the card in its room. If it is too tall, the maximum with 0 keeps its top below the
  // header and lets it run over at the bottom. At 720 high and a unit of 1 the room goes from 124
  // to 596.
  const double card_y = top + std::max(0.0, (bottom - top - card_h) / 2);
  players_holder_->setGeometry((w - card_w) / 2, static_cast<int>(card_y), card_w,
                               static_cast<int>(card_h));
  // The face was measured at the trial height, but its left edge and width still hold because the
  // card's width is the same. Rows are the card's children, so these coordinates need no shift.
  const int row_x = static_cast<int>(face.left() + 14 * u);
  const int row_w = static_cast<int>(face.width() - 28 * u);
  double y = inset_top;
  for (auto* row : rows_) {
    // Hidden rows take no space; those after them move up.
    if (row->isHidden()) continue;
    row->setGeometry(row_x, static_cast<int>(y), row_w, static_cast<int>(kRowH * u));
    y += (kRowH + kRowGap) * u;
  }

  message_->setGeometry(0, static_cast<int>(card_y + card_h), w, static_cast<int>(kMessageH * u));
  // The veil has to follow its holder's geometry, or part of the rows would show through during
  // the fade.
  players_veil_->setGeometry(players_holder_->geometry());

  // The buttons: the lobby's and the chosen new-game button, centred.
  const int bw = static_cast<int>(kButtonW * u);
  const int bh = static_cast<int>(kButtonH * u);
  const int gap = static_cast<int>(kit::ui::kSpaceXl * u);
  buttons_holder_->setGeometry(0, h - static_cast<int>((kBottom + kButtonH) * u), w, bh);
  buttons_veil_->setGeometry(buttons_holder_->geometry());
  std::vector<QWidget*> shown_buttons = {lobby_};
  for (QWidget* b : {static_cast<QWidget*>(play_again_), static_cast<QWidget*>(rematch_),
                     static_cast<QWidget*>(tournament_)}) {
    if (!b->isHidden()) shown_buttons.push_back(b);
  }
  // Widths of the shown buttons plus the gaps between them. The lobby button is in the list from
  // the start, so there is at least one and the gap count is not negative.
  const int total = static_cast<int>(shown_buttons.size()) * bw +
                    static_cast<int>(shown_buttons.size() - 1) * gap;
  int x = (w - total) / 2;
  for (QWidget* b : shown_buttons) {
    b->setGeometry(x, 0, bw, bh);
    x += bw + gap;
  }

  // The cashback won: a pill at the header's right, scaled in about its centre.
  const QSize icon = cashback_icon_->sizeHint();
  const QSize text = cashback_value_->sizeHint();
  const int pad = static_cast<int>(kit::ui::kSpaceL * u);
  const int pill_w = pad * 2 + icon.width() + static_cast<int>(8 * u) + text.width();
  const int pill_h = static_cast<int>(64 * u);
  // The floor of 0.05, with the minimum of one pixel below, keeps the pill's geometry from
  // becoming empty at scale 0.
  const double s = std::clamp(cashback_scale_, 0.05, 1.0);
  // Half the pill's width is added so that its left edge stays 40 units right of the ribbon's
  // band, however long the number is. With a unit of 1 at 1280 wide, that edge is at 640 + 340 =
  // 980.
  const QPoint centre(static_cast<int>(w / 2.0 + (kRibbonW / 2 + 40) * u + pill_w / 2.0),
                      static_cast<int>((kRibbonTop + kRibbonH / 2) * u));
  cashback_->setGeometry(
      static_cast<int>(centre.x() - pill_w * s / 2), static_cast<int>(centre.y() - pill_h * s / 2),
      std::max(1, static_cast<int>(pill_w * s)), std::max(1, static_cast<int>(pill_h * s)));
  cashback_icon_->setGeometry(
      static_cast<int>(pad * s), static_cast<int>((pill_h - icon.height()) / 2 * s),
      static_cast<int>(icon.width() * s), static_cast<int>(icon.height() * s));
  // The count's pulse multiplies the pill's own scale. The text keeps its left edge and stays
  // centred in height, so it swells to the right; the 2 extra pixels below make up for rounding
  // down.
  const double ts = s * cashback_text_scale_;
  cashback_value_->setGeometry(static_cast<int>((pad + icon.width() + 8 * u) * s),
                               static_cast<int>((pill_h - text.height() * ts) / 2),
                               static_cast<int>(text.width() * ts) + 2,
                               static_cast<int>(text.height() * ts));
}

void GameOverWidget::PaintMedallion(QPainter& painter, const QRectF& rect, double unit) {
  const auto& palette = kit::ui::PaletteOf(this);
  kit::ui::ButtonColours face = palette.white;
  switch (header_.icon) {
    case views::ResultIcon::Win:
      face = {kit::ui::Shade(palette.accent, 0.35), palette.accent,
              kit::ui::Shade(palette.accent, -0.35), QColor(Qt::white)};
      break;
    case views::ResultIcon::Lost:
      face = palette.red;
      break;
    case views::ResultIcon::Draw:
      face = palette.tab_on;
      break;
    case views::ResultIcon::None:
      // Without a result icon nothing is drawn, not even the shadow or the ring.
      return;
  }
  kit::ui::PaintSoftShadow(painter, rect, rect.height() / 2, 8 * unit, 4 * unit, palette.shadow);
  painter.setPen(QPen(palette.surface, 5 * unit));
  painter.setBrush(Qt::NoBrush);
  painter.drawEllipse(rect.adjusted(-2 * unit, -2 * unit, 2 * unit, 2 * unit));
  kit::ui::PaintRaisedFace(painter, rect, rect.height() / 2, 6 * unit, face, false);
  // The insets leave a square of 0.56 of the medallion, 60.48 for 108, set a little above the
  // centre: 0.18 is cut at the top and 0.26 at the bottom.
  const QRectF inner = rect.adjusted(rect.width() * 0.22, rect.height() * 0.18,
                                     -rect.width() * 0.22, -rect.height() * 0.26);
  if (header_.icon == views::ResultIcon::Win) {
    // A white star under the gold one, so it reads on the gold face.
    QSvgRenderer star(QString(":/kit/icons/star.svg"));
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 200));
    painter.drawEllipse(inner.adjusted(-4 * unit, -2 * unit, 4 * unit, 6 * unit));
    painter.restore();
    star.render(&painter, inner.adjusted(2 * unit, 2 * unit, -2 * unit, 0));
    // The bones below belong to the other two results.
    return;
  }
  // A domino bone: one lying askew for a loss, two equal ones for a draw.
  const auto bone = [&](const QPointF& centre, double angle, int top_pips, int bottom_pips) {
    painter.save();
    // The origin moves to the bone's centre, so the body, the dividing line and the pips are given
    // relative to it and turn together.
    painter.translate(centre);
    painter.rotate(angle);
    const QRectF body(-inner.width() * 0.22, -inner.height() * 0.45, inner.width() * 0.44,
                      inner.height() * 0.9);
    painter.setPen(QPen(kit::ui::Shade(face.lip, -0.1), 2 * unit));
    painter.setBrush(QColor(0xfd, 0xfa, 0xf2));
    painter.drawRoundedRect(body, 5 * unit, 5 * unit);
    painter.drawLine(QPointF(body.left() + 4 * unit, 0), QPointF(body.right() - 4 * unit, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x1f, 0x24, 0x2e));
    const double pip = body.width() * 0.14;
    // Draws one half's pips around the height cy: 0 draws none, 1 the centre, 2 a diagonal pair, 3
    // both. A larger number would still give two, so keep to 0 to 3.
    const auto pips = [&](double cy, int n) {
      const double dx = body.width() * 0.24;
      const double dy = body.height() * 0.12;
      if (n == 1 || n == 3) painter.drawEllipse(QPointF(0, cy), pip, pip);
      if (n >= 2) {
        painter.drawEllipse(QPointF(-dx, cy - dy), pip, pip);
        painter.drawEllipse(QPointF(dx, cy + dy), pip, pip);
      }
    };
    pips(-body.height() * 0.25, top_pips);
    pips(body.height() * 0.25, bottom_pips);
    painter.restore();
  };
  if (header_.icon == views::ResultIcon::Lost) {
    bone(inner.center() + QPointF(0, 3 * unit), -24, 1, 0);
  } else {
    // The negative angle turns anticlockwise, so the two tiles lean away from each other at the
    // top.
    bone(inner.center() + QPointF(-inner.width() * 0.26, 3 * unit), -8, 2, 2);
    bone(inner.center() + QPointF(inner.width() * 0.26, 3 * unit), 8, 2, 2);
  }
}

void GameOverWidget::PaintRibbon(QPainter& painter, const QRectF& rect, double unit) {
  const auto& palette = kit::ui::PaletteOf(this);
  // 0 is green and 1 red; other values fall back to white.
  const kit::ui::ButtonColours& colours =
      header_.ribbon == 0 ? palette.green : (header_.ribbon == 1 ? palette.red : palette.white);
  painter.save();
  painter.translate(rect.center());
  // The two shifts make the ribbon unroll sideways from its centre at full height. The floor of
  // 0.001 keeps the transform invertible when the scale is 0.
  painter.scale(std::max(0.001, ribbon_scale_), 1.0);
  painter.translate(-rect.center());
  // The tails behind the band, folded under it.
  const double tail = 46 * unit;
  const double drop = 12 * unit;
  // Side mirrors the shape: each tail reaches 46 units out from the band's edge, with a notch cut
  // back to 28 units, and hangs 12 units lower than the band.
  for (int side : {-1, 1}) {
    const double edge = side < 0 ? rect.left() : rect.right();
    QPainterPath path;
    path.moveTo(edge, rect.top() + drop);
    path.lineTo(edge + side * tail, rect.top() + drop);
    path.lineTo(edge + side * (tail - 18 * unit), rect.center().y() + drop);
    path.lineTo(edge + side * tail, rect.bottom() + drop);
    path.lineTo(edge, rect.bottom() + drop);
    path.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(colours.lip);
    painter.drawPath(path);
    QPainterPath fold;
    // A small darker triangle under the band's end, joining it to the lower tail so that the
    // ribbon looks folded back.
    fold.moveTo(edge, rect.bottom());
    fold.lineTo(edge, rect.bottom() + drop);
    fold.lineTo(edge + side * 14 * unit, rect.bottom());
    fold.closeSubpath();
    painter.setBrush(kit::ui::Shade(colours.lip, -0.35));
    painter.drawPath(fold);
  }
  kit::ui::PaintSoftShadow(painter, rect, 6 * unit, 8 * unit, 5 * unit, palette.shadow);
  QLinearGradient band(rect.topLeft(), rect.bottomLeft());
  band.setColorAt(0.0, colours.face_top);
  band.setColorAt(0.45, colours.face);
  band.setColorAt(1.0, kit::ui::Shade(colours.face, -0.12));
  painter.setBrush(band);
  painter.drawRoundedRect(rect, 6 * unit, 6 * unit);
  painter.setPen(QPen(QColor(255, 255, 255, 90), 2 * unit));
  painter.drawLine(QPointF(rect.left() + 8 * unit, rect.top() + 5 * unit),
                   QPointF(rect.right() - 8 * unit, rect.top() + 5 * unit));
  // Set after the band is drawn, so the fade touches the text alone; the band itself comes in
  // through its scale. The restore below ends it.
  painter.setOpacity(top_alpha_);
  painter.setFont(kit::ui::LookFont(36 * unit, true));
  kit::ui::PaintLabel(painter, rect.adjusted(0, -2 * unit, 0, -2 * unit),
                      QString::fromStdString(header_.text), colours.text, unit,
                      header_.ribbon != 2);
  painter.restore();
}

void GameOverWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  const auto& palette = kit::ui::PaletteOf(this);
  const double u = kit::ui::UnitOf(this);
  kit::ui::PaintBackdrop(painter, rect(), palette);

  // A soft glow of the result's colour behind the header.
  const QPointF glow_centre(width() / 2.0, (kRibbonTop + kRibbonH / 2) * u);
  // The ribbon's index chooses the colour here too, though 0 glows in the accent colour rather
  // than the ribbon's green.
  QColor glow = header_.ribbon == 0
                    ? palette.accent
                    : (header_.ribbon == 1 ? palette.red.face : palette.tab_on.face);
  glow.setAlphaF(0.22 * top_alpha_);
  QRadialGradient halo(glow_centre, 420 * u);
  halo.setColorAt(0.0, glow);
  // The outer stop is the same colour at alpha 0, so the halo fades out without shifting towards
  // another colour.
  glow.setAlphaF(0.0);
  halo.setColorAt(1.0, glow);
  painter.fillRect(rect(), halo);

  // With a unit of 1 at 1280 wide, the band spans 340 to 940 across and 30 to 102 down. The
  // medallion below then runs from about 273 to 381, covering 41 of the band, and ends at 120,
  // just above the players' area at 124.
  const QRectF ribbon((width() - kRibbonW * u) / 2, kRibbonTop * u, kRibbonW * u, kRibbonH * u);
  PaintRibbon(painter, ribbon, u);
  painter.save();
  painter.setOpacity(top_alpha_);
  // The medallion sits over the ribbon's left end, like a seal.
  const QRectF medallion(ribbon.left() - kMedallion * u * 0.62,
                         ribbon.center().y() - kMedallion * u / 2, kMedallion * u, kMedallion * u);
  // Drawn after the ribbon so that it covers the band's end, and with the header's alpha, so it
  // appears together with the ribbon's text.
  PaintMedallion(painter, medallion, u);
  painter.restore();
}

}  // namespace results::ui
