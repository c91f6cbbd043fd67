// The lobby screen as a player sees it: background, home tab and bars stacked, with a long
// name, a high balance, every badge and countdown on, at the four screen sizes in both themes,
// saved as screenshots; and the layout rules a player would notice broken (buttons off the
// screen or under the bars, touch targets too small).

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QBoxLayout>
#include <QImage>
#include <string>

#include "core/localization/localization_manager.h"
#include "engine/frame_loop.h"
#include "engine/tween/tween_manager.h"
#include "kit/ui/look/metrics.h"
#include "kit/ui/look/palette.h"
#include "kit/ui/testing/view_harness.h"
#include "kit/ui/widgets/avatar_view.h"
#include "kit/ui/widgets/card.h"
#include "kit/ui/widgets/game_button.h"
#include "lobby/ui/bottom_bar_button.h"
#include "lobby/ui/bottom_bar_button_old.h"
#include "lobby/ui/lobby_background_widget.h"
#include "lobby/ui/lobby_bars_widget.h"
#include "lobby/ui/lobby_main_widget.h"
#include "lobby/ui/notification_label.h"
#include "lobby/ui/placeholder_screen.h"
#include "lobby/ui/top_bar_search.h"

namespace lobby::ui {
namespace {

using kit::ui::testing::ForEachThemeAndSize;
using kit::ui::testing::Render;
using kit::ui::testing::SaveScreenshot;
using kit::ui::testing::ScreenSize;
using kit::ui::testing::ScreenSizes;

// The three lobby layers in load order, each covering the window.
class LobbyStack final : public QWidget {
 public:
  // The order of these three matters: the clock and the tween manager are both built from the
  // loop, and the constructor body then hands the tween manager to the widgets. Tests move time by
  // hand through the clock, so no animation depends on real time.
  engine::FrameLoop loop;
  engine::VirtualClock clock{loop};
  engine::TweenManager tweens{loop};
  LobbyStack() {
    // Each layer is parented in turn, and Qt puts later children on top, so the bars end up above
    // the home tab and the background lies under both.
    background = new LobbyBackgroundWidget;
    background->setParent(this);
    main = new LobbyMainWidget(tweens);
    main->setParent(this);
    bars = new LobbyBarsWidget(tweens);
    bars->setParent(this);
  }
  // The stack has no layout, so each layer gets the full area here. Since all three share the same
  // origin, positions inside main and bars can be compared directly.
  void resizeEvent(QResizeEvent*) override {
    for (QWidget* layer : {static_cast<QWidget*>(background), static_cast<QWidget*>(main),
                           static_cast<QWidget*>(bars)}) {
      layer->setGeometry(rect());
    }
  }
  // Owned by the stack through their Qt parent, so they must not be deleted by hand.
  LobbyBackgroundWidget* background;
  LobbyMainWidget* main;
  LobbyBarsWidget* bars;
};

// Puts demanding content into the stack. Animated setters are called with false, so the values
// stand at once and a screenshot needs no clock step.
void Fill(LobbyStack& stack) {
  using views::BalancePanel;
  using views::CountdownItem;
  using views::Currency;
  stack.main->SetPlayerName("Konstantin Aleksandrovich the Third");
  stack.main->SetAvatar({"", "KA", "", "Konstantin Aleksandrovich the Third"});
  // The fixed texts as the presenters give them, from the table in the current language.
  auto t = [](std::string_view term) { return core::LocalizationManager::GetTranslation(term); };
  // The texts are given by position, so their order must match the fields of the struct; a swap of
  // two would still compile and only show up as a wrong caption.
  stack.main->SetTexts({t("lobby/play"), t("lobby/play_caption"), t("lobby/tournament"),
                        t("lobby/daily_chest"), t("lobby/wheel"), t("lobby/friends"),
                        t("lobby/mail"), t("lobby/settings"), t("lobby/free_rewards"),
                        t("lobby/missions"), t("lobby/vip")});
  stack.bars->SetTexts({t("lobby/more_coins"),
                        t("lobby/more_tickets"),
                        {t("lobby/tab_tiles"), t("lobby/tab_tables"), t("lobby/tab_stickers"),
                         t("lobby/tab_avatars")},
                        {t("lobby/nav_home"), t("lobby/nav_shop"), t("lobby/nav_collection"),
                         t("lobby/nav_inventory")},
                        t("lobby/tournament"),
                        t("lobby/share")});
  stack.main->SetLevelText(t("level") + " 27");
  stack.main->SetProgress(0.62, false);
  stack.main->SetProgressText("1.2K/2K");
  for (CountdownItem item :
       {CountdownItem::FreeRewards, CountdownItem::DailyMissions, CountdownItem::Vip}) {
    // Turns on each countdown before its text is set below, so that all three show in the same
    // picture.
    stack.main->SetTimerEnabled(item, true);
  }
  stack.main->SetTimerText(CountdownItem::FreeRewards, "12:48");
  stack.main->SetTimerText(CountdownItem::DailyMissions, "5h 12m");
  stack.main->SetTimerText(CountdownItem::Vip, "1d 1h");
  // Ten digits to test the width of the panel; the value still fits a signed 32-bit integer, whose
  // limit is 2147483647.
  stack.bars->SetBalance(BalancePanel::Main, Currency::Coins, 1250000000, false);
  stack.bars->SetBalance(BalancePanel::Main, Currency::Tickets, 98765, false);
  stack.bars->SetCollectionBadge(7);
}

// Builds a fresh stack for each theme and size, so no state carries over from one picture to the
// next. The layout rules are checked on the same widget that was just rendered.
TEST(LobbyViews, TheLobbyAtEverySizeInBothThemes) {
  ForEachThemeAndSize(
      [&](kit::ui::Theme theme, const std::string& theme_name, const ScreenSize& size) {
        SCOPED_TRACE(std::string(size.name));
        LobbyStack stack;
        kit::ui::SetLookTheme(stack, theme);
        Fill(stack);
        // Comes before the geometry checks, because they read the layout made for this size.
        const QImage shot = Render(stack, size);
        const std::string name = theme_name + "_" + std::string(size.name);
        EXPECT_FALSE(SaveScreenshot(shot, "lobby", name).empty());

        // Every button of the home tab lies inside the window, above the bottom bar, and is at
        // least a touch target tall.
        const QRect window(QPoint(0, 0), size.window);
        const double unit = kit::ui::UnitOf(stack.main);
        const QRect bottom_bar = stack.bars->NavButton(views::BottomButton::Home)->geometry();
        // A widget's geometry is relative to its parent, so the top of the bar is mapped into the
        // bars layer, which starts at the same corner as the home tab.
        const int bar_top =
            stack.bars->NavButton(views::BottomButton::Home)->mapTo(stack.bars, QPoint(0, 0)).y();
        // Profile is left out here and gets its own check below.
        for (views::MainButton button :
             {views::MainButton::Duel, views::MainButton::Tournament, views::MainButton::DailyChest,
              views::MainButton::Roulette, views::MainButton::FreeRewards,
              views::MainButton::DailyMissions, views::MainButton::Vip, views::MainButton::Friends,
              views::MainButton::Mail, views::MainButton::Settings}) {
          QAbstractButton* widget = stack.main->ButtonWidget(button);
          // A failed ASSERT returns from this lambda call only, and it guards the dereferences
          // that follow.
          ASSERT_NE(widget, nullptr);
          const QRect area = widget->geometry();
          EXPECT_TRUE(window.contains(area)) << static_cast<int>(button);
          // QRect's bottom is the last row inside the rectangle, so a button covering rows 0 to 99
          // passes against a bar that starts at 100.
          EXPECT_LT(area.bottom(), bar_top) << static_cast<int>(button);
          // The limit is cut to whole pixels: at a unit of 1.3 it is 62, not 62.4.
          EXPECT_GE(area.height(), static_cast<int>(48 * unit)) << static_cast<int>(button);
        }
        (void)bottom_bar;
        // The profile button shows the kit's avatar over its whole area, at least a touch target.
        QAbstractButton* profile = stack.main->ButtonWidget(views::MainButton::Profile);
        ASSERT_NE(profile, nullptr);
        const auto* avatar = profile->findChild<kit::ui::AvatarView*>();
        ASSERT_NE(avatar, nullptr);
        // The avatar's geometry is in its parent's coordinates, so equality with the profile's own
        // rectangle means that it starts at the corner and fills the button.
        EXPECT_EQ(avatar->geometry(), profile->rect());
        EXPECT_GE(profile->height(), static_cast<int>(48 * unit));
      });
}

// The lobby in Russian at the wide phone size, and the placeholder screen in both languages.
TEST(LobbyViews, TheLobbyAndThePlaceholderInRussian) {
  // Qt widgets need an application object before the first one is built.
  kit::ui::testing::EnsureApplication();
  // The language has to be set before Fill, which asks for the translations at the moment it runs.
  ASSERT_TRUE(core::LocalizationManager::SetLanguage(core::LocalizationManager::kRussian));
  const auto& size = ScreenSizes()[1];
  // Guards the index above: logical width times pixel ratio must give 2340, so a reordered size
  // list fails here and does not quietly render another screen.
  ASSERT_EQ(size.window.width() * size.ratio, 2340.0);
  for (kit::ui::Theme theme : {kit::ui::Theme::White, kit::ui::Theme::Black}) {
    const std::string suffix = theme == kit::ui::Theme::White ? "white" : "black";
    LobbyStack stack;
    kit::ui::SetLookTheme(stack, theme);
    Fill(stack);
    EXPECT_FALSE(SaveScreenshot(Render(stack, size), "lobby", "russian_" + suffix).empty());
  }
  // The language is shared by the whole process, so it is put back before other tests read
  // translations.
  core::LocalizationManager::Reset();
}

// Records each avatar load; answers none (the test answers by hand).
class RecordingAvatarLoader final : public kit::IAvatarLoader {
 public:
  // Notes the request but leaves the target untouched, so an avatar stays without a picture for as
  // long as the test needs.
  void Load(const std::string& url, kit::AvatarImage& target, bool, kit::BuiltInAvatar) override {
    urls.push_back(url);
    targets.push_back(&target);
  }
  // The callback is dropped without being called, so a request made this way gets no answer.
  void Load(const std::string&, std::function<void(kit::TexturePtr)>, bool,
            kit::BuiltInAvatar) override {}
  std::vector<std::string> urls;
  std::vector<kit::AvatarImage*> targets;
};

// The profile's avatar loads the player's address through the kit's loader; a guest (no
// address) gets the built-in avatar at once.
TEST(LobbyViews, TheProfileAvatarLoadsThePlayersPicture) {
  kit::ui::testing::EnsureApplication();
  // The test keeps its own shared pointer so that it can read the recorded calls after handing the
  // loader over.
  auto loader = std::make_shared<RecordingAvatarLoader>();
  kit::ui::AvatarPicture::SetLoader(loader);
  {
    // The inner scope ends before the loader is taken away, so the avatars served by the recorder
    // are gone by then. The recorded target pointers must not be used after that.
    LobbyStack stack;
    const auto* avatar =
        stack.main->ButtonWidget(views::MainButton::Profile)->findChild<kit::ui::AvatarView*>();
    ASSERT_NE(avatar, nullptr);
    stack.main->SetAvatar({"https://example.org/mira.png", "MK", "gold", "Mira Kowalska"});
    // Comparing the whole list also proves that building the stack asked for no picture of its
    // own.
    EXPECT_EQ(loader->urls, std::vector<std::string>{"https://example.org/mira.png"});
    EXPECT_FALSE(avatar->HasPicture());  // the initials until the answer
    stack.main->SetAvatar({"", "G6", "", "Guest 6771"});
    // An empty address is still passed on to the loader, not filtered out before it.
    EXPECT_EQ(loader->urls.back(), "");  // the loader answers the built-in avatar
  }
  // With no loader set, the guest below must get a picture straight from SetAvatar, without any
  // answer to wait for.
  kit::ui::AvatarPicture::SetLoader(nullptr);
  LobbyStack guest;
  guest.main->SetAvatar({"", "G6", "", "Guest 6771"});
  EXPECT_TRUE(guest.main->ButtonWidget(views::MainButton::Profile)
                  ->findChild<kit::ui::AvatarView*>()
                  ->HasPicture());
}

// A tap anywhere on the profile card (the name, the level, the avatar) opens the profile.
TEST(LobbyViews, TheWholeProfileCardOpensTheProfile) {
  kit::ui::testing::EnsureApplication();
  // Collects presses in order, so both a missing and a doubled press show up in the final
  // comparison.
  struct Recorder final : views::IMainDelegate {
    std::vector<views::MainButton> pressed;
    void OnMainButtonPressed(views::MainButton button) override { pressed.push_back(button); }
  } recorder;
  LobbyStack stack;
  stack.resize(1280, 720);
  Fill(stack);
  // Delegates are registered per button, so the recorder hears only the profile.
  stack.main->SetDelegate(views::MainButton::Profile, &recorder);
  QWidget* name = stack.main->findChild<QWidget*>("PlayerName");
  QAbstractButton* avatar = stack.main->ButtonWidget(views::MainButton::Profile);
  ASSERT_NE(name, nullptr);
  // For each part, the centre is mapped into the home tab and the widget found there is clicked.
  // This goes through real stacking: if a plain label lay on top and took the tap, the cast would
  // give null and the test would stop.
  for (QWidget* part : {name, static_cast<QWidget*>(avatar)}) {
    const QPoint centre = part->mapTo(stack.main, part->rect().center());
    auto* hit = qobject_cast<QAbstractButton*>(stack.main->childAt(centre));
    ASSERT_NE(hit, nullptr) << part->objectName().toStdString();
    hit->click();
  }
  // One press from the name and one from the avatar.
  EXPECT_EQ(recorder.pressed, (std::vector<views::MainButton>{views::MainButton::Profile,
                                                              views::MainButton::Profile}));
}

using Button = core::SetBottomBarButtonSignal::BottomBarButton;

// Follows one switch from Home to Shop through its start, its overshoot and its end, then checks
// the repeated, hidden and pressed cases on the settled buttons.
TEST(LobbyViews, TheBottomBarHighlightMovesWithItsAnimationAndPressesGiveFeedback) {
  kit::ui::testing::EnsureApplication();
  LobbyStack stack;
  Render(stack, ScreenSizes()[0]);
  BottomBarButton& home = *stack.bars->Nav(views::BottomButton::Home);
  BottomBarButton& shop = *stack.bars->Nav(views::BottomButton::Shop);
  ASSERT_TRUE(home.IsActiveButton());
  EXPECT_EQ(home.PlateAlpha(), 1.0);
  EXPECT_EQ(shop.IconAlpha(), 1.0);

  // The start scale is checked before the clock moves, so the animation must apply its first value
  // at once.
  stack.bars->SetActiveButton(Button::Shop, true);
  // The new plate pops in small and overshoots; the old one shrinks away.
  EXPECT_NEAR(shop.PlateScale(), 0.55, 1e-9);
  // Close to the peak of the overshoot, where the new plate is larger than its final size and the
  // old one has almost faded.
  stack.clock.Advance(engine::Seconds(0.135));
  EXPECT_NEAR(shop.PlateScale(), 1.1, 0.02);
  EXPECT_LT(home.PlateAlpha(), 0.2);
  const QImage mid = Render(stack, ScreenSizes()[0]);
  EXPECT_FALSE(SaveScreenshot(mid, "lobby", "bottom_bar_switching").empty());
  // 0.335 seconds after the switch all values must have settled. The old button has its plain icon
  // back, without plate or title.
  stack.clock.Advance(engine::Seconds(0.2));
  EXPECT_NEAR(shop.PlateScale(), 1.0, 1e-6);
  EXPECT_NEAR(shop.PlateAlpha(), 1.0, 1e-6);
  EXPECT_NEAR(shop.TitleAlpha(), 1.0, 1e-6);
  EXPECT_EQ(home.PlateAlpha(), 0.0);
  EXPECT_NEAR(home.IconAlpha(), 1.0, 1e-6);
  EXPECT_NEAR(home.TitleAlpha(), 0.0, 1e-6);

  // The same button again plays nothing; Hidden leaves none highlighted.
  stack.bars->SetActiveButton(Button::Shop, true);
  // A replay would have dropped the scale to 0.55 at once, as seen above, so this check needs no
  // clock step.
  EXPECT_EQ(shop.PlateScale(), 1.0);
  stack.bars->SetActiveButton(Button::Hidden, false);
  for (auto b : {views::BottomButton::Home, views::BottomButton::Shop,
                 views::BottomButton::Collection, views::BottomButton::Inventory}) {
    EXPECT_FALSE(stack.bars->Nav(b)->IsActiveButton());
  }

  // A press on an inactive button dims and swells it until release; the active one ignores it.
  stack.bars->SetActiveButton(Button::Home, false);
  // Home is active again, which makes shop the inactive button that reacts. The handlers are
  // called directly, without mouse events.
  shop.OnPointerDown();
  stack.clock.Advance(engine::Seconds(0.1));
  EXPECT_NEAR(shop.IconAlpha(), 0.5, 1e-6);
  EXPECT_NEAR(shop.CaptionScale(), 1.05, 1e-6);
  shop.OnPointerUp();
  stack.clock.Advance(engine::Seconds(0.1));
  EXPECT_NEAR(shop.IconAlpha(), 1.0, 1e-6);
  EXPECT_NEAR(shop.CaptionScale(), 1.0, 1e-6);
  shop.OnPointerUp();  // no press before it: nothing
  // Home is the active button, so its caption must keep the exact scale of 1 even after the time a
  // press needs to swell.
  home.OnPointerDown();
  stack.clock.Advance(engine::Seconds(0.1));
  EXPECT_EQ(home.CaptionScale(), 1.0);
}

TEST(LobbyViews, TheBadgeShinesWhileShownAndBalancesAndExperienceAnimate) {
  kit::ui::testing::EnsureApplication();
  LobbyStack stack;
  Render(stack, ScreenSizes()[0]);
  BottomBarButton& collection = *stack.bars->Nav(views::BottomButton::Collection);
  // Zero and negative counts both hide the badge and its shine.
  for (int count : {0, -2}) {
    stack.bars->SetCollectionBadge(count);
    EXPECT_FALSE(collection.BadgeShown());
    EXPECT_FALSE(collection.BadgeShining());
  }
  stack.bars->SetCollectionBadge(3);
  EXPECT_TRUE(collection.BadgeShown());
  EXPECT_EQ(collection.Count(), 3);
  EXPECT_TRUE(collection.BadgeShining());
  stack.clock.Advance(engine::Seconds(0.2));
  const QImage shine = Render(stack, ScreenSizes()[0]);
  EXPECT_FALSE(SaveScreenshot(shine, "lobby", "badge_shine").empty());
  // Hiding must stop the shine at once, so the clock is not moved before the check.
  stack.bars->SetCollectionBadge(0);
  EXPECT_FALSE(collection.BadgeShining());

  // Balances count up from what they show; the other panel keeps its value.
  using views::BalancePanel;
  using views::Currency;
  // Both panels start from the same 1200 and only one is then animated, so a value leaking into
  // the other panel would be seen.
  stack.bars->SetBalance(BalancePanel::BalancesOnly, Currency::Tickets, 1200, false);
  stack.bars->SetBalance(BalancePanel::Main, Currency::Tickets, 1200, false);
  stack.bars->SetBalance(BalancePanel::BalancesOnly, Currency::Tickets, 1250, true);
  stack.clock.Advance(engine::Seconds(0.7));
  // The thin space between thousands is removed first, because toInt gives 0 for text it cannot
  // parse and the range check would then fail for the wrong reason.
  const int midway = stack.bars->BalanceText(BalancePanel::BalancesOnly, Currency::Tickets)
                         .remove(QChar(0x2009))
                         .toInt();
  EXPECT_GT(midway, 1200);
  EXPECT_LT(midway, 1250);
  // 1.7 seconds in total, by which time the count must have reached its exact target.
  stack.clock.Advance(engine::Seconds(1.0));
  EXPECT_EQ(stack.bars->BalanceText(BalancePanel::BalancesOnly, Currency::Tickets),
            QString("1") + QChar(0x2009) + "250");
  EXPECT_EQ(stack.bars->BalanceText(BalancePanel::Main, Currency::Tickets),
            QString("1") + QChar(0x2009) + "200");

  // The experience bar refills from empty; a later value stops the refill where asked.
  stack.main->SetProgress(0.62, true);
  // Read before the clock moves: an animated change starts at zero and not at the value shown
  // before.
  EXPECT_EQ(stack.main->ProgressShown(), 0.0);
  stack.clock.Advance(engine::Seconds(0.1));
  EXPECT_GT(stack.main->ProgressShown(), 0.0);
  EXPECT_LT(stack.main->ProgressShown(), 0.62);
  stack.clock.Advance(engine::Seconds(1));
  EXPECT_NEAR(stack.main->ProgressShown(), 0.62, 1e-9);
  stack.main->SetProgress(0.3, true);
  // No time passes between the two calls, so the second must cancel a refill that has only just
  // begun. If it kept running, the bar would end at 0.3 and not at 0.9.
  stack.main->SetProgress(0.9, false);
  stack.clock.Advance(engine::Seconds(1));
  EXPECT_NEAR(stack.main->ProgressShown(), 0.9, 1e-9);

  // The PLAY label is drawn at the display size, not the ordinary button label's.
  auto* play = static_cast<kit::ui::GameButton*>(stack.main->ButtonWidget(views::MainButton::Duel));
  // The cast above is unchecked, so this relies on the Duel button being a GameButton.
  EXPECT_EQ(play->LabelStyle(), kit::ui::TextStyle::Display);
}

TEST(LobbyViews, TheDailyChestBouncesFromItsRestPlace) {
  kit::ui::testing::EnsureApplication();
  LobbyStack stack;
  Render(stack, ScreenSizes()[0]);
  QAbstractButton* chest = stack.main->ButtonWidget(views::MainButton::DailyChest);
  // Taken after the render, when the layout has given the chest its place; all later checks
  // compare with it.
  const QRect rest = chest->geometry();
  auto target = stack.main->ChestBounceTarget();
  // A positive local Y moves the chest up, the opposite of Qt's downward axis: the bottom edge
  // ends above its rest place although the scale makes the chest taller.
  target->SetLocalY(20);
  target->SetScaleY(1.2);
  EXPECT_LT(chest->geometry().bottom(), rest.bottom());
  EXPECT_GT(chest->geometry().height(), rest.height());
  const QImage up = Render(stack, ScreenSizes()[0]);
  EXPECT_FALSE(SaveScreenshot(up, "lobby", "chest_bounce_top").empty());
  // Undoing both values must give the exact rest rectangle, so offset and scale may not leave
  // rounding errors behind.
  target->SetLocalY(0);
  target->SetScaleY(1.0);
  EXPECT_EQ(chest->geometry(), rest);
}

// Steps through the pause, the pop, the shine and the end on the virtual clock, then resets the
// label and starts it again.
TEST(LobbyViews, TheNotificationLabelPopsInOnceThenShinesAndResetsHidden) {
  kit::ui::testing::EnsureApplication();
  LobbyStack stack;
  auto* label = new NotificationLabel(stack.tweens, "NEW", stack.main);
  Render(stack, ScreenSizes()[0]);
  // Centres the label on the button's top right corner by taking off half its size. With the
  // corner at (300, 100) and a label of 80 by 40, its top left goes to (260, 80).
  label->setGeometry(
      QRect(QPoint(0, 0), label->sizeHint())
          .translated(
              stack.main->ButtonWidget(views::MainButton::Tournament)->geometry().topRight() -
              QPoint(label->sizeHint().width() / 2, label->sizeHint().height() / 2)));
  // Setting the geometry does not change the stacking, so the label is lifted above the button it
  // overlaps.
  label->raise();
  label->show();
  EXPECT_EQ(label->ScaleX(), 0.0);
  label->PlayAppearSequence();
  stack.clock.Advance(engine::Seconds(0.6));
  EXPECT_EQ(label->ScaleX(), 0.0);  // still the opening pause
  // 0.95 seconds after the start the pop is over and both scales are back at 1.
  stack.clock.Advance(engine::Seconds(0.35));
  EXPECT_NEAR(label->ScaleX(), 1.0, 1e-6);
  EXPECT_NEAR(label->ScaleY(), 1.0, 1e-6);
  label->PlayAppearSequence();  // already appeared: nothing restarts
  // A restart would have put the label back into its opening pause with a scale of 0, so full size
  // after 0.3 seconds shows that the second call was ignored.
  stack.clock.Advance(engine::Seconds(0.3));
  EXPECT_TRUE(label->Shining());
  EXPECT_NEAR(label->ScaleX(), 1.0, 1e-6);
  const QImage shot = Render(stack, ScreenSizes()[0]);
  EXPECT_FALSE(SaveScreenshot(shot, "lobby", "notification_label").empty());
  // The shine runs out by itself, while the label still counts as appeared until the reset.
  stack.clock.Advance(engine::Seconds(1));
  EXPECT_FALSE(label->Shining());
  label->ResetView();
  EXPECT_FALSE(label->Appeared());
  EXPECT_EQ(label->ScaleX(), 0.0);
  label->PlayAppearSequence();  // after a reset it plays again
  // Checked without moving the clock: the flag is set when the sequence starts, not when it ends.
  EXPECT_TRUE(label->Appeared());
}

// The older size-animated buttons in a row under the search bar's back button: the active one
// stands taller and wider, and the row makes room for it as it grows.
TEST(LobbyViews, TheOlderBottomButtonsGrowIntoTheActiveOneAndTheSearchBarShowsItsBack) {
  ForEachThemeAndSize(
      [&](kit::ui::Theme theme, const std::string& theme_name, const ScreenSize& size) {
        SCOPED_TRACE(std::string(size.name));
        // Declared before the screen, so they are destroyed after it and the buttons never outlive
        // the tween manager they were given.
        engine::FrameLoop loop;
        engine::VirtualClock clock{loop};
        engine::TweenManager tweens{loop};
        kit::ui::Backdrop screen;
        auto* column = new QVBoxLayout(&screen);
        column->setContentsMargins(0, 0, 0, 0);
        auto* search = new TopBarSearch("Back", &screen);
        column->addWidget(search);
        // Takes up the free height between the search bar and the row, which pushes the buttons to
        // the bottom.
        column->addStretch(1);
        auto* row = new QHBoxLayout;
        row->addStretch(1);
        BottomBarButtonOld* buttons[4];
        const char* titles[] = {"Shop", "Collection", "Home", "Inventory"};
        const char* icons[] = {":/lobby/shop.svg", ":/lobby/collection.svg", ":/lobby/home.svg",
                               ":/lobby/inventory.svg"};
        for (int i = 0; i < 4; ++i) {
          buttons[i] = new BottomBarButtonOld(tweens, titles[i], icons[i], {}, &screen);
          // Bottom alignment lets each button keep its own height on a shared lower edge, so the
          // active one rises above its neighbours.
          row->addWidget(buttons[i], 0, Qt::AlignBottom);
        }
        row->addStretch(1);
        column->addLayout(row);
        kit::ui::SetLookTheme(screen, theme);
        buttons[2]->InstantSetButtonState(true);
        // Lays out the starting state with Home active, so that the switch below begins from real
        // sizes.
        Render(screen, size);
        // Shop grows while Home shrinks in the same stretch of time, so the row has to give room
        // to one and take it from the other.
        buttons[0]->AnimateSetButtonState(true);
        buttons[2]->AnimateSetButtonState(false);
        clock.Advance(engine::Seconds(0.25));
        // Rendering again comes before the size checks, so they see the row after the buttons have
        // changed.
        const QImage shot = Render(screen, size);
        const std::string name = theme_name + "_" + std::string(size.name);
        EXPECT_FALSE(SaveScreenshot(shot, "lobby_old_bottom_buttons", name).empty());

        EXPECT_TRUE(buttons[0]->ShowsActiveLook());
        EXPECT_FALSE(buttons[2]->ShowsActiveLook());
        EXPECT_GT(buttons[0]->height(), buttons[2]->height());
        EXPECT_GT(buttons[0]->width(), buttons[2]->width());
        // Compares the neighbours 0 and 1, 1 and 2, 2 and 3; stopping at i + 1 keeps the second
        // index inside the array.
        for (int i = 0; i + 1 < 4; ++i) {
          EXPECT_LE(buttons[i]->geometry().right(), buttons[i + 1]->geometry().left());
        }
        const QRect window(QPoint(0, 0), size.window);
        const double unit = kit::ui::UnitOf(&screen);
        // This geometry is relative to the search bar, so only its size is used in the window
        // check and the position is mapped to the screen.
        const QRect back = search->BackButton().geometry();
        EXPECT_TRUE(
            window.contains(QRect(search->BackButton().mapTo(&screen, QPoint(0, 0)), back.size())));
        EXPECT_GE(back.height(), static_cast<int>(48 * unit));
      });
}

}  // namespace
}  // namespace lobby::ui
