/*
 * Picks the masking by the kind of secret; a value outside the listed kinds still comes out
 * masked, through MaskSecret.
 */
#include "engine/secret.h"

#include "engine/log_mask.h"

namespace engine {

std::string Secret::Masked() const {
  switch (kind_) {
    case Kind::kEmail:
      return MaskEmail(value_);
    case Kind::kLink:
      return MaskUrl(value_);
    case Kind::kToken:
    case Kind::kUserId:
      return MaskSecret(value_);
  }
  return MaskSecret(value_);
}

}  // namespace engine
