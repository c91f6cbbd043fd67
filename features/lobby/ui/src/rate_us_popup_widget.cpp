#include "lobby/ui/rate_us_popup_widget.h"

#include <QAbstractButton>
#include <QPainter>
#include <algorithm>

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

// A face drawn as a colour emoji; the chosen one is lit and ringed, the others faded.
class FaceButton final : public QAbstractButton {
 public:
  FaceButton(QString glyph, QWidget* parent) : QAbstractButton(parent), glyph_(std::move(glyph)) {
    setCursor(Qt::PointingHandCursor);
  }
  void SetLit(bool lit) {
    lit_ = lit;
    update();
  }
  bool Lit() const { return lit_; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto& palette = kit::ui::PaletteOf(this);
    const double side = std::min(width(), height());
    const QRectF disc(QRectF(rect()).center() - QPointF(side / 2, side / 2), QSizeF(side, side));
    if (lit_) {
      p.setPen(QPen(palette.accent, side * 0.05));
      p.setBrush(palette.surface_sunken);
      p.drawEllipse(disc.adjusted(side * 0.03, side * 0.03, -side * 0.03, -side * 0.03));
    }
    p.setOpacity(lit_ ? 1.0 : 0.45);
    QFont font = kit::ui::LookFont(TextStyle::Display, 1.0);
    font.setPixelSize(static_cast<int>(side * 0.6));
    p.setFont(font);
    p.setPen(palette.text);
    p.drawText(disc, Qt::AlignCenter, glyph_);
  }

 private:
  QString glyph_;
  bool lit_ = false;
};

constexpr int kCardWidth = 720;
constexpr int kCardHeightChosen = 440;
constexpr int kCardHeightNone = 330;
constexpr int kFace = 150;

}  // namespace

RateUsPopupWidget::RateUsPopupWidget(QWidget* parent) : QWidget(parent) {
  outside_ = new kit::ui::HitArea(this);
  outside_->on_clicked = [this] {
    if (delegate_ != nullptr) delegate_->OnClosePressed();
  };
  card_ = new kit::ui::Card(this);
  title_ = new TextLabel({}, TextStyle::Title, card_);
  title_->SetAlignment(Qt::AlignCenter);
  const std::array<QString, 3> glyphs{QString::fromUtf8("\U0001F61E"),
                                      QString::fromUtf8("\U0001F610"),
                                      QString::fromUtf8("\U0001F60D")};
  for (std::size_t i = 0; i < faces_.size(); ++i) {
    faces_[i] = new FaceButton(glyphs[i], card_);
    faces_[i]->setObjectName(kRateUsFaceNames[i]);
    const auto face = static_cast<RateFace>(i);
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
  Show({});
}

void RateUsPopupWidget::SetTexts(const views::RateUsTexts& texts) {
  title_->SetText(QString::fromStdString(texts.title));
  close_->setAccessibleName(QString::fromStdString(texts.close));
}

void RateUsPopupWidget::Show(const views::RateUsViewState& state) {
  state_ = state;
  for (std::size_t i = 0; i < faces_.size(); ++i) {
    static_cast<FaceButton*>(faces_[i])->SetLit(state.chosen &&
                                                static_cast<std::size_t>(state.face) == i);
  }
  call_to_action_->SetText(QString::fromStdString(state.call_to_action));
  call_to_action_->setVisible(state.chosen);
  send_->setText(QString::fromStdString(state.button_text));
  send_->setVisible(state.chosen);
  Relayout();
}

QAbstractButton& RateUsPopupWidget::Face(RateFace face) const {
  return *faces_[static_cast<std::size_t>(face)];
}

bool RateUsPopupWidget::FaceLit(RateFace face) const {
  return static_cast<const FaceButton*>(faces_[static_cast<std::size_t>(face)])->Lit();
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
  if (width() <= 0 || height() <= 0) return;
  outside_->setGeometry(rect());
  const int card_w = std::min(U(this, kCardWidth), width() - U(this, 2 * kit::ui::kSpaceXl));
  const int card_h = std::min(U(this, state_.chosen ? kCardHeightChosen : kCardHeightNone),
                              height() - U(this, 2 * kit::ui::kSpaceL));
  card_->setGeometry((width() - card_w) / 2, (height() - card_h) / 2, card_w, card_h);
  const QRect inner = QRect(QPoint(0, 0), card_->size()).marginsRemoved(card_->ContentMargins());
  int y = inner.top();
  title_->setGeometry(inner.left(), y, inner.width(), U(this, 48));
  y += U(this, 48 + kit::ui::kSpaceL);
  const int face = std::min(U(this, kFace), (inner.width() - 2 * U(this, kit::ui::kSpaceL)) / 3);
  const int gap = U(this, kit::ui::kSpaceXl);
  const int row_w = 3 * face + 2 * gap;
  const int faces_x = inner.left() + (inner.width() - row_w) / 2;
  for (std::size_t i = 0; i < faces_.size(); ++i) {
    faces_[i]->setGeometry(faces_x + static_cast<int>(i) * (face + gap), y, face, face);
  }
  y += face + U(this, kit::ui::kSpaceL);
  call_to_action_->setGeometry(inner.left(), y, inner.width(), U(this, 56));
  y += U(this, 56 + kit::ui::kSpaceS);
  const int button_w = state_.large_button ? row_w : U(this, 300);
  send_->setGeometry(inner.left() + (inner.width() - button_w) / 2, y, button_w,
                     U(this, kit::ui::kTouchMin + 8));
  kit::ui::PlaceOnCardCorner(*close_, *card_);
  close_->raise();
}

}  // namespace lobby::ui
