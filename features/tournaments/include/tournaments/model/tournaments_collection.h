/*
 * Keeps the state that the tournaments screens share, held in the private reactive members of a
 * few model classes. The collection and the progress model each show those members through a
 * writing interface and a reading one, while the leaderboard pairs one interface with a read-only
 * accessor. Both sides return the same objects, so what a command writes on one side is what a
 * presenter observes on the other, with no copying step between them. The tournament lists hold
 * shared pointers, so a change inside a record is followed on that record and not on the list.
 */
#pragma once
// The tournaments model: the three lists every tournaments-info reply replaces, the ongoing
// tournament whose details are open, the ended one being claimed, the room-request flag, the
// player's tournament-points progress and the open tournament's leaderboard. Commands write
// through the writable faces, presenters read the reactive ones. Frame loop only.
//
// A selection holds its record, not an index: it stays valid after the lists are emptied or
// refilled. ClearTournaments() empties the lists and leaves the selections and the flag.

#include <memory>
#include <tuple>
#include <utility>

#include "engine/reactive/observable.h"
#include "engine/reactive/reactive_collection.h"
#include "engine/reactive/reactive_property.h"
#include "matchmaking/api/connecting_state.h"
#include "tournaments/model/tournament_records.h"

namespace tournaments {

// Sharing the records lets a list and a selection point at one object: a claiming flag set through
// the selected ended tournament is then seen by whoever observes the same record from the list.
template <class T>
using Records = engine::ReactiveCollection<std::shared_ptr<T>>;
template <class T>
using ReadOnlyRecords = engine::IReadOnlyReactiveCollection<std::shared_ptr<T>>;

// The room-request flag has no setter here; it is written through matchmaking::IConnectingState,
// which the same model implements.
class ITournamentsCollection {
 public:
  virtual ~ITournamentsCollection() = default;
  virtual Records<EndedTournament>& EndedTournaments() = 0;
  virtual Records<OngoingTournament>& OngoingTournaments() = 0;
  virtual Records<UpcomingTournament>& UpcomingTournaments() = 0;
  // Null until a tournament is selected, and again after null is set, so callers must check before
  // they use the record.
  virtual std::shared_ptr<OngoingTournament> SelectedOngoingTournament() const = 0;
  virtual void SetSelectedOngoingTournament(std::shared_ptr<OngoingTournament> t) = 0;
  virtual std::shared_ptr<EndedTournament> SelectedEndedTournament() const = 0;
  virtual void SetSelectedEndedTournament(std::shared_ptr<EndedTournament> t) = 0;
  virtual void ClearTournaments() = 0;
};

// The references are const, so a reader can follow the lists and selections but not alter them.
// The records inside are pointers to non-const objects, so their own setters can still be reached
// from here.
class ITournamentsCollectionReactive {
 public:
  virtual ~ITournamentsCollectionReactive() = default;
  virtual const ReadOnlyRecords<EndedTournament>& EndedTournamentsReactive() const = 0;
  virtual const ReadOnlyRecords<OngoingTournament>& OngoingTournamentsReactive() const = 0;
  virtual const ReadOnlyRecords<UpcomingTournament>& UpcomingTournamentsReactive() const = 0;
  virtual const engine::IReadOnlyReactiveProperty<std::shared_ptr<OngoingTournament>>&
  SelectedOngoingTournamentReactive() const = 0;
  virtual const engine::IReadOnlyReactiveProperty<std::shared_ptr<EndedTournament>>&
  SelectedEndedTournamentReactive() const = 0;
  virtual const engine::IReadOnlyReactiveProperty<bool>& IsConnectingReactive() const = 0;
};

// One object stands behind all three interfaces, and they must resolve to the same instance: with
// two, commands would fill lists that the presenters do not observe.
class TournamentsCollection final : public ITournamentsCollection,
                                    public ITournamentsCollectionReactive,
                                    public matchmaking::IConnectingState {
 public:
  using Interfaces = std::tuple<ITournamentsCollection, ITournamentsCollectionReactive,
                                matchmaking::IConnectingState>;

  // Hands out the member itself, so the reference must not outlive this model.
  Records<EndedTournament>& EndedTournaments() override { return ended_; }
  Records<OngoingTournament>& OngoingTournaments() override { return ongoing_; }
  Records<UpcomingTournament>& UpcomingTournaments() override { return upcoming_; }
  std::shared_ptr<OngoingTournament> SelectedOngoingTournament() const override {
    // Returned by value, so the caller holds its own share and the record stays alive even if the
    // selection changes while the caller works on it.
    return selected_ongoing_.Get();
  }
  void SetSelectedOngoingTournament(std::shared_ptr<OngoingTournament> t) override {
    selected_ongoing_.Set(std::move(t));
  }
  std::shared_ptr<EndedTournament> SelectedEndedTournament() const override {
    return selected_ended_.Get();
  }
  void SetSelectedEndedTournament(std::shared_ptr<EndedTournament> t) override {
    selected_ended_.Set(std::move(t));
  }
  // The lists are emptied one after another, not as one step: code that runs on the change of the
  // ended list can still find the old ongoing and upcoming records.
  void ClearTournaments() override {
    ended_.Clear();
    ongoing_.Clear();
    upcoming_.Clear();
  }

  const ReadOnlyRecords<EndedTournament>& EndedTournamentsReactive() const override {
    return ended_;
  }
  const ReadOnlyRecords<OngoingTournament>& OngoingTournamentsReactive() const override {
    return ongoing_;
  }
  const ReadOnlyRecords<UpcomingTournament>& UpcomingTournamentsReactive() const override {
    return upcoming_;
  }
  const engine::IReadOnlyReactiveProperty<std::shared_ptr<OngoingTournament>>&
  SelectedOngoingTournamentReactive() const override {
    return selected_ongoing_;
  }
  const engine::IReadOnlyReactiveProperty<std::shared_ptr<EndedTournament>>&
  SelectedEndedTournamentReactive() const override {
    return selected_ended_;
  }
  const engine::IReadOnlyReactiveProperty<bool>& IsConnectingReactive() const override {
    return connecting_;
  }

  bool IsConnecting() const override { return connecting_.Get(); }
  // Writes the property that IsConnectingReactive() exposes, so a request started through the
  // matchmaking interface shows on the tournaments screens too.
  void SetIsConnecting(bool connecting) override { connecting_.Set(connecting); }

 private:
  Records<EndedTournament> ended_;
  Records<OngoingTournament> ongoing_;
  Records<UpcomingTournament> upcoming_;
  engine::ReactiveProperty<std::shared_ptr<OngoingTournament>> selected_ongoing_{nullptr};
  engine::ReactiveProperty<std::shared_ptr<EndedTournament>> selected_ended_{nullptr};
  engine::ReactiveProperty<bool> connecting_{false};
};

// The progress pair: the points, and whether the screen animates the bar to them (true after
// a claim adds points, false when a fresh list reply sets them).
struct ProgressPoints {
  int points = 0;
  bool animate = false;
  // Both fields count: {50, false} and {50, true} are different values although the points are the
  // same.
  friend bool operator==(const ProgressPoints&, const ProgressPoints&) = default;
};

class ITournamentRewardProgress {
 public:
  virtual ~ITournamentRewardProgress() = default;
  virtual engine::ReactiveCollection<TournamentRewardCheckpoint>& Checkpoints() = 0;
  virtual int CurrentProgress() const = 0;
  virtual void StartTimer(int seconds) = 0;
  // The value is the new total, not an amount to add: a claim worth 15 on top of 40 points reads
  // 40 from CurrentProgress() and passes 55 with animate true.
  virtual void SetProgress(int value, bool animate) = 0;
};

class ITournamentRewardProgressReactive {
 public:
  virtual ~ITournamentRewardProgressReactive() = default;
  virtual const engine::IReadOnlyReactiveCollection<TournamentRewardCheckpoint>&
  CheckpointsReactive() const = 0;
  virtual const engine::IReadOnlyReactiveProperty<ProgressPoints>& CurrentProgressReactive()
      const = 0;
  // The seconds from which the screen's countdown runs.
  virtual const engine::IReadOnlyReactiveProperty<int>& StartTimerFrom() const = 0;
};

class TournamentRewardProgress final : public ITournamentRewardProgress,
                                       public ITournamentRewardProgressReactive {
 public:
  using Interfaces = std::tuple<ITournamentRewardProgress, ITournamentRewardProgressReactive>;

  engine::ReactiveCollection<TournamentRewardCheckpoint>& Checkpoints() override {
    return checkpoints_;
  }
  int CurrentProgress() const override { return progress_.Get().points; }
  // Every call reaches the screen, also with the same seconds: each one restarts its countdown.
  void StartTimer(int seconds) override { timer_.SetAndNotify(seconds); }
  // Points and flag are replaced in a single write, so an observer cannot meet the new points with
  // the old flag. The value is stored as given, with no clamp to zero or to the highest
  // checkpoint.
  void SetProgress(int value, bool animate) override { progress_.Set({value, animate}); }

  const engine::IReadOnlyReactiveCollection<TournamentRewardCheckpoint>& CheckpointsReactive()
      const override {
    return checkpoints_;
  }
  const engine::IReadOnlyReactiveProperty<ProgressPoints>& CurrentProgressReactive()
      const override {
    return progress_;
  }
  // This is the starting value, not the time left: nothing in this class counts down, so after
  // StartTimer(90) it stays 90 until the next call. It is 0 before the first one.
  const engine::IReadOnlyReactiveProperty<int>& StartTimerFrom() const override { return timer_; }

 private:
  // The class neither sorts the checkpoints nor compares them with the points; their order is up
  // to whoever fills the collection.
  engine::ReactiveCollection<TournamentRewardCheckpoint> checkpoints_;
  engine::ReactiveProperty<ProgressPoints> progress_{{}};
  engine::ReactiveProperty<int> timer_{0};
};

class ITournamentLeaderboard {
 public:
  virtual ~ITournamentLeaderboard() = default;
  virtual engine::ReactiveCollection<std::shared_ptr<ITournamentLeaderboardItem>>& Items() = 0;
};

// Items() and ReactiveItems() are one collection.
class TournamentLeaderboard final : public ITournamentLeaderboard {
 public:
  using Interfaces = std::tuple<ITournamentLeaderboard>;
  engine::ReactiveCollection<std::shared_ptr<ITournamentLeaderboardItem>>& Items() override {
    return items_;
  }
  // Belongs to the concrete class and to no interface listed in Interfaces, so a reader of the
  // rows needs TournamentLeaderboard itself.
  const engine::IReadOnlyReactiveCollection<std::shared_ptr<ITournamentLeaderboardItem>>&
  ReactiveItems() const {
    return items_;
  }

 private:
  engine::ReactiveCollection<std::shared_ptr<ITournamentLeaderboardItem>> items_;
};

}  // namespace tournaments
