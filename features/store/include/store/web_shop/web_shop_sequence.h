#pragma once
// The purchase in the web shop: its page opens in the system browser, and the purchase counts
// as done when the shop sends the player back with its success link. Frame loop only.
//
// Nothing runs this sequence yet: it is bound for a caller to come. It grants and announces
// nothing; the server credits what was bought.

#include <memory>
#include <string>
#include <string_view>

#include "core/commands/open_url_command.h"
#include "engine/cancellation.h"
#include "engine/container.h"
#include "engine/frame_loop.h"
#include "engine/task.h"
#include "store/payments/payment_relay_controller.h"

namespace store {

struct WebShopSettings {
  // Frame time to wait for the player to come back from the shop's page.
  engine::Seconds return_timeout = engine::Seconds(600.0);
};

// Whether the text after the link's first "?" is exactly the shop's success query
// ("purchase_succesfull", as the server spells it).
bool IsWebShopSuccessLink(std::string_view url);

// Execute(address, token): only an http or https address is opened (anything else is logged
// and answers false at once). True once the application is brought back by a success link, or
// regains the focus while its current link is one; false when return_timeout passes first. A
// cancelled token ends the wait with the cancellation.
class WebShopSequenceChain {
 public:
  using Inject = engine::Inject<core::IUrlOpener, IApplicationFocus, IReturnLinks,
                                engine::FrameLoop, WebShopSettings>;
  WebShopSequenceChain(std::shared_ptr<core::IUrlOpener> opener,
                       std::shared_ptr<IApplicationFocus> focus,
                       std::shared_ptr<IReturnLinks> links, std::shared_ptr<engine::FrameLoop> loop,
                       std::shared_ptr<WebShopSettings> settings)
      : opener_(std::move(opener)),
        focus_(std::move(focus)),
        links_(std::move(links)),
        loop_(std::move(loop)),
        settings_(std::move(settings)) {}

  engine::Task<bool> Execute(std::string address, engine::CancellationToken token);

 private:
  std::shared_ptr<core::IUrlOpener> opener_;
  std::shared_ptr<IApplicationFocus> focus_;
  std::shared_ptr<IReturnLinks> links_;
  std::shared_ptr<engine::FrameLoop> loop_;
  std::shared_ptr<WebShopSettings> settings_;
};

}  // namespace store
