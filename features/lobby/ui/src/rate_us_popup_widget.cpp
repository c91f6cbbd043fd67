/*
 * Asks for a rating with three faces and, once one is chosen, a call to action and a send button.
 * Presses change nothing here: they go to the delegate, and the popup changes when Show is given a
 * new state. Show either applies the state at once or, with a tween manager, moves face colours,
 * card height and button width towards it. The moving values live in bottom_height_, button_width_
 * and each face's alpha, and Relayout reads the first two on every step, so a resize during the
 * motion lands in the right place.
 */
#include "lobby/ui/rate_us_popup_widget.h"

#include <QAbstractButton>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <utility>

#include "kit/ui/look/metrics.h"
#include "kit/ui/look/palette.h"
#include "kit/ui/widgets/card.h"
#include "kit/ui/widgets/close_button.h"
#include "kit/ui/widgets/game_button.h"
#include "kit/ui/widgets/hit_area.h"
#include "kit/ui/widgets/text_label.h"
#include "lobby_units.h"

namespace lobby::ui {
namespace {

using kit::ui::TextLabel;
using kit::ui::TextStyle;
using views::RateFace;

// A face drawn as a picture: a grey face under its coloured one, whose alpha shows how lit it
// is (1 chosen, 0 not); the chosen one is also ringed.
class FaceButton final : public QAbstractButton {
 public:
  FaceButton(RateFace face, QWidget* parent) : QAbstractButton(parent), face_(face) {
    setCursor(Qt::PointingHandCursor);
  }
  // Switches the ring at once; the colour is set apart through SetColour so that it can fade.
  void SetLit(bool lit) {
    lit_ = lit;
    update();
  }
  bool Lit() const { return lit_; }
  double Colour() const { return colour_; }
  void SetColour(double alpha) {
    colour_ = alpha;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto& palette = kit::ui::PaletteOf(this);
    const double side = std::min(width(), height());
    // The largest square that fits, centred, so a button that is not square still shows a round
    // face.
    const QRectF disc(QRectF(rect()).center() - QPointF(side / 2, side / 2), QSizeF(side, side));
    if (lit_) {
      p.setPen(QPen(palette.accent, side * 0.05));
      p.setBrush(palette.surface_sunken);
      // The inset of 0.03 is more than half the pen, 0.025, so the ring is not clipped: at a side
      // of 150 the line is 7.5 wide and its outer edge stays 0.75 inside.
      p.drawEllipse(disc.adjusted(side * 0.03, side * 0.03, -side * 0.03, -side * 0.03));
    }
    const QRectF face = disc.adjusted(side * 0.14, side * 0.14, -side * 0.14, -side * 0.14);
    PaintFace(p, face, false);
    if (colour_ > 0) {
      // The coloured face is laid over the grey one at this opacity, so 0.4 shows a blend of the
      // two and 1 hides the grey entirely.
      p.setOpacity(colour_);
      PaintFace(p, face, true);
    }
  }

