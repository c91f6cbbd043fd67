#pragma once
// MD5 digests as text. Any thread.

#include <string>
#include <string_view>

namespace core::utils {

// The MD5 digest of the bytes of `text` (UTF-8 as given) as 32 lower-case hexadecimal digits.
std::string GetMd5Hash(std::string_view text);

}  // namespace core::utils
