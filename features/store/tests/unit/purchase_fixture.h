/*
 * Puts a working store together around fakes for the tests that derive from PurchaseFixture. The
 * constructor binds the fakes in one container, Start() installs the store and begins recording
 * its signals, StoreReady() sends the shop settings, and Buy() runs the purchase chain from that
 * container. A test then plays the outside world by running the stored relay callbacks, closing
 * messages or advancing the clock. Nothing is installed before Start(), so the fakes can be
 * prepared first.
 */
#pragma once
// The store side as the client installs it, over a fake platform store, a fake relay
// controller, fake system messages and a fake web service, on a virtual clock.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "advert_fakes.h"
#include "core/commands/command_executor.h"
#include "core/commands/execution_guard.h"
#include "core/composition/container_extensions.h"
#include "core/feature_signals/store_signals.h"
#include "core/models/player_global_data.h"
#include "core/signals/system_message_signal.h"
#include "core/testing/recording_analytic_events.h"
#include "core/testing/scratch_folder.h"
#include "engine/completion_source.h"
#include "engine/container.h"
#include "engine/frame_loop.h"
#include "store/purchases/purchase_flow.h"
#include "store/purchases/store_installer.h"
#include "store/testing/fake_platform_store.h"
#include "wire/testing/fake_response_cache.h"

namespace store::testing {

// A relay controller whose purchases the test settles.
class FakeRelayController final : public IPaymentRelayController {
 public:
  // Both callbacks are kept uncalled until a test runs one, which is how it decides when and how
  // the purchase ends.
  struct Pending {
    std::string product;
    PaymentCallback on_success;
    PaymentCallback on_fail;
  };
  // Has no failure callback, since the push method takes none; on_payment_id also waits for the
  // test to call it.
  struct PendingPush {
    std::string product;
    PaymentCallback on_success;
    std::function<void(const std::string&)> on_payment_id;
  };
  std::vector<Pending> purchases;
  std::vector<PendingPush> push_purchases;
  // "cancel" and "push:<product>", in call order.
  std::vector<std::string> calls;
  bool refuse = false;  // a purchase runs already: the relay fails the new one at once

  void Initialize() override {}
  void Dispose() override {}
  void InitiatePurchase(std::string product_id, PaymentCallback on_success,
                        PaymentCallback on_fail) override {
    // Calls back before InitiatePurchase returns and records nothing, so purchases holds just the
    // accepted ones.
    if (refuse) {
      on_fail(PaymentResult::Failed());
      return;
    }
    purchases.push_back({product_id, std::move(on_success), std::move(on_fail)});
  }
  // This overload and the next record nothing: here the callback is dropped uncalled, while the
  // task version is finished as failed at once.
  void InitiatePurchase(std::string, PaymentCallback) override {}
  engine::Task<PaymentResult> InitiatePurchase(std::string, engine::CancellationToken) override {
    return engine::Task<PaymentResult>::FromResult(PaymentResult::Failed());
  }
  void InitiatePurchaseWithPushNotification(
      std::string product_id, PaymentCallback on_success,
      std::function<void(const std::string&)> on_payment_id) override {
    // Takes no notice of refuse. The entry in calls lets a test check whether a cancel came before
    // or after this purchase; ordinary purchases are not listed there.
    calls.push_back("push:" + product_id);
    push_purchases.push_back({product_id, std::move(on_success), std::move(on_payment_id)});
  }
  // Leaves the stored callbacks uncalled; a test that wants the cancelled purchase to report a
  // failure must run on_fail itself.
  void Cancel() override { calls.push_back("cancel"); }
  engine::Task<bool> CheckForPaymentPaid(std::string, engine::CancellationToken) override {
    return engine::Task<bool>::FromResult(false);
  }
};

// System messages awaited by the flow: each is recorded and stays open until Close().
class FakeSystemMessages final : public core::ISystemMessageSequenceChain {
 public:
  std::vector<core::SystemMessageConfigurationSignal::Type> shown;
  engine::Task<core::SystemMsgButtonType> Execute(core::SystemMessageConfigurationSignal message,
                                                  engine::CancellationToken) override {
    shown.push_back(message.system_message_type);
    // A fresh source per message: Close() settles the latest one, and an earlier task still open
    // can no longer be reached. The token is ignored, so cancelling does not close a message.
    open_ = engine::TaskCompletionSource<core::SystemMsgButtonType>();
    return open_.Task();
  }
  void Close() { open_.TrySetResult(core::SystemMsgButtonType::WhiteButton); }

