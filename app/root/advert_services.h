#pragma once
// The adverts as the desktop runs them: the three networks' SDKs as desktop stand-ins (their
// reports marshalled onto the frame loop), the consent form as the desktop's dialog, the advert
// layer itself, and the login's advertising consent over the layer's consent manager. Frame
// loop (installers run before the container starts).
//
// The project container must bind what store::InstallAdverts asks for (the shared services,
// engine::HttpClient, core::IWebServiceClient) and declare the advert signals' owners.

#include <memory>
#include <string>

#include "engine/container.h"
#include "platform_stand_ins/desktop_adverts.h"

namespace app::root {

// `settings`: the desktop networks' fill and failures (null: adverts declined without asking,
// for tests that do not look at adverts); `web_service`: the
// address the networks' reward calls go to (the stand-in's web service).
engine::Installer AdvertServicesInstaller(
    std::shared_ptr<stand_ins::DesktopAdvertSettings> settings, std::string web_service);

// The path of the networks' reward calls on the web service.
inline constexpr const char* kAdNetworkRewardPath = "/adnetworks/reward";

}  // namespace app::root
