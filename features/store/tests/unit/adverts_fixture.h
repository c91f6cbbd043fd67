/*
 * Constructing the fixture binds the fakes into a container but installs nothing, so a test can
 * still change config_, the fakes or the preferences before Start. Start then installs the advert
 * layer, starts the container and by default runs the consent flow. After that a test plays the
 * networks' part through Report and moves time with Frames or Advance. FirstNetworkUp reports
 * Initialized from applovin_ and nothing else; a Loaded report has to be made separately.
 */
#pragma once
// The advert layer as the client installs it, over fake networks, a fake consent form and fake
// device, on a virtual clock. Frame loop only.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "advert_fakes.h"
#include "core/commands/command_executor.h"
#include "core/commands/execution_guard.h"
#include "core/models/player_global_data.h"
#include "core/testing/recording_analytic_events.h"
#include "core/testing/scratch_folder.h"
#include "engine/container.h"
#include "engine/frame_loop.h"
#include "kit/sound/sound_player.h"
#include "store/adverts/adverts_installer.h"
#include "store/adverts/ump_manager.h"
#include "wire/connection/wait_for_connection_commands.h"

namespace store::testing {

// Keeps Stop calls in order and drops Play calls.
class RecordingSounds final : public core::ISoundPlayer {
 public:
  std::vector<core::Sounds> stopped;
  void Play(core::Sounds) override {}
  void Play(core::Sounds, bool) override {}
  void Stop(core::Sounds sound) override { stopped.push_back(sound); }
};

class AdvertsFixture : public ::testing::Test {
 protected:
  // loop_ is declared ahead of clock_, so it exists when the clock binds to it; members initialise
  // in declaration order, not in the order written here.
  AdvertsFixture() : clock_(*loop_) {
    networks_->applovin = applovin_;
    networks_->yandex = yandex_;
    networks_->admob = admob_;
    // Different limits let a test tell the two apart: 30 s reaches the interstitial limit but only
    // half of the rewarded one.
    config_->rewarded_close_timeout = engine::Seconds(60.0);
    config_->interstitial_close_timeout = engine::Seconds(30.0);
    project_.BindInstance(networks_);
    project_.BindInstance(config_);
    project_.Bind<IConsentForm>().FromInstance(form_);
    project_.Bind<core::IClientInfo>().FromInstance(client_);
    project_.Bind<core::IPlayerGlobalData>().FromInstance(player_);
    project_.Bind<core::ISoundPlayer>().FromInstance(sounds_);
    project_.Bind<core::IAnalyticEvents>().FromInstance(analytics_);
    project_.Bind<core::IWebServiceClient>().FromInstance(web_);
    project_.BindInstance(preferences_);
    // One guard object serves both interfaces and the command executor, so they work on the same
    // state.
    project_.Bind<core::IExecutionGuard>().FromInstance(guard_);
    project_.Bind<core::IContextManger>().FromInstance(guard_);
    project_.Bind<core::ICommandExecutor>().FromInstance(
        std::make_shared<core::CommandExecutor>(guard_));
    project_.Bind<core::connection::INetworkStateAdapter>().FromInstance(state_);
    project_.Bind<core::connection::WaitForConnectedNetworkStateCommand>().AsSingle();
  }
  // Disposing here, before the members are destroyed, lets the layer shut down while the loop and
  // the fakes still exist.
  ~AdvertsFixture() override { project_.Dispose(); }

  // Installs and starts the layer; `allow` runs the consent flow with that answer.
  void Start(bool allow = true) {
    InstallAdverts(project_);
    project_.Start();
    // Start(false) skips the consent flow altogether, leaving the question open; a refusal is
    // Consent(false).
    if (allow) Consent(true);
  }
  void Consent(bool allow) {
    // Set first, because the fake form answers as soon as it is asked.
    form_->can_request_ads = allow;
    project_.Resolve<UmpManager>()->UpdateConsent();
  }
  // The first network up, and the rewarded adverts of the first network loaded.
  void FirstNetworkUp() { applovin_->Report(AdNetworkEventKind::Initialized); }
  void Frames(int n = 1) { clock_.Frames(n); }
  void Advance(double seconds) { clock_.Advance(engine::Seconds(seconds)); }
  template <class T>
  std::shared_ptr<T> Get() {
    return project_.Resolve<T>();
  }

  std::shared_ptr<engine::FrameLoop> loop_ = std::make_shared<engine::FrameLoop>();
  engine::VirtualClock clock_;
  core::testing_support::ScratchFolder folder_{"adverts"};
  std::shared_ptr<FakeAdNetwork> applovin_ = std::make_shared<FakeAdNetwork>();
  std::shared_ptr<FakeAdNetwork> yandex_ = std::make_shared<FakeAdNetwork>();
  std::shared_ptr<FakeAdNetwork> admob_ = std::make_shared<FakeAdNetwork>();
  std::shared_ptr<AdNetworks> networks_ = std::make_shared<AdNetworks>();
  std::shared_ptr<AdvertsConfig> config_ = std::make_shared<AdvertsConfig>();
  std::shared_ptr<FakeConsentForm> form_ = std::make_shared<FakeConsentForm>();
  std::shared_ptr<FakeClientInfo> client_ = std::make_shared<FakeClientInfo>();
  std::shared_ptr<core::PlayerGlobalData> player_ = std::make_shared<core::PlayerGlobalData>();
  std::shared_ptr<RecordingSounds> sounds_ = std::make_shared<RecordingSounds>();
  std::shared_ptr<core::testing::RecordingAnalyticEvents> analytics_ =
      std::make_shared<core::testing::RecordingAnalyticEvents>();
  std::shared_ptr<FakeWebService> web_ = std::make_shared<FakeWebService>();
  std::shared_ptr<engine::Preferences> preferences_ =
      std::make_shared<engine::Preferences>(folder_.Path() / "prefs.json");
  std::shared_ptr<core::ExecutionGuard> guard_ = std::make_shared<core::ExecutionGuard>();
  std::shared_ptr<FakeNetworkState> state_ = std::make_shared<FakeNetworkState>();
  // Holds a raw pointer to loop_ and is declared last, so it is destroyed before the loop.
  engine::Container project_{loop_.get()};
};

}  // namespace store::testing
