/*
 * Hashes the bytes with OpenSSL's one-call digest and spells each byte as two digits, high half
 * first, so 0x4f becomes "4f".
 */
#include "web/md5.h"

#include <openssl/evp.h>

namespace stand_in::web {

std::string Md5Hex(std::string_view text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  for (unsigned int i = 0; i < length; ++i) {
    hex.push_back(kHex[digest[i] >> 4]);
    hex.push_back(kHex[digest[i] & 0xf]);
  }
  return hex;
}

}  // namespace stand_in::web