 private:
  engine::TaskCompletionSource<core::SystemMsgButtonType> open_;
};

class PurchaseFixture : public ::testing::Test {
 public:
  // loop_ is declared above clock_, so it already exists when the clock takes it; the order of
  // those two members matters.
  PurchaseFixture() : clock_(*loop_) {
    project_.Bind<IPlatformStore>().FromInstance(platform_);
    project_.Bind<IPaymentRelayController>().FromInstance(relay_);
    project_.Bind<core::ISystemMessageSequenceChain>().FromInstance(messages_);
    project_.Bind<core::IClientInfo>().FromInstance(client_);
    project_.Bind<core::IPlayerGlobalData>().FromInstance(player_);
    project_.Bind<core::IAnalyticEvents>().FromInstance(analytics_);
    project_.Bind<core::IWebServiceClient>().FromInstance(web_);
    project_.BindInstance(preferences_);
    // One object stands behind both the cache and the events hub, so cached replies and network
    // events come from the same source.
    project_.Bind<core::IResponseCache>().FromInstance(cache_);
    project_.Bind<core::INetworkEventsHub>().FromInstance(cache_);
    // The executor bound below shares this guard, so a context activated on guard_ bears on which
    // commands it runs.
    project_.Bind<core::IExecutionGuard>().FromInstance(guard_);
    project_.Bind<core::IContextManger>().FromInstance(guard_);
    project_.Bind<core::ICommandExecutor>().FromInstance(
        std::make_shared<core::CommandExecutor>(guard_));
    core::ContainerExtensions::RegisterResourceLocator<core::IBuyProductSequenceChain>(project_);
  }
  ~PurchaseFixture() override {
    // The handlers capture this and belong to the container's signals, so they are dropped before
    // the container is disposed.
    subscriptions_.Dispose();
    project_.Dispose();
  }

  void Start() {
    project_.DeclareSignal<core::SystemMessageConfigurationSignal>();
    InstallStore(project_);
    // Subscribing comes after this call, so loader and fired hold nothing that was sent during
    // start-up.
    project_.Start();
    subscriptions_.Add(project_.Signals().Subscribe<core::PurchasingLoaderSignal>(
        [this](core::PurchasingLoaderSignal& s) { loader.push_back(s.is_purchasing); }));
    subscriptions_.Add(project_.Signals().Subscribe<core::SystemMessageConfigurationSignal>(
        [this](core::SystemMessageConfigurationSignal& s) {
          fired.push_back(s.system_message_type);
        }));
  }
  // A shop-settings reply listing these coin packs.
  void ShopReply(const std::string& settings_json) {
    ostrin::OstrinHashtable payload;
    // The settings travel as JSON text under byte key 0 of the reply.
    payload.Set(ostrin::Value(std::uint8_t{0}), ostrin::Value(ostrin::Text(settings_json)));
    cache_->Push(core::ResponseKey::Shop(),
                 std::make_shared<ostrin::OstrinHashtable>(std::move(payload)));
  }
  void StoreReady() {
    ShopReply(R"({"store_products":[{"product_id":"coins_a"},{"product_id":"coins_b"}]})");
  }
  engine::Task<bool> Buy(const std::string& id, engine::CancellationToken token = {}) {
    return project_.Resolve<core::IBuyProductSequenceChain>()->Execute(id, token);
  }
  template <class T>
  std::shared_ptr<T> Get() {
    return project_.Resolve<T>();
  }
  void Advance(double seconds) { clock_.Advance(engine::Seconds(seconds)); }

  engine::CompositeDisposable subscriptions_;
  std::vector<bool> loader;
  std::vector<core::SystemMessageConfigurationSignal::Type> fired;

  std::shared_ptr<engine::FrameLoop> loop_ = std::make_shared<engine::FrameLoop>();
  engine::VirtualClock clock_;
  // Comes before preferences_, which takes its path from this folder while being initialised.
  core::testing_support::ScratchFolder folder_{"store_purchases"};
  std::shared_ptr<FakePlatformStore> platform_ = std::make_shared<FakePlatformStore>();
  std::shared_ptr<FakeRelayController> relay_ = std::make_shared<FakeRelayController>();
  std::shared_ptr<FakeSystemMessages> messages_ = std::make_shared<FakeSystemMessages>();
  std::shared_ptr<FakeClientInfo> client_ = std::make_shared<FakeClientInfo>();
  std::shared_ptr<core::PlayerGlobalData> player_ = std::make_shared<core::PlayerGlobalData>();
  std::shared_ptr<core::testing::RecordingAnalyticEvents> analytics_ =
      std::make_shared<core::testing::RecordingAnalyticEvents>();
  std::shared_ptr<FakeWebService> web_ = std::make_shared<FakeWebService>();
  std::shared_ptr<engine::Preferences> preferences_ =
      std::make_shared<engine::Preferences>(folder_.Path() / "prefs.json");
  std::shared_ptr<core::testing_support::FakeResponseCache> cache_ =
      std::make_shared<core::testing_support::FakeResponseCache>();
  std::shared_ptr<core::ExecutionGuard> guard_ = std::make_shared<core::ExecutionGuard>();
  // Declared last, so it is destroyed first, while the loop it points to and the fakes bound in it
  // still exist.
  engine::Container project_{loop_.get()};
};

}  // namespace store::testing
