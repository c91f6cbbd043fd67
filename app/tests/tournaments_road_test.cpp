// The tournaments list in the running client against the whole stand-in: a guest presses the
// lobby's tournament button and sees the stand-in's current, upcoming and ended tournaments,
// the countdowns ticking; a tournament that ends while the list is open moves to the ended
// section when the list is opened again. The lobby's balances and navigation stay over the list.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>

#include "client_road.h"
#include "core/signals/app_signals.h"
#include "tournaments/ui/tournament_card_widget.h"
#include "tournaments/ui/tournaments_widget.h"

namespace app {
namespace {

using tournaments::views::Section;

class TournamentsRoad : public testing::ClientRoad {
 protected:
  // The built-in tournaments, and one more that ends `ends_in` seconds after the stand-in
  // starts.
  void WriteTournaments(int ends_in) {
    std::ifstream in(std::string(STAND_IN_DATA_DIR) + "/tournaments.json");
    auto data = nlohmann::json::parse(in);
    auto soon = data["current"][1];
    soon["key"] = "soon_over";
    soon["name"] = "tourn_spring";
    soon["claim_id"] = 3009;
    soon["ends_in"] = ends_in;
    data["current"].push_back(soon);
    std::ofstream(stand_in_folder_.Path() / "tournaments.json") << data.dump();
  }
  tournaments::ui::TournamentsWidget* List() { return Find<tournaments::ui::TournamentsWidget>(); }
  std::size_t Shown(Section section) {
    auto* list = List();
    return list == nullptr ? 0 : list->Cards(section).size();
  }
  // The visible widget of that name is the one the window has under its centre.
  bool TopmostAtCentre(const char* name) {
    for (auto* widget : runtime_->Window().findChildren<QWidget*>(name)) {
      if (!widget->isVisible()) continue;
      const QPoint centre = widget->mapTo(&runtime_->Window(), widget->rect().center());
      for (QWidget* hit = runtime_->Window().childAt(centre); hit != nullptr;
           hit = hit->parentWidget()) {
        if (hit == widget) return true;
      }
    }
    return false;
  }
  void OpenList() {
    ASSERT_TRUE(Press("TournamentButton"));
    ASSERT_TRUE(PumpUntil([&] { return Active("Tournaments") && Shown(Section::Past) > 0; }))
        << "no tournaments; shown: " << ActiveScenes();
  }
};

TEST_F(TournamentsRoad, TheListShowsTheStandInsTournamentsAndAnEndedOneMovesOnTheNextVisit) {
  constexpr int kEndsIn = 20;
  WriteTournaments(kEndsIn);
  const auto started = std::chrono::steady_clock::now();
  StartServers(QuickBots());
  if (HasFatalFailure()) return;
  StartClient();
  SignInAsGuest();
  if (HasFatalFailure()) return;
  OpenList();
  if (HasFatalFailure()) return;
  // The rules open by themselves on the first visit; the back key closes them.
  ASSERT_TRUE(PumpUntil([&] { return Active("Rules_Popup"); }));
  const bool ended_early =
      std::chrono::steady_clock::now() - started >= std::chrono::seconds(kEndsIn);
  EXPECT_EQ(Shown(Section::Current), ended_early ? 2u : 3u);
  EXPECT_EQ(Shown(Section::Future), 1u);
  EXPECT_EQ(Shown(Section::Past), ended_early ? 3u : 2u);
  Shoot("tournaments_road");

  // The countdowns tick once a second of game time: the one that ends soon shows seconds.
  if (!ended_early) {
    auto* card = List()->Cards(Section::Current)[2];
    const QString before = card->TimerText();
    Advance(2.0);
    EXPECT_NE(card->TimerText(), before);
  }

  // Past the end: the stand-in lists it as ended on the next visit. The stand-in's times are
  // the wall clock's, so this waits on that one (the client's clock runs ahead meanwhile).
  while (std::chrono::steady_clock::now() - started <= std::chrono::seconds(kEndsIn + 1)) Frame();
  auto press = core::HardwareBackPressSignal::Instance();
  Project().Resolve<engine::SignalBus>()->Fire(press);
  ASSERT_TRUE(PumpUntil([&] { return !Active("Rules_Popup") && Active("Tournaments"); }));
  // The lobby's bars stay over the list: the balance and the navigation are what a press
  // there reaches.
  for (const char* name : {"CoinsBalance", "NavHome"}) {
    ASSERT_TRUE(PumpUntil([&] { return TopmostAtCentre(name); })) << name << " is covered";
  }
  Shoot("tournaments_road_list");
  ASSERT_TRUE(Press("TournamentsBack"));
  ASSERT_TRUE(PumpUntil([&] { return Active("Lobby_Main") && !Active("Tournaments"); }));
  OpenList();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(PumpUntil([&] { return Shown(Section::Past) == 3u; }));
  EXPECT_EQ(Shown(Section::Current), 2u);
}

}  // namespace
}  // namespace app
