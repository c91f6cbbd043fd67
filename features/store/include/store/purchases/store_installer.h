#pragma once
// Binds the store side once, in the project-wide container, for the whole run: the store model
// and listener, the shared shop settings, the store receipts (queue, poster, watcher), the
// purchase route and sequence (core::IBuyProductSequenceChain, also provided through its
// resource locator), the outcome commands and the store's signals, and the runners of the
// shop-settings and player-info replies, the web shop's sequence and the push purchase's model
// (both its interfaces).
//
// The container (or a parent) must bind IPlatformStore (else a store that is never available
// is used), IPaymentRelayController (store::InstallPaymentRelay), core::IAnalyticEvents,
// core::IPlayerGlobalData, core::IClientInfo, core::IWebServiceClient, engine::Preferences,
// the messaging bindings, the resource locator of core::IBuyProductSequenceChain and the command
// executor; the web shop's sequence also needs core::IUrlOpener and the relay host's focus and
// return links. PurchaseSettings, ReceiptSettings and WebShopSettings default when not bound.

#include "engine/container.h"
#include "store/purchases/platform_store.h"

namespace store {

// A platform store that is never available: its initialisation fails at once.
class UnavailablePlatformStore final : public IPlatformStore {
 public:
  void Initialize(std::vector<StoreProductDefinition>,
                  std::weak_ptr<IStoreListener> listener) override {
    if (auto l = listener.lock())
      l->OnInitializeFailed(InitializationFailureReason::PurchasingUnavailable);
  }
};

void InstallStore(engine::Container& container);

}  // namespace store
