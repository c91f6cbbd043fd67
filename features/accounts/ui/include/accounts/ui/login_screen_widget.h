#pragma once
// The login screen: the game's logo (the kit's wordmark) with its intro, the
// guest and social sign-in buttons that fade in, and a spinning loader with its percentage
// while connecting. Drawn in the kit's look for the theme of its root. Main thread; its
// animations run on the frame loop's tweens, so tests drive them with the virtual clock.

#include <QString>
#include <QWidget>
#include <memory>

#include "accounts/views/login_screen_view.h"
#include "engine/tween/tween_manager.h"

class QGraphicsOpacityEffect;

namespace kit::ui {
class GameButton;
class LogoView;
}  // namespace kit::ui

namespace accounts::ui {

// Object names tests and the pointer hint find the parts by.
inline constexpr const char* kGuestButtonName = "GuestSignIn";
inline constexpr const char* kSocialButtonName = "SocialSignIn";
inline constexpr const char* kLoaderName = "LoginLoader";

struct LoginScreenLook {
  double fade_button_duration = 1.0;  // seconds
};

class LoginScreenWidget final : public QWidget, public views::ILoginScreenView {
 public:
  explicit LoginScreenWidget(engine::TweenManager& tweens, LoginScreenLook look = {},
                             QWidget* parent = nullptr);
  ~LoginScreenWidget() override;

  void SetDelegate(views::ILoginScreenViewDelegate* delegate) override { delegate_ = delegate; }
  void ResetView() override;
  void SetState(views::LoginScreenState state) override;
  void ShowLoader(bool show) override;
  void ShowButtons(bool show) override;
  void StartLogoAnimation() override;
  void SetButtonTexts(const std::string& guest, const std::string& social) override;
  void SetLoadingProgress(int percent) override;

  double ButtonsAlpha() const { return buttons_alpha_; }
  bool LoaderShown() const { return loader_shown_; }
  kit::ui::GameButton& GuestButton() const { return *guest_; }
  kit::ui::GameButton& SocialButton() const { return *social_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  // The loader turns only while it can be seen: a hidden screen keeps no frames coming.
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void SetButtonsAlpha(double alpha);
  bool Pressable() const { return buttons_alpha_ > 0.05; }
  void Layout();

  engine::TweenManager& tweens_;
  LoginScreenLook look_;
  views::ILoginScreenViewDelegate* delegate_ = nullptr;
  kit::ui::GameButton* guest_;
  kit::ui::GameButton* social_;
  QWidget* buttons_row_;
  QGraphicsOpacityEffect* opacity_;
  double buttons_alpha_ = 0.0;
  double loader_angle_ = 0.0;
  bool loader_shown_ = false;
  int loading_percent_ = -1;  // none shown below 0
  bool buttons_held_ = true;  // the two holders are shown
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  engine::Tween fade_;
  kit::ui::LogoView* logo_view_;
  engine::Tween spin_;
};

}  // namespace accounts::ui
