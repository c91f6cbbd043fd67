// The free-rewards popup at every screen size in both themes and in Russian: a rung ready with
// both bonus rows ready, and the ladder counting down with the normal bonus counting down and
// the VIP bonus being collected; the rungs and rows stay inside the popup, and the presses
// reach their delegates.

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <string>
#include <vector>

#include "core/localization/localization_manager.h"
#include "core/utils/timer_text.h"
#include "engine/frame_loop.h"
#include "kit/ui/look/palette.h"
#include "kit/ui/testing/view_harness.h"
#include "rewards/ui/free_rewards_popup_widget.h"

namespace rewards::ui {
namespace {

using kit::ui::testing::Render;
using kit::ui::testing::SaveScreenshot;
using kit::ui::testing::ScreenSizes;
using views::RungLook;

// The term is looked up at the moment of the call, in whatever language is set then, so a test has
// to call SetLanguage before it builds its texts.
std::string T(std::string_view term) {
  return core::LocalizationManager::GetTranslation(term);
}

std::string Time(int seconds) {
  return core::utils::TimerTextFormatter(std::chrono::seconds(seconds));
}

// The struct is filled by position, and every entry is a string, so two terms swapped here would
// still compile and only show as wrong captions in the screenshots. Keep the order in step with
// the fields of FreeRewardsTexts.
views::FreeRewardsTexts Texts() {
  return {T("free_rewards/title"),   T("free_rewards/call_to_action"), T("free_rewards/next_in"),
          T("free_rewards/collect"), T("free_rewards/collected"),      T("more_info"),
          T("daily_bonus/title"),    T("daily_bonus/vip_title"),       T("daily_bonus/next_in")};
}

// The looks are six flags given by position, so a flag added to or moved within RungLook shifts
// them all. This one differs from kUnavailable in the third and sixth flags; Shoot expects the
// collect button to be enabled for this look and visible but disabled for the other.
const RungLook kReady{false, true, true, false, false, false};
const RungLook kUnavailable{false, true, false, false, false, true};
const RungLook kCollected{true, false, false, false, false, false};
// The press test relies on this look for the last rung: it is the one whose more-info button it
// clicks.
const RungLook kVip{false, false, false, true, true, true};

enum class Moment { Ready, CountingDown };

struct Scenario {
  const char* name;
  Moment moment;
};

const Scenario kScenarios[] = {{"ready", Moment::Ready}, {"counting", Moment::CountingDown}};

// The order of the fields matters. Members are built from the top down and destroyed from the
// bottom up, so the loop exists before the tween manager that takes it, and the widget is gone
// before the tween manager it was given.
struct Popup {
  Popup() : tweens(loop), widget(tweens) {}
  engine::FrameLoop loop;
  engine::TweenManager tweens;
  FreeRewardsPopupWidget widget;
};

// What the presenter shows at that moment: a ladder of coins 100, coins 200, tickets 2 and a
// VIP rung of coins 500.
void Apply(FreeRewardsPopupWidget& w, Moment moment) {
  const bool counting = moment == Moment::CountingDown;
  w.SetTexts(Texts());
  w.SetBalance(views::PopupBalance::Coins, 1200, false);
  w.SetBalance(views::PopupBalance::Tickets, 25, false);
  struct RungData {
    const char* preview;
    const char* fallback;
    const char* value;
    RungLook look;
  };
  // The index in this array is the index Shoot and the press test use later. Rung 1 is the one
  // that changes with the moment, ready or already collected; rung 2 stays grey and rung 3 stays
  // VIP in both.
  const RungData rungs[] = {
      {"FreeRewards/coins", "Shop/coins_default", "100", kCollected},
      {"FreeRewards/coins", "Shop/coins_default", "200", counting ? kCollected : kReady},
      {"FreeRewards/tickets", "Shop/tickets_default", "2", kUnavailable},
      {"FreeRewards/coins", "Shop/coins_default", "500", kVip},
  };
  // Parking empties the ladder, so the four rungs added below get the indexes 0 to 3 even if the
  // popup had rungs before.
  w.ParkRungs();
  for (int i = 0; i < 4; ++i) {
    views::IRungView& rung = w.AddRung();
    rung.SetValue(rungs[i].value);
    rung.SetPreviewImage(rungs[i].preview, rungs[i].fallback);
    // The position shown counts from 1 while rung indexes and button names count from 0: the rung
    // worth 200 reads "2", but its collect button is found under the suffix "1".
    rung.SetPosition(std::to_string(i + 1));
    rung.SetLook(rungs[i].look);
  }
  w.SetTimerActivity(counting);
  // While counting this is 3 * 3600 + 25 * 60 = 12300 seconds, or 3 h 25 min; at the ready moment
  // a zero is passed although the timer is switched off.
  w.ShowTimer(Time(counting ? 3 * 3600 + 25 * 60 : 0));
  views::IBonusRowView& normal = w.BonusRow(0);
  views::IBonusRowView& vip = w.BonusRow(1);
  normal.SetVipLook(false);
  normal.SetPreviewImage("Shop/coins_default");
  normal.SetValue("500");
  normal.SetVipInfoShown(false);
  normal.SetReady(!counting);
  normal.SetTimerText(Time(counting ? 5 * 3600 : 0));
  vip.SetVipLook(true);
  vip.SetPreviewImage("Shop/tickets_default");
  vip.SetValue("10");
  // The VIP info is offered only at the ready moment, which is why the press test, which clicks
  // it, applies Moment::Ready.
  vip.SetVipInfoShown(!counting);
  // The VIP row is ready at both moments; what changes is the request under way, so the counting
  // picture shows a waiting row rather than a second countdown.
  vip.SetReady(true);
  vip.SetRequesting(counting);
}

// Builds a fresh popup for one size, theme and scenario, so no state carries over between
// pictures. It returns void because the ASSERT macros need that; a failed one leaves just this
// call, and the caller's loop goes on with the next size.
void Shoot(const std::string& prefix, kit::ui::Theme theme,
           const kit::ui::testing::ScreenSize& size, const Scenario& scenario) {
  SCOPED_TRACE(prefix + scenario.name + " " + std::string(size.name));
  // Qt needs its application object before the first widget is built, so this has to come before
  // Popup.
  kit::ui::testing::EnsureApplication();
  Popup popup;
  FreeRewardsPopupWidget& widget = popup.widget;
  kit::ui::SetLookTheme(widget, theme);
  // This image is dropped. The popup goes through one render while still empty, and the second
  // render, after Apply, is the one that is saved and measured.
  Render(widget, size);
  Apply(widget, scenario.moment);
  const QImage shot = Render(widget, size);
  SaveScreenshot(shot, "free_rewards_popup_" + prefix + scenario.name, size.name);
  const QRect window(QPoint(), widget.size());
  // A part's own position is relative to its parent, which may be a nested container, so its top
  // left corner is first mapped to the popup's coordinates. A part flush with the edge still
  // counts as inside.
  auto inside = [&](const QWidget& part) {
    return window.contains(QRect(part.mapTo(&widget, QPoint()), part.size()));
  };
  for (int i = 0; i < widget.RungCount(); ++i) {
    EXPECT_TRUE(inside(widget.Rung(i))) << "rung " << i;
    EXPECT_GE(widget.Rung(i).width(), 60) << "rung " << i;
  }
  for (int i = 0; i < 2; ++i) EXPECT_TRUE(inside(widget.Row(i))) << "row " << i;
  const auto* close = widget.findChild<QWidget*>(kCloseFreeRewardsName);
  ASSERT_NE(close, nullptr);
  EXPECT_TRUE(inside(*close));
  const bool counting = scenario.moment == Moment::CountingDown;
  EXPECT_EQ(widget.TimerShown(), counting);
  EXPECT_EQ(widget.CallToActionShown(), !counting);
  EXPECT_EQ(widget.Row(0).CollectShown(), !counting);
  EXPECT_EQ(widget.Row(0).TimerShown(), counting);
  EXPECT_EQ(widget.Row(1).Requesting(), counting);
  // The ready rung's button takes presses; the grey one's does not.
  const auto* ready = widget.findChild<QWidget*>(QString(kCollectRungName) + "1");
  const auto* grey = widget.findChild<QWidget*>(QString(kCollectRungName) + "2");
  ASSERT_NE(ready, nullptr);
  ASSERT_NE(grey, nullptr);
  // isVisibleTo asks whether the button would show if the popup did, so the answer doesn't depend
  // on the popup's own window. While counting, rung 1 has the collected look, and its button must
  // be hidden or disabled; either is accepted.
  EXPECT_EQ(ready->isVisibleTo(&widget) && ready->isEnabled(), !counting);
  EXPECT_TRUE(grey->isVisibleTo(&widget));
  EXPECT_FALSE(grey->isEnabled());
}

TEST(FreeRewardsViews, ThePopupAtEverySizeInBothThemes) {
  for (const auto theme : {kit::ui::Theme::White, kit::ui::Theme::Black}) {
    const std::string theme_name = theme == kit::ui::Theme::White ? "white_" : "black_";
    for (const auto& scenario : kScenarios) {
      for (const auto& size : ScreenSizes()) Shoot(theme_name, theme, size, scenario);
    }
  }
}

TEST(FreeRewardsViews, InRussian) {
  // The language is global to the process, so it is set back to English at the end; otherwise the
  // tests run after this one would get Russian texts.
  ASSERT_TRUE(core::LocalizationManager::SetLanguage(core::LocalizationManager::kRussian));
  for (const auto& scenario : kScenarios) {
    for (const auto& size : ScreenSizes()) Shoot("russian_", kit::ui::Theme::White, size, scenario);
  }
  ASSERT_TRUE(core::LocalizationManager::SetLanguage(core::LocalizationManager::kEnglish));
}

// One object listens to the popup, the rungs and the bonus rows, and one OnCollect serves both a
// rung and a row. The log therefore tells them apart by the order of the clicks alone.
struct Presses final : views::IFreeRewardsPopupViewDelegate,
                       views::IRungDelegate,
                       views::IBonusRowDelegate {
  std::vector<std::string> log;
  void OnClose() override { log.push_back("close"); }
  void OnCollect() override { log.push_back("collect"); }
  void OnMoreInfo() override { log.push_back("more info"); }
  void OnVipInfo() override { log.push_back("vip info"); }
};

TEST(FreeRewardsViews, ThePressesReachTheDelegatesAndParkedRungsAreReused) {
  kit::ui::testing::EnsureApplication();
  Popup popup;
  FreeRewardsPopupWidget& widget = popup.widget;
  Render(widget, {1280, 720});
  Apply(widget, Moment::Ready);
  Presses presses;
  widget.SetDelegate(&presses);
  widget.Rung(1).SetDelegate(&presses);
  widget.Rung(3).SetDelegate(&presses);
  widget.Row(1).SetDelegate(&presses);
  // click() does nothing on a disabled button, so an entry in the log also proves that the button
  // was enabled.
  widget.findChild<QPushButton*>(QString(kCollectRungName) + "1")->click();
  widget.findChild<QPushButton*>(QString(kRungMoreInfoName) + "3")->click();
  widget.findChild<QPushButton*>(QString(kCollectBonusName) + "1")->click();
  widget.findChild<QPushButton*>(QString(kBonusVipInfoName) + "1")->click();
  widget.findChild<QPushButton*>(kCloseFreeRewardsName)->click();
  QTest::mouseClick(&widget, Qt::LeftButton, {}, QPoint(5, 5));  // the dimmed area
  EXPECT_EQ(presses.log, (std::vector<std::string>{"collect", "more info", "collect", "vip info",
                                                   "close", "close"}));
  // A parked rung comes back without its former delegate.
  widget.ParkRungs();
  // The count drops to zero, yet Rung(1) can still be asked for: parked rungs are hidden and kept,
  // not deleted.
  EXPECT_EQ(widget.RungCount(), 0);
  EXPECT_FALSE(widget.Rung(1).isVisibleTo(&widget));
  views::IRungView& again = widget.AddRung();
  EXPECT_EQ(&again, static_cast<views::IRungView*>(&widget.Rung(0)));
  // This second call brings back the old rung 1, the one that had the delegate. Its button is
  // clicked again, and the log must stay at the six entries made before parking.
  widget.AddRung();
  widget.findChild<QPushButton*>(QString(kCollectRungName) + "1")->click();
  EXPECT_EQ(presses.log.size(), 6u);
  // A missing picture falls back to its currency's.
  widget.Rung(0).SetPreviewImage("Remote/none", "Shop/tickets_default");
  EXPECT_EQ(widget.Rung(0).IconPath(), ":/kit/icons/tickets.svg");
  // The log object is declared after the popup and so is destroyed first; the delegates are
  // cleared while it still exists.
  widget.SetDelegate(nullptr);
  widget.Row(1).SetDelegate(nullptr);
}

}  // namespace
}  // namespace rewards::ui
