#pragma once
// The views the cards provider makes: card faces (UnifiedCardWidget) and their previews
// (CardPreviewWidget), handed to the logic as handles that own their widget. Destroying a
// handle deletes its widget; a widget its Qt parent deleted first leaves the handle inert.
// Main thread.

#include <QPointer>
#include <QWidget>
#include <memory>

#include "kit/assets/remote_asset_loader.h"
#include "kit/cards/cards_provider.h"
#include "kit/ui/cards/card_preview_widget.h"
#include "kit/ui/cards/unified_card_widget.h"

namespace kit::ui {

class CardFaceHandle final : public core::cards::ICardFaceView {
 public:
  CardFaceHandle(engine::FrameLoop& loop, UnifiedCardWidget* widget);
  ~CardFaceHandle() override;
  UnifiedCardWidget* Widget() const { return widget_; }

  void SetBackground(const std::string& sprite_address) override;
  void SetNewCollectedShown(bool shown) override;
  void SetCounterText(const std::string& text) override;
  void HideDuplicateReward() override;
  void ShowDuplicateReward(const std::string& text, const std::string& sprite_address) override;
  std::unique_ptr<core::cards::ICardPreviewView> MakePreviewView() override;

 private:
  engine::FrameLoop& loop_;
  QPointer<UnifiedCardWidget> widget_;
};

// The face widget of a face the factory made; null for another kind of view.
UnifiedCardWidget* FaceWidgetOf(const core::cards::UnifiedCardView& face);
// The widget of the face's current preview; null without one.
CardPreviewWidget* PreviewWidgetOf(const core::cards::UnifiedCardView& face);

class CardViewFactory final : public core::cards::ICardViewFactory {
 public:
  // Faces made by MakeFace() go under `faces_parent`. Everything given outlives the factory.
  CardViewFactory(engine::FrameLoop& loop, std::shared_ptr<IRemoteAssetSystem> assets,
                  std::shared_ptr<const IImageCodec> codec,
                  std::shared_ptr<const BuiltInAssets> built_in, QWidget* faces_parent);

  std::unique_ptr<core::cards::ICardFaceView> MakeFace() override { return MakeFaceIn(parent_); }
  std::unique_ptr<CardFaceHandle> MakeFaceIn(QWidget* parent);
  std::unique_ptr<RemoteSpriteProvider> MakeSpriteLoader() override;

 private:
  engine::FrameLoop& loop_;
  std::shared_ptr<IRemoteAssetSystem> assets_;
  std::shared_ptr<const IImageCodec> codec_;
  std::shared_ptr<const BuiltInAssets> built_in_;
  QPointer<QWidget> parent_;
};

}  // namespace kit::ui
