/*
 * Builds the card area of an opening scene in a single initialiser list, taking required services
 * from the container and tolerating the absence of the optional ones. The chain runs from the
 * factory through the provider to the area.
 */
#include "root/opening_cards.h"

#include "core/theming/theme_manager_interface.h"
#include "engine/frame_loop.h"
#include "engine/tween/tween_manager.h"
#include "kit/assets/built_in_assets.h"
#include "kit/assets/remote_asset_system.h"
#include "kit/emoji/emojis.h"
#include "kit/sound/sound_player.h"
#include "kit/ui/cards/card_backgrounds.h"
#include "kit/ui/web_images/qt_image_codec.h"

namespace app::root {
namespace {

// Works on its own copy of the settings, so the limits are in place before the area sees them.
core::cards::CardOpeningAreaSettings Narrowed(core::cards::CardOpeningAreaSettings settings,
                                              const kit::ui::CardOpeningAreaWidget& grid) {
  grid.ApplySlotLimits(settings.slots);
  return settings;
}

}  // namespace

// Members are initialised in the order the header declares them: the provider needs the factory
// and the area needs the provider, so that order must stay.
OpeningCards::OpeningCards(engine::Container& c, kit::ui::CardOpeningAreaWidget& grid,
                           core::cards::CardOpeningAreaSettings settings)
    : factory(std::make_shared<kit::ui::CardViewFactory>(
          *c.Resolve<engine::FrameLoop>(), c.TryResolve<kit::IRemoteAssetSystem>(),
          std::make_shared<kit::ui::QtImageCodec>(), std::make_shared<kit::BuiltInAssets>(),
          &grid)),
      provider(*c.Resolve<engine::FrameLoop>(),
               std::make_shared<core::cards::PackCardsSettings>(kit::ui::KitPackCardsSettings()),
               factory, std::make_shared<core::emoji::BuiltInEmojisProvider>(),
               [themes = c.TryResolve<core::theming::IThemeManager>()] {
                 // The theme is read again on each call; without a theme manager the answer is
                 // White.
                 return themes ? themes->GetCurrentTheme() : core::theming::Theme::White;
               }),
      area(*c.Resolve<engine::TweenManager>(), grid, provider,
           c.TryResolve<core::ISoundPlayer>().get(), Narrowed(std::move(settings), grid)) {}

}  // namespace app::root
