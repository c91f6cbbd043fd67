/*
 * Shows one of three kinds of card with a single set of child widgets, which Fill shows or hides
 * by section. Both buttons lead to Press, which runs the action stored by the last Fill. Release
 * drops that action and hides the card, and the next Fill sets it up again, though showing the
 * card itself is left to the caller.
 */
#include "tournaments/ui/tournament_card_widget.h"

#include <QAbstractButton>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <optional>

#include "kit/ui/look/metrics.h"
#include "kit/ui/look/palette.h"
#include "kit/ui/widgets/game_button.h"
#include "kit/ui/widgets/icon_view.h"
#include "kit/ui/widgets/request_button.h"
#include "kit/ui/widgets/text_label.h"

namespace tournaments::ui {

using kit::ui::ButtonKind;
using kit::ui::TextLabel;
using kit::ui::TextRole;
using kit::ui::TextStyle;
using views::Section;

namespace {

// Layout and painting both convert through this, so the ribbon and the name on it round to the
// same pixels.
int U(const QWidget* w, double units) {
  return static_cast<int>(std::lround(units * kit::ui::UnitOf(w)));
}

QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

// The ribbon's colour by section: ongoing green, upcoming blue, ended gold.
QColor RibbonColour(Section section, const kit::ui::Palette& palette) {
  switch (section) {
    case Section::Current:
      return palette.green.face;
    case Section::Future:
      return QColor(0x3b, 0x7d, 0xd8);
    case Section::Past:
      return palette.accent;
  }
  // Reached only by a value outside the three sections; it gets the ended colour.
  return palette.accent;
}

}  // namespace

TournamentCardWidget::TournamentCardWidget(engine::TweenManager& tweens, QWidget* parent)
    : Card(parent) {
  name_ = new TextLabel("", TextStyle::Label, this);
  name_->SetRole(TextRole::OnColour);
  name_->SetAlignment(Qt::AlignCenter);
  name_->SetWordWrap(true);
  icon_ = new kit::ui::IconView(":/kit/icons/trophy.svg", 64, this);
  caption_ = new TextLabel("", TextStyle::Caption, this);
  caption_->SetRole(TextRole::Muted);
  timer_ = new TextLabel("", TextStyle::Heading, this);
  place_ = new TextLabel("", TextStyle::Heading, this);
  details_ = new kit::ui::GameButton(ButtonKind::Green, "", this);
  prize_ = new kit::ui::RequestButton(tweens, ButtonKind::Red, "", this);
  details_->setObjectName("TournamentDetails");
  prize_->setObjectName("TournamentPrize");
  // The connections last as long as the card, and a reused card changes only on_pressed_.
  connect(details_, &QAbstractButton::clicked, this, [this] { Press(); });
  connect(prize_, &QAbstractButton::clicked, this, [this] { Press(); });
}

void TournamentCardWidget::Fill(const views::CardData& card, std::function<void()> on_pressed) {
  section_ = card.section;
  on_pressed_ = std::move(on_pressed);
  name_->SetText(Q(card.name));
  // White reads on the green and blue ribbons; the gold one takes a dark brown.
  name_->SetColour(section_ == Section::Past ? std::optional<QColor>(QColor(0x3d, 0x26, 0x00))
                                             : std::nullopt);
  caption_->SetText(Q(card.timer_caption));
  // Clears the countdown of the card's previous use, which would otherwise stay until the first
  // SetTimerText.
  timer_->SetText("");
  place_->SetText(Q(card.place));
  // Both buttons take the text, but at most one is shown: details for an ongoing tournament, prize
  // for an ended one, neither for an upcoming one.
  details_->setText(Q(card.button));
  prize_->setText(Q(card.button));
  const bool past = section_ == Section::Past;
  caption_->setVisible(!past);
  timer_->setVisible(!past);
  place_->setVisible(past);
  details_->setVisible(section_ == Section::Current);
  details_->setEnabled(section_ == Section::Current);
  prize_->setVisible(past);
  // A card that was requesting in its last use must not start the new one in that state.
  prize_->Animation().ResetState();
  // Filling does not change the size, so Qt would send no resize event; the layout is run by hand.
  // The event is null here, so the handler must not read it.
  resizeEvent(nullptr);
  update();
}

void TournamentCardWidget::Release() {
  // Dropping the action also frees what it captured, and a press after this does nothing.
  on_pressed_ = nullptr;
  prize_->Animation().ResetState();
  hide();
}

void TournamentCardWidget::Press() {
  if (on_pressed_) on_pressed_();
}

void TournamentCardWidget::SetTimerText(const std::string& text) {
  timer_->SetText(Q(text));
}

// Only the prize button has a requesting state; the details button is not affected.
void TournamentCardWidget::SetRequesting(bool requesting) {
  prize_->Animation().SetState(requesting ? kit::RequestAnimatedButton::ButtonStates::Requesting
                                          : kit::RequestAnimatedButton::ButtonStates::Idle);
}

QString TournamentCardWidget::Name() const {
  return name_->Text();
}
QString TournamentCardWidget::TimerText() const {
  return timer_->Text();
}
QString TournamentCardWidget::PlaceText() const {
  return place_->Text();
}

void TournamentCardWidget::resizeEvent(QResizeEvent* event) {
  Card::resizeEvent(event);
  const QRect face = Face().toRect();
  const int pad = U(this, kit::ui::kSpaceL);
  const int ribbon_h = U(this, 64);
  // The name takes units 4 to 60 of the 64 unit ribbon, which centres it there.
  name_->setGeometry(face.left() + pad, face.top() + U(this, 4), face.width() - 2 * pad,
                     ribbon_h - U(this, 8));
  const int top = face.top() + ribbon_h + U(this, kit::ui::kSpaceM);
  const int icon = U(this, 64);
  icon_->setGeometry(face.left() + pad, top, icon, icon);
  const int text_x = face.left() + pad + icon + U(this, kit::ui::kSpaceL);
  const int text_w = face.right() - pad - text_x;
  // The caption and the countdown stack beside the icon. The place may overlap them because it is
  // never shown together with them; at 12 units down and 40 high, its middle is at 32, level with
  // the middle of the 64 unit icon.
  caption_->setGeometry(text_x, top, text_w, U(this, 24));
  timer_->setGeometry(text_x, top + U(this, 26), text_w, U(this, 36));
  place_->setGeometry(text_x, top + U(this, 12), text_w, U(this, 40));
  const int button_h = U(this, 64);
  // Both buttons share one rectangle at the bottom of the face, since they are never visible
  // together.
  const QRect button(face.left() + pad, face.bottom() - pad - button_h, face.width() - 2 * pad,
                     button_h);
  details_->setGeometry(button);
  prize_->setGeometry(button);
}

void TournamentCardWidget::paintEvent(QPaintEvent* event) {
  Card::paintEvent(event);
  const auto& palette = kit::ui::PaletteOf(this);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF face = Face();
  const double radius = kit::ui::kRadiusL * kit::ui::UnitOf(this);
  // Intersecting the band with the card's outline gives the ribbon the card's rounded top corners
  // and a straight lower edge. It is drawn after the base card so that it lies over the face, and
  // its 64 units must match ribbon_h in resizeEvent.
  QPainterPath card;
  card.addRoundedRect(face, radius, radius);
  QPainterPath band;
  band.addRect(QRectF(face.left(), face.top(), face.width(), U(this, 64)));
  p.fillPath(card.intersected(band), RibbonColour(section_, palette));
}

}  // namespace tournaments::ui