 private:
  void PaintFace(QPainter& p, const QRectF& r, bool coloured) const {
    // All measures are fractions of the width, so the drawing keeps its proportions at every size.
    const double s = r.width();
    // The gradient's centre sits up and left of the face's own, which makes it look lit from that
    // side.
    QRadialGradient skin(r.center() - QPointF(s * 0.15, s * 0.2), s * 0.7);
    skin.setColorAt(0, coloured ? QColor(0xFF, 0xE0, 0x6B) : QColor(0xD8, 0xD8, 0xDC));
    skin.setColorAt(1, coloured ? QColor(0xF5, 0xA6, 0x23) : QColor(0x9C, 0x9C, 0xA3));
    p.setPen(QPen(coloured ? QColor(0xC9, 0x7A, 0x10) : QColor(0x7E, 0x7E, 0x86), s * 0.03));
    p.setBrush(skin);
    p.drawEllipse(r);
    const QColor ink = coloured ? QColor(0x5B, 0x33, 0x0B) : QColor(0x4A, 0x4A, 0x50);
    const QPointF left(r.left() + s * 0.34, r.top() + s * 0.4);
    const QPointF right(r.left() + s * 0.66, r.top() + s * 0.4);
    p.setPen(Qt::NoPen);
    if (face_ == RateFace::Excellent) {
      // Heart eyes.
      p.setBrush(coloured ? QColor(0xE8, 0x34, 0x4E) : ink);
      for (const QPointF& eye : {left, right}) {
        const double h = s * 0.07;
        QPainterPath heart;
        // Runs from the bottom tip up the left lobe to the notch and back down the right one. For
        // a face 100 wide h is 7, so the tip is 9.1 below the eye's centre and the notch 4.2 above
        // it.
        heart.moveTo(eye + QPointF(0, h * 1.3));
        heart.cubicTo(eye + QPointF(-h * 2.2, -h * 0.2), eye + QPointF(-h, -h * 1.9),
                      eye + QPointF(0, -h * 0.6));
        heart.cubicTo(eye + QPointF(h, -h * 1.9), eye + QPointF(h * 2.2, -h * 0.2),
                      eye + QPointF(0, h * 1.3));
        p.drawPath(heart);
      }
    } else {
      p.setBrush(ink);
      p.drawEllipse(left, s * 0.06, s * 0.08);
      p.drawEllipse(right, s * 0.06, s * 0.08);
    }
    p.setPen(QPen(ink, s * 0.06, Qt::SolidLine, Qt::RoundCap));
    // The mouth is an open curve, and a brush would fill the area between it and its chord.
    p.setBrush(Qt::NoBrush);
    const double y = r.top() + s * 0.68;
    QPainterPath mouth;
    switch (face_) {
      case RateFace::Disappointed:
        mouth.moveTo(r.left() + s * 0.32, y + s * 0.06);
        // y grows downwards, so a control point above the ends bends the mouth into a frown. For a
        // face 100 wide the ends are 6 below y and the middle 2 above it; the smile further down
        // has its ends 6 above and its middle 7 below.
        mouth.quadTo(r.center().x(), y - s * 0.1, r.left() + s * 0.68, y + s * 0.06);
        break;
      case RateFace::Average:
        mouth.moveTo(r.left() + s * 0.34, y);
        mouth.lineTo(r.left() + s * 0.66, y);
        break;
      case RateFace::Excellent:
        mouth.moveTo(r.left() + s * 0.28, y - s * 0.06);
        mouth.quadTo(r.center().x(), y + s * 0.2, r.left() + s * 0.72, y - s * 0.06);
        break;
    }
    p.drawPath(mouth);
  }

