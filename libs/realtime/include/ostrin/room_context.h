#pragma once
// What rooms and players need of the client they belong to: the current room, the length of
// the player list, the callback hub, sending player properties and the client's log. The
// networking peer implements it; rooms and players hold it weakly, so a room or player that
// outlives its client simply stops sending and logs through the library's log.
// Frame loop.

#include <memory>
#include <string_view>

#include "ostrin/hashtable.h"
#include "ostrin/log.h"

namespace ostrin {

class MessageCenter;
class RoomInfo;

class IRoomContext {
 public:
  virtual ~IRoomContext() = default;
  // Whether room is (equal to) the room the client is in.
  virtual bool IsCurrentRoom(const RoomInfo& room) const = 0;
  // The number of players in the client's player list.
  virtual int PlayerListLength() const = 0;
  virtual MessageCenter& Messages() = 0;
  // Queues operation 15 with properties; false when it could not be queued.
  virtual bool SendActorProperties(int actor_nr, const OstrinHashtable& properties) = 0;
  virtual void Log(LogLevel level, std::string_view line) = 0;
};

// Logs through the context when it still exists, else through the library's log.
void LogThrough(const std::weak_ptr<IRoomContext>& context, LogLevel level, std::string_view line);

}  // namespace ostrin
