#pragma once
// Makes and fills card faces and their previews from the pack cards' settings. Frame loop only.

#include <functional>
#include <memory>
#include <string>

#include "core/theming/theme_manager_interface.h"
#include "kit/cards/card_previews.h"
#include "kit/cards/pack_cards_settings.h"
#include "kit/cards/unified_card.h"

namespace core::cards {

// What the views make for the provider.
class ICardViewFactory {
 public:
  virtual ~ICardViewFactory() = default;
  virtual std::unique_ptr<ICardFaceView> MakeFace() = 0;
  // An idle loader for a default preview's picture.
  virtual std::unique_ptr<kit::RemoteSpriteProvider> MakeSpriteLoader() = 0;
};

class CardsProvider {
 public:
  CardsProvider(engine::FrameLoop& loop, std::shared_ptr<const PackCardsSettings> settings,
                std::shared_ptr<ICardViewFactory> factory,
                std::shared_ptr<emoji::IEmojisProvider> emojis,
                std::function<Theme()> current_theme, PreviewSettings preview_settings = {});

  // A new face set up for the card; null when the settings lack its theme or rarity.
  std::unique_ptr<UnifiedCardView> GetCardFor(const ICardFromPack& card);
  // Fills the face and gives its new preview (owned by the face); null, with an error logged
  // and the face untouched, when the settings lack the current theme or the card's rarity.
  PreviewAbstract* SetupCard(UnifiedCardView& face, const ICardFromPack& card);
  // A preview of the type's kind on the face, already loading the asset.
  PreviewAbstract* GetPreview(UnifiedCardView& face, RewardType type,
                              const std::string& asset_name);

 private:
  engine::FrameLoop& loop_;
  std::shared_ptr<const PackCardsSettings> settings_;
  std::shared_ptr<ICardViewFactory> factory_;
  std::shared_ptr<emoji::IEmojisProvider> emojis_;
  std::function<Theme()> current_theme_;
  PreviewSettings preview_settings_;
};

}  // namespace core::cards
