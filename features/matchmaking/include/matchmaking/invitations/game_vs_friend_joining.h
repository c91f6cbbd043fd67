#pragma once
// The one pending invitation to a friend's game, for the whole process. Frame loop only.
//
// Filled from each InvitationToPlayReceivedSignal; the invitation popup observes the inviter,
// the stake, the mode and the final score. RoomId is the push's room name, or for a room code
// first the bare code and then the room name made from it.

#include <string>
#include <tuple>

#include "accounts/api/invitation_signals.h"
#include "core/records/reward.h"
#include "engine/reactive/reactive_property.h"

namespace matchmaking {

using InvitationSource = accounts::InvitationToPlayReceivedSignal::Source;

class IGameVsFriendJoiningReactive {
 public:
  virtual ~IGameVsFriendJoiningReactive() = default;
  virtual const engine::IReadOnlyReactiveProperty<std::string>& OpponentAvatarUrlReactive()
      const = 0;
  virtual const engine::IReadOnlyReactiveProperty<std::string>& OpponentUsernameReactive()
      const = 0;
  virtual const engine::IReadOnlyReactiveProperty<int>& BetReactive() const = 0;
  virtual const engine::IReadOnlyReactiveProperty<int>& FinalScoreReactive() const = 0;
  virtual const engine::IReadOnlyReactiveProperty<std::string>& GameModeReactive() const = 0;
};

// Plain fields with their defaults; the reactive ones notify as they are set.
class GameVsFriendJoining final : public IGameVsFriendJoiningReactive {
 public:
  using Interfaces = std::tuple<IGameVsFriendJoiningReactive>;

  bool received_invitation = false;
  // Came while the login screen was up or not yet loaded: handled at the next lobby entry.
  bool delay_processing = false;
  InvitationSource invitation_source = InvitationSource::OneSignal;
  // The player opened the notification itself: no popup.
  bool accept_immediately = false;
  core::RewardType bet_currency = core::RewardType::Coins;
  std::string room_id;
  int invitation_recipient_id = 0;
  int actor_number = 0;

  engine::ReactiveProperty<std::string> opponent_avatar_url{std::string()};
  engine::ReactiveProperty<std::string> opponent_username{std::string()};
  engine::ReactiveProperty<int> bet{0};
  engine::ReactiveProperty<std::string> game_mode{std::string()};
  engine::ReactiveProperty<int> final_score{0};

  const engine::IReadOnlyReactiveProperty<std::string>& OpponentAvatarUrlReactive() const override {
    return opponent_avatar_url;
  }
  const engine::IReadOnlyReactiveProperty<std::string>& OpponentUsernameReactive() const override {
    return opponent_username;
  }
  const engine::IReadOnlyReactiveProperty<int>& BetReactive() const override { return bet; }
  const engine::IReadOnlyReactiveProperty<int>& FinalScoreReactive() const override {
    return final_score;
  }
  const engine::IReadOnlyReactiveProperty<std::string>& GameModeReactive() const override {
    return game_mode;
  }
};

}  // namespace matchmaking
