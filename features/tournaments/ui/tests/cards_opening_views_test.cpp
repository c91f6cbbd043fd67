// The reward cards opening at every size in both themes and in Russian: 3 cards and a large
// opening of 16, each with earlier cards in their slots and the last one mid-flight, and the
// end with its continue text; a press anywhere reaches the delegate.

#include <gtest/gtest.h>

#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "core/localization/localization_manager.h"
#include "engine/frame_loop.h"
#include "engine/tween/tween_manager.h"
#include "kit/assets/remote_asset_system.h"
#include "kit/cards/cards_provider.h"
#include "kit/ui/cards/card_backgrounds.h"
#include "kit/ui/cards/card_opening_area_widget.h"
#include "kit/ui/cards/card_view_factory.h"
#include "kit/ui/look/palette.h"
#include "kit/ui/testing/view_harness.h"
#include "kit/ui/web_images/qt_image_codec.h"
#include "kit/ui/widgets/text_label.h"
#include "tournaments/ui/cards_opening_widget.h"

namespace tournaments::ui {
namespace {

using core::LocalizationManager;
using core::RewardType;
using core::cards::CardFromPack;
using core::cards::CollectionRarity;
using kit::ui::testing::Render;
using kit::ui::testing::SaveScreenshot;
using kit::ui::testing::ScreenSizes;

// Only counts the calls, and nothing sets the counts back, so they add up over the whole life of
// one Opening, across repeated deals.
struct Delegate final : views::ICardsOpeningDelegate {
  void OnButtonPressed() override { ++presses; }
  void OnPrizeCardShown() override { ++shown; }
  int presses = 0;
  int shown = 0;
};

// A whole opening driven by hand: the constructor wires the widget to a provider and the delegate,
// DealUpToTheLast puts cards in it and Run moves time. The provider keeps a lambda holding this,
// so an Opening must stay where it was built and not be copied or moved.
struct Opening {
  explicit Opening(kit::ui::Theme theme) : theme(theme) {
    kit::ui::SetLookTheme(widget, theme);
    // The factory takes the address of the widget's own card area, which exists by now because
    // members are built before this body runs.
    auto factory = std::make_shared<kit::ui::CardViewFactory>(
        loop, std::make_shared<kit::NoRemoteAssets>(), std::make_shared<kit::ui::QtImageCodec>(),
        std::make_shared<kit::BuiltInAssets>(), &widget.Area());
    // The lambda reads this->theme and not the constructor's parameter of the same name, which is
    // gone once the constructor returns.
    widget.Attach(
        std::make_shared<core::cards::CardsProvider>(
            loop, std::make_shared<core::cards::PackCardsSettings>(kit::ui::KitPackCardsSettings()),
            factory, nullptr, [this] { return this->theme; }),
        nullptr);
    widget.SetDelegate(&delegate);
  }
  // Time passes only by this virtual clock, with no real waiting, so a given number of seconds
  // lands on the same point of the animation on each run.
  void Run(double seconds) { clock.Advance(engine::Seconds(seconds)); }

  // `count` cards, all but the last landed, the last one at its show place.
  void DealUpToTheLast(int count) {
    // Drops the cards of an earlier deal, so one Opening can deal 3 and then 16 without the first
    // ones being counted in.
    widget.ResetPrizes();
    const RewardType types[] = {RewardType::Cards, RewardType::Tiles, RewardType::Background};
    const CollectionRarity rarities[] = {CollectionRarity::Common, CollectionRarity::Rare,
                                         CollectionRarity::Epic};
    for (int i = 0; i < count; ++i) {
      auto card = std::make_shared<CardFromPack>();
      // The type changes with each card and the number alternates between 1 and 2: card 0 is Cards
      // with 1, card 1 Tiles with 2, card 2 Background with 1, card 3 Cards with 2.
      card->SetMainReward(std::make_shared<core::Reward>(types[i % 3], "card", 1 + i % 2));
      // The rarity changes every second card, out of step with the type: cards 0 and 1 are Common,
      // 2 and 3 Rare, 4 and 5 Epic, then Common again.
      card->SetRarity(rarities[(i / 2) % 3]);
      card->SetAmountBefore(0);
      // Cards 0, 4, 8 and 12 need 1 and bring 1, so they show a full count; the others bring 1 or
      // 2 towards 3 and stay short of it.
      card->SetAmountRequired(i % 4 == 0 ? 1 : 3);
      widget.AddPrize(card);
    }
    // Comes after the last AddPrize and before the first AnimatePrizeCard, so the view is prepared
    // for the full number of cards.
    widget.PrepareView();
    for (int i = 0; i < count; ++i) {
      // The counter includes the card being dealt: with 3 cards it reads 3, 2, 1.
      widget.SetCardsCounter(std::to_string(count - i));
      widget.AnimatePrizeCard(i);
      Run(0.25);
      // Each card but the last is cut short after 0.25 seconds and so lands at once. The last one
      // is left running for the pictures.
      if (i + 1 < count) widget.SkipCurrentSequence();
    }
    // With the 0.25 seconds from the loop the last card is 0.8 seconds into its flight, which is
    // before its landing is reported.
    Run(0.55);
  }

