#pragma once
// The analytics report of a sign-in, as the accounts feature hands it to the analytics
// service. Frame loop only.

#include <string>

namespace accounts {

class ILoginAnalytics {
 public:
  virtual ~ILoginAnalytics() = default;
  // `provider`: "Guest", or the name of the account type ("VK", "FB", "Apple", "GPGS").
  virtual void Login(const std::string& provider, bool success) = 0;
};

}  // namespace accounts
