#pragma once
// A remote asset system the test completes by hand: every Load() gives a pending operation
// and records its address; releases, forgets and properties are recorded too.

#include <memory>
#include <string>
#include <vector>

#include "kit/assets/remote_asset_system.h"

namespace kit::testing {

class FakeAssetSystem final : public kit::IRemoteAssetSystem {
 public:
  kit::AssetHandle Load(const std::string& address) override {
    loads.push_back(address);
    handles.push_back(std::make_shared<kit::AssetOperation>());
    return handles.back();
  }
  void Release(const kit::AssetHandle& handle) override { released.push_back(handle); }
  void Forget(const std::string& address) override { forgotten.push_back(address); }
  void SetRuntimeProperty(const std::string&, const std::string&) override {}

  // Completes the latest load with these bytes.
  void Succeed(const std::string& bytes) {
    handles.back()->Succeed(std::make_shared<const std::string>(bytes));
  }
  void Fail() { handles.back()->Fail(); }

  std::vector<std::string> loads;
  std::vector<kit::AssetHandle> handles;
  std::vector<kit::AssetHandle> released;
  std::vector<std::string> forgotten;
};

}  // namespace kit::testing
