#pragma once
// MessagePack extension type codes of the server's. The client reads them and never writes
// them. The standard timestamp extension (-1) carries date-times in both directions.

#include <cstdint>

namespace ostrin::ExtensionCodes {

inline constexpr std::int8_t Int = 42;          // little-endian int32
inline constexpr std::int8_t IntArray = 43;     // little-endian int32 elements
inline constexpr std::int8_t BoolArray16 = 44;  // int32 count, 16 flag bits
inline constexpr std::int8_t BoolArray32 = 45;  // int32 count, 32 flag bits
inline constexpr std::int8_t Timestamp = -1;

}  // namespace ostrin::ExtensionCodes
