#pragma once
// MD5 as 32 lower-case hexadecimal digits (the advert-reward and sandbox receipt signatures).
// Any thread.

#include <string>
#include <string_view>

namespace stand_in::web {

std::string Md5Hex(std::string_view text);

}  // namespace stand_in::web
