#pragma once
// The pack opening's widget is the kit's box screen: the pack falls in, growing, with its
// arrival sound, waits for a tap, then the shine, the pack to its opening place and the lid
// off. The cards (and the extra card) are dealt by the kit's card area. Main thread.

#include "kit/cards/box_opening.h"

namespace collections::views {

using IOpenPackViewDelegate = core::cards::IBoxOpeningViewDelegate;
using IOpenPackView = core::cards::IBoxOpeningView;

}  // namespace collections::views
