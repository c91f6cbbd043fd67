#pragma once
// The card area of one opening scene (chest or pack): the faces' factory, the cards provider
// and the kit's area over the scene widget's card grid, living with the scene's container.
// Main thread.

#include <memory>

#include "engine/container.h"
#include "kit/cards/card_opening_area.h"
#include "kit/cards/cards_provider.h"
#include "kit/ui/cards/card_opening_area_widget.h"
#include "kit/ui/cards/card_view_factory.h"

namespace app::root {

struct OpeningCards {
  // The settings' slot rules are narrowed to the grid's slots.
  OpeningCards(engine::Container& c, kit::ui::CardOpeningAreaWidget& grid,
               core::cards::CardOpeningAreaSettings settings);

  std::shared_ptr<kit::ui::CardViewFactory> factory;
  core::cards::CardsProvider provider;
  core::cards::CardOpeningArea area;
};

}  // namespace app::root
