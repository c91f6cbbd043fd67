// The settings popup at every screen size, in both themes and both languages, in its lobby
// and game forms with the switches in both states; the card fits the screen, the game form's
// card is shorter and hides the lobby-only part, and the controls' presses reach the delegate.

#include <gtest/gtest.h>

#include <QTest>
#include <string>
#include <vector>

#include "core/localization/localization_manager.h"
#include "engine/frame_loop.h"
#include "engine/tween/tween_manager.h"
#include "kit/ui/look/palette.h"
#include "kit/ui/testing/view_harness.h"
#include "kit/ui/widgets/close_button.h"
#include "kit/ui/widgets/game_button.h"
#include "kit/ui/widgets/hit_area.h"
#include "kit/ui/widgets/toggle_switch.h"
#include "lobby/ui/settings_popup_widget.h"

namespace lobby::ui {
namespace {

using kit::ui::testing::Render;
using kit::ui::testing::SaveScreenshot;
using kit::ui::testing::ScreenSizes;
using views::SettingsForm;
using views::SettingsSwitch;

// The filling and the checks both loop over this list, so a switch added to the enum is neither
// set nor tested until it is added here.
constexpr SettingsSwitch kSwitches[] = {SettingsSwitch::Music, SettingsSwitch::Sounds,
                                        SettingsSwitch::Chat, SettingsSwitch::DarkTheme};

// Logs presses in the order they come. A switch is written as its enum value, so Chat, third after
// Music and Sounds, gives "switch 2"; reordering SettingsSwitch would change the expected log.
struct Presses final : views::ISettingsViewDelegate {
  std::vector<std::string> log;
  void OnSwitchTapped(SettingsSwitch which) override {
    log.push_back("switch " + std::to_string(static_cast<int>(which)));
  }
  void OnAccountPressed() override { log.push_back("account"); }
  void OnDeleteAccountPressed() override { log.push_back("delete"); }
  void OnPrivacyPolicyPressed() override { log.push_back("policy"); }
  void OnTermsPressed() override { log.push_back("terms"); }
  void OnAuthCodePressed() override { log.push_back("code"); }
  void OnClosePressed() override { log.push_back("close"); }
};

// Thirteen strings placed by position in SettingsTexts, so the order has to follow the struct's
// fields; the compiler can't notice a swap. They are in the language current at the call.
views::SettingsTexts Texts() {
  auto t = [](const char* term) { return core::LocalizationManager::GetTranslation(term); };
  return {t("settings/title"),
          t("settings/music"),
          t("settings/sounds"),
          t("settings/chat"),
          t("settings/dark_theme"),
          t("settings/on"),
          t("settings/off"),
          t("settings/sign_in"),
          t("settings/sign_out"),
          t("settings/delete_account"),
          t("settings/privacy_policy"),
          t("settings/terms"),
          t("settings/close")};
}

// Brings the popup to a complete state as if it had just been opened. The last two arguments are
// independent of the form, so a caller can pair any form with any switch state and account.
void Fill(SettingsPopupWidget& widget, SettingsForm form, bool switches_on, bool logged_in) {
  widget.SetTexts(Texts());
  // The final false places the knobs at once. With an animated change, a popup on tweens would
  // still have them on the way when the first checks run.
  for (const auto which : kSwitches) widget.SetSwitch(which, switches_on, false);
  widget.SetLoggedIn(logged_in);
  widget.SetForm(form);
  // Looks the term up and puts the value in place of "{0}", so a line of the form "Version {0}"
  // becomes "Version 0.1.0".
  auto filled = [](const char* term, const char* value) {
    QString text = QString::fromStdString(core::LocalizationManager::GetTranslation(term));
    return text.replace(QStringLiteral("{0}"), QString::fromLatin1(value)).toStdString();
  };
  widget.SetVersion(filled("settings/version", "0.1.0"));
  widget.SetPlayerId(filled("settings/player_id", "1234567"));
  // The button starts enabled, which the press test relies on: a disabled Qt widget does not react
  // to clicks.
  widget.SetAuthCodeButton(true,
                           core::LocalizationManager::GetTranslation("auth_code_btn_caption"));
}

TEST(SettingsPopupViews, BothFormsFitEveryScreenInBothThemesAndLanguages) {
  kit::ui::testing::EnsureApplication();
  for (const bool russian : {false, true}) {
    ASSERT_TRUE(core::LocalizationManager::SetLanguage(
        russian ? core::LocalizationManager::kRussian : core::LocalizationManager::kEnglish));
    for (const auto theme : {kit::ui::Theme::White, kit::ui::Theme::Black}) {
      for (const auto form : {SettingsForm::Lobby, SettingsForm::Game}) {
        // The lobby form with the switches on and a guest, the game form with them off.
        const bool lobby = form == SettingsForm::Lobby;
        // Gives names such as "settings_lobby_white" and "settings_game_black_ru"; the screen size
        // is passed to SaveScreenshot apart from the name.
        const std::string name = std::string("settings_") + (lobby ? "lobby_" : "game_") +
                                 (theme == kit::ui::Theme::White ? "white" : "black") +
                                 (russian ? "_ru" : "");
        for (const auto& size : ScreenSizes()) {
          SCOPED_TRACE(name + " " + std::string(size.name));
          SettingsPopupWidget widget;
          kit::ui::SetLookTheme(widget, theme);
          // One flag drives both arguments: the lobby form gets switches on and no account, the
          // game form switches off and a signed-in account. Both states are covered without
          // doubling the screenshots.
          Fill(widget, form, lobby, !lobby);
          SaveScreenshot(Render(widget, size), name, size.name);
          EXPECT_TRUE(widget.rect().contains(widget.CardGeometry()));
          EXPECT_EQ(widget.LobbyOnlyPart().isVisible(), lobby);
          for (const auto which : kSwitches) {
            const auto& toggle = widget.Switch(which);
            // Fill was given this same flag as the state of the switches, so it is also the
            // expected value.
            EXPECT_EQ(toggle.isChecked(), lobby);
            // Switches belong to both forms, so they must lie on the shorter card of the game form
            // as well. mapTo turns the switch's corner into popup coordinates, the ones
            // CardGeometry uses.
            EXPECT_TRUE(widget.CardGeometry().contains(
                QRect(toggle.mapTo(&widget, QPoint()), toggle.size())));
          }
          // These buttons are part of what the game form hides, so their place and height count
          // only in the lobby form.
          if (lobby) {
            // The list holds pointers because an initializer list can't hold references and Qt
            // widgets can't be copied.
            for (const kit::ui::GameButton* b :
                 {&widget.AccountButton(), &widget.AuthCodeButton(), &widget.PrivacyPolicyButton(),
                  &widget.TermsButton(), &widget.DeleteAccountButton()}) {
              EXPECT_TRUE(
                  widget.CardGeometry().contains(QRect(b->mapTo(&widget, QPoint()), b->size())));
              // One pixel of slack is allowed below 48: a height of 47 passes and 46 fails.
              EXPECT_GE(b->height(), 48 - 1);
            }
          }
        }
      }
    }
  }
  ASSERT_TRUE(core::LocalizationManager::SetLanguage(core::LocalizationManager::kEnglish));
}

TEST(SettingsPopupViews, TheGameFormIsShorterAtTheSameWidth) {
  kit::ui::testing::EnsureApplication();
  SettingsPopupWidget widget;
  Fill(widget, SettingsForm::Lobby, true, false);
  Render(widget, QSize(1280, 720));
  // A copy, so it keeps the lobby form's rectangle while the widget changes form below.
  const QRect lobby = widget.CardGeometry();
  widget.SetForm(SettingsForm::Game);
  // Read straight after SetForm with no new Render, so the change of form has to lay the card out
  // again by itself.
  const QRect game = widget.CardGeometry();
  EXPECT_EQ(game.width(), lobby.width());
  EXPECT_LT(game.height(), lobby.height());
  // isHidden() asks about the part's own hidden state, so unlike a false isVisible() it can't be
  // caused by a parent that isn't shown.
  EXPECT_TRUE(widget.LobbyOnlyPart().isHidden());
  widget.SetForm(SettingsForm::Lobby);
  // Compares position as well as size: switching to the game form and back must leave nothing
  // shifted.
  EXPECT_EQ(widget.CardGeometry(), lobby);
}

// Needs no Render, as captions and the enabled state can be read without a layout.
TEST(SettingsPopupViews, TheAccountButtonFollowsTheAccountAndTheCodeButtonItsCooldown) {
  kit::ui::testing::EnsureApplication();
  SettingsPopupWidget widget;
  Fill(widget, SettingsForm::Lobby, true, false);
  EXPECT_EQ(widget.AccountButton().text().toStdString(),
            core::LocalizationManager::GetTranslation("settings/sign_in"));
  widget.SetLoggedIn(true);
  EXPECT_EQ(widget.AccountButton().text().toStdString(),
            core::LocalizationManager::GetTranslation("settings/sign_out"));
  // The remaining time arrives as finished text: the popup shows "0:59" as given, and the caller
  // has to send the next caption and enable the button again.
  widget.SetAuthCodeButton(false, "0:59");
  EXPECT_FALSE(widget.AuthCodeButton().isEnabled());
  EXPECT_EQ(widget.AuthCodeButton().text(), "0:59");
}

// A tap asks; only the presenter's answer moves the knob.
TEST(SettingsPopupViews, PressesReachTheDelegateAndATapLeavesTheKnobToThePresenter) {
  kit::ui::testing::EnsureApplication();
  SettingsPopupWidget widget;
  Presses presses;
  widget.SetDelegate(&presses);
  // The switches start off, so the checks on Chat can tell a tap that did nothing to the knob from
  // one that turned it.
  Fill(widget, SettingsForm::Lobby, false, false);
  Render(widget, QSize(1280, 720));
  QTest::mouseClick(&widget.Switch(SettingsSwitch::Chat), Qt::LeftButton);
  // An ordinary checkable Qt button would have toggled itself on the click. Here the tap is only
  // reported, and the state changes with the SetSwitch that follows.
  EXPECT_FALSE(widget.Switch(SettingsSwitch::Chat).isChecked());
  widget.SetSwitch(SettingsSwitch::Chat, true, true);
  EXPECT_TRUE(widget.Switch(SettingsSwitch::Chat).isChecked());
  QTest::mouseClick(&widget.AccountButton(), Qt::LeftButton);
  QTest::mouseClick(&widget.AuthCodeButton(), Qt::LeftButton);
  QTest::mouseClick(&widget.PrivacyPolicyButton(), Qt::LeftButton);
  QTest::mouseClick(&widget.TermsButton(), Qt::LeftButton);
  QTest::mouseClick(&widget.DeleteAccountButton(), Qt::LeftButton);
  QTest::mouseClick(&widget.Close(), Qt::LeftButton);
  QTest::mouseClick(&widget.OutsideArea(), Qt::LeftButton, {}, QPoint(5, 5));
  // Matches the order of the clicks above. The close button and the area outside the card give the
  // same entry, hence "close" twice.
  EXPECT_EQ(presses.log, (std::vector<std::string>{"switch 2", "account", "code", "policy", "terms",
                                                   "delete", "close", "close"}));
}

TEST(SettingsPopupViews, AKnobSlidesOnAChangeAndStandsAtItsPlaceOnOpening) {
  kit::ui::testing::EnsureApplication();
  engine::FrameLoop loop;
  engine::VirtualClock clock{loop};
  engine::TweenManager tweens{loop};
  SettingsPopupWidget widget(tweens);
  Fill(widget, SettingsForm::Lobby, false, false);
  Render(widget, QSize(1280, 720));
  // Not animated, and the clock isn't advanced before the checks, so the knob and the words must
  // already be at their ends.
  widget.SetSwitch(SettingsSwitch::Music, true, false);
  const auto& music = widget.Switch(SettingsSwitch::Music);
  EXPECT_EQ(music.KnobPosition(), 1.0) << "the opening value, in place at once";
  // The pair is the opacity of the on word, then of the off word: (1, 0) when on, (0, 1) when off.
  EXPECT_EQ(widget.StateWordOpacities(SettingsSwitch::Music), std::make_pair(1.0, 0.0));
  // Animated this time: the checked state flips at once, while the knob needs the clock to move.
  widget.SetSwitch(SettingsSwitch::Music, false, true);
  EXPECT_FALSE(music.isChecked());
  // Stops partway, at 0.1 s, where the knob must have left 1 and not yet reached 0.
  clock.Advance(engine::Seconds(0.1));
  EXPECT_GT(music.KnobPosition(), 0.0);
  EXPECT_LT(music.KnobPosition(), 1.0);
  // The on and off words cross-fade with the knob.
  const auto [on_word, off_word] = widget.StateWordOpacities(SettingsSwitch::Music);
  EXPECT_GT(on_word, 0.0);
  EXPECT_GT(off_word, 0.0);
  // The opacities are complementary, as 0.4 and 0.6 would be, but computed in floating point, so
  // their sum gets a small tolerance.
  EXPECT_NEAR(on_word + off_word, 1.0, 1e-9);
  // This makes 0.25 s in total, by which the slide must be over. The end values are compared
  // exactly, so it has to land on them and not just near them.
  clock.Advance(engine::Seconds(0.15));
  EXPECT_EQ(music.KnobPosition(), 0.0);
  EXPECT_EQ(widget.StateWordOpacities(SettingsSwitch::Music), std::make_pair(0.0, 1.0));
}

}  // namespace
}  // namespace lobby::ui
