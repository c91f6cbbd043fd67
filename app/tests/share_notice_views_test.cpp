// The desktop's share: the message and the link land on the clipboard, and the notice sits at
// the bottom of the window at every screen size, in both themes and both languages.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QWidget>
#include <string>

#include "core/localization/localization_manager.h"
#include "kit/ui/look/palette.h"
#include "kit/ui/testing/view_harness.h"
#include "kit/ui/widgets/card.h"
#include "platform_stand_ins/share_notice.h"

namespace app::stand_ins {
namespace {

using kit::ui::testing::ForEachThemeAndSize;
using kit::ui::testing::Render;
using kit::ui::testing::SaveScreenshot;
using kit::ui::testing::ScreenSize;
using kit::ui::testing::ScreenSizes;

TEST(ShareNoticeViews, TheNoticeSitsAtTheBottomOfEveryScreen) {
  kit::ui::testing::EnsureApplication();
  for (const char* language : {"English", "Russian"}) {
    core::LocalizationManager::SetLanguage(language);
    const QString text =
        QString::fromStdString(core::LocalizationManager::GetTranslation("share/copied"));
    ForEachThemeAndSize(
        [&](kit::ui::Theme theme, const std::string& theme_name, const ScreenSize& size) {
          const std::string name =
              "share_notice_" + theme_name + (std::string(language) == "Russian" ? "_ru" : "");
          SCOPED_TRACE(name + " " + std::string(size.name));
          kit::ui::Backdrop window;
          kit::ui::SetLookTheme(window, theme);
          Render(window, size);  // laid out at the screen's size first
          auto* notice = new ShareNotice(text, &window);
          notice->Popup();
          SaveScreenshot(Render(window, size), name, size.name);
          const QRect at = notice->geometry();
          EXPECT_TRUE(window.rect().contains(at));
          EXPECT_GT(at.top(), window.height() * 3 / 4);
          EXPECT_NEAR(at.center().x(), window.width() / 2, 2);
        });
  }
  core::LocalizationManager::Reset();
}

TEST(ShareNoticeViews, ASharePutsTheMessageAndTheLinkOnTheClipboard) {
  kit::ui::testing::EnsureApplication();
  ClipboardShareSheet share;
  share.ShareVia(accounts::ShareApp::Other, "Join me!", "https://t.example/i?roomCode=1");
  EXPECT_EQ(QApplication::clipboard()->text().toStdString(),
            "Join me!\nhttps://t.example/i?roomCode=1");
}

}  // namespace
}  // namespace app::stand_ins
