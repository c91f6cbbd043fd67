/*
 * Maps a response code to its name with cases generated from a macro list; unlisted codes give an
 * empty view.
 */
#include "ostrin/codes.h"

namespace ostrin {

std::string_view ResponseCodeName(int code) {
  switch (code) {
    case ResponseCodes::kOk:
      return "Ok";
#define OSTRIN_X(name, value) \
  case value:                 \
    return #name;
      OSTRIN_RESPONSE_CODES(OSTRIN_X)
#undef OSTRIN_X
    default:
      return {};
  }
}

}  // namespace ostrin
