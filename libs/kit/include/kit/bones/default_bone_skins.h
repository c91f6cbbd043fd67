#pragma once
// Our built-in bone skins: ivory tiles with dark pips, the back in the table's colour of the
// theme, and a multiple-pip skin with one colour per value. Collections fill further skins
// with atlases of their own. Frame loop only (each call makes a new skin with its own
// dictionary).

#include <memory>

#include "core/theming/theme_manager_interface.h"
#include "kit/bones/bone_view_resources.h"

namespace kit::bones {

std::shared_ptr<const IBoneAtlas> DefaultBoneAtlas(core::theming::Theme theme);
std::shared_ptr<SingleDotBoneResources> DefaultBoneSkin(core::theming::Theme theme);
// One pip colour per value, as classic coloured sets are painted.
std::shared_ptr<MultipleDotBoneResources> ColouredPipsBoneSkin(core::theming::Theme theme);

}  // namespace kit::bones
