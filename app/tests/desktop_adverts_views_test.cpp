// The desktop's stand-in advert networks and consent dialog: the advert over the whole window
// (its countdown, the reward earned) and the consent card at every screen size, in both themes
// and both languages; what the network reports for its fill, failures and buttons; the consent
// kept once given; and the --adverts text.

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <memory>
#include <string>
#include <vector>

#include "core/localization/localization_manager.h"
#include "core/testing/scratch_folder.h"
#include "kit/ui/look/palette.h"
#include "kit/ui/testing/view_harness.h"
#include "kit/ui/widgets/card.h"
#include "kit/ui/widgets/game_button.h"
#include "platform_stand_ins/desktop_adverts.h"

namespace app::stand_ins {
namespace {

using kit::ui::testing::Render;
using kit::ui::testing::SaveScreenshot;
using kit::ui::testing::ScreenSizes;

// Builds names such as "advert_black_ru" or "advert_white". English adds no suffix, so the two
// languages never write to the same screenshot.
std::string ShotName(const char* what, kit::ui::Theme theme, const char* language) {
  return std::string(what) + (theme == kit::ui::Theme::White ? "_white" : "_black") +
         (std::string(language) == "Russian" ? "_ru" : "");
}

// Every child widget lies inside the window and none of the visible ones overlap.
void ExpectLaidOut(const QWidget& window, const std::vector<const QWidget*>& parts) {
  for (std::size_t i = 0; i < parts.size(); ++i) {
    // Visibility is asked relative to the window, so a button hidden on purpose is skipped even
    // when the window itself is not on screen.
    if (!parts[i]->isVisibleTo(&window)) continue;
    // The parts may sit in different parents, so their rectangles are brought into window
    // coordinates before they are compared. The window must be an ancestor of each part for this
    // mapping to work.
    const QRect a(parts[i]->mapTo(&window, QPoint(0, 0)), parts[i]->size());
    EXPECT_TRUE(window.rect().contains(a)) << parts[i]->objectName().toStdString();
    // Starting at i + 1 checks each pair once. Rectangles that only touch do not intersect: one 10
    // wide at x 0 and another at x 10 pass.
    for (std::size_t j = i + 1; j < parts.size(); ++j) {
      if (!parts[j]->isVisibleTo(&window)) continue;
      const QRect b(parts[j]->mapTo(&window, QPoint(0, 0)), parts[j]->size());
      EXPECT_FALSE(a.intersects(b)) << i << " and " << j;
    }
  }
}

TEST(DesktopAdvertViews, TheAdvertFillsTheWindowWithItsCountdownAndThenTheRewardEarned) {
  kit::ui::testing::EnsureApplication();
  for (const char* language : {"English", "Russian"}) {
    core::LocalizationManager::SetLanguage(language);
    for (const auto theme : {kit::ui::Theme::White, kit::ui::Theme::Black}) {
      for (const auto& size : ScreenSizes()) {
        SCOPED_TRACE(ShotName("advert", theme, language) + " " + std::string(size.name));
        kit::ui::Backdrop window;
        kit::ui::SetLookTheme(window, theme);
        Render(window, size);
        // The advert is created inside the window, which deletes it at the end of each pass; the
        // raw pointer must not outlive that.
        auto* advert = new AdvertScreen("applovin", true, 5, {}, &window);
        advert->show();
        SaveScreenshot(Render(window, size), ShotName("advert_countdown", theme, language),
                       size.name);
        EXPECT_EQ(advert->geometry(), window.rect());
        ExpectLaidOut(window, {advert->EarnButton(), advert->FailButton(), advert->CloseButton()});
        advert->EarnButton()->click();
        EXPECT_FALSE(advert->EarnButton()->isEnabled());
        SaveScreenshot(Render(window, size), ShotName("advert_rewarded", theme, language),
                       size.name);
        // No render comes between the resize and the check, so the advert has to follow the resize
        // itself, for example from 1280x720 to 1320x740.
        window.resize(window.size() + QSize(40, 20));  // it still covers the window
        EXPECT_EQ(advert->geometry(), window.rect());
      }
    }
  }
  // The language is shared by the whole process, so it is reset here; otherwise later tests would
  // start in Russian, the last one set.
  core::LocalizationManager::Reset();
}

TEST(DesktopAdvertViews, TheConsentCardSitsInTheMiddleOfEveryScreen) {
  kit::ui::testing::EnsureApplication();
  for (const char* language : {"English", "Russian"}) {
    core::LocalizationManager::SetLanguage(language);
    for (const auto theme : {kit::ui::Theme::White, kit::ui::Theme::Black}) {
      for (const auto& size : ScreenSizes()) {
        SCOPED_TRACE(ShotName("consent", theme, language) + " " + std::string(size.name));
        kit::ui::Backdrop window;
        kit::ui::SetLookTheme(window, theme);
        Render(window, size);
        auto* dialog = new ConsentDialog([](bool) {}, &window);
        dialog->show();
        SaveScreenshot(Render(window, size), ShotName("consent", theme, language), size.name);
        ExpectLaidOut(window, {dialog->DeclineButton(), dialog->AllowButton()});
        // The card is found as the button's parent. Its geometry is relative to its own parent, so
        // it compares with the window only while the dialog starts at the window's corner.
        const QRect card = dialog->AllowButton()->parentWidget()->geometry();
        EXPECT_TRUE(window.rect().contains(card));
        // QRect rounds its centre down: a card 400 wide in a window of 1280 spans 440 to 839 and
        // has its centre at 639, not 640. The tolerance of 2 absorbs this.
        EXPECT_NEAR(card.center().x(), window.width() / 2, 2);
      }
    }
  }
  core::LocalizationManager::Reset();
}

// The network's reports, in order, as "Loaded:unit" and the like.
struct Recorder {
  std::vector<std::string> events;
  engine::Disposable subscription;
  explicit Recorder(store::IAdNetwork& network) {
    // The callback holds this recorder's address, so a recorder must not be copied or moved while
    // it is subscribed.
    subscription = network.Subscribe([this](const store::AdNetworkEvent& event) {
      // Indexed by the event kind's number, so the names must stay in the order of the enum; a new
      // kind without a name would read past the array.
      static const char* kNames[] = {"Initialized",   "Loaded", "LoadFailed", "Displayed",
                                     "DisplayFailed", "Hidden", "Rewarded"};
      events.push_back(std::string(kNames[static_cast<int>(event.kind)]) + ":" + event.unit);
    });
  }
};

TEST(DesktopAdNetwork, FillsAndFailsAsSetAndReportsEachButton) {
  kit::ui::testing::EnsureApplication();
  kit::ui::Backdrop window;
  window.resize(1280, 720);
  window.show();
  QApplication::setActiveWindow(&window);
  auto settings = std::make_shared<DesktopAdvertSettings>();
  // Each count is used up by one failure: the first load and the first show fail, and the next of
  // each succeeds.
  settings->load_failures = 1;
  settings->display_failures = 1;
  std::vector<std::string> reward_calls;
  DesktopAdNetwork network("applovin", settings,
                           [&](const std::string& user_id) { reward_calls.push_back(user_id); });
  Recorder record(network);
  const auto rewarded = store::AdFormat::Rewarded;

  network.Load(rewarded, "r");  // the one failure set
  network.Load(rewarded, "r");
  EXPECT_TRUE(network.IsReady(rewarded, "r"));
  // A failed show does not use up the loaded advert: the next show succeeds without another load.
  // Only that successful show makes IsReady false.
  network.Show(rewarded, "r");  // the one display failure set
  EXPECT_EQ(network.Screen(), nullptr);
  // The id must reach the reward callback exactly as given, with its %3A still escaped.
  network.SetUserId("dev%3A1_training");
  network.Show(rewarded, "r");
  ASSERT_NE(network.Screen(), nullptr);
  EXPECT_FALSE(network.IsReady(rewarded, "r"));
  network.Screen()->EarnButton()->click();
  // The first click disabled the button, and Qt ignores click() on a disabled one, so there is one
  // Rewarded event and one reward call.
  network.Screen()->EarnButton()->click();  // once only
  static_cast<QPushButton*>(network.Screen()->CloseButton())->click();
  EXPECT_EQ(network.Screen(), nullptr);
  EXPECT_EQ(reward_calls, std::vector<std::string>{"dev%3A1_training"});

  // No fill: every load fails. A "Fail" press ends the advert as a display failure.
  settings->fill = false;
  // The network shares the settings object and reads it at each load, so a change made after its
  // construction counts: this load fails, and the one after fill is restored succeeds.
  network.Load(rewarded, "r");
  settings->fill = true;
  network.Load(store::AdFormat::Interstitial, "i");
  network.Show(store::AdFormat::Interstitial, "i");
  ASSERT_NE(network.Screen(), nullptr);
  // An interstitial pays no reward, so its screen offers no button to earn one.
  EXPECT_FALSE(network.Screen()->EarnButton()->isVisibleTo(network.Screen()));
  network.Screen()->FailButton()->click();
  // The whole order matters. The closed advert ends with Hidden, while the one ended by "Fail"
  // reports DisplayFailed after Displayed and no Hidden.
  EXPECT_EQ(record.events,
            (std::vector<std::string>{"LoadFailed:r", "Loaded:r", "DisplayFailed:r", "Displayed:r",
                                      "Rewarded:r", "Hidden:r", "LoadFailed:r", "Loaded:i",
                                      "Displayed:i", "DisplayFailed:i"}));
}

TEST(DesktopConsentForm, AsksOnceThroughTheDialogAndKeepsTheAnswer) {
  kit::ui::testing::EnsureApplication();
  kit::ui::Backdrop window;
  window.resize(1280, 720);
  window.show();
  QApplication::setActiveWindow(&window);
  core::testing_support::ScratchFolder folder("consent");
  auto preferences = std::make_shared<engine::Preferences>(folder.Path() / "prefs.json");
  auto settings = std::make_shared<DesktopAdvertSettings>();
  // The order matters to the end of the test: the last pass leaves "allow" stored, which the
  // command line's "decline" must then override.
  for (const bool allow : {false, true}) {
    SCOPED_TRACE(allow);
    // Clears the answer of the pass before; with it still stored, the second form would show no
    // dialog.
    preferences->SetString(kAdvertConsentKey, "");
    DesktopConsentForm form(preferences, settings);
    int answers = 0;
    // An error adds 100 and a success 1, so the single total shows both how many callbacks ran and
    // that none failed.
    form.RequestInfoUpdate(false, [&](auto error) { answers += error ? 100 : 1; });
    form.LoadAndShowConsentFormIfRequired([&](auto error) { answers += error ? 100 : 1; });
    ASSERT_NE(form.Dialog(), nullptr);
    EXPECT_EQ(answers, 1);  // the form waits for the player
    EXPECT_FALSE(form.CanRequestAds());
    (allow ? form.Dialog()->AllowButton() : form.Dialog()->DeclineButton())->click();
    EXPECT_EQ(answers, 2);
    EXPECT_EQ(form.CanRequestAds(), allow);
    // Asked again (the next start): the answer kept, no dialog.
    DesktopConsentForm again(preferences, settings);
    // With an answer stored the callback runs at once, without a dialog, which takes the count
    // from 2 to 3.
    again.LoadAndShowConsentFormIfRequired([&](auto) { ++answers; });
    EXPECT_EQ(again.Dialog(), nullptr);
    EXPECT_EQ(answers, 3);
    EXPECT_EQ(again.CanRequestAds(), allow);
  }
  // The command line's answer replaces the player's.
  settings->consent = "decline";
  DesktopConsentForm preset(preferences, settings);
  preset.RequestInfoUpdate(false, [](auto) {});
  preset.LoadAndShowConsentFormIfRequired([](auto) {});
  EXPECT_EQ(preset.Dialog(), nullptr);
  EXPECT_FALSE(preset.CanRequestAds());
}

TEST(DesktopAdvertSettings, ReadsTheCommandLineText) {
  const auto all = ParseDesktopAdvertSettings(
      "fill=0,load-failures=2,display-failures=1,countdown=3,consent=allow");
  ASSERT_TRUE(all);
  EXPECT_FALSE(all->fill);
  EXPECT_EQ(all->load_failures, 2);
  EXPECT_EQ(all->display_failures, 1);
  EXPECT_EQ(all->countdown_seconds, 3);
  EXPECT_EQ(all->consent, "allow");
  // An empty text is valid and leaves the defaults, with fill on.
  ASSERT_TRUE(ParseDesktopAdvertSettings(""));
  EXPECT_TRUE(ParseDesktopAdvertSettings("")->fill);
  // One bad entry rejects the whole text: a value out of range, not a number or not a known word,
  // an unknown key, a key without a value, or an empty entry, even after a good "fill=1".
  for (const char* bad : {"fill=2", "load-failures=-1", "countdown=x", "consent=maybe", "colour=1",
                          "fill", "fill=1,,"}) {
    EXPECT_FALSE(ParseDesktopAdvertSettings(bad)) << bad;
  }
}

}  // namespace
}  // namespace app::stand_ins
