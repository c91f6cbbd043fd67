// The bars and the home tab's presenters over fake views: the bar type to panels table, the
// fly-to-balance targets, the badge, the button-to-slot table, and the experience maths.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "core/localization/localization_manager.h"
#include "core/models/badges_info.h"
#include "core/models/player_global_data.h"
#include "engine/completion_source.h"
#include "lobby/bars/bar_presenters.h"
#include "lobby/presenters/main_presenters.h"
#include "lobby/views/bars_view.h"

namespace lobby {
namespace {

using core::BarType;
using views::BalancePanel;
using views::Currency;

TEST(Experience, TheBarAndItsTextInShortAmounts) {
  struct Case {
    int on, to;
    double fraction;
    const char* text;
  };
  // 1240 of 2000 fills 0.62 of the bar. A target of 0 gives the fraction 0 instead of a division
  // by zero, while the text still shows both amounts. Below 1000 the number is written in full,
  // and 1000 itself becomes 1K.
  for (const Case& c : {Case{1240, 2000, 0.62, "1.2K/2K"}, Case{1500, 0, 0.0, "1.5K/0"},
                        Case{0, 100, 0.0, "0/100"}, Case{999, 1000, 0.999, "999/1K"}}) {
    const ExperienceProgress p = MakeExperienceProgress(c.on, c.to);
    EXPECT_DOUBLE_EQ(p.fraction, c.fraction) << c.text;
    EXPECT_EQ(p.text, c.text);
  }
  // The initials are the first letters of both words in capitals; an empty name gives a question
  // mark, so the avatar isn't blank.
  EXPECT_EQ(AvatarInitials("mira kowalska"), "MK");
  EXPECT_EQ(AvatarInitials(""), "?");
}

struct FakeTopBar final : views::ITopBarView {
  void SetDelegate(views::ITopBarDelegate* d) override { delegate = d; }
  void SetTexts(const views::BarTexts& t) override { texts = t; }
  views::BarTexts texts;
  void SetBarType(BarType t) override { type = t; }
  void SetBalance(BalancePanel panel, Currency currency, int value, bool animate) override {
    balances[{panel, currency}] = value;
    // Only animated values are listed, which lets a test tell an animated balance from a plain
    // update.
    if (animate) animated.push_back(value);
  }
  engine::Vec3 IconPosition(BalancePanel panel, Currency currency) const override {
    // The position encodes what was asked for: x is 1 for the Main panel and 2 for the other, y is
    // 1 for coins and 2 for tickets. A fly target of (1, 2) thus means the tickets on the Main
    // panel.
    return {panel == BalancePanel::Main ? 1.0f : 2.0f, currency == Currency::Coins ? 1.0f : 2.0f,
            0.0f};
  }
  void SetCollectionTabShown(int tab, bool shown) override { tab_shown[tab] = shown; }
  void SetCollectionTabInteractable(int tab, bool on) override { tab_interactable[tab] = on; }
  views::ITopBarDelegate* delegate = nullptr;
  BarType type = BarType::Hidden;
  std::map<std::pair<BalancePanel, Currency>, int> balances;
  std::vector<int> animated;
  std::map<int, bool> tab_shown, tab_interactable;
};

struct TopBarFixture : ::testing::Test {
  TopBarFixture() {
    // The signals are declared before Initialize, so the bus knows them by the time the presenter
    // works with it.
    bus->DeclareSignal<core::ShopSignal>();
    bus->DeclareSignal<core::FocusOnCategorySignal>();
    presenter.Initialize();
  }
  std::shared_ptr<engine::SignalBus> bus = std::make_shared<engine::SignalBus>();
  std::shared_ptr<FakeTopBar> view = std::make_shared<FakeTopBar>();
  std::shared_ptr<TopBar> bar = std::make_shared<TopBar>();
  std::shared_ptr<core::PlayerGlobalData> player = std::make_shared<core::PlayerGlobalData>();
  std::shared_ptr<collections::legacy::Collections> collections =
      std::make_shared<collections::legacy::Collections>();
  std::shared_ptr<core::overlay_animation::OverlayAnimationData> overlay =
      std::make_shared<core::overlay_animation::OverlayAnimationData>();
  LobbyTopBarPresenter presenter{view, bar, player, collections, overlay, bus};
};

TEST_F(TopBarFixture, BalancesOnlyMovesTheFlyTargetsAndBalancesReachBothPanels) {
  // The fake view starts as Hidden, so Main shows that Initialize passes on the current type
  // without waiting for a change.
  EXPECT_EQ(view->type, BarType::Main);
  EXPECT_EQ(overlay->CoinsFinalPosition.x, 1.0f);
  bar->SetType(BarType::BalancesOnly);
  EXPECT_EQ(view->type, BarType::BalancesOnly);
  // An x of 2 means that coins now fly to the BalancesOnly panel; the y of 2 below confirms that
  // the other target is the tickets icon.
  EXPECT_EQ(overlay->CoinsFinalPosition.x, 2.0f);
  EXPECT_EQ(overlay->TicketsFinalPosition.y, 2.0f);
  bar->SetType(BarType::Main);
  EXPECT_EQ(overlay->TicketsFinalPosition.x, 1.0f);

  player->SetTicketsBalance(1200);
  EXPECT_EQ((view->balances[{BalancePanel::Main, Currency::Tickets}]), 1200);
  EXPECT_EQ((view->balances[{BalancePanel::BalancesOnly, Currency::Tickets}]), 1200);
  // The bar type is Main again, yet only the BalancesOnly panel moves to the new total of 1250;
  // Main keeps the 1200 it got from the player's data.
  presenter.AnimateBalance(core::RewardType::Tickets, 50, 1250);
  EXPECT_EQ((view->balances[{BalancePanel::BalancesOnly, Currency::Tickets}]), 1250);
  EXPECT_EQ((view->balances[{BalancePanel::Main, Currency::Tickets}]), 1200);
  // The earlier 1200 is missing from the list because an ordinary change of the balance is set
  // without animation.
  EXPECT_EQ(view->animated, std::vector<int>{1250});
}

TEST_F(TopBarFixture, TheFocusedCategorysTabIsTheOnlyOneNotInteractable) {
  // Category and tab numbers differ: category 4 belongs to tab 3, and that tab is turned off
  // because it is the one already open.
  presenter.SetCategoryActivity(4);  // stickers
  EXPECT_TRUE(view->tab_interactable[1]);
  EXPECT_TRUE(view->tab_interactable[2]);
  EXPECT_FALSE(view->tab_interactable[3]);
  EXPECT_TRUE(view->tab_interactable[4]);
  // The category's flag drives the visibility of its tab: switching it off hides tab 3 at once,
  // without another call to the presenter.
  collections->IsStickersCategoryActive().Set(false);
  EXPECT_FALSE(view->tab_shown[3]);
  int shop = 0;
  auto sub = bus->Subscribe<core::ShopSignal>([&](core::ShopSignal&) { ++shop; });
  view->delegate->OnTopUpPressed();
  EXPECT_EQ(shop, 1);
}

struct FakeButton final : views::IInteractableView {
  void SetInteractable(bool value) override { interactable = value; }
  bool interactable = true;
};

struct FakeBottomBar final : views::IBottomBarView {
  void SetDelegate(views::IBottomBarDelegate* d) override { delegate = d; }
  void SetBarType(BarType t) override { type = t; }
  void SetActiveButton(core::SetBottomBarButtonSignal::BottomBarButton b, bool animate) override {
    active = b;
    // Counts only the animated moves, so the first placement of the marker can be told from a
    // later change.
    animations += animate ? 1 : 0;
  }
  void SetCollectionBadge(int count) override { badge = count; }
  void SetRoomCode(const std::string& code) override { room_code = code; }
  std::shared_ptr<views::IInteractableView> Button(views::BottomButton b) override {
    // Only the three buttons in the map exist. For another one, such as Home, operator[] adds and
    // returns a null pointer.
    return buttons[b];
  }
  views::IBottomBarDelegate* delegate = nullptr;
  BarType type = BarType::Hidden;
  core::SetBottomBarButtonSignal::BottomBarButton active{};
  int animations = 0;
  // No real count is negative, so -1 means that the badge was never set.
  int badge = -1;
  std::string room_code;
  std::map<views::BottomButton, std::shared_ptr<views::IInteractableView>> buttons{
      {views::BottomButton::Shop, std::make_shared<FakeButton>()},
      {views::BottomButton::Collection, std::make_shared<FakeButton>()},
      {views::BottomButton::Inventory, std::make_shared<FakeButton>()}};
};

TEST(BottomBar, TypesButtonsBadgeAndTheGatedTabs) {
  auto bus = std::make_shared<engine::SignalBus>();
  bus->DeclareSignal<core::HomeSignal>();
  bus->DeclareSignal<core::ShareRoomCodeSignal>();
  auto view = std::make_shared<FakeBottomBar>();
  auto bar = std::make_shared<BottomBar>();
  auto badges = std::make_shared<core::BadgesInfo>();
  auto gate = std::make_shared<LobbyActions>();
  gate->SetAwaiting(true);
  engine::TaskCompletionSource<void> shop;
  int collections = 0;
  // The shop's task stays open until the test ends it, which holds the gate closed; the
  // collections listener completes at once and only counts its runs.
  gate->SetListenerForShop([&](engine::CancellationToken) { return shop.Task(); });
  gate->SetListenerForCollections([&](engine::CancellationToken) {
    ++collections;
    return engine::Task<void>::Completed();
  });
  LobbyBottomBarPresenter presenter(bar, badges, view, bus, gate);
  presenter.Initialize();

  // The bar type to strips table.
  for (auto [type, shown] :
       std::vector<std::pair<BarType, BarType>>{{BarType::Tournament, BarType::Tournament},
                                                {BarType::Collection, BarType::Collection},
                                                {BarType::RoomCode, BarType::RoomCode},
                                                {BarType::Main, BarType::Main}}) {
    // With Main in the last row, each row after the first is a real change from the type before
    // it.
    bar->SetType(type);
    EXPECT_EQ(view->type, shown);
  }
  using B = core::SetBottomBarButtonSignal::BottomBarButton;
  // Home is active although no button has been chosen yet, and it was placed without animation.
  EXPECT_EQ(view->active, B::Home);
  EXPECT_EQ(view->animations, 0);
  presenter.UpdateActiveButton(B::Shop);
  presenter.UpdateActiveButton(B::Shop);
  EXPECT_EQ(view->animations, 1);  // the same button twice plays once

  badges->SetCollectionBadge(3);
  EXPECT_EQ(view->badge, 3);

  int homes = 0;
  auto sub = bus->Subscribe<core::HomeSignal>([&](core::HomeSignal&) { ++homes; });
  // Starts the shop action, which keeps running: its button goes off and the gate stays closed
  // until SetResult below.
  view->delegate->OnBottomButtonPressed(views::BottomButton::Shop);
  auto& shop_button = static_cast<FakeButton&>(*view->buttons[views::BottomButton::Shop]);
  EXPECT_FALSE(shop_button.interactable);
  view->delegate->OnBottomButtonPressed(views::BottomButton::Collection);
  EXPECT_EQ(collections, 0);  // the gate is closed
  view->delegate->OnBottomButtonPressed(views::BottomButton::Home);
  EXPECT_EQ(homes, 1);  // Home is not gated
  // The end of the shop action frees both its button and the gate, so the Collection press that
  // did nothing before now reaches its listener.
  shop.SetResult();
  EXPECT_TRUE(shop_button.interactable);
  view->delegate->OnBottomButtonPressed(views::BottomButton::Collection);
  EXPECT_EQ(collections, 1);

  std::string shared;
  auto share = bus->Subscribe<core::ShareRoomCodeSignal>(
      [&](core::ShareRoomCodeSignal& s) { shared = s.code; });
  // The view hands over the code itself, and the presenter puts it on the signal unchanged.
  view->delegate->OnShareRoomCodePressed("482913");
  EXPECT_EQ(shared, "482913");
}

struct FakeMainView final : views::IMainView {
  // Delegates are kept per button because several presenters share this view and each registers
  // for its own buttons.
  void SetDelegate(views::MainButton b, views::IMainDelegate* d) override { delegates[b] = d; }
  std::shared_ptr<views::IInteractableView> Button(views::MainButton b) override {
    auto& button = buttons[b];
    // Created on first request and kept, so the test later inspects the same button object that
    // the presenter switched.
    if (!button) button = std::make_shared<FakeButton>();
    return button;
  }
  void SetTimerEnabled(views::CountdownItem item, bool on) override { timers_on[item] = on; }
  void SetTimerText(views::CountdownItem item, const std::string& t) override { timers[item] = t; }
  void SetTexts(const views::MainTexts& t) override { texts = t; }
  void SetPlayerName(const std::string& n) override { name = n; }
  void SetLevelText(const std::string& t) override { level = t; }
  void SetProgress(double f, bool) override { progress = f; }
  void SetProgressText(const std::string& t) override { progress_text = t; }
  void SetAvatar(const views::AvatarData& a) override { initials = a.initials; }
  void SetCoins(int v, bool) override { coins = v; }
  void SetTickets(int v, bool) override { tickets = v; }
  // The at() call throws when no delegate was set for the button, so a missing registration fails
  // the test instead of calling through a null pointer.
  void Press(views::MainButton b) { delegates.at(b)->OnMainButtonPressed(b); }
  std::map<views::MainButton, views::IMainDelegate*> delegates;
  std::map<views::MainButton, std::shared_ptr<views::IInteractableView>> buttons;
  std::map<views::CountdownItem, bool> timers_on;
  std::map<views::CountdownItem, std::string> timers;
  std::string name, level, progress_text, initials;
  views::MainTexts texts;
  // The -1 here and in the balances below marks a value that no presenter has set, as distinct
  // from a real 0.
  double progress = -1;
  int coins = -1, tickets = -1;
};

// Which gate slot each home-tab button runs: the slot's listener names itself.
TEST(MainWidgets, EachButtonRunsItsSlotAndTheProfileShowsThePlayer) {
  auto view = std::make_shared<FakeMainView>();
  auto gate = std::make_shared<LobbyActions>();
  std::vector<std::string> ran;
  // Makes a listener that adds its name to the list and completes at once, so the gate is open
  // again for the next press. The name is captured by copy because the listener outlives this
  // call; the list is captured by reference because all listeners share it.
  auto note = [&](std::string name) {
    return [&ran, name](engine::CancellationToken) {
      ran.push_back(name);
      return engine::Task<void>::Completed();
    };
  };
  gate->SetAwaiting(true);
  gate->SetListenerForQuickGame(note("quick"))
      .SetListenerForTournament(note("tournament"))
      .SetListenerForFreeRewards(note("free"))
      .SetListenerForDailyMissions(note("missions"))
      .SetListenerForVip(note("vip"))
      .SetListenerForProfile(note("profile"))
      .SetListenerForFriends(note("friends"))
      .SetListenerForMail(note("mail"))
      .SetListenerForSettings(note("settings"))
      .SetListenerForShop(note("shop"))
      .SetListenerForShowDailyChestPopup([&](engine::CancellationToken) {
        // The chest and wheel slots give a bool result, so the listeners made by note, which
        // return Task<void>, don't fit them.
        ran.push_back("chest");
        return engine::Task<bool>::FromResult(true);
      })
      .SetListenerForShowRoulettePopup([&](engine::CancellationToken) {
        ran.push_back("wheel");
        return engine::Task<bool>::FromResult(true);
      });
  auto player = std::make_shared<core::PlayerGlobalData>();
  auto free_rewards = std::make_shared<FreeRewards>();
  auto missions = std::make_shared<DailyMissions>();
  LobbyMainContentPresenter content(view, gate);
  FreeRewardsButtonPresenter free(free_rewards, view, gate);
  DailyMissionsButtonPresenter daily(missions, view, gate);
  VIPButtonPresenter vip(player, view, gate);
  ProfilePresenter profile(player, view, gate);
  // No container runs in this test, so the presenters are initialized by hand, before the first
  // press.
  for (engine::IInitializable* p :
       std::initializer_list<engine::IInitializable*>{&content, &free, &daily, &vip, &profile}) {
    p->Initialize();
  }

  using M = views::MainButton;
  // Thirteen buttons cover twelve slots, because MoreCoins and MoreTickets both lead to the shop.
  const std::pair<M, const char*> table[] = {
      {M::Duel, "quick"},      {M::Tournament, "tournament"}, {M::DailyChest, "chest"},
      {M::Roulette, "wheel"},  {M::FreeRewards, "free"},      {M::DailyMissions, "missions"},
      {M::Vip, "vip"},         {M::Profile, "profile"},       {M::Friends, "friends"},
      {M::Mail, "mail"},       {M::Settings, "settings"},     {M::MoreCoins, "shop"},
      {M::MoreTickets, "shop"}};
  for (auto [button, slot] : table) {
    // Cleared for each row, so the list must hold exactly one name: a button that runs two slots
    // fails just like one that runs the wrong slot.
    ran.clear();
    view->Press(button);
    EXPECT_EQ(ran, std::vector<std::string>{slot}) << slot;
    // The listener completes within the press, so the button must already be on again here.
    EXPECT_TRUE(static_cast<FakeButton&>(*view->buttons[button]).interactable) << slot;
  }
  // None of these presenters registers for Private, so a press on it would throw in the fake view.
  EXPECT_EQ(view->delegates.count(M::Private), 0u);

  player->SetUsername("mira kowalska");
  player->SetLevel(7);
  // Target and amount arrive in separate updates; the checks look at the state after both, 1240 /
  // 2000 = 0.62.
  player->SetExpToNextLevel(2000);
  player->SetExpOnLevel(1240);
  player->SetCoinsBalance(1500);
  EXPECT_EQ(view->name, "mira kowalska");
  EXPECT_EQ(view->initials, "MK");
  EXPECT_EQ(view->level, "Level 7");
  EXPECT_DOUBLE_EQ(view->progress, 0.62);
  EXPECT_EQ(view->progress_text, "1.2K/2K");
  EXPECT_EQ(view->coins, 1500);

  // A running VIP time turns the countdown on. The test checks only that some text appears, not
  // how it is written.
  player->SetVipTimer(90061);
  EXPECT_TRUE(view->timers_on[views::CountdownItem::Vip]);
  EXPECT_FALSE(view->timers[views::CountdownItem::Vip].empty());
  player->SetVipTimer(0);
  player->IsVipTimerRunning().Set(false);  // what the countdown does at 0
  EXPECT_FALSE(view->timers_on[views::CountdownItem::Vip]);
  // Shows dashes for level and progress, although the player's model was last set to level 7.
  profile.ResetLevelAndProgress();
  EXPECT_EQ(view->level, "Level -");
  EXPECT_EQ(view->progress_text, "-/-");
}

// Every fixed text of the home tab and the bars comes from the table in the player's language:
// none is empty or a term's key, and in Russian none is left in English (but the brand "VIP").
TEST(LobbyTexts, TheHomeTabAndTheBarsSpeakThePlayersLanguage) {
  // Collects the texts in one fixed order, since the two languages are compared index by index.
  // The last checks rely on it too: LevelText("7") is element 14, and the navigation texts close
  // the list. The strings are copies, so the English ones survive the change of language.
  auto all = [] {
    const views::MainTexts main = MainTextsInLanguage();
    const views::BarTexts bars = BarTextsInLanguage();
    std::vector<std::string> texts = {
        main.play,       main.play_caption, main.tournament, main.daily_chest,  main.wheel,
        main.friends,    main.mail,         main.settings,   main.free_rewards, main.missions,
        bars.more_coins, bars.more_tickets, bars.tournament, bars.share,        LevelText("7")};
    texts.insert(texts.end(), bars.collection_tabs.begin(), bars.collection_tabs.end());
    texts.insert(texts.end(), bars.navigation.begin(), bars.navigation.end());
    return texts;
  };
  // The language is global state, so one left over from an earlier test must not pass for the
  // default here.
  core::LocalizationManager::Reset();
  const std::vector<std::string> english = all();
  ASSERT_TRUE(core::LocalizationManager::SetLanguage(core::LocalizationManager::kRussian));
  const std::vector<std::string> russian = all();
  // Reset before the checks, so that a failed ASSERT below can't leave later tests in Russian.
  core::LocalizationManager::Reset();
  // The loop indexes both lists with one counter, so a difference in length has to stop the test
  // here.
  ASSERT_EQ(english.size(), russian.size());
  for (std::size_t i = 0; i < english.size(); ++i) {
    SCOPED_TRACE(english[i]);
    EXPECT_FALSE(english[i].empty());
    EXPECT_EQ(english[i].find("lobby/"), std::string::npos);
    EXPECT_NE(russian[i], english[i]);
  }
  EXPECT_EQ(russian.back(), "Инвентарь");
  EXPECT_EQ(russian[14], "Уровень 7");
}

}  // namespace
}  // namespace lobby
