#include "accounts/ui/login_screen_widget.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <array>
#include <cmath>

#include "engine/tween/ease.h"
#include "kit/ui/look/metrics.h"
#include "kit/ui/look/painting.h"
#include "kit/ui/look/palette.h"
#include "kit/ui/widgets/game_button.h"

namespace accounts::ui {
namespace {

using views::LoginScreenState;

// Pip places of a half with six pips, in thirds of the half.
constexpr std::array<std::pair<int, int>, 6> kSixPips = {
    {{0, 0}, {0, 1}, {0, 2}, {2, 0}, {2, 1}, {2, 2}}};

// The logo bone: ivory face, dark pips, gold rim, lying across the screen.
void PaintBone(QPainter& painter, const QRectF& rect, double unit,
               const kit::ui::Palette& palette) {
  const double radius = rect.height() * 0.16;
  kit::ui::PaintSoftShadow(painter, rect, radius, 10 * unit, 6 * unit, palette.shadow);
  painter.setPen(QPen(palette.accent, std::max(2.0, 4 * unit)));
  QLinearGradient face(rect.topLeft(), rect.bottomLeft());
  face.setColorAt(0.0, QColor(0xfd, 0xfa, 0xf2));
  face.setColorAt(1.0, QColor(0xe9, 0xe1, 0xcf));
  painter.setBrush(face);
  painter.drawRoundedRect(rect, radius, radius);
  const double half = rect.width() / 2;
  painter.setPen(QPen(QColor(0x9a, 0x8f, 0x7a), std::max(1.5, 3 * unit)));
  painter.drawLine(QPointF(rect.center().x(), rect.top() + rect.height() * 0.14),
                   QPointF(rect.center().x(), rect.bottom() - rect.height() * 0.14));
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0x1f, 0x24, 0x2e));
  const double pip = rect.height() * 0.13;
  for (int side = 0; side < 2; ++side) {
    const QRectF area(rect.left() + side * half + half * 0.2, rect.top() + rect.height() * 0.2,
                      half * 0.6, rect.height() * 0.6);
    for (const auto& [col, row] : kSixPips) {
      const QPointF centre(area.left() + area.width() * col / 2.0,
                           area.top() + area.height() * row / 2.0);
      painter.drawEllipse(centre, pip / 2, pip / 2);
    }
  }
}

}  // namespace

LoginScreenWidget::LoginScreenWidget(engine::TweenManager& tweens, LoginScreenLook look,
                                     QWidget* parent)
    : QWidget(parent), tweens_(tweens), look_(std::move(look)) {
  buttons_row_ = new QWidget(this);
  opacity_ = new QGraphicsOpacityEffect(buttons_row_);
  buttons_row_->setGraphicsEffect(opacity_);
  auto* row = new QHBoxLayout(buttons_row_);
  row->setContentsMargins(0, 0, 0, 0);
  guest_ = new kit::ui::GameButton(kit::ui::ButtonKind::Green, look_.guest_text, buttons_row_);
  guest_->setObjectName(kGuestButtonName);
  social_ = new kit::ui::GameButton(kit::ui::ButtonKind::White, look_.social_text, buttons_row_);
  social_->setObjectName(kSocialButtonName);
  row->addWidget(social_);
  row->addWidget(guest_);
  // Transparent buttons take no presses: a player cannot mean what cannot be seen.
  connect(guest_, &QPushButton::clicked, this, [this] {
    if (delegate_ != nullptr && Pressable()) delegate_->OnGuestPressed();
  });
  connect(social_, &QPushButton::clicked, this, [this] {
    if (delegate_ != nullptr && Pressable()) delegate_->OnSocialPressed();
  });
  ResetView();
}

LoginScreenWidget::~LoginScreenWidget() {
  *alive_ = false;
  fade_.Kill();
  logo_.Kill();
  spin_.Kill();
}

void LoginScreenWidget::ResetView() {
  fade_.Kill();
  SetButtonsAlpha(0.0);
  logo_.Kill();
  logo_progress_ = 0.0;
  ShowLoader(false);
  update();
}

void LoginScreenWidget::SetState(LoginScreenState state) {
  if (state == LoginScreenState::Idle) ShowButtons(true);
  guest_->setEnabled(state != LoginScreenState::Authentication);
  const bool connecting = state == LoginScreenState::Connecting;
  buttons_held_ = !connecting;
  buttons_row_->setVisible(buttons_held_);
  ShowLoader(connecting);
}

void LoginScreenWidget::ShowLoader(bool show) {
  loader_shown_ = show;
  spin_.Kill();
  if (show) {
    auto alive = alive_;
    spin_ = tweens_
                .FromTo(
                    [this, alive](double degrees) {
                      if (!*alive) return;
                      loader_angle_ = degrees;
                      update();
                    },
                    0.0, 360.0, engine::Seconds(1.0))
                .SetEase(engine::Ease::Linear)
                .SetLoops(-1);
  }
  update();
}

