#pragma once
// The remote pictures a painted screen shows by address: each address loads once through the
// asset system; until its picture has come (or when it never does) the screen paints its own
// stand-in. Main thread (the frame loop's).

#include <QImage>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "kit/assets/remote_asset_loader.h"
#include "kit/assets/sprite_views.h"
#include "kit/ui/web_images/qt_image_codec.h"

namespace collections::ui {

class RemotePictures {
 public:
  // `changed` runs when a picture arrives.
  explicit RemotePictures(std::function<void()> changed) : changed_(std::move(changed)) {}

  // Without a source every lookup gives nothing.
  void SetSource(std::optional<kit::SpriteSource> source) {
    source_ = std::move(source);
    loads_.clear();
  }

  // The picture of the address, or null while it loads, after a failure and without a source.
  const QImage* Get(const std::string& address) {
    if (!source_ || address.empty()) return nullptr;
    auto it = loads_.find(address);
    if (it == loads_.end()) {
      auto load = std::make_unique<Load>();
      Load* raw = load.get();
      raw->provider = source_->MakeProvider();
      raw->provider->on_loaded = [this, raw](kit::TexturePtr texture) {
        if (texture) raw->picture = kit::ui::ToImage(*texture);
        if (changed_) changed_();
      };
      it = loads_.emplace(address, std::move(load)).first;
      // A built-in picture answers inside the call.
      raw->provider->SetAssetName(address);
    }
    return it->second->picture.isNull() ? nullptr : &it->second->picture;
  }

 private:
  struct Load {
    std::unique_ptr<kit::RemoteSpriteProvider> provider;
    QImage picture;
  };

  std::function<void()> changed_;
  std::optional<kit::SpriteSource> source_;
  std::map<std::string, std::unique_ptr<Load>> loads_;
};

// `image` fitted into `rect`, keeping its proportions.
inline QRectF FittedRect(const QImage& image, const QRectF& rect) {
  const QSizeF size = QSizeF(image.size()).scaled(rect.size(), Qt::KeepAspectRatio);
  return QRectF(rect.center() - QPointF(size.width() / 2, size.height() / 2), size);
}

}  // namespace collections::ui
