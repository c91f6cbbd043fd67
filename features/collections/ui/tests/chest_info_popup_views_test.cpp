// The chest-info popup at every screen size in both themes and in Russian: a chest with all
// three sections and one with its rewards only; the close button and a tap beside the card go
// back, a tap on the card does not.

#include <gtest/gtest.h>

#include <QTest>
#include <string>

#include "collections/ui/chest_info/chest_info_popup_widget.h"
#include "core/localization/localization_manager.h"
#include "kit/ui/look/palette.h"
#include "kit/ui/testing/view_harness.h"
#include "kit/ui/widgets/card.h"
#include "kit/ui/widgets/close_button.h"

namespace collections::ui {
namespace {

using kit::ui::testing::Render;
using kit::ui::testing::SaveScreenshot;
using kit::ui::testing::ScreenSizes;

// Fills the chest popup with fixed data, renders it to images and feeds it synthetic clicks. One
// half takes two chests through each screen size, theme and language with a new popup for each
// picture, and checks that the card stays inside the popup. The other half hands the popup a
// counter as its delegate and reads the count after each click, so a press that is lost or
// reported twice shows up as a wrong number.
views::ChestInfoPopupViewData Full() {
  views::ChestInfoPopupViewData data;
  data.title = "Wooden chest";
  data.picture = "Chests/wooden_i";
  data.rewards = {{0, "Coins", "500"}, {1, "Tickets", "20"}, {5, "Basic pack", "1"}};
  data.guaranteed = {{5, "", "x2"}, {0, "", "x100"}};
  data.chances = {"Rare card: 15%", "Epic card: 5%"};
  return data;
}

// Leaves guaranteed and chances empty, so the popup has to lay itself out with those two sections
// missing.
views::ChestInfoPopupViewData RewardsOnly() {
  views::ChestInfoPopupViewData data;
  data.title = "Golden chest";
  data.picture = "Chests/golden_i";
  data.rewards = {{0, "Coins", "900"}};
  return data;
}

struct Backs final : views::IChestInfoPopupViewDelegate {
  void OnBackPressed() override { ++count; }
  int count = 0;
};

void ShootAll(const std::string& prefix, kit::ui::Theme theme) {
  kit::ui::testing::EnsureApplication();
  for (const auto& [name, data] :
       {std::pair{"full", Full()}, std::pair{"rewards_only", RewardsOnly()}}) {
    for (const auto& size : ScreenSizes()) {
      // A failed check inside the loops then names its picture, for example "white_full" and the
      // size.
      SCOPED_TRACE(prefix + name + " " + std::string(size.name));
      ChestInfoPopupWidget popup;
      kit::ui::SetLookTheme(popup, theme);
      popup.Show(data);
      const QImage shot = Render(popup, size);
      SaveScreenshot(shot, "chest_info_popup_" + prefix + name, size.name);
      EXPECT_TRUE(popup.rect().contains(popup.Sheet().geometry())) << "the card fits";
    }
  }
}

TEST(ChestInfoPopupViews, BothChestsAtEverySizeInBothThemes) {
  ShootAll("white_", kit::ui::Theme::White);
  ShootAll("black_", kit::ui::Theme::Black);
}

TEST(ChestInfoPopupViews, InRussian) {
  ASSERT_TRUE(core::LocalizationManager::SetLanguage(core::LocalizationManager::kRussian));
  ShootAll("russian_", kit::ui::Theme::White);
  // The language is set for the whole process, so English is put back for the tests that run after
  // this one. A failed EXPECT in ShootAll does not return, so this line is still reached.
  ASSERT_TRUE(core::LocalizationManager::SetLanguage(core::LocalizationManager::kEnglish));
}

TEST(ChestInfoPopupViews, TheCloseButtonAndATapBesideTheCardGoBack) {
  kit::ui::testing::EnsureApplication();
  ChestInfoPopupWidget popup;
  Backs backs;
  popup.SetDelegate(&backs);
  popup.Show(Full());
  Render(popup, {1280, 720});
  QTest::mouseClick(&popup.Sheet(), Qt::LeftButton, {}, popup.Sheet().rect().center());
  EXPECT_EQ(backs.count, 0) << "a tap on the card";
  // The point is in the popup's own coordinates, near its top left corner and clear of the centred
  // card.
  QTest::mouseClick(&popup, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(backs.count, 1);
  auto* close = popup.findChild<kit::ui::CloseButton*>(kChestInfoBackName);
  ASSERT_NE(close, nullptr);
  QTest::mouseClick(close, Qt::LeftButton, {}, close->rect().center());
  EXPECT_EQ(backs.count, 2);
  // backs is declared after popup and so is destroyed first; clearing the pointer keeps the popup
  // from holding a dead delegate while it is torn down.
  popup.SetDelegate(nullptr);
}

}  // namespace
}  // namespace collections::ui
