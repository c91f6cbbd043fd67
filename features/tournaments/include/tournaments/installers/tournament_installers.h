#pragma once
// The containers of the four tournaments scenes. "Tournaments" (the list) owns the models; the
// details, the leaderboard popup and the end popup work on the list's models, which they reach
// through the shared link the list's installer fills (the list stays loaded, hidden, while they
// show; one loaded alone works on empty models). Frame loop (installers run before the
// container starts).
//
// A parent must bind: the sender, the response cache and event hub, the scene transition
// controller, the context manager and command executor, the preferences, the rules model, the
// player model, the rewarded advert, the connection manager's room requests and tasks, the
// frame loop; and declare the project-wide scene, back-key and room signals.

#include <memory>

#include "engine/container.h"
#include "tournaments/commands/flow_commands.h"
#include "tournaments/model/tournaments_collection.h"
#include "tournaments/views/tournament_details_view.h"
#include "tournaments/views/tournament_popups_view.h"
#include "tournaments/views/tournaments_view.h"

namespace tournaments {

// The list's models, handed to the scenes over it.
struct TournamentsModels {
  std::shared_ptr<TournamentsCollection> tournaments;
  std::shared_ptr<TournamentRewardProgress> progress;
  // The list's models, or fresh ones when the list is not loaded.
  void BindInto(engine::Container& container) const;
};

class TournamentsInfoInstaller {
 public:
  TournamentsInfoInstaller(std::shared_ptr<views::ITournamentsView> view,
                           std::shared_ptr<TournamentsModels> link)
      : view_(std::move(view)), link_(std::move(link)) {}
  void InstallBindings(engine::Container& container) const;

 private:
  std::shared_ptr<views::ITournamentsView> view_;
  std::shared_ptr<TournamentsModels> link_;
};

class TournamentDetailsInstaller {
 public:
  // Without a view the scene runs its commands and shows nothing.
  explicit TournamentDetailsInstaller(std::shared_ptr<TournamentsModels> link,
                                      std::shared_ptr<views::ITournamentDetailsView> view = nullptr)
      : link_(std::move(link)), view_(std::move(view)) {}
  void InstallBindings(engine::Container& container) const;

 private:
  std::shared_ptr<TournamentsModels> link_;
  std::shared_ptr<views::ITournamentDetailsView> view_;
};

class TournamentLeaderboardInstaller {
 public:
  explicit TournamentLeaderboardInstaller(
      std::shared_ptr<TournamentsModels> link,
      std::shared_ptr<views::ITournamentLeaderboardView> view = nullptr)
      : link_(std::move(link)), view_(std::move(view)) {}
  void InstallBindings(engine::Container& container) const;

 private:
  std::shared_ptr<TournamentsModels> link_;
  std::shared_ptr<views::ITournamentLeaderboardView> view_;
};

class TournamentClaimRewardInstaller {
 public:
  TournamentClaimRewardInstaller(std::shared_ptr<IClaimButton> button,
                                 std::shared_ptr<TournamentsModels> link,
                                 std::shared_ptr<views::ITournamentEndPopupView> view = nullptr)
      : button_(std::move(button)), link_(std::move(link)), view_(std::move(view)) {}
  void InstallBindings(engine::Container& container) const;

 private:
  std::shared_ptr<IClaimButton> button_;
  std::shared_ptr<TournamentsModels> link_;
  std::shared_ptr<views::ITournamentEndPopupView> view_;
};

}  // namespace tournaments
