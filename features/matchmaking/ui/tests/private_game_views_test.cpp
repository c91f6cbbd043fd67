// The private-game screens at every screen size in both themes and in Russian: the player-count
// popup locked and unlocked (with a refused code), the unlock popup waiting, the invitation card
// with its life bar part drained, and the private search with empty, invited and joined slots.
// The presses reach the delegates.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "core/localization/localization_manager.h"
#include "engine/frame_loop.h"
#include "engine/tween/tween_manager.h"
#include "kit/ui/look/palette.h"
#include "kit/ui/testing/view_harness.h"
#include "kit/ui/widgets/game_button.h"
#include "kit/ui/widgets/request_button.h"
#include "matchmaking/ui/private_game_popups_widget.h"
#include "matchmaking/ui/search/private_search_widget.h"

namespace matchmaking::ui {
namespace {

using core::LocalizationManager;
using kit::ui::testing::Render;
using kit::ui::testing::SaveScreenshot;
using kit::ui::testing::ScreenSizes;
using views::PrivateSlotStatus;

// Builds the private-game screens on a hand-advanced clock, renders them and checks their state,
// then clicks buttons to see what a delegate receives. The screen tests give EverySize one
// function that makes a filled widget and one that checks it; EverySize sets language and theme,
// runs half a second of frames, renders, and only then checks. The language is global state, so
// texts are looked up inside the making function, after it is set. The press test skips that loop
// and compares an ordered log.
std::string T(std::string_view term) {
  return LocalizationManager::GetTranslation(term);
}

// loop must come first because clock and tweens are both given it. The application is set up after
// the members, which is early enough because the tests make their widgets only once a Clock
// exists.
struct Clock {
  Clock() { kit::ui::testing::EnsureApplication(); }
  engine::FrameLoop loop;
  engine::VirtualClock clock{loop};
  engine::TweenManager tweens{loop};
};

// Renders `make`'s widget at every size in both themes, and once in Russian; `name` names the
// screenshots.
void EverySize(const std::string& name, const std::function<void(QWidget&)>& check,
               const std::function<std::unique_ptr<QWidget>(engine::TweenManager&)>& make) {
  core::LocalizationManager::Reset();
  for (const bool russian : {false, true}) {
    // ASSERT_TRUE returns from this function only: if the language cannot be set, the calling test
    // goes on, and the Reset at the end is not reached.
    ASSERT_TRUE(LocalizationManager::SetLanguage(russian ? LocalizationManager::kRussian
                                                         : LocalizationManager::kEnglish));
    for (const auto theme : {kit::ui::Theme::White, kit::ui::Theme::Black}) {
      for (const auto& size : ScreenSizes()) {
        // Russian is rendered for one combination, the second listed size in the black theme. Four
        // distinctly named sizes would give 2 * 4 + 1 = 9 pictures.
        if (russian && (size.name != ScreenSizes()[1].name || theme != kit::ui::Theme::Black)) {
          continue;
        }
        SCOPED_TRACE(name + " " + std::string(size.name));
        // A fresh clock for each picture keeps one widget's tweens out of the next. It is declared
        // before widget, so the widget is destroyed first, while its tween manager still exists.
        Clock c;
        auto widget = make(c.tweens);
        kit::ui::SetLookTheme(*widget, theme);
        for (int i = 0; i < 30; ++i) c.clock.Advance(engine::Seconds(1.0 / 60));
        const QImage shot = Render(*widget, size);
        EXPECT_EQ(shot.size(), size.device);
        SaveScreenshot(shot,
                       name + (russian ? "_russian_" : "_") +
                           (theme == kit::ui::Theme::White ? "white" : "black"),
                       size.name);
        check(*widget);
      }
    }
  }
  LocalizationManager::Reset();
}

void FillCount(ChoosePlayerCountWidget& w, bool locked) {
  w.SetTexts({T("private/title"), T("private/two_players"), T("private/four_players"),
              T("private/join_title"), T("private/code_hint"), T("private/join")});
  w.SetFourPlayersButtonLocked(locked);
  if (locked) w.SetCodeMessage(T("private/code_refused"));
}

TEST(PrivateGameViews, ThePlayerCountPopupLockedAndUnlocked) {
  for (const bool locked : {true, false}) {
    EverySize(
        locked ? "player_count_locked" : "player_count_unlocked",
        [locked](QWidget& w) {
          // The cast holds only because the making function below returns this very type; the two
          // must be changed together.
          auto& popup = static_cast<ChoosePlayerCountWidget&>(w);
          EXPECT_EQ(popup.LockShown(), locked);
          // The two count buttons sit side by side inside the card.
          EXPECT_LT(popup.TwoPlayersButton().geometry().right(),
                    popup.FourPlayersButton().geometry().left());
        },
        [locked](engine::TweenManager& tweens) {
          auto w = std::make_unique<ChoosePlayerCountWidget>(tweens);
          FillCount(*w, locked);
          return w;
        });
  }
}

TEST(PrivateGameViews, TheUnlockPopupWhileWaitingForThePermission) {
  EverySize(
      "unlock_four_players",
      [](QWidget& w) {
        auto& popup = static_cast<UnlockPrivateGameWidget&>(w);
        EXPECT_FALSE(popup.UnlockButton().isEnabled());
      },
      [](engine::TweenManager& tweens) {
        auto w = std::make_unique<UnlockPrivateGameWidget>(tweens);
        w->SetTexts({T("private/unlock_title"), T("private/unlock_text"), T("private/unlock"),
                     T("private/vip")});
        w->SetUnlockWaitingState(true);
        return w;
      });
}

TEST(PrivateGameViews, TheInvitationWithItsLifeBarPartDrained) {
  EverySize(
      "invitation",
      [](QWidget& w) {
        auto& card = static_cast<GameInvitationWidget&>(w);
        // One thirtieth of the bar is expected to be gone; with the tolerance, shares from about
        // 0.957 to 0.977 pass.
        EXPECT_NEAR(card.LifeShare(), 1.0 - 1.0 / 30.0,
                    0.01);  // the tween took its first frame too
        EXPECT_TRUE(card.DeclineButton().isEnabled());
      },
      [](engine::TweenManager& tweens) {
        auto w = std::make_unique<GameInvitationWidget>(tweens);
        w->SetTexts({T("invitation/title"), T("invitation/accept"), T("invitation/decline")});
        w->SetUsername("Ana Petrova");
        w->SetAvatar("");
        w->SetBet(T("draw") + ", 101");
        w->SetDefaultState();
        w->AnimateReversedProgress(30);
        return w;
      });
}

TEST(PrivateGameViews, ThePrivateSearchEmptyInvitedAndJoined) {
  // slots leaves out the local player, so its length must be players minus one: one entry for 2
  // players, three for 4.
  struct Case {
    const char* name;
    int players;
    std::vector<PrivateSlotStatus> slots;
  };
  for (const Case& c :
       {Case{"private_search_empty", 2, {PrivateSlotStatus::Empty}},
        Case{"private_search_invited",
             4,
             {PrivateSlotStatus::Invited, PrivateSlotStatus::Empty, PrivateSlotStatus::Empty}},
        Case{"private_search_joined",
             4,
             {PrivateSlotStatus::Joined, PrivateSlotStatus::Invited, PrivateSlotStatus::Empty}}}) {
    EverySize(
        c.name,
        [c](QWidget& w) {
          auto& search = static_cast<PrivateSearchWidget&>(w);
          for (std::size_t i = 0; i < c.slots.size(); ++i) {
            auto& slot = search.Slot(static_cast<int>(i));
            // One status decides both: Empty shows the invite button, Invited the loader, and
            // Joined neither.
            EXPECT_EQ(slot.InviteButton().isVisible(), c.slots[i] == PrivateSlotStatus::Empty);
            EXPECT_EQ(slot.LoaderShown(), c.slots[i] == PrivateSlotStatus::Invited);
            if (c.slots[i] == PrivateSlotStatus::Empty) {
              // The invite button covers the seat's avatar.
              EXPECT_EQ(slot.InviteButton().geometry(),
                        search.Search().OpponentAvatarRect(static_cast<int>(i)).toAlignedRect());
            }
          }
        },
        [c](engine::TweenManager& tweens) {
          SearchOpponentsLook look;
          look.searching = QString::fromStdString(T("private/waiting_friend"));
          auto w = std::make_unique<PrivateSearchWidget>(tweens, look);
          w->LocalPlayer().SetName("Mira Kowalska");
          w->LocalPlayer().SetLevel("7");
          w->SetBackButtonVisible(true);
          // The second amount is the bet times the players: 200 for two, 400 for four.
          w->SetupBet(100, 100L * c.players);
          if (c.players == 2) {
            w->SetupTwoPlayersSearching();
          } else {
            w->SetupFourPlayersSearching();
          }
          const char* names[] = {"Ana", "Boris", "Vera"};
          for (std::size_t i = 0; i < c.slots.size(); ++i) {
            auto& slot = w->Opponent(static_cast<int>(i));
            slot.SetStatus(c.slots[i]);
            // An invited friend already has a name and level on the seat; only an Empty slot is
            // blanked. The joined case gives Ana, Boris and a blank.
            const bool shown = c.slots[i] != PrivateSlotStatus::Empty;
            slot.SetName(shown ? names[i] : "");
            slot.SetLevel(shown ? "12" : "0");
          }
          w->StartInitialAnimation();
          return w;
        });
  }
}

TEST(PrivateGameViews, PressesReachTheDelegates) {
  // Like presses, this is declared before the widgets and so destroyed after them, which keeps the
  // tween manager and the delegate valid while a widget may use them.
  Clock c;
  struct Presses final : views::IChoosePlayerCountViewDelegate,
                         views::ISearchOpponentsPrivateViewDelegate {
    std::vector<std::string> log;
    void OnClose() override { log.push_back("close"); }
    void OnChoosePlayers(int n) override { log.push_back("players " + std::to_string(n)); }
    void OnJoinPressed() override { log.push_back("join"); }
    void OnCodeTextChanged(const std::string& t) override { log.push_back("code " + t); }
    void OnBackPressed() override { log.push_back("back"); }
    void OnFinalAnimationComplete() override {}
    void OnInvite(int i) override { log.push_back("invite " + std::to_string(i)); }
  } presses;
  ChoosePlayerCountWidget popup(c.tweens);
  FillCount(popup, true);
  Render(popup, ScreenSizes()[3]);
  popup.SetDelegate(&presses);
  // The popup is locked here, yet the press must still arrive: the lock does not swallow it.
  QTest::mouseClick(&popup.FourPlayersButton(), Qt::LeftButton);
  QTest::mouseClick(&popup.TwoPlayersButton(), Qt::LeftButton);
  QTest::mouseClick(&popup.CloseButton(), Qt::LeftButton);
  // Setting the text in one go yields a single change with the whole code; typed characters would
  // be reported one by one.
  popup.CodeField().setText("123456");
  EXPECT_EQ(presses.log,
            (std::vector<std::string>{"players 4", "players 2", "close", "code 123456"}));
  presses.log.clear();

  PrivateSearchWidget search(c.tweens, {});
  search.SetupFourPlayersSearching();
  search.Opponent(1).SetStatus(PrivateSlotStatus::Empty);
  search.Opponent(0).SetStatus(PrivateSlotStatus::Joined);
  Render(search, ScreenSizes()[3]);
  search.SetDelegate(&presses);
  // The number reported is the slot's own index, counted from zero.
  QTest::mouseClick(&search.Slot(1).InviteButton(), Qt::LeftButton);
  EXPECT_EQ(presses.log, std::vector<std::string>{"invite 1"});
}

}  // namespace
}  // namespace matchmaking::ui