  // The comma expression calls EnsureApplication and then stores true. As the first member it runs
  // before the widget is built, and Qt needs an application object before any widget.
  bool application = (kit::ui::testing::EnsureApplication(), true);
  kit::ui::Theme theme;
  engine::FrameLoop loop;
  // Members are built in the order they are written, so the loop must stay above the clock and the
  // tweens that refer to it, and the tweens above the widget.
  engine::VirtualClock clock{loop};
  engine::TweenManager tweens{loop};
  CardsOpeningWidget widget{tweens};
  Delegate delegate;
};

TEST(CardsOpeningViews, ThreeAndSixteenCardsMidFlightAtEverySizeInBothThemes) {
  for (const auto theme : {kit::ui::Theme::White, kit::ui::Theme::Black}) {
    const std::string theme_name = theme == kit::ui::Theme::White ? "white" : "black";
    Opening opening(theme);
    for (int count : {3, 16}) {
      opening.DealUpToTheLast(count);
      // The bound lies between 15 and 16 cards: 3 must give the ordinary plan and 16, the smallest
      // count above the bound, the large one.
      EXPECT_EQ(opening.widget.Area().ShownPlan().large, count > 15);
      for (const auto& size : ScreenSizes()) {
        // Checks only that a screenshot was saved under some non-empty result; the pixels are not
        // compared with anything here.
        EXPECT_FALSE(SaveScreenshot(Render(opening.widget, size),
                                    "cards_opening_" + std::to_string(count) + "_" + theme_name,
                                    size.name)
                         .empty());
      }
    }
    // The sixteenth card is still in flight here, so its sequence is finished first and the end
    // state is set on landed cards.
    opening.widget.SkipCurrentSequence();
    opening.widget.SetEndState(LocalizationManager::GetTranslation("openings/t_continue"));
    EXPECT_FALSE(opening.widget.CounterShown());
    EXPECT_FALSE(SaveScreenshot(Render(opening.widget, ScreenSizes()[0]),
                                "cards_opening_end_" + theme_name, ScreenSizes()[0].name)
                     .empty());
  }
}

TEST(CardsOpeningViews, TheOpeningInRussian) {
  ASSERT_TRUE(LocalizationManager::SetLanguage(LocalizationManager::kRussian));
  for (const auto theme : {kit::ui::Theme::White, kit::ui::Theme::Black}) {
    Opening opening(theme);
    opening.DealUpToTheLast(3);
    opening.widget.SkipCurrentSequence();
    opening.widget.SetEndState(LocalizationManager::GetTranslation("openings/t_continue"));
    const std::string suffix = theme == kit::ui::Theme::White ? "white" : "black";
    EXPECT_FALSE(SaveScreenshot(Render(opening.widget, ScreenSizes()[1]), "cards_opening",
                                "russian_" + suffix)
                     .empty());
  }
  // The language is shared by the whole process, so it is put back for the tests that run after
  // this one.
  LocalizationManager::Reset();
}

TEST(CardsOpeningViews, EachLandingIsReportedAndAPressAnywhereReachesTheDelegate) {
  Opening opening(kit::ui::Theme::White);
  opening.DealUpToTheLast(3);
  // The two skipped cards count as shown, while the third, 0.8 seconds into its flight, does not
  // yet.
  EXPECT_EQ(opening.delegate.shown, 2);
  // Takes the third card to 1.8 seconds, past its landing, with no skip: a card that lands by
  // itself is reported too.
  opening.Run(1.0);
  EXPECT_EQ(opening.delegate.shown, 3);
  EXPECT_EQ(opening.widget.Logic()->CardViewCount(), 3u);
  Render(opening.widget, ScreenSizes()[3]);
  // A point near the top left corner, away from any button, stands for a press anywhere.
  QTest::mouseClick(&opening.widget, Qt::LeftButton, {}, QPoint(10, 10));
  EXPECT_EQ(opening.delegate.presses, 1);
  opening.widget.ResetView();
  EXPECT_EQ(opening.widget.Logic()->CardViewCount(), 0u);
  EXPECT_TRUE(opening.widget.BottomText()->Text().isEmpty());
}

}  // namespace
}  // namespace tournaments::ui
