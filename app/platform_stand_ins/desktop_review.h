#pragma once
// The desktop's in-app review and feedback mail: the review request is logged and shown as a
// short notice over the window (there is no store to rate in); the mailto address goes to the
// system's mail client, its query masked in the log. Main thread.

#include <functional>
#include <string>

#include "lobby/rate_us/rate_us_commands.h"

namespace app::stand_ins {

class DesktopStoreReview final : public lobby::IStoreReview {
 public:
  void RequestStoreReview() override;
};

class DesktopMailComposer final : public lobby::IMailComposer {
 public:
  // `open` hands a mailto address to the system; by default the desktop's URL handler.
  explicit DesktopMailComposer(std::function<bool(const std::string&)> open = {});
  void Compose(const std::string& mailto) override;

 private:
  std::function<bool(const std::string&)> open_;
};

}  // namespace app::stand_ins
