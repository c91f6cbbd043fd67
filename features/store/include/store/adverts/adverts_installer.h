#pragma once
// Binds the advert layer once, in the project-wide container: the consent manager, the seven
// network wrappers, the three managers, the callback listener, the rewarded-advert watcher, the
// advert-reward receipts and every advert command, with the advert signals. Installers run
// before the container starts; the objects start in this order: the third network's rewarded
// wrappers, the second network's, the first network's initialiser and wrappers, the managers,
// the listener, the watcher, the receipt watcher.
//
// The container (or a parent) must bind AdNetworks (the three SDKs, marshalled onto the frame
// loop), IConsentForm, AdvertsConfig and ReceiptSettings (or leave them to their defaults),
// core::IClientInfo, core::IPlayerGlobalData, core::ISoundPlayer, core::IAnalyticEvents,
// core::IWebServiceClient, engine::Preferences, the command executor and the connection's
// WaitForConnectedNetworkStateCommand.
//
// core::IShowRewardedAd is bound to ShowRewardedAdCommand; ShowInterstitialCommand is what the
// table's leave chains run.

#include "engine/container.h"

namespace store {

void InstallAdverts(engine::Container& container);

}  // namespace store
