#pragma once
// MessagePack coding of stand-in values, done with msgpack-cxx.
//
// Any thread; no state. Encode writes integers in the form they carry (the shortest form unless
// a fixed width was asked for), strings, binaries, arrays and maps with their shortest headers,
// the server's extensions 42 to 45 and the timestamp in its shortest form. Decode reads one
// value and accepts the same kinds back, within bounds: nesting deeper than the limit, counts
// that the remaining bytes cannot hold, trailing bytes and repeated map keys are errors, never
// an allocation.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "stand_in/value.h"

namespace stand_in {

inline constexpr std::int8_t kExtInt = 42;
inline constexpr std::int8_t kExtIntArray = 43;
inline constexpr std::int8_t kExtBoolArray16 = 44;
inline constexpr std::int8_t kExtBoolArray32 = 45;
inline constexpr std::int8_t kExtTimestamp = -1;

struct DecodeLimits {
  std::size_t max_depth = 64;
};

struct DecodeResult {
  std::optional<Value> value;
  std::string error;  // set when value is empty
};

// Throws std::invalid_argument for a value that has no wire form (a bool array longer than its
// extension holds, an extension of a reserved type).
std::vector<std::uint8_t> Encode(const Value& value);

DecodeResult Decode(std::span<const std::uint8_t> bytes, const DecodeLimits& limits = {});

// "82 d2 00 ..." for logs and test messages; and its inverse (spaces optional).
std::string ToHex(std::span<const std::uint8_t> bytes);
std::vector<std::uint8_t> FromHex(std::string_view hex);

}  // namespace stand_in
