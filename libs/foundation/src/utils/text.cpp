#include "core/utils/text.h"

#include <cstdint>

namespace core::utils {
namespace {

// Length of the UTF-8 sequence that starts with `lead`; 1 for a stray byte, so malformed text
// still advances.
std::size_t SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 1;
}

bool IsContinuation(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

// Decodes the code point at the start of `text`; its byte length goes to `length`. Malformed
// input decodes as nothing (-1) with length 1.
std::int32_t Decode(std::string_view text, std::size_t& length) {
  const auto lead = static_cast<unsigned char>(text[0]);
  length = SequenceLength(lead);
  if (length == 1) return lead < 0x80 ? lead : -1;
  if (text.size() < length) {
    length = 1;
    return -1;
  }
  std::int32_t cp = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (!IsContinuation(byte)) {
      length = 1;
      return -1;
    }
    cp = (cp << 6) | (byte & 0x3F);
  }
  return cp;
}

std::string Encode(std::int32_t cp) {
  std::string out;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return out;
}

// Upper case of the letters players' names and our texts use: Latin, Greek, Cyrillic.
std::int32_t ToUpper(std::int32_t cp) {
  if (cp >= 'a' && cp <= 'z') return cp - 0x20;
  if ((cp >= 0xE0 && cp <= 0xFE && cp != 0xF7)) return cp - 0x20;  // Latin-1
  if (cp == 0xFF) return 0x178;
  if (cp >= 0x100 && cp <= 0x17F && cp != 0x131 && cp != 0x138 && cp != 0x149 && cp != 0x17F) {
    // Latin Extended-A pairs: even upper, odd lower, except the runs that pair odd with even.
    const bool odd_upper = (cp >= 0x139 && cp <= 0x148) || (cp >= 0x179 && cp <= 0x17E);
    if (odd_upper) return (cp % 2 == 0) ? cp - 1 : cp;
    return (cp % 2 == 1) ? cp - 1 : cp;
  }
  if (cp >= 0x3B1 && cp <= 0x3C9 && cp != 0x3C2) return cp - 0x20;  // Greek
  if (cp == 0x3C2) return 0x3A3;                                    // final sigma
  if (cp >= 0x430 && cp <= 0x44F) return cp - 0x20;                 // Cyrillic а-я
  if (cp >= 0x450 && cp <= 0x45F) return cp - 0x50;                 // ѐ-џ
  if ((cp >= 0x460 && cp <= 0x481) || (cp >= 0x48A && cp <= 0x4BF) ||
      (cp >= 0x4D0 && cp <= 0x52F)) {
    return (cp % 2 == 1) ? cp - 1 : cp;
  }
  if (cp >= 0x4C1 && cp <= 0x4CE) return (cp % 2 == 0) ? cp - 1 : cp;
  return cp;
}

}  // namespace

std::string CapitalizeFirst(std::string_view str) {
  if (str.empty()) return {};
  std::size_t length = 0;
  const std::int32_t cp = Decode(str, length);
  std::string out;
  out.reserve(str.size() + 1);
  if (cp < 0) {
    out.append(str.substr(0, length));
  } else {
    out += Encode(ToUpper(cp));
  }
  out.append(str.substr(length));
  return out;
}

std::size_t SplitIntoChunks::Iterator::Advance(std::size_t from) const {
  std::size_t at = from;
  for (std::size_t n = 0; n < chunk_ && at < text_.size(); ++n) {
    at += SequenceLength(static_cast<unsigned char>(text_[at]));
    // Stray continuation bytes stay with the character before them.
    while (at < text_.size() && IsContinuation(static_cast<unsigned char>(text_[at]))) ++at;
  }
  return at < text_.size() ? at : text_.size();
}

}  // namespace core::utils
