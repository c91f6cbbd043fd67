#pragma once
// The engine's frame pacing as the application settings set it at start. Frame loop.

namespace core {

class IFrameRateSettings {
 public:
  virtual ~IFrameRateSettings() = default;
  // 0 turns vertical sync off.
  virtual void SetVSyncCount(int count) = 0;
  virtual void SetTargetFrameRate(int frames_per_second) = 0;
};

}  // namespace core
