#include "table/model/player.h"

#include <algorithm>
#include <climits>
#include <numeric>
#include <stdexcept>

namespace game {

Player::Player() {
  // Every change of the list's length or of an entry moves the derived scores; an equal
  // result is silent, so a replacement of an earlier entry leaves the current round alone.
  auto recompute = [this](const auto&) { RecomputeScores(); };
  score_subscriptions_.Add(round_scores_.ObserveAdd().Subscribe(recompute));
  score_subscriptions_.Add(round_scores_.ObserveRemove().Subscribe(recompute));
  score_subscriptions_.Add(round_scores_.ObserveReplace().Subscribe(recompute));
  score_subscriptions_.Add(round_scores_.ObserveReset().Subscribe(recompute));
}

void Player::RecomputeScores() {
  const std::vector<int>& scores = round_scores_.Items();
  current_round_score_.Set(scores.empty() ? 0 : scores.back());
  // Summed in 64 bits and clamped: the scores are the server's, and a sum must not overflow.
  const long long total = std::accumulate(scores.begin(), scores.end(), 0LL);
  total_score_.Set(static_cast<int>(std::clamp<long long>(total, INT_MIN, INT_MAX)));
}

void Player::AddFromBoneyard(BoneOnHand bone) {
  bones_on_hand_.Add(bone);
  bones_from_boneyard_.OnNext(bone);
}

void Player::AddFromInitialDraw(const std::vector<BoneOnHand>& bones) {
  for (BoneOnHand bone : bones) bones_on_hand_.Add(bone);
  initial_draw_.OnNext(bones);
}

engine::Observable<int> Player::TurnTimer() const {
  auto changes = turn_timer_.AsObservable();
  return engine::Observable<int>([changes](engine::Observer<int> observer) {
    auto on_next = observer.on_next;
    auto handle = changes.Subscribe(std::move(observer));
    if (on_next) on_next(0);
    return handle;
  });
}

void Player::SwapBones(int index1, int index2) {
  const auto count = static_cast<int>(bones_on_hand_.Count());
  if (index1 < 0 || index2 < 0 || index1 >= count || index2 >= count) {
    throw std::out_of_range("Player::SwapBones");
  }
  const BoneOnHand first = bones_on_hand_[static_cast<std::size_t>(index1)];
  const BoneOnHand second = bones_on_hand_[static_cast<std::size_t>(index2)];
  bones_on_hand_.Replace(static_cast<std::size_t>(index1), second);
  bones_on_hand_.Replace(static_cast<std::size_t>(index2), first);
}

}  // namespace game
