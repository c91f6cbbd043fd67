// The chest opening at every screen size in both themes and in Russian: the chest dropping in,
// waiting for a tap, and open with its glow while the kit's card area deals the cards; the
// drop's course and its skip, the open's report after the glow, and the taps.

#include <gtest/gtest.h>

#include <QTest>
#include <string>
#include <vector>

#include "core/localization/localization_manager.h"
#include "engine/frame_loop.h"
#include "engine/tween/tween_manager.h"
#include "kit/assets/built_in_assets.h"
#include "kit/assets/remote_asset_system.h"
#include "kit/cards/card_opening_area.h"
#include "kit/cards/cards_provider.h"
#include "kit/ui/cards/card_backgrounds.h"
#include "kit/ui/cards/card_opening_area_widget.h"
#include "kit/ui/cards/card_view_factory.h"
#include "kit/ui/look/palette.h"
#include "kit/ui/testing/view_harness.h"
#include "kit/ui/web_images/qt_image_codec.h"
#include "rewards/ui/chest_opening/open_chest_widget.h"

namespace rewards::ui {
namespace {

using kit::ui::testing::ColourShare;
using kit::ui::testing::Render;
using kit::ui::testing::SaveScreenshot;
using kit::ui::testing::ScreenSizes;

// Keeps the reports in order of arrival, so comparing the whole log also catches a missing,
// repeated or misplaced one.
struct Events final : views::IOpenChestViewDelegate {
  void OnPressed() override { log.push_back("pressed"); }
  void OnBoxDropped() override { log.push_back("dropped"); }
  void OnBoxOpened() override { log.push_back("opened"); }
  std::vector<std::string> log;
};

// Must be declared before the widget in each test: Qt needs its application object before the
// first QWidget exists, and the widget's tweens run on this loop.
struct Screen {
  Screen() { kit::ui::testing::EnsureApplication(); }
  void Advance(double seconds) {
    // Steps whole frames of 1/60 s so animations pass through their middle states. The tolerance
    // absorbs rounding in the sum: 0.5 s is 30 frames, and a total just short of 0.5 must not add
    // a 31st.
    for (double done = 0; done < seconds - 1e-9; done += 1.0 / 60) {
      clock.Advance(engine::Seconds(1.0 / 60));
    }
  }
  // The clock and the tween manager take the loop by reference, so it has to be declared, and thus
  // built, before them.
  engine::FrameLoop loop;
  engine::VirtualClock clock{loop};
  engine::TweenManager tweens{loop};
};

std::string T(std::string_view term) {
  return core::LocalizationManager::GetTranslation(term);
}

std::shared_ptr<core::cards::CardFromPack> Card(core::RewardType type, const char* name,
                                                core::cards::CollectionRarity rarity) {
  auto card = std::make_shared<core::cards::CardFromPack>();
  card->SetMainReward(std::make_shared<core::Reward>(type, name, 1));
  card->SetRarity(rarity);
  card->SetAmountBefore(1);
  card->SetAmountRequired(4);
  return card;
}

enum class Moment { Dropping, Waiting, Dealing };

// Plays one scenario up to its moment, then checks and saves the picture. The steps build on each
// other: every moment starts the drop, Waiting and Dealing let it finish, and Dealing goes on to
// open the chest.
void Shoot(const std::string& prefix, kit::ui::Theme theme,
           const kit::ui::testing::ScreenSize& size, Moment moment, const char* name) {
  SCOPED_TRACE(prefix + name + " " + std::string(size.name));
  Screen s;
  OpenChestWidget widget(s.tweens);
  kit::ui::SetLookTheme(widget, theme);
  Events events;
  widget.SetDelegate(&events);
  auto factory = std::make_shared<kit::ui::CardViewFactory>(
      s.loop, std::make_shared<kit::NoRemoteAssets>(), std::make_shared<kit::ui::QtImageCodec>(),
      std::make_shared<kit::BuiltInAssets>(), &widget.CardArea());
  core::cards::CardsProvider provider(
      s.loop, std::make_shared<core::cards::PackCardsSettings>(kit::ui::KitPackCardsSettings()),
      factory, nullptr, [theme] {
        return theme == kit::ui::Theme::White ? core::theming::Theme::White
                                              : core::theming::Theme::Black;
      });
  core::cards::CardOpeningAreaSettings settings;
  // The widget and the area below get the same slot settings, so both work with the same limits.
  widget.CardArea().ApplySlotLimits(settings.slots);
  core::cards::CardOpeningArea area(s.tweens, widget.CardArea(), provider, nullptr, settings);
  Render(widget, size);
  ASSERT_TRUE(widget.SetBox("Chests/golden_p"));
  widget.StartDropAnimation();
  widget.SetCounter("3");
  if (moment == Moment::Dropping) {
    // 1.055 s in, the chest must still be in the air: the lift is negative until it lands at 0.
    s.Advance(0.2 + 0.95 * 0.9);
    EXPECT_LT(widget.ChestLift(), 0.0);
  } else {
    // Long enough for the drop to end by itself; the log must then hold its report exactly once.
    s.Advance(3.0);
    EXPECT_EQ(events.log, std::vector<std::string>{"dropped"});
    widget.SetBottomText(T("openings/t_open"));
    widget.ShowCounter(true);
  }
  // The cards are added before SetupSlots() and the opening. The area starts dealing once "opened"
  // has been reported, and the second card is still given 0.9 s before the shot.
  if (moment == Moment::Dealing) {
    widget.SetBottomText({});
    for (auto* c : {"Tiles/marble", "Backgrounds/green", "Tiles/classic"}) {
      area.AddCard(Card(core::RewardType::Tiles, c, core::cards::CollectionRarity::Rare));
    }
    area.SetupSlots();
    widget.StartOpenAnimation();
    s.Advance(1.1);
    EXPECT_EQ(events.log, (std::vector<std::string>{"dropped", "opened"}));
    area.Animate(0);
    s.Advance(2.0);
    area.Animate(1);
    s.Advance(0.9);
    widget.SetCounter("2");
  }
  const QImage shot = Render(widget, size);
  SaveScreenshot(shot, "chest_opening_" + prefix + name, size.name);
  // The golden chest is drawn (the dealt cards may hide it), and glows once open.
  if (moment != Moment::Dealing) {
    // At least 0.2% of the picture must be within 12 of the chest's gold, which proves that it was
    // drawn without fixing its size or place.
    EXPECT_GT(ColourShare(shot, QColor(0xea, 0xb2, 0x2c), 12), 0.002);
  }
  EXPECT_EQ(widget.ChestOpen(), moment == Moment::Dealing);
  if (moment == Moment::Dealing) {
    EXPECT_GT(widget.Glow(), 0.6);
  }
  // The events object is declared after the widget and so destroyed first; clearing the delegate
  // keeps the widget from holding a dangling pointer.
  widget.SetDelegate(nullptr);
}

struct Scenario {
  const char* name;
  Moment moment;
};
// The names go into the traces and the screenshot names, so they must differ from one another.
const Scenario kScenarios[] = {
    {"dropping", Moment::Dropping}, {"waiting", Moment::Waiting}, {"dealing", Moment::Dealing}};

TEST(ChestOpeningViews, DroppingWaitingAndDealingAtEverySizeInBothThemes) {
  for (const auto theme : {kit::ui::Theme::White, kit::ui::Theme::Black}) {
    const std::string theme_name = theme == kit::ui::Theme::White ? "white_" : "black_";
    for (const auto& scenario : kScenarios) {
      for (const auto& size : ScreenSizes())
        Shoot(theme_name, theme, size, scenario.moment, scenario.name);
    }
  }
}

TEST(ChestOpeningViews, InRussian) {
  // The language is global to the process, so English is put back at the end. A fatal assertion
  // inside Shoot() leaves that function alone, and the loop still reaches the reset.
  ASSERT_TRUE(core::LocalizationManager::SetLanguage(core::LocalizationManager::kRussian));
  for (const auto& scenario : kScenarios) {
    for (const auto& size : ScreenSizes()) {
      Shoot("russian_", kit::ui::Theme::White, size, scenario.moment, scenario.name);
    }
  }
  ASSERT_TRUE(core::LocalizationManager::SetLanguage(core::LocalizationManager::kEnglish));
}

TEST(ChestOpeningViews, TheSkippedDropStillReportsAndAnUnknownLookIsRefused) {
  Screen s;
  OpenChestWidget widget(s.tweens);
  Events events;
  widget.SetDelegate(&events);
  Render(widget, {1280, 720});
  // An unknown name is refused, and so is a known one without its prefix; the accepted form comes
  // next.
  EXPECT_FALSE(widget.SetBox("Chests/unknown_p"));
  EXPECT_FALSE(widget.SetBox("golden"));
  ASSERT_TRUE(widget.SetBox("ChestPrefab/free"));
  widget.StartDropAnimation();
  s.Advance(0.5);
  // Half a second in, the drop is still running. The skip must land the chest and report at once,
  // as no frame is advanced before the checks.
  widget.SkipDropAnimation();
  EXPECT_DOUBLE_EQ(widget.ChestLift(), 0.0);
  EXPECT_EQ(events.log, std::vector<std::string>{"dropped"});
  widget.SkipDropAnimation();  // nothing runs: nothing more
  QTest::mouseClick(&widget, Qt::LeftButton, {}, QPoint(640, 360));
  EXPECT_EQ(events.log, (std::vector<std::string>{"dropped", "pressed"}));
  widget.HideGlow();
  widget.ResetView();
  // After the reset the chest is back above its resting place, beyond -1.0, ready for another
  // drop.
  EXPECT_LT(widget.ChestLift(), -1.0);
  widget.SetDelegate(nullptr);
}

}  // namespace
}  // namespace rewards::ui
