#pragma once
// Finds a shown scene object by its tag, as the pointer hint needs it. Frame loop only.
//
// The Qt backend looks through the window's visible widgets; tests use a table.

#include <optional>
#include <string_view>

#include "engine/tween/tween_values.h"

namespace core::pointer_hint {

class ITaggedObjectLocator {
 public:
  virtual ~ITaggedObjectLocator() = default;
  // The position, in window coordinates, of the centre of an active object carrying the tag;
  // nothing when there is none. May throw for a tag it cannot look up at all.
  virtual std::optional<engine::Vec3> FindActivePosition(std::string_view tag) const = 0;
};

}  // namespace core::pointer_hint
