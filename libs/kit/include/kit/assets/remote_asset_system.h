#pragma once
// The remote asset system: assets by address, as bytes, through operation handles. Frame loop.
//
// Addresses are opaque keys, never paths: a catalogue names the file of each address, and the
// disk cache names its files by the MD5 of the address.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kit {

enum class AssetStatus { kPending, kSucceeded, kFailed };

// One load. Completes once; `Then` runs at once when it has completed already.
class AssetOperation {
 public:
  AssetStatus Status() const { return status_; }
  bool IsDone() const { return status_ != AssetStatus::kPending; }
  // The asset's bytes once succeeded; null otherwise.
  const std::shared_ptr<const std::string>& Bytes() const { return bytes_; }
  void Then(std::function<void()> done);

  // For the system that runs the load.
  void Succeed(std::shared_ptr<const std::string> bytes);
  void Fail();

 private:
  void Complete();
  AssetStatus status_ = AssetStatus::kPending;
  std::shared_ptr<const std::string> bytes_;
  std::vector<std::function<void()>> waiting_;
};

using AssetHandle = std::shared_ptr<AssetOperation>;  // null: the empty handle

class IRemoteAssetSystem {
 public:
  virtual ~IRemoteAssetSystem() = default;
  virtual AssetHandle Load(const std::string& address) = 0;
  // Frees what a succeeded handle holds.
  virtual void Release(const AssetHandle& handle) = 0;
  // The bytes of the address did not decode: its cached file goes, the next load fetches it.
  virtual void Forget(const std::string& address) = 0;
  // "LiveRemote": the remote location that remote addresses resolve under.
  virtual void SetRuntimeProperty(const std::string& name, const std::string& value) = 0;
};

// A client without remote assets: every load fails at once, so the built-in or default
// pictures show.
class NoRemoteAssets final : public IRemoteAssetSystem {
 public:
  AssetHandle Load(const std::string&) override {
    auto handle = std::make_shared<AssetOperation>();
    handle->Fail();
    return handle;
  }
  void Release(const AssetHandle&) override {}
  void Forget(const std::string&) override {}
  void SetRuntimeProperty(const std::string&, const std::string&) override {}
};

}  // namespace kit
