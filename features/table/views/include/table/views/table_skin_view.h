#pragma once
// The skins the table wears: the player's chosen bone skin on every bone and the chosen cloth
// under the desk. Null is the table's own look of the theme. Frame loop only.

#include <memory>

#include "kit/bones/bone_view_resources.h"
#include "kit/web_images/texture.h"

namespace game::views {

class ITableSkinView {
 public:
  virtual ~ITableSkinView() = default;
  virtual void SetBoneSkin(std::shared_ptr<kit::bones::IBoneViewResources> skin) = 0;
  virtual void SetCloth(kit::TexturePtr cloth) = 0;
};

}  // namespace game::views
