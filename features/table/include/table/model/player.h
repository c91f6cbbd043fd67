#pragma once
// One seat at the table: the local player or an opponent. Its hand, the bones revealed at the
// end of a round, the round and memory scores, the profile shown on its panel, its connection
// state and readiness, whether it is its turn, and four streams without memory (bones drawn
// from the boneyard, the initial draw, the turn timer and passes). Frame loop only.
//
// Reactive properties tell only changes and give a new observer the current value first. The
// derived scores (current round, total) are kept up to date from the round-score list at all
// times, so a table built mid-game, or after a rejoin, shows the true scores at once.

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "core/models/avatar_frame.h"
#include "engine/disposable.h"
#include "engine/reactive/observable.h"
#include "engine/reactive/reactive_collection.h"
#include "engine/reactive/reactive_property.h"
#include "engine/reactive/subject.h"
#include "engine/reactive/unit.h"
#include "table/model/bones.h"

namespace game {

enum class ConnectionState : std::int32_t { Connected = 0, LostConnection = 1, LeftRoom = 2 };

class IPlayer : public virtual core::IAvatarFrame {
 public:
  // The actor number in the room; 0 at construction, -1 for an emptied opponent seat.
  virtual int ID() const = 0;
  virtual void SetID(int id) = 0;
  // Appends the bone to the hand, then sends it on the bones-from-boneyard stream.
  virtual void AddFromBoneyard(BoneOnHand bone) = 0;
  // Appends every bone in order, then sends the whole sequence once on the initial-draw stream.
  virtual void AddFromInitialDraw(const std::vector<BoneOnHand>& bones) = 0;
  // Sends the seconds left for the turn on the turn-timer stream; StopTimer sends 0.
  virtual void StartTimer(int seconds) = 0;
  virtual void StopTimer() = 0;
  virtual void Pass() = 0;
  // The local hand holds real ids in display order; an opponent's one Dummy per hidden bone.
  virtual engine::ReactiveCollection<BoneOnHand>& BonesOnHand() = 0;
  virtual engine::ReactiveCollection<BoneOnHand>& RevealedBones() = 0;
  virtual int ScoreForBones() const = 0;
  virtual void SetScoreForBones(int score) = 0;
  // Entry n is the score of round n + 1.
  virtual engine::ReactiveCollection<int>& RoundScores() = 0;
  virtual engine::ReactiveCollection<int>& MemoryScores() = 0;
  virtual bool IsActive() const = 0;
  virtual const std::string& AvatarUrl() const = 0;
  virtual void SetAvatarUrl(std::string url) = 0;
  virtual const std::string& Username() const = 0;
  virtual void SetUsername(std::string name) = 0;
  virtual int Level() const = 0;
  virtual void SetLevel(int level) = 0;
  virtual bool EligibleForFriendRequest() const = 0;
  virtual void SetEligibleForFriendRequest(bool eligible) = 0;
  virtual game::ConnectionState ConnectionState() const = 0;
  virtual void SetConnectionState(game::ConnectionState state) = 0;
  virtual bool IsReady() const = 0;
  virtual void SetIsReady(bool ready) = 0;
  // The account id; -1 for an emptied seat.
  virtual int GlobalId() const = 0;
  virtual void SetGlobalId(int id) = 0;
};

class IPlayerReactive : public virtual core::IAvatarFrameReactive {
 public:
  virtual engine::Observable<BoneOnHand> BonesFromBoneyard() const = 0;
  // Each subscription first receives 0, then every value of the turn-timer stream.
  virtual engine::Observable<int> TurnTimer() const = 0;
  virtual engine::Observable<std::vector<BoneOnHand>> InitialDraw() const = 0;
  virtual const engine::IReadOnlyReactiveCollection<BoneOnHand>& BonesOnHandReactive() const = 0;
  virtual const engine::IReadOnlyReactiveCollection<BoneOnHand>& RevealedBonesReactive() const = 0;
  virtual const engine::IReadOnlyReactiveCollection<int>& RoundScoresReactive() const = 0;
  virtual const engine::IReadOnlyReactiveCollection<int>& MemoryScoresReactive() const = 0;
  // The last round score (0 while there is none).
  virtual const engine::IReadOnlyReactiveProperty<int>& CurrentRoundScore() const = 0;
  // The sum of the round scores.
  virtual const engine::IReadOnlyReactiveProperty<int>& TotalScore() const = 0;
  virtual const engine::IReadOnlyReactiveProperty<int>& ScoreForBonesReactive() const = 0;
  virtual const engine::IReadOnlyReactiveProperty<bool>& IsActiveReactive() const = 0;
  virtual const engine::IReadOnlyReactiveProperty<std::string>& AvatarUrlReactive() const = 0;
  virtual const engine::IReadOnlyReactiveProperty<std::string>& UsernameReactive() const = 0;
  virtual const engine::IReadOnlyReactiveProperty<int>& LevelReactive() const = 0;
  virtual const engine::IReadOnlyReactiveProperty<game::ConnectionState>& ConnectionStateReactive()
      const = 0;
  virtual const engine::IReadOnlyReactiveProperty<bool>& IsReadyReactive() const = 0;
  virtual engine::Observable<engine::Unit> PassStream() const = 0;
  virtual int ID() const = 0;
  // Exchanges two entries of the hand (the local hand's drag reordering); indexes outside the
  // hand throw std::out_of_range.
  virtual void SwapBones(int index1, int index2) = 0;
};

class Player final : public IPlayer, public IPlayerReactive {
 public:
  using Interfaces =
      std::tuple<IPlayer, IPlayerReactive, core::IAvatarFrame, core::IAvatarFrameReactive>;

