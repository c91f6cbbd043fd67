#pragma once
// The skins the table wears: the bone skin of every bone view and the desk's cloth, loaded by
// asset name through the remote asset system and always holding something to show (the
// loaded skin, else the default: before the first load, after a failed or undecodable load,
// and for the empty name). A newer name releases the previous asset and abandons a load in
// flight (the loader base does both). One pair serves every table. Frame loop only.

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/reactive/reactive_property.h"
#include "kit/assets/remote_asset_loader.h"
#include "kit/bones/bone_view_resources.h"
#include "kit/web_images/texture.h"

namespace table {

// A loaded skin asset and its value; `V` is what the views follow.
template <class T, class V>
class SkinProvider : public kit::RemoteAssetLoaderBase<T> {
 public:
  using Result = typename kit::RemoteAssetLoaderBase<T>::Result;

  SkinProvider(std::shared_ptr<kit::IRemoteAssetSystem> system, V fallback)
      : kit::RemoteAssetLoaderBase<T>(std::move(system)),
        fallback_(fallback),
        value_(std::move(fallback)) {}

  // The empty name is the default skin; nothing is fetched for it.
  void Select(const std::string& name) {
    if (name.empty()) {
      this->SetAssetName(std::nullopt);
      value_.Set(fallback_);
      return;
    }
    this->SetAssetName(name);
  }
  // The current skin at once, then every change.
  const engine::IReadOnlyReactiveProperty<V>& ResourcesReactive() const { return value_; }

 protected:
  // The value of a loaded asset; the fallback when it holds none.
  virtual V ValueOf(const Result& result) const = 0;
  void OnLoadFailed() override { value_.Set(fallback_); }
  void OnLoadSuccessful(Result result) override {
    V value = ValueOf(result);
    value_.Set(value ? std::move(value) : fallback_);
  }

 private:
  V fallback_;
  engine::ReactiveProperty<V> value_;
};

// A bone-skin asset: the skin it carries, if any.
struct BoneSkinAsset {
  std::shared_ptr<kit::bones::BoneViewResources> resources;
};

using BoneSkinPtr = std::shared_ptr<kit::bones::BoneViewResources>;

class BoneSkinProvider final : public SkinProvider<BoneSkinAsset, BoneSkinPtr> {
 public:
  // The asset from its bytes; null when they do not decode.
  using Decoder = std::function<std::shared_ptr<const BoneSkinAsset>(const std::string&)>;

  BoneSkinProvider(std::shared_ptr<kit::IRemoteAssetSystem> system, Decoder decode,
                   BoneSkinPtr default_skin)
      : SkinProvider(std::move(system), std::move(default_skin)), decode_(std::move(decode)) {}

 protected:
  Result Decode(const std::string& bytes) override { return decode_ ? decode_(bytes) : nullptr; }
  BoneSkinPtr ValueOf(const Result& result) const override {
    return result ? result->resources : nullptr;
  }

 private:
  Decoder decode_;
};

// The desk's cloth; a null default lets the table paint its own.
class DeskSkinProvider final : public SkinProvider<kit::Texture, kit::TexturePtr> {
 public:
  DeskSkinProvider(std::shared_ptr<kit::IRemoteAssetSystem> system,
                   std::shared_ptr<const kit::IImageCodec> codec, kit::TexturePtr default_skin)
      : SkinProvider(std::move(system), std::move(default_skin)), codec_(std::move(codec)) {}

 protected:
  Result Decode(const std::string& bytes) override {
    auto texture = codec_ ? codec_->Decode(bytes) : std::nullopt;
    return texture ? std::make_shared<const kit::Texture>(std::move(*texture)) : nullptr;
  }
  kit::TexturePtr ValueOf(const Result& result) const override { return result; }

 private:
  std::shared_ptr<const kit::IImageCodec> codec_;
};

}  // namespace table