  RateFace face_;
  bool lit_ = false;
  double colour_ = 0;
};

FaceButton* AsFace(QAbstractButton* button) {
  // Valid because the constructor fills faces_ with FaceButton objects; the cast itself checks
  // nothing.
  return static_cast<FaceButton*>(button);
}

constexpr int kCardWidth = 720;
// The card over the faces, and the part under them by state (none, disappointed, average,
// excellent): the call to action and the button, which the chosen face makes room for.
constexpr int kCardTop = 300;
// Indexed by StateIndex. A chosen face with the value 1 gives index 2 and a height of 142, so the
// card asks for 300 + 142 = 442.
constexpr double kBottomHeights[] = {30, 132, 142, 146};
// Widths of the send button, picked by the state's large_button. Relayout cuts them to the card's
// inner width.
constexpr double kSmallButton = 310;
constexpr double kLargeButton = 676;
constexpr int kFace = 150;

int StateIndex(const views::RateUsViewState& state) {
  // Index 0 means no face is chosen, whatever state.face holds, so the faces are shifted up by
  // one.
  return state.chosen ? 1 + static_cast<int>(state.face) : 0;
}

}  // namespace

RateUsPopupWidget::RateUsPopupWidget(engine::TweenManager& tweens, QWidget* parent)
    : RateUsPopupWidget(parent) {
  // Set after the other constructor has already run its first Show, so the opening state appears
  // without motion.
  tweens_ = &tweens;
}

RateUsPopupWidget::~RateUsPopupWidget() {
  // The tweens' functions hold this and pointers to the faces, so they must stop before either is
  // destroyed.
  KillMotion();
}

void RateUsPopupWidget::KillMotion() {
  // Goes through pointers, so that the exchange empties the members themselves and not copies of
  // the handles.
  for (engine::Tween* tween : {&layout_tween_, &button_tween_}) {
    if (tween->IsValid()) std::exchange(*tween, {}).Kill();
  }
  for (engine::Tween& fade : face_fades_) {
    if (fade.IsValid()) std::exchange(fade, {}).Kill();
  }
}

RateUsPopupWidget::RateUsPopupWidget(QWidget* parent) : QWidget(parent) {
  outside_ = new kit::ui::HitArea(this);
  outside_->on_clicked = [this] {
    if (delegate_ != nullptr) delegate_->OnClosePressed();
  };
  card_ = new kit::ui::Card(this);
  title_ = new TextLabel({}, TextStyle::Title, card_);
  title_->SetAlignment(Qt::AlignCenter);
  for (std::size_t i = 0; i < faces_.size(); ++i) {
    // The position in faces_ is the face's enum value. Face, FaceLit, FaceColour and Show all
    // index by it, so the enum must count up from 0 without gaps.
    faces_[i] = new FaceButton(static_cast<RateFace>(i), card_);
    faces_[i]->setObjectName(kRateUsFaceNames[i]);
    const auto face = static_cast<RateFace>(i);
    // The face is captured by value, since the loop variables are gone when the press comes.
    connect(faces_[i], &QAbstractButton::clicked, this, [this, face] {
      if (delegate_ != nullptr) delegate_->OnFacePressed(face);
    });
  }
  call_to_action_ = new TextLabel({}, TextStyle::Body, card_);
  call_to_action_->SetAlignment(Qt::AlignCenter);
  call_to_action_->SetWordWrap(true);
  send_ = new kit::ui::GameButton(kit::ui::ButtonKind::Green, {}, card_);
  send_->setObjectName(kRateUsSendName);
  connect(send_, &QPushButton::clicked, this, [this] {
    if (delegate_ != nullptr) delegate_->OnSendPressed();
  });
  close_ = new kit::ui::CloseButton(card_);
  close_->setObjectName(kRateUsCloseName);
  connect(close_, &QPushButton::clicked, this, [this] {
    if (delegate_ != nullptr) delegate_->OnClosePressed();
  });
  // Applies a default state, so that the sizes and the visibility of the lower part are set before
  // the owner's first call.
  Show({});
}

// Covers the fixed texts; the call to action and the button's text depend on the state and come
// through Show.
void RateUsPopupWidget::SetTexts(const views::RateUsTexts& texts) {
  title_->SetText(QString::fromStdString(texts.title));
  close_->setAccessibleName(QString::fromStdString(texts.close));
}

void RateUsPopupWidget::Show(const views::RateUsViewState& state) {
  state_ = state;
  const double bottom = kBottomHeights[StateIndex(state)];
  const double button = state.large_button ? kLargeButton : kSmallButton;
  for (std::size_t i = 0; i < faces_.size(); ++i) {
    // At most one face can be lit, and none when nothing is chosen, even though state.face still
    // has a value.
    const bool lit = state.chosen && static_cast<std::size_t>(state.face) == i;
    AsFace(faces_[i])->SetLit(lit);
    if (tweens_ == nullptr) AsFace(faces_[i])->SetColour(lit ? 1 : 0);
  }
  if (tweens_ == nullptr) {
    bottom_height_ = bottom;
    button_width_ = button;
  } else {
    // The chosen face colours in slowly, the others fade fast; the card and the button resize.
    for (std::size_t i = 0; i < faces_.size(); ++i) {
      FaceButton* face = AsFace(faces_[i]);
      const bool lit = face->Lit();
      // The old fade is stopped so that two do not write the same alpha. The new one sets out from
      // the current colour: a face at 0.4 that loses the choice goes from 0.4 to 0 in 0.3 seconds,
      // without a jump.
      if (face_fades_[i].IsValid()) std::exchange(face_fades_[i], {}).Kill();
      face_fades_[i] =
          tweens_->To([face] { return face->Colour(); }, [face](double a) { face->SetColour(a); },
                      lit ? 1.0 : 0.0, engine::Seconds(lit ? 1.0 : 0.3));
    }
    if (layout_tween_.IsValid()) std::exchange(layout_tween_, {}).Kill();
    layout_tween_ = tweens_->To([this] { return bottom_height_; },
                                [this](double h) {
                                  bottom_height_ = h;
                                  // Each step lays out the whole card, which keeps it centred as
                                  // it grows. Going from no choice to a height of 142 makes it 112
                                  // taller, half of it above and half below.
                                  Relayout();
                                },
                                bottom, engine::Seconds(0.3));
    // Without a choice the button is hidden, so its width is left alone and the next choice starts
    // from it.
    if (state.chosen) {
      if (button_tween_.IsValid()) std::exchange(button_tween_, {}).Kill();
      button_tween_ = tweens_->To([this] { return button_width_; },
                                  [this](double w) {
                                    button_width_ = w;
                                    Relayout();
                                  },
                                  button, engine::Seconds(0.15));
    }
  }
  call_to_action_->SetText(QString::fromStdString(state.call_to_action));
  // Text and visibility change at once, even while the card is still growing to make room.
  call_to_action_->setVisible(state.chosen);
  send_->setText(QString::fromStdString(state.button_text));
  send_->setVisible(state.chosen);
  // Without tweens this call is what applies the new height and width. With them it lays out the
  // present values, and the steps carry on from there.
  Relayout();
}

QAbstractButton& RateUsPopupWidget::Face(RateFace face) const {
  return *faces_[static_cast<std::size_t>(face)];
}

bool RateUsPopupWidget::FaceLit(RateFace face) const {
  // Changes as soon as Show runs, while FaceColour gives the alpha of the moment and can lie
  // between 0 and 1 during a fade.
  return AsFace(faces_[static_cast<std::size_t>(face)])->Lit();
}

double RateUsPopupWidget::FaceColour(RateFace face) const {
  return AsFace(faces_[static_cast<std::size_t>(face)])->Colour();
}

QRect RateUsPopupWidget::CardGeometry() const {
  return card_->geometry();
}

void RateUsPopupWidget::paintEvent(QPaintEvent*) {
  // The screen under the popup stays visible, dimmed.
  QPainter(this).fillRect(rect(), QColor(0, 0, 0, 150));
}

void RateUsPopupWidget::resizeEvent(QResizeEvent*) {
  Relayout();
}

void RateUsPopupWidget::Relayout() {
  // There is nothing to lay out before the first size arrives. Show calls this from the
  // constructor too.
  if (width() <= 0 || height() <= 0) return;
  outside_->setGeometry(rect());
  const int card_w = std::min(U(this, kCardWidth), width() - U(this, 2 * kit::ui::kSpaceXl));
  const int card_h =
      std::min(U(this, kCardTop + bottom_height_), height() - U(this, 2 * kit::ui::kSpaceL));
  card_->setGeometry((width() - card_w) / 2, (height() - card_h) / 2, card_w, card_h);
  const QRect inner = QRect(QPoint(0, 0), card_->size()).marginsRemoved(card_->ContentMargins());
  int y = inner.top();
  title_->setGeometry(inner.left(), y, inner.width(), U(this, 48));
  y += U(this, 48 + kit::ui::kSpaceL);
  // Three faces must fit across the card, so they shrink on a narrow one and stay square.
  const int face = std::min(U(this, kFace), (inner.width() - 2 * U(this, kit::ui::kSpaceL)) / 3);
  const int gap = U(this, kit::ui::kSpaceXl);
  const int row_w = 3 * face + 2 * gap;
  const int faces_x = inner.left() + (inner.width() - row_w) / 2;
  for (std::size_t i = 0; i < faces_.size(); ++i) {
    faces_[i]->setGeometry(faces_x + static_cast<int>(i) * (face + gap), y, face, face);
  }
  y += face + U(this, kit::ui::kSpaceL);
  // Placed even while hidden, as is the button below, so both are already in position when Show
  // reveals them.
  call_to_action_->setGeometry(inner.left(), y, inner.width(), U(this, 56));
  y += U(this, 56 + kit::ui::kSpaceS);
  // The button never exceeds the inner width: 676 wanted in an inner width of 640 gives 640,
  // starting at the left edge.
  const int button_w = std::min(U(this, button_width_), inner.width());
  send_->setGeometry(inner.left() + (inner.width() - button_w) / 2, y, button_w,
                     U(this, kit::ui::kTouchMin + 8));
  // Needs the card's new geometry, so it follows the sizing above and is repeated on every step of
  // the motion.
  kit::ui::PlaceOnCardCorner(*close_, *card_);
  close_->raise();
}

}  // namespace lobby::ui
