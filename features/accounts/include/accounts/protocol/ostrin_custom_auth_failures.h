#pragma once
// The login's "custom authentication failed" listener over the real-time client's callback,
// which the client raises on the frame loop (while it services its queues). Frame loop only.

#include "accounts/services/custom_auth_failures.h"
#include "ostrin/ostrin_client.h"

namespace accounts::protocol {

class OstrinCustomAuthFailures final : public ICustomAuthFailures {
 public:
  // The client must outlive every subscription.
  explicit OstrinCustomAuthFailures(ostrin::OstrinClient& client) : client_(client) {}
  engine::Disposable Subscribe(
      std::function<void(const std::string& debug_message)> handler) override;

 private:
  ostrin::OstrinClient& client_;
};

}  // namespace accounts::protocol
