// The web-shop dialog at every screen size, in both themes and in Russian; its two buttons
// reach the delegate.

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <string>
#include <vector>

#include "core/localization/localization_manager.h"
#include "kit/ui/look/palette.h"
#include "kit/ui/testing/view_harness.h"
#include "store/ui/web_shop_dialog_widget.h"

namespace store::ui {
namespace {

using core::LocalizationManager;
using kit::ui::testing::Render;
using kit::ui::testing::SaveScreenshot;
using kit::ui::testing::ScreenSizes;

struct Presses final : views::IWebShopDialogViewDelegate {
  std::vector<std::string> log;
  void OnConfirm() override { log.push_back("confirm"); }
  void OnClose() override { log.push_back("close"); }
};

// The texts are looked up when this runs, so the language must be set before the call. Their order
// is that of WebShopDialogTexts: title, message, confirm, close.
void Fill(WebShopDialogWidget& dialog) {
  const auto t = [](std::string_view term) { return LocalizationManager::GetTranslation(term); };
  dialog.SetTexts(
      {t("web_shop/title"), t("web_shop/message"), t("web_shop/confirm"), t("web_shop/close")});
}

TEST(WebShopViews, AtEverySizeInBothThemesAndInRussian) {
  kit::ui::testing::EnsureApplication();
  for (const auto language : {LocalizationManager::kEnglish, LocalizationManager::kRussian}) {
    // The language is shared by the whole process, not held by the dialog, which is why the test
    // puts English back at the end.
    LocalizationManager::SetLanguage(language);
    const bool ru = language == LocalizationManager::kRussian;
    for (const auto theme : {kit::ui::Theme::White, kit::ui::Theme::Black}) {
      // Russian is drawn in the white theme only, which leaves three passes over the sizes:
      // English white, English black and Russian white.
      if (ru && theme == kit::ui::Theme::Black) continue;
      for (const auto& size : ScreenSizes()) {
        WebShopDialogWidget dialog;
        Fill(dialog);
        kit::ui::SetLookTheme(dialog, theme);
        const std::string name = std::string(ru ? "ru_" : "") + "web_shop_" +
                                 (theme == kit::ui::Theme::White ? "white" : "black");
        // An empty result fails the test, so each combination must yield a screenshot.
        EXPECT_FALSE(SaveScreenshot(Render(dialog, size), name, size.name).empty());
      }
    }
  }
  LocalizationManager::SetLanguage(LocalizationManager::kEnglish);
}

TEST(WebShopViews, TheButtonsAnswer) {
  kit::ui::testing::EnsureApplication();
  WebShopDialogWidget dialog;
  Presses presses;
  dialog.SetDelegate(&presses);
  Fill(dialog);
  // Needs at least four screen sizes. Rendering first lays the dialog out, so the clicks land on
  // placed buttons.
  Render(dialog, ScreenSizes()[3].window);
  // The buttons are found by object name, so the dialog must keep these names on them.
  QTest::mouseClick(dialog.findChild<QPushButton*>(kWebShopConfirmName), Qt::LeftButton);
  QTest::mouseClick(dialog.findChild<QPushButton*>(kWebShopCloseName), Qt::LeftButton);
  EXPECT_EQ(presses.log, (std::vector<std::string>{"confirm", "close"}));
}

}  // namespace
}  // namespace store::ui
