#pragma once
// The chest opening's widget: the kit's box screen, whose chest drops in, squashes and
// settles, then bulges, opens and glows. The cards are dealt by the kit's card area. Main
// thread.

#include "kit/cards/box_opening.h"

namespace rewards::views {

using IOpenChestViewDelegate = core::cards::IBoxOpeningViewDelegate;

class IOpenChestView : public virtual core::cards::IBoxOpeningView {
 public:
  virtual void HideGlow() = 0;
};

}  // namespace rewards::views