void LoginScreenWidget::ShowButtons(bool show) {
  fade_.Kill();
  auto alive = alive_;
  fade_ = tweens_
              .FromTo(
                  [this, alive](double alpha) {
                    if (*alive) SetButtonsAlpha(alpha);
                  },
                  buttons_alpha_, show ? 1.0 : 0.0, engine::Seconds(look_.fade_button_duration))
              .SetEase(engine::Ease::OutCubic);
}

void LoginScreenWidget::StartLogoAnimation() {
  logo_.Kill();
  auto alive = alive_;
  logo_ = tweens_
              .FromTo(
                  [this, alive](double progress) {
                    if (!*alive) return;
                    logo_progress_ = progress;
                    update();
                  },
                  0.0, 1.0, engine::Seconds(look_.logo_intro_duration))
              .SetEase(engine::Ease::OutBack);
}

void LoginScreenWidget::SetLoadingProgress(int percent) {
  loading_percent_ = percent;
  update();
}

void LoginScreenWidget::SetButtonsAlpha(double alpha) {
  buttons_alpha_ = std::clamp(alpha, 0.0, 1.0);
  buttons_row_->setAttribute(Qt::WA_TransparentForMouseEvents, !Pressable());
  opacity_->setOpacity(buttons_alpha_);
  update();
  buttons_row_->update();
}

void LoginScreenWidget::resizeEvent(QResizeEvent*) {
  Layout();
}

void LoginScreenWidget::Layout() {
  const double unit = kit::ui::UnitOf(this);
  const int button_w = static_cast<int>(260 * unit);
  const int button_h = static_cast<int>(std::max(kit::ui::kTouchMin, 76.0) * unit);
  const int gap = static_cast<int>(kit::ui::kSpaceXl * unit);
  for (auto* button : {guest_, social_}) button->setFixedSize(button_w, button_h);
  static_cast<QHBoxLayout*>(buttons_row_->layout())->setSpacing(gap);
  const int row_w = button_w * 2 + gap;
  buttons_row_->setGeometry((width() - row_w) / 2,
                            static_cast<int>(height() * 0.80 - button_h / 2.0), row_w, button_h);
}

void LoginScreenWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const auto& palette = kit::ui::PaletteOf(this);
  const double unit = kit::ui::UnitOf(this);
  kit::ui::PaintBackdrop(painter, rect(), palette);

  // The logo: the bone drops in and settles; the title fades up under it.
  const double progress = std::clamp(logo_progress_, 0.0, 1.2);
  const double fade = std::clamp(logo_progress_, 0.0, 1.0);
  const QPointF centre(width() / 2.0, height() * 0.36);
  painter.save();
  painter.setOpacity(0.25 + 0.75 * fade);
  painter.translate(centre);
  const double scale = 0.7 + 0.3 * progress;
  painter.scale(scale, scale);
  painter.rotate(-8 * (1.0 - fade));
  const QRectF bone(-150 * unit, -150 * unit, 300 * unit, 150 * unit);
  PaintBone(painter, bone, unit, palette);
  painter.restore();

  painter.save();
  painter.setOpacity(fade);
  painter.setFont(kit::ui::LookFont(84 * unit, true));
  const QRectF title_rect(0, centre.y() + 14 * unit, width(), 110 * unit);
  kit::ui::PaintLabel(painter, title_rect, look_.title, palette.accent, unit, true);
  painter.restore();

  if (loader_shown_) {
    const QPointF spin_centre(width() / 2.0, height() * 0.80);
    const double ring = 30 * unit;
    constexpr int kDots = 12;
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < kDots; ++i) {
      const double angle = (loader_angle_ + i * 360.0 / kDots) * M_PI / 180.0;
      QColor dot = palette.accent;
      dot.setAlphaF(0.15 + 0.85 * i / (kDots - 1.0));
      painter.setBrush(dot);
      const QPointF at(spin_centre.x() + ring * std::cos(angle),
                       spin_centre.y() + ring * std::sin(angle));
      painter.drawEllipse(at, 5.5 * unit, 5.5 * unit);
    }
    if (loading_percent_ >= 0) {
      painter.setPen(palette.text);
      painter.setFont(kit::ui::LookFont(kit::ui::TextStyle::Label, unit));
      painter.drawText(QRectF(spin_centre.x() + ring + 16 * unit, spin_centre.y() - 20 * unit,
                              120 * unit, 40 * unit),
                       Qt::AlignVCenter | Qt::AlignLeft, QString("%1%").arg(loading_percent_));
    }
  }
}

}  // namespace accounts::ui
