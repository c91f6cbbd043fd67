#pragma once
// One picture or template per loader, by address: the previous asset released when the address
// changes, a load in flight abandoned when a newer address arrives or the loader is released
// or destroyed (its late result is released, never reported). The built-in table answers
// before anything is fetched, inside the setter. Frame loop.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "kit/assets/built_in_assets.h"
#include "kit/assets/remote_asset_system.h"
#include "kit/web_images/texture.h"

namespace kit {

template <class T>
class RemoteAssetLoaderBase {
 public:
  using Result = std::shared_ptr<const T>;

  explicit RemoteAssetLoaderBase(std::shared_ptr<IRemoteAssetSystem> system,
                                 std::shared_ptr<const BuiltInAssets> built_in = nullptr)
      : system_(std::move(system)), built_in_(std::move(built_in)) {}
  virtual ~RemoteAssetLoaderBase() = default;
  RemoteAssetLoaderBase(const RemoteAssetLoaderBase&) = delete;
  RemoteAssetLoaderBase& operator=(const RemoteAssetLoaderBase&) = delete;

  const std::optional<std::string>& AssetName() const { return name_; }
  // The same address again does nothing, also after its load failed. Nothing clears the loader.
  void SetAssetName(std::optional<std::string> name) {
    if (name == name_) return;
    Release();
    name_ = std::move(name);
    if (!name_) return;
    if (built_in_) {
      if (Result object = built_in_->template TryGettingObject<T>(*name_)) {
        did_load_ = true;
        OnLoadSuccessful(FromBuiltIn(std::move(object)));
        return;
      }
    }
    StartLoading(*name_);
  }
  bool DidLoad() const { return did_load_; }
  // What the stored handle holds; null for a built-in asset.
  const Result& LoadedResult() const { return result_; }

  // Forgets the address, frees the stored asset and abandons a load in flight.
  virtual void Release() {
    name_.reset();
    did_load_ = false;
    ++*generation_;
    if (handle_ && handle_->Status() == AssetStatus::kSucceeded) system_->Release(handle_);
    handle_.reset();
    result_.reset();
  }

 protected:
  // The asset from its bytes; null when they do not decode.
  virtual Result Decode(const std::string& bytes) = 0;
  // A built-in entry as handed to OnLoadSuccessful (a template makes its own copy).
  virtual Result FromBuiltIn(Result object) { return object; }
  virtual void OnLoadFailed() = 0;
  virtual void OnLoadSuccessful(Result result) = 0;

 private:
  void StartLoading(const std::string& name) {
    did_load_ = false;
    AssetHandle handle = system_->Load(name);
    // The loader holds the load while it waits; the callback, stored in the load, holds it
    // weakly, so a load that never ends is freed with its loader (no cycle).
    pending_ = handle;
    const std::uint64_t generation = *generation_;
    std::weak_ptr<std::uint64_t> life = generation_;
    std::weak_ptr<AssetOperation> weak_handle = handle;
    handle->Then([this, life, generation, weak_handle, name] {
      auto current = life.lock();
      AssetHandle handle = weak_handle.lock();
      if (!current || !handle) {
        return;  // the loader is gone, and its load with it
      }
      if (*current != generation) {
        if (handle->Status() == AssetStatus::kSucceeded) system_->Release(handle);
        return;
      }
      Result decoded;
      if (handle->Status() == AssetStatus::kSucceeded && handle->Bytes()) {
        decoded = Decode(*handle->Bytes());
        if (!decoded) system_->Forget(name);
      }
      if (!decoded) {
        OnLoadFailed();
        return;
      }
      handle_ = handle;
      pending_ = nullptr;
      result_ = decoded;
      did_load_ = true;
      OnLoadSuccessful(std::move(decoded));
    });
  }

  std::shared_ptr<IRemoteAssetSystem> system_;
  std::shared_ptr<const BuiltInAssets> built_in_;
  std::optional<std::string> name_;
  bool did_load_ = false;
  AssetHandle handle_;
  AssetHandle pending_;  // the load being waited for
  Result result_;
  std::shared_ptr<std::uint64_t> generation_ = std::make_shared<std::uint64_t>(0);
};

// A sprite by address, decoded with the views' codec; its events tell the view.
class RemoteSpriteProvider final : public RemoteAssetLoaderBase<Texture> {
 public:
  RemoteSpriteProvider(std::shared_ptr<IRemoteAssetSystem> system,
                       std::shared_ptr<const IImageCodec> codec,
                       std::shared_ptr<const BuiltInAssets> built_in = nullptr)
      : RemoteAssetLoaderBase(std::move(system), std::move(built_in)), codec_(std::move(codec)) {}

  std::function<void(TexturePtr)> on_loaded;
  std::function<void()> on_failed;

 protected:
  Result Decode(const std::string& bytes) override {
    auto texture = codec_->Decode(bytes);
    return texture ? std::make_shared<const Texture>(std::move(*texture)) : nullptr;
  }
  void OnLoadFailed() override {
    if (on_failed) on_failed();
  }
  void OnLoadSuccessful(Result result) override {
    if (on_loaded) on_loaded(std::move(result));
  }

 private:
  std::shared_ptr<const IImageCodec> codec_;
};

// A template by address that always has something to give: the loaded one, else the
// fallback (before the first load, after a failure and after Release()). Each built-in or
// loaded template is an instance of its own.
template <class T>
class SafeRemoteMouldProvider : public RemoteAssetLoaderBase<T> {
 public:
  using Result = typename RemoteAssetLoaderBase<T>::Result;
  using Decoder = std::function<Result(const std::string&)>;

  SafeRemoteMouldProvider(std::shared_ptr<IRemoteAssetSystem> system, Decoder decode,
                          Result fallback, std::shared_ptr<const BuiltInAssets> built_in = nullptr)
      : RemoteAssetLoaderBase<T>(std::move(system), std::move(built_in)),
        decode_(std::move(decode)),
        fallback_(std::move(fallback)) {}

  const Result& Mould() const { return loaded_ ? loaded_ : fallback_; }

  void Release() override {
    RemoteAssetLoaderBase<T>::Release();
    loaded_.reset();
  }

 protected:
  Result Decode(const std::string& bytes) override { return decode_ ? decode_(bytes) : nullptr; }
  Result FromBuiltIn(Result object) override {
    return object ? std::make_shared<const T>(*object) : nullptr;
  }
  void OnLoadFailed() override {}
  void OnLoadSuccessful(Result result) override { loaded_ = std::move(result); }

 private:
  Decoder decode_;
  Result fallback_;
  Result loaded_;
};

}  // namespace kit
