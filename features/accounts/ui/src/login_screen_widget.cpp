/*
 * Shows the sign-in screen from a few fields that two tweens change: one fades the row of buttons,
 * the other turns the loader. SetState() chooses between buttons and loader, and ResetView()
 * returns to transparent buttons and no loader. The tween callbacks store a value and ask for a
 * repaint; paintEvent() then draws the backdrop and loader from the fields, while the logo and
 * buttons are child widgets. Presses go to the delegate as long as the buttons can be seen.
 */
#include "accounts/ui/login_screen_widget.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <array>
#include <cmath>

#include "engine/tween/ease.h"
#include "kit/ui/logo/logo_view.h"
#include "kit/ui/look/metrics.h"
#include "kit/ui/look/painting.h"
#include "kit/ui/look/palette.h"
#include "kit/ui/widgets/game_button.h"

namespace accounts::ui {
namespace {

using views::LoginScreenState;

}  // namespace

LoginScreenWidget::LoginScreenWidget(engine::TweenManager& tweens, LoginScreenLook look,
                                     QWidget* parent)
    : QWidget(parent), tweens_(tweens), look_(std::move(look)) {
  // The backdrop covers it whole: the screens beneath are not drawn for its repaints.
  setAttribute(Qt::WA_OpaquePaintEvent);
  logo_view_ = new kit::ui::LogoView(tweens_, this);
  logo_view_->setObjectName("LoginLogo");
  buttons_row_ = new QWidget(this);
  // One effect on the row fades both buttons together.
  opacity_ = new QGraphicsOpacityEffect(buttons_row_);
  buttons_row_->setGraphicsEffect(opacity_);
  auto* row = new QHBoxLayout(buttons_row_);
  row->setContentsMargins(0, 0, 0, 0);
  guest_ = new kit::ui::GameButton(kit::ui::ButtonKind::Green, {}, buttons_row_);
  guest_->setObjectName(kGuestButtonName);
  social_ = new kit::ui::GameButton(kit::ui::ButtonKind::White, {}, buttons_row_);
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
  // Last, because it uses the logo, the row and the opacity effect created above.
  ResetView();
}

// The tween callbacks hold their own reference to the flag, so clearing it first makes a late call
// return before it touches the widget. The tweens are then stopped.
LoginScreenWidget::~LoginScreenWidget() {
  *alive_ = false;
  fade_.Kill();
  spin_.Kill();
}

// The running fade is stopped first, or its next step would overwrite the alpha of 0. The
// percentage, the row's visibility and the guest button's enabled state keep their values.
void LoginScreenWidget::ResetView() {
  fade_.Kill();
  SetButtonsAlpha(0.0);
  logo_view_->ResetLogoAnimation();
  ShowLoader(false);
  update();
}

// Idle is the state that starts the fade-in. Authentication disables the guest button and leaves
// the social one as it is; Connecting hides the whole row, and the loader is drawn at the same
// height in its place.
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
  // Stopped before a new one is made, so repeated calls leave a single spin, which starts again
  // from 0 degrees.
  spin_.Kill();
  if (show) {
    auto alive = alive_;
    // One turn a second at constant speed. 360 degrees looks the same as 0, so the repeat shows no
    // jump.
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
    // On a hidden screen the spin is created but waits; showEvent() sets it going.
    if (!isVisible()) spin_.Pause();
  }
  update();
}

void LoginScreenWidget::SetButtonTexts(const std::string& guest, const std::string& social) {
  guest_->setText(QString::fromStdString(guest));
  social_->setText(QString::fromStdString(social));
}

// Starts from the present alpha, so turning round in mid-fade does not jump: hiding at 0.4 runs
// from 0.4 to 0. The duration is the same however short the way.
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
  logo_view_->StartLogoAnimation();
}

// Kept even while no loader is shown, and drawn once it is; a negative value draws no number.
void LoginScreenWidget::SetLoadingProgress(int percent) {
  loading_percent_ = percent;
  update();
}

void LoginScreenWidget::SetButtonsAlpha(double alpha) {
  buttons_alpha_ = std::clamp(alpha, 0.0, 1.0);
  // Must follow the new alpha, which Pressable() reads. At 0.05 or less the mouse passes through
  // the row; the same test in the click handlers also covers clicks that do not come from the
  // mouse.
  buttons_row_->setAttribute(Qt::WA_TransparentForMouseEvents, !Pressable());
  opacity_->setOpacity(buttons_alpha_);
  update();
  buttons_row_->update();
}

// Show and hide events can come when no loader was started, hence the check for a valid tween.
void LoginScreenWidget::showEvent(QShowEvent*) {
  if (spin_.IsValid()) spin_.Play();
}

void LoginScreenWidget::hideEvent(QHideEvent*) {
  if (spin_.IsValid()) spin_.Pause();
}

void LoginScreenWidget::resizeEvent(QResizeEvent*) {
  Layout();
}

// The row is centred at 80% of the height, where the loader is drawn too. The logo is centred at
// 36% and keeps a ratio of 0.32: at unit 1 with enough room it is 760 wide and 243 high.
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
  const int logo_w = std::min(width() - 2 * gap, static_cast<int>(760 * unit));
  const int logo_h = static_cast<int>(logo_w * 0.32);
  logo_view_->setGeometry((width() - logo_w) / 2, static_cast<int>(height() * 0.36 - logo_h / 2.0),
                          logo_w, logo_h);
}

void LoginScreenWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const auto& palette = kit::ui::PaletteOf(this);
  const double unit = kit::ui::UnitOf(this);
  // Has to fill the whole rectangle, since the widget is marked opaque and Qt clears nothing
  // behind it.
  kit::ui::PaintBackdrop(painter, rect(), palette);

  if (loader_shown_) {
    const QPointF spin_centre(width() / 2.0, height() * 0.80);
    const double ring = 30 * unit;
    constexpr int kDots = 12;
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < kDots; ++i) {
      // Twelve dots stand 30 degrees apart. The y axis points down, so a growing angle moves them
      // clockwise.
      const double angle = (loader_angle_ + i * 360.0 / kDots) * M_PI / 180.0;
      QColor dot = palette.accent;
      // From 0.15 for the first dot to 1.0 for the last. The brightest dot lies furthest along the
      // turn, and the others fade behind it like a tail.
      dot.setAlphaF(0.15 + 0.85 * i / (kDots - 1.0));
      painter.setBrush(dot);
      const QPointF at(spin_centre.x() + ring * std::cos(angle),
                       spin_centre.y() + ring * std::sin(angle));
      painter.drawEllipse(at, 5.5 * unit, 5.5 * unit);
    }
    if (loading_percent_ >= 0) {
      painter.setPen(palette.text);
      painter.setFont(kit::ui::LookFont(kit::ui::TextStyle::Label, unit));
      // The number starts 16 units to the right of the ring, 46 from its centre at unit 1, and is
      // centred on it vertically.
      painter.drawText(QRectF(spin_centre.x() + ring + 16 * unit, spin_centre.y() - 20 * unit,
                              120 * unit, 40 * unit),
                       Qt::AlignVCenter | Qt::AlignLeft, QString("%1%").arg(loading_percent_));
    }
  }
}

}  // namespace accounts::ui