  Player();
  Player(const Player&) = delete;
  Player& operator=(const Player&) = delete;

  int ID() const override { return id_; }
  void SetID(int id) override { id_ = id; }
  void AddFromBoneyard(BoneOnHand bone) override;
  void AddFromInitialDraw(const std::vector<BoneOnHand>& bones) override;
  void StartTimer(int seconds) override { turn_timer_.OnNext(seconds); }
  void StopTimer() override { turn_timer_.OnNext(0); }
  void Pass() override { pass_.OnNext(engine::Unit{}); }
  engine::ReactiveCollection<BoneOnHand>& BonesOnHand() override { return bones_on_hand_; }
  engine::ReactiveCollection<BoneOnHand>& RevealedBones() override { return revealed_bones_; }
  int ScoreForBones() const override { return score_for_bones_.Get(); }
  void SetScoreForBones(int score) override { score_for_bones_.Set(score); }
  engine::ReactiveCollection<int>& RoundScores() override { return round_scores_; }
  engine::ReactiveCollection<int>& MemoryScores() override { return memory_scores_; }
  bool IsActive() const override { return is_active_.Get(); }
  // Only the activity setter writes it.
  void SetIsActive(bool active) { is_active_.Set(active); }
  const std::string& AvatarUrl() const override { return avatar_url_.Get(); }
  void SetAvatarUrl(std::string url) override { avatar_url_.Set(std::move(url)); }
  const std::string& Username() const override { return username_.Get(); }
  void SetUsername(std::string name) override { username_.Set(std::move(name)); }
  int Level() const override { return level_.Get(); }
  void SetLevel(int level) override { level_.Set(level); }
  bool EligibleForFriendRequest() const override { return eligible_for_friend_request_; }
  void SetEligibleForFriendRequest(bool eligible) override {
    eligible_for_friend_request_ = eligible;
  }
  game::ConnectionState ConnectionState() const override { return connection_state_.Get(); }
  void SetConnectionState(game::ConnectionState state) override { connection_state_.Set(state); }
  bool IsReady() const override { return is_ready_.Get(); }
  void SetIsReady(bool ready) override { is_ready_.Set(ready); }
  int GlobalId() const override { return global_id_; }
  void SetGlobalId(int id) override { global_id_ = id; }
  const std::string& AvatarFrameName() const override { return avatar_frame_name_.Get(); }
  void SetAvatarFrameName(std::string name) override { avatar_frame_name_.Set(std::move(name)); }

