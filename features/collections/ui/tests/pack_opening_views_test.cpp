// The pack opening at every screen size in both themes and in Russian: the pack falling in,
// waiting for a tap, open while the kit's card area deals the cards, and the extra card face
// down with its watch button; the fall's course and its skip, the open's report and the taps.

#include <gtest/gtest.h>

#include <QTest>
#include <string>
#include <vector>

#include "collections/ui/pack_opening/open_pack_widget.h"
#include "core/localization/localization_manager.h"
#include "engine/frame_loop.h"
#include "engine/tween/tween_manager.h"
#include "kit/assets/built_in_assets.h"
#include "kit/assets/remote_asset_system.h"
#include "kit/cards/card_opening_area.h"
#include "kit/cards/cards_provider.h"
#include "kit/sound/sound_player.h"
#include "kit/ui/cards/additional_card_widget.h"
#include "kit/ui/cards/card_backgrounds.h"
#include "kit/ui/cards/card_opening_area_widget.h"
#include "kit/ui/cards/card_view_factory.h"
#include "kit/ui/look/palette.h"
#include "kit/ui/testing/view_harness.h"
#include "kit/ui/web_images/qt_image_codec.h"
#include "kit/ui/widgets/request_button.h"

namespace collections::ui {
namespace {

using kit::ui::testing::Render;
using kit::ui::testing::SaveScreenshot;
using kit::ui::testing::ScreenSizes;

// Plays the pack opening on a virtual clock and checks the pack's pose, the reports to the
// delegate, the sounds and the extra card. Screen builds the widget with its card area, and Shoot
// leads it through fall, wait, opening and dealing up to one Moment, then saves the picture. Two
// tests run Shoot over the sizes, in both themes and in Russian; the last one drives skip, sounds
// and taps itself. Time moves only through Screen::Advance, so an animation stands still between
// calls. The language is shared by the process and must be set before a Screen reads its texts.
struct Sounds final : core::ISoundPlayer {
  void Play(core::Sounds sound) override { log.push_back("play " + std::to_string(int(sound))); }
  // Forwards without the flag, so both ways of playing a sound leave the same line in the log.
  void Play(core::Sounds sound, bool) override { Play(sound); }
  void Stop(core::Sounds sound) override { log.push_back("stop " + std::to_string(int(sound))); }
  std::vector<std::string> log;
};

// Keeps the reports in the order they came, so a comparison also catches a report that is repeated
// or early.
struct Events final : views::IOpenPackViewDelegate {
  void OnPressed() override { log.push_back("pressed"); }
  void OnBoxDropped() override { log.push_back("dropped"); }
  void OnBoxOpened() override { log.push_back("opened"); }
  std::vector<std::string> log;
};

// Looks the term up at the moment of the call, so the result follows the language set at that
// time.
std::string T(std::string_view term) {
  return core::LocalizationManager::GetTranslation(term);
}

// The rarity number is cast unchecked; the caller passes i % 3, which keeps it within 0 to 2.
std::shared_ptr<core::cards::CardFromPack> Card(const char* name, int rarity) {
  auto card = std::make_shared<core::cards::CardFromPack>();
  card->SetMainReward(std::make_shared<core::Reward>(core::RewardType::Tiles, name, 1));
  card->SetRarity(static_cast<core::cards::CollectionRarity>(rarity));
  card->SetAmountBefore(1);
  card->SetAmountRequired(4);
  return card;
}

// The screen with its card area and extra card, as the scene builds them.
struct Screen {
  explicit Screen(kit::ui::Theme theme) {
    kit::ui::SetLookTheme(widget, theme);
    widget.SetDelegate(&events);
    extra = new kit::ui::AdditionalCardWidget(tweens, provider, *factory);
    extra->Button().setText(QString::fromStdString(T("openings/watch_for_card")));
    const QSizeF over = extra->OverFace();
    // The flying view is given a size slightly larger than OverFace: 8% wider and 6% higher, so
    // 100 by 200 would become 108 by 212.
    flying =
        widget.CardArea().AdoptWidget(*extra, QSizeF(1.08 * over.width(), 1.06 * over.height()));
    extra->Logic().ResetView();
  }
  // events is declared after widget and so is destroyed before it; without this the widget would
  // hold a dangling delegate while it is torn down.
  ~Screen() { widget.SetDelegate(nullptr); }
  void Advance(double seconds) {
    // Moves in whole frames of 1/60 s, so animations and their callbacks run in small steps. The
    // margin absorbs rounding in the sum: 0.5 s takes 30 frames, where a sum just below 0.5 would
    // otherwise add one more. A time between two frames is rounded up.
    for (double done = 0; done < seconds - 1e-9; done += 1.0 / 60) {
      clock.Advance(engine::Seconds(1.0 / 60));
    }
  }

