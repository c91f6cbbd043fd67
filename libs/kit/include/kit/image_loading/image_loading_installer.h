#pragma once
// ImageLoadingInstaller: the avatar loading and the remote asset system of the process, bound
// in the project-wide container so that every scene can inject them. Frame loop (installers
// run before the container starts).
//
// Binds IAvatarLoader (the two chains over one memory cache), the memory cache, the remote
// asset system (the catalogue over HTTP, its files cached under the data folder),
// BuiltInAssets, BuiltInAvatars and the image codec. The container, or a parent, must bind
// engine::HttpClient and be given the frame loop.

#include <filesystem>
#include <memory>

#include "engine/container.h"
#include "kit/assets/asset_catalogue.h"
#include "kit/assets/built_in_assets.h"
#include "kit/web_images/image_loading.h"

namespace kit {

struct ImageLoadingSetup {
  // The views' codec (the kit holds no image decoder of its own).
  std::shared_ptr<const IImageCodec> codec;
  std::shared_ptr<const BuiltInAvatars> default_avatar;
  std::shared_ptr<const BuiltInAssets> built_in_assets = std::make_shared<BuiltInAssets>();
  // The data folder: "cache/" for avatars, "assets/" for remote assets.
  std::filesystem::path data_folder;
  WebImageConfig web;
  AssetCatalogueConfig assets;
};

engine::Installer ImageLoadingInstaller(ImageLoadingSetup setup);

}  // namespace kit