  engine::Observable<BoneOnHand> BonesFromBoneyard() const override {
    return bones_from_boneyard_.AsObservable();
  }
  engine::Observable<int> TurnTimer() const override;
  engine::Observable<std::vector<BoneOnHand>> InitialDraw() const override {
    return initial_draw_.AsObservable();
  }
  const engine::IReadOnlyReactiveCollection<BoneOnHand>& BonesOnHandReactive() const override {
    return bones_on_hand_;
  }
  const engine::IReadOnlyReactiveCollection<BoneOnHand>& RevealedBonesReactive() const override {
    return revealed_bones_;
  }
  const engine::IReadOnlyReactiveCollection<int>& RoundScoresReactive() const override {
    return round_scores_;
  }
  const engine::IReadOnlyReactiveCollection<int>& MemoryScoresReactive() const override {
    return memory_scores_;
  }
  const engine::IReadOnlyReactiveProperty<int>& CurrentRoundScore() const override {
    return current_round_score_;
  }
  const engine::IReadOnlyReactiveProperty<int>& TotalScore() const override { return total_score_; }
  const engine::IReadOnlyReactiveProperty<int>& ScoreForBonesReactive() const override {
    return score_for_bones_;
  }
  const engine::IReadOnlyReactiveProperty<bool>& IsActiveReactive() const override {
    return is_active_;
  }
  const engine::IReadOnlyReactiveProperty<std::string>& AvatarUrlReactive() const override {
    return avatar_url_;
  }
  const engine::IReadOnlyReactiveProperty<std::string>& UsernameReactive() const override {
    return username_;
  }
  const engine::IReadOnlyReactiveProperty<int>& LevelReactive() const override { return level_; }
  const engine::IReadOnlyReactiveProperty<game::ConnectionState>& ConnectionStateReactive()
      const override {
    return connection_state_;
  }
  const engine::IReadOnlyReactiveProperty<bool>& IsReadyReactive() const override {
    return is_ready_;
  }
  const engine::IReadOnlyReactiveProperty<std::string>& AvatarFrameNameReactive() const override {
    return avatar_frame_name_;
  }
  engine::Observable<engine::Unit> PassStream() const override { return pass_.AsObservable(); }
  void SwapBones(int index1, int index2) override;

 private:
  void RecomputeScores();

  int id_ = 0;
  int global_id_ = 0;
  bool eligible_for_friend_request_ = false;
  engine::ReactiveCollection<BoneOnHand> bones_on_hand_;
  engine::ReactiveCollection<BoneOnHand> revealed_bones_;
  engine::ReactiveCollection<int> round_scores_;
  engine::ReactiveCollection<int> memory_scores_;
  engine::ReactiveProperty<int> current_round_score_{0};
  engine::ReactiveProperty<int> total_score_{0};
  engine::ReactiveProperty<int> score_for_bones_{0};
  engine::ReactiveProperty<std::string> avatar_url_;
  engine::ReactiveProperty<std::string> username_;
  engine::ReactiveProperty<int> level_{0};
  engine::ReactiveProperty<std::string> avatar_frame_name_;
  engine::ReactiveProperty<game::ConnectionState> connection_state_{
      game::ConnectionState::LeftRoom};
  engine::ReactiveProperty<bool> is_ready_{false};
  engine::ReactiveProperty<bool> is_active_{false};
  engine::Subject<BoneOnHand> bones_from_boneyard_;
  engine::Subject<std::vector<BoneOnHand>> initial_draw_;
  engine::Subject<int> turn_timer_;
  engine::Subject<engine::Unit> pass_;
  engine::CompositeDisposable score_subscriptions_;
};

}  // namespace game