  // The widget is a member here, so the application must exist before the constructor body runs.
  // Being the first member, this one is initialised ahead of everything else.
  bool application = (kit::ui::testing::EnsureApplication(), true);
  engine::FrameLoop loop;
  engine::VirtualClock clock{loop};
  engine::TweenManager tweens{loop};
  // The factory and the card area below are built on this widget's CardArea(), so it has to be
  // declared before them.
  OpenPackWidget widget{tweens};
  Events events;
  std::shared_ptr<kit::ui::CardViewFactory> factory = std::make_shared<kit::ui::CardViewFactory>(
      loop, std::make_shared<kit::NoRemoteAssets>(), std::make_shared<kit::ui::QtImageCodec>(),
      std::make_shared<kit::BuiltInAssets>(), &widget.CardArea());
  core::cards::CardsProvider provider{
      loop, std::make_shared<core::cards::PackCardsSettings>(kit::ui::KitPackCardsSettings()),
      factory, nullptr, [] { return core::theming::Theme::White; }};
  core::cards::CardOpeningArea area{tweens, widget.CardArea(), provider, nullptr};
  kit::ui::AdditionalCardWidget* extra = nullptr;
  // Declared last and so destroyed first, while the widget whose card area made it still exists.
  std::unique_ptr<core::cards::IFlyingCardView> flying;
};

// In order of time; Shoot plays the earlier steps again to reach a later one.
enum class Moment { Dropping, Waiting, Dealing, Extra };

void Shoot(const std::string& prefix, kit::ui::Theme theme,
           const kit::ui::testing::ScreenSize& size, Moment moment, const char* name) {
  SCOPED_TRACE(prefix + name + " " + std::string(size.name));
  Screen s(theme);
  // Lays the widget out at its size before any animation starts.
  Render(s.widget, size);
  ASSERT_TRUE(s.widget.SetBox("7_p"));
  s.widget.StartDropAnimation();
  // Given already during the fall, to show that the count stays hidden until ShowCounter.
  s.widget.SetCounter("4");
  if (moment == Moment::Dropping) {
    // Caught in mid-fall: the pack has begun to grow but is still short of 0.5, the height where
    // it comes to rest.
    s.Advance(0.6);
    EXPECT_LT(s.widget.PackY(), 0.5);
    EXPECT_GT(s.widget.PackScale(), 0.0);
    EXPECT_EQ(s.widget.Counter(), QString()) << "the count shows from the wait on";
  } else {
    s.Advance(2.0);
    EXPECT_EQ(s.events.log, std::vector<std::string>{"dropped"});
    s.widget.SetBottomText(T("openings/t_open"));
    s.widget.ShowCounter(true);
    EXPECT_EQ(s.widget.Counter(), QStringLiteral("4"));
  }
  if (moment == Moment::Dealing || moment == Moment::Extra) {
    s.widget.SetBottomText({});
    const char* names[] = {"Tiles/marble", "Backgrounds/green", "Tiles/classic"};
    // The cards are added before the slots are set up, and both are done before the pack opens.
    for (int i = 0; i < 3; ++i) s.area.AddCard(Card(names[i], i % 3));
    s.area.SetupSlots(1);
    s.widget.StartOpenAnimation();
    s.Advance(1.6);
    EXPECT_EQ(s.events.log, (std::vector<std::string>{"dropped", "opened"}));
    EXPECT_TRUE(s.widget.PackOpen());
    // For the extra card all three cards are dealt to the end, 2 s each. For the dealing picture
    // only two are, and the third is caught 0.9 s into its flight.
    const int last = moment == Moment::Extra ? 3 : 2;
    for (int i = 0; i < last; ++i) {
      s.area.Animate(i);
      s.Advance(2.0);
    }
    if (moment == Moment::Dealing) {
      s.area.Animate(2);
      s.Advance(0.9);
      s.widget.SetCounter("2");
    } else {
      auto& logic = s.extra->Logic();
      // The extra card starts to wait for input only when its own flight ends, so the 2 s below
      // must cover that flight before the button is checked.
      s.area.AnimateOwn(*s.flying, [&logic] {
        logic.SetState(core::cards::AdditionalCardView::State::WaitForInput);
      });
      s.Advance(2.0);
      EXPECT_TRUE(s.extra->isVisible());
      EXPECT_TRUE(s.extra->Button().isVisible());
      s.widget.SetCounter("1");
    }
  }
  const QImage shot = Render(s.widget, size);
  SaveScreenshot(shot, "pack_opening_" + prefix + name, size.name);
}

struct Scenario {
  const char* name;
  Moment moment;
};
const Scenario kScenarios[] = {{"dropping", Moment::Dropping},
                               {"waiting", Moment::Waiting},
                               {"dealing", Moment::Dealing},
                               {"extra_card", Moment::Extra}};

TEST(PackOpeningViews, FallingWaitingDealingAndTheExtraCardAtEverySizeInBothThemes) {
  for (const auto theme : {kit::ui::Theme::White, kit::ui::Theme::Black}) {
    const std::string theme_name = theme == kit::ui::Theme::White ? "white_" : "black_";
    for (const auto& scenario : kScenarios) {
      for (const auto& size : ScreenSizes())
        Shoot(theme_name, theme, size, scenario.moment, scenario.name);
    }
  }
}

TEST(PackOpeningViews, InRussian) {
  // Set before the first Shoot, because the Screen constructor already reads the extra card's
  // button text.
  ASSERT_TRUE(core::LocalizationManager::SetLanguage(core::LocalizationManager::kRussian));
  for (const auto& scenario : kScenarios) {
    for (const auto& size : ScreenSizes()) {
      Shoot("russian_", kit::ui::Theme::White, size, scenario.moment, scenario.name);
    }
  }
  ASSERT_TRUE(core::LocalizationManager::SetLanguage(core::LocalizationManager::kEnglish));
}

TEST(PackOpeningViews, TheSkippedFallStillReportsTapsPassTheCardsAndOtherNamesAreRefused) {
  Screen s(kit::ui::Theme::White);
  Sounds sounds;
  // Set before the fall starts, so that the arrival sound is caught too.
  s.widget.SetSoundPlayer(&sounds);
  Render(s.widget, {1280, 720});
  EXPECT_FALSE(s.widget.SetBox("Packs/basic"));
  ASSERT_TRUE(s.widget.SetBox("PacksPrefab/free"));
  s.widget.StartDropAnimation();
  // Long enough for the delayed arrival sound to start, yet short of the landing, so the skip has
  // a running fall to end.
  s.Advance(0.5);
  s.widget.SkipDropAnimation();
  // No time has passed since the skip: the pack is at rest and its landing reported within the
  // call itself.
  EXPECT_DOUBLE_EQ(s.widget.PackY(), 0.5);
  EXPECT_EQ(s.events.log, std::vector<std::string>{"dropped"});
  s.widget.SkipDropAnimation();  // nothing runs: nothing more
  // The arrival sound with the fall (after its short delay), stopped by the skip; the opening's.
  s.widget.StartOpenAnimation();
  EXPECT_EQ(sounds.log, (std::vector<std::string>{"play 28", "stop 28", "play 29"}));
  // The middle of the 1280 by 720 screen. "opened" is missing from the log below because the clock
  // has not moved since the opening began.
  QTest::mouseClick(&s.widget.CardArea(), Qt::LeftButton, {}, QPoint(640, 360));
  EXPECT_EQ(s.events.log, (std::vector<std::string>{"dropped", "pressed"}))
      << "a tap on the card area reaches the screen";
  s.widget.ResetView();
  // A reset takes the pack back out of its resting place, to a negative height.
  EXPECT_LT(s.widget.PackY(), 0.0);
}

}  // namespace
}  // namespace collections::ui
