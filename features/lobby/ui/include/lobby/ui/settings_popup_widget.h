#pragma once
// The settings popup: a dimmed screen whose outside area closes it, a card with the title,
// the four switches (each with its name and its state word), the lobby-only part (the account
// and sign-in code buttons, the policy and terms links, account deletion) and a footer with
// the version and the player id; the round close button on the card's corner. The game form
// hides the lobby-only part on a shorter card of the same width. Main thread.

#include <QWidget>
#include <array>
#include <utility>

#include "engine/tween/tween_manager.h"
#include "lobby/views/settings_view.h"

namespace kit::ui {
class Card;
class CloseButton;
class GameButton;
class HitArea;
class TextLabel;
class ToggleSwitch;
}  // namespace kit::ui

namespace lobby::ui {

// Object names of the controls, for finding them in a running window.
inline constexpr const char* kSettingsSwitchNames[] = {"SettingsMusic", "SettingsSounds",
                                                       "SettingsChat", "SettingsDarkTheme"};
inline constexpr const char* kSettingsAccountName = "SettingsAccount";
inline constexpr const char* kSettingsAuthCodeName = "SettingsAuthCode";
inline constexpr const char* kSettingsDeleteName = "SettingsDeleteAccount";
inline constexpr const char* kSettingsCloseName = "SettingsClose";

class SettingsPopupWidget final : public QWidget, public views::ISettingsView {
 public:
  // The card's height in reference units in each form.
  static constexpr int kLobbyCardHeight = 520;
  static constexpr int kGameCardHeight = 300;

  explicit SettingsPopupWidget(QWidget* parent = nullptr);
  // The switches slide on the tweens, which outlive the popup.
  explicit SettingsPopupWidget(engine::TweenManager& tweens, QWidget* parent = nullptr);

  void SetDelegate(views::ISettingsViewDelegate* delegate) override { delegate_ = delegate; }
  void SetTexts(const views::SettingsTexts& texts) override;
  void SetSwitch(views::SettingsSwitch which, bool on, bool animate) override;
  void SetLoggedIn(bool logged_in) override;
  void SetForm(views::SettingsForm form) override;
  void SetVersion(const std::string& text) override;
  void SetPlayerId(const std::string& text) override;
  void SetAuthCodeButton(bool interactable, const std::string& caption) override;

  kit::ui::ToggleSwitch& Switch(views::SettingsSwitch which) const;
  kit::ui::GameButton& AccountButton() const { return *account_; }
  kit::ui::GameButton& AuthCodeButton() const { return *auth_code_; }
  kit::ui::GameButton& DeleteAccountButton() const { return *delete_; }
  kit::ui::GameButton& PrivacyPolicyButton() const { return *policy_; }
  kit::ui::GameButton& TermsButton() const { return *terms_; }
  kit::ui::CloseButton& Close() const { return *close_; }
  kit::ui::HitArea& OutsideArea() const { return *outside_; }
  QWidget& LobbyOnlyPart() const { return *lobby_part_; }
  // How much of a row's on and off words shows (they cross-fade with the knob).
  std::pair<double, double> StateWordOpacities(views::SettingsSwitch which) const;
  QRect CardGeometry() const;
  views::SettingsForm Form() const { return form_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  struct SwitchRow {
    kit::ui::TextLabel* name = nullptr;
    kit::ui::TextLabel* state = nullptr;      // the on word
    kit::ui::TextLabel* state_off = nullptr;  // the off word, in the same place
    kit::ui::ToggleSwitch* toggle = nullptr;
  };
  void Relayout();
  void ShowStateWord(SwitchRow& row);

  views::ISettingsViewDelegate* delegate_ = nullptr;
  views::SettingsForm form_ = views::SettingsForm::Lobby;
  views::SettingsTexts texts_;
  bool logged_in_ = false;
  kit::ui::HitArea* outside_ = nullptr;
  kit::ui::Card* card_ = nullptr;
  kit::ui::TextLabel* title_ = nullptr;
  std::array<SwitchRow, 4> switches_;
  QWidget* lobby_part_ = nullptr;
  kit::ui::GameButton* account_ = nullptr;
  kit::ui::GameButton* auth_code_ = nullptr;
  kit::ui::GameButton* policy_ = nullptr;
  kit::ui::GameButton* terms_ = nullptr;
  kit::ui::GameButton* delete_ = nullptr;
  kit::ui::TextLabel* version_ = nullptr;
  kit::ui::TextLabel* player_id_ = nullptr;
  kit::ui::CloseButton* close_ = nullptr;
};

}  // namespace lobby::ui
