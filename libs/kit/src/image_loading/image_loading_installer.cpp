/*
 * Returns an installer that binds image loading into a container. The codec, avatars and assets
 * are bound as ready instances, while the loaders are made by factories. The avatar loader and the
 * texture cache are both taken from the one ImageLoading, so they share its client and storage.
 */
#include "kit/image_loading/image_loading_installer.h"

#include <utility>

#include "engine/disk_storage.h"
#include "engine/http_client.h"

namespace kit {

engine::Installer ImageLoadingInstaller(ImageLoadingSetup setup) {
  return [setup = std::move(setup)](engine::Container& c) {
    // Made once here and captured by both factories below, so images and assets use the same
    // storage object.
    auto storage = std::make_shared<const engine::DiskStorage>(setup.data_folder);
    // The setup holds pointers to const, so the const is cast away to bind the plain interface
    // types.
    c.BindInstance<IImageCodec>(std::const_pointer_cast<IImageCodec>(setup.codec));
    c.BindInstance<BuiltInAvatars>(std::const_pointer_cast<BuiltInAvatars>(setup.default_avatar));
    c.BindInstance<BuiltInAssets>(std::const_pointer_cast<BuiltInAssets>(setup.built_in_assets));
    // Setup and storage are captured by value, because the factory can run after this installer
    // has returned.
    c.Bind<ImageLoading>().AsSingle().FromMethod([setup, storage](engine::Container& from) {
      auto http = from.Resolve<engine::HttpClient>();
      auto made = std::make_shared<ImageLoading>(
          MakeImageLoading(*http, storage, setup.codec, setup.default_avatar, setup.web));
      // The chains keep a reference to the client: it is held as long as they are.
      made->http = http;
      return made;
    });
    c.Bind<IAvatarLoader>().AsSingle().FromMethod(
        [](engine::Container& from) { return from.Resolve<ImageLoading>()->avatars; });
    c.Bind<TextureCache>().AsSingle().FromMethod(
        [](engine::Container& from) { return from.Resolve<ImageLoading>()->textures; });
    c.Bind<IRemoteAssetSystem>().AsSingle().FromMethod([setup, storage](engine::Container& from) {
      auto http = from.Resolve<engine::HttpClient>();
      return std::shared_ptr<IRemoteAssetSystem>(
          new AssetCatalogue(*http, storage, setup.assets),
          [http](IRemoteAssetSystem* system) { delete system; });
    });
  };
}

}  // namespace kit
