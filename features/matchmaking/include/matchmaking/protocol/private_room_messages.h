#pragma once
// The two messages of private rooms the client sends. Frame loop only.
//
//   custom operation 138 (DeclineInvitationToGame)  {0: the room name (string)}; no reply
//   room event 137 (InviteFriendToGame)             {0: the friend's player id (int),
//                                                    1: the seat (int, actor number - 1)}

#include <memory>
#include <string>

#include "engine/container.h"
#include "wire/messaging/sender.h"

namespace matchmaking::protocol {

inline constexpr std::uint8_t kDeclineInvitationOperation = 138;
inline constexpr std::uint8_t kInviteFriendToGameEvent = 137;

class IPrivateRoomMessages {
 public:
  virtual ~IPrivateRoomMessages() = default;
  virtual void DeclineInvitation(const std::string& room_id) = 0;
  virtual void InviteFriendToGame(int player_id, int slot) = 0;
};

class PrivateRoomMessages final : public IPrivateRoomMessages {
 public:
  using Inject = engine::Inject<core::ISender>;
  explicit PrivateRoomMessages(std::shared_ptr<core::ISender> sender)
      : sender_(std::move(sender)) {}
  void DeclineInvitation(const std::string& room_id) override;
  void InviteFriendToGame(int player_id, int slot) override;

 private:
  std::shared_ptr<core::ISender> sender_;
};

}  // namespace matchmaking::protocol
