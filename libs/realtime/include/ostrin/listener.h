#pragma once
// The receiver of everything the core reports. Implemented by the networking peer.
//
// Threads: OnStatusChanged(Connect) runs on the connect thread; every other status, every
// response and every queued debug line on the frame loop, inside the peer's dispatch. Direct
// debug lines run on the thread that wrote them (frame loop, connect, receive or keep-alive),
// so DebugReturn must accept any thread.

#include <string_view>

#include "ostrin/event_data.h"
#include "ostrin/operation_response.h"
#include "ostrin/status_code.h"

namespace ostrin {

class IListener {
 public:
  virtual ~IListener() = default;
  virtual void OnOperationResponse(const OperationResponse& operation_response) = 0;
  virtual void OnEvent(const EventData& event_data) = 0;
  virtual void OnStatusChanged(StatusCode status_code) = 0;
  virtual void DebugReturn(DebugLevel level, std::string_view message) = 0;
};

}  // namespace ostrin
