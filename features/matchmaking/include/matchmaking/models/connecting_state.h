#pragma once
// Whether a room request is under way. Implemented by the pregame model and by the tournaments
// model, so that one failure handler serves both. Frame loop only.

namespace matchmaking {

class IConnectingState {
 public:
  virtual ~IConnectingState() = default;
  virtual bool IsConnecting() const = 0;
  virtual void SetIsConnecting(bool connecting) = 0;
};

}  // namespace matchmaking
