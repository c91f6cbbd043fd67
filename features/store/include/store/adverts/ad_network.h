#pragma once
// What the client asks of an advertising network's SDK, the same surface for each of the three
// networks, and what the SDK reports back. The platform binds one implementation per network
// (the desktop binds its stand-in network); the wrappers hold the client's policy on top.
//
// The SDK may report on any thread it likes: MarshalledAdNetwork below moves every report onto
// the frame loop before any wrapper sees it, so the wrappers, the listener and the commands run
// on the frame loop only.

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/disposable.h"
#include "engine/frame_loop.h"

namespace store {

enum class AdFormat { Interstitial, Rewarded };

enum class AdNetworkEventKind {
  Initialized,    // the SDK is up (format and unit unused)
  Loaded,         // an advert of the unit is ready
  LoadFailed,     // the load request failed
  Displayed,      // the advert is on screen
  DisplayFailed,  // the advert could not be shown
  Hidden,         // the advert closed
  Rewarded,       // the player earned the reward (rewarded format)
};

struct AdNetworkEvent {
  AdNetworkEventKind kind = AdNetworkEventKind::Loaded;
  AdFormat format = AdFormat::Rewarded;
  std::string unit;
  // Initialized: the SDK's adapters by name, and whether each is ready.
  std::vector<std::pair<std::string, bool>> adapters;
};

class IAdNetwork {
 public:
  virtual ~IAdNetwork() = default;
  // Starts the SDK; Initialized follows once it is up.
  virtual void Initialize(const std::string& sdk_key) = 0;
  // The user id the network reports rewards under.
  virtual void SetUserId(const std::string& user_id) = 0;
  virtual void Load(AdFormat format, const std::string& unit) = 0;
  virtual bool IsReady(AdFormat format, const std::string& unit) = 0;
  virtual void Show(AdFormat format, const std::string& unit) = 0;
  // Forgets the loaded advert of the unit, if any.
  virtual void Destroy(AdFormat format, const std::string& unit) = 0;
  // Any thread.
  [[nodiscard]] virtual engine::Disposable Subscribe(
      std::function<void(const AdNetworkEvent&)> handler) = 0;
};

// A network whose reports reach its subscribers in the next frame, on the frame loop, whatever
// thread the SDK reported on. Calls into the SDK pass straight through.
class MarshalledAdNetwork final : public IAdNetwork {
 public:
  MarshalledAdNetwork(std::shared_ptr<IAdNetwork> sdk, std::shared_ptr<engine::FrameLoop> loop);
  ~MarshalledAdNetwork() override;

  void Initialize(const std::string& sdk_key) override { sdk_->Initialize(sdk_key); }
  void SetUserId(const std::string& user_id) override { sdk_->SetUserId(user_id); }
  void Load(AdFormat format, const std::string& unit) override { sdk_->Load(format, unit); }
  bool IsReady(AdFormat format, const std::string& unit) override {
    return sdk_->IsReady(format, unit);
  }
  void Show(AdFormat format, const std::string& unit) override { sdk_->Show(format, unit); }
  void Destroy(AdFormat format, const std::string& unit) override { sdk_->Destroy(format, unit); }
  engine::Disposable Subscribe(std::function<void(const AdNetworkEvent&)> handler) override;

  // Frame loop: hands the reports received so far to the subscribers.
  void Drain();

 private:
  struct Inbox {
    std::mutex mutex;
    std::vector<AdNetworkEvent> events;
  };
  std::shared_ptr<IAdNetwork> sdk_;
  std::shared_ptr<engine::FrameLoop> loop_;
  std::shared_ptr<Inbox> inbox_ = std::make_shared<Inbox>();
  engine::Disposable from_sdk_;
  engine::Disposable tick_;
  std::vector<std::shared_ptr<std::function<void(const AdNetworkEvent&)>>> handlers_;
};

}  // namespace store
