#pragma once
// The social sign-in popup: a dimmed screen whose outside area closes it, a card with the
// title, one button per shown provider and the round close button. Main thread.

#include <QWidget>

#include "accounts/views/auth_social_view.h"

namespace kit::ui {
class Card;
class CloseButton;
class GameButton;
class HitArea;
class TextLabel;
}  // namespace kit::ui

class QVBoxLayout;

namespace accounts::ui {

inline constexpr const char* kAuthSocialGoogleName = "AuthSocialGoogle";
inline constexpr const char* kAuthSocialVkName = "AuthSocialVk";
inline constexpr const char* kAuthSocialFacebookName = "AuthSocialFacebook";
inline constexpr const char* kAuthSocialAppleName = "AuthSocialApple";

class AuthSocialPopupWidget final : public QWidget, public views::IAuthSocialView {
 public:
  explicit AuthSocialPopupWidget(QWidget* parent = nullptr);

  void SetDelegate(views::IAuthSocialViewDelegate* delegate) override { delegate_ = delegate; }
  void Show(const views::AuthSocialViewData& data) override;

  kit::ui::GameButton& ProviderButton(views::SocialProvider provider) const;
  kit::ui::CloseButton& Close() const { return *close_; }
  kit::ui::HitArea& OutsideArea() const { return *outside_; }
  QRect CardGeometry() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Relayout();

  views::IAuthSocialViewDelegate* delegate_ = nullptr;
  kit::ui::HitArea* outside_ = nullptr;
  kit::ui::Card* card_ = nullptr;
  QVBoxLayout* layout_ = nullptr;
  kit::ui::TextLabel* title_ = nullptr;
  kit::ui::GameButton* apple_ = nullptr;
  kit::ui::GameButton* google_ = nullptr;
  kit::ui::GameButton* vk_ = nullptr;
  kit::ui::GameButton* facebook_ = nullptr;
  kit::ui::CloseButton* close_ = nullptr;
};

}  // namespace accounts::ui
