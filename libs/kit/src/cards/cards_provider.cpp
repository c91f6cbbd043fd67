/*
 * Builds card faces: it looks up a background by theme and rarity, fills in the card's data, then
 * attaches a preview that suits the main reward. GetCardFor makes a new face and hands it to
 * SetupCard, which can also refill an existing one. GetPreview comes last and starts the asset
 * load without waiting, so a face is returned before its picture is ready.
 */
#include "kit/cards/cards_provider.h"

#include <utility>

#include "engine/log.h"

namespace core::cards {

CardsProvider::CardsProvider(engine::FrameLoop& loop,
                             std::shared_ptr<const PackCardsSettings> settings,
                             std::shared_ptr<ICardViewFactory> factory,
                             std::shared_ptr<emoji::IEmojisProvider> emojis,
                             std::function<Theme()> current_theme, PreviewSettings preview_settings)
    : loop_(loop),
      settings_(std::move(settings)),
      factory_(std::move(factory)),
      emojis_(std::move(emojis)),
      current_theme_(std::move(current_theme)),
      preview_settings_(preview_settings) {}

std::unique_ptr<UnifiedCardView> CardsProvider::GetCardFor(const ICardFromPack& card) {
  auto face = std::make_unique<UnifiedCardView>(factory_->MakeFace());
  // A null preview means that no background was found, so the unfinished face is dropped and the
  // caller gets null.
  if (SetupCard(*face, card) == nullptr) return nullptr;
  return face;
}

PreviewAbstract* CardsProvider::SetupCard(UnifiedCardView& face, const ICardFromPack& card) {
  // Without a theme callback the white theme is used. The theme is read on each setup, so a face
  // already made keeps its old background until it is set up again.
  const Theme theme = current_theme_ ? current_theme_() : Theme::White;
  const CollectionCardTheme* themed = settings_->GetTheme(theme);
  const CollectionCardThemeSprites* sprites = themed ? themed->ForRarity(card.Rarity()) : nullptr;
  if (sprites == nullptr) {
    engine::Log::Channel("cards").Error(
        "The pack cards' settings have no background for theme {} and rarity {}",
        static_cast<int>(theme), static_cast<int>(card.Rarity()));
    // Returning before anything is set leaves a reused face as it was.
    return nullptr;
  }
  face.SetupCardBackground(sprites->common_sprite);
  face.SetupData(card);
  const auto main = card.MainReward();
  // A card without a main reward still gets a preview, with the Unspecified type and an empty
  // asset name.
  return GetPreview(face, main ? main->RewardType() : RewardType::Unspecified,
                    main ? main->Name() : std::string());
}

PreviewAbstract* CardsProvider::GetPreview(UnifiedCardView& face, RewardType type,
                                           const std::string& asset_name) {
  PreviewAbstract* preview = nullptr;
  if (type == RewardType::Emoji) {
    auto emoji =
        std::make_unique<PreviewEmojiView>(loop_, face.View().MakePreviewView(), preview_settings_);
    emoji->InitializeWith(emojis_, settings_->GetSettingsFor(RewardType::Emoji));
    // The face takes ownership here; the raw pointer returned is only borrowed from it.
    preview = face.AdoptPreview(std::move(emoji));
  } else {
    auto picture = std::make_unique<PreviewDefaultView>(
        loop_, face.View().MakePreviewView(), factory_->MakeSpriteLoader(), preview_settings_);
    picture->InitializeWith(settings_->GetSettingsFor(type));
    preview = face.AdoptPreview(std::move(picture));
  }
  // Not awaited: the preview's own end cancels the load.
  engine::FireAndForget(preview->SetAssetName(asset_name, {}), "Loading a card preview");
  return preview;
}

}  // namespace core::cards
