#pragma once
// The byte keys 0 to 11 under which every game payload stores its fields, field 0 under Byte0,
// field 1 under Byte1 and so on. They are bytes: a byte 0 and an int 0 are different keys, and
// the server's small keys decode as bytes, so these match incoming payloads. Any thread
// (constant data).

#include <cstdint>

#include "ostrin/value.h"

namespace core {

struct HashtableKeys {
  static inline const ostrin::Value Byte0 = ostrin::Value::Byte(0);
  static inline const ostrin::Value Byte1 = ostrin::Value::Byte(1);
  static inline const ostrin::Value Byte2 = ostrin::Value::Byte(2);
  static inline const ostrin::Value Byte3 = ostrin::Value::Byte(3);
  static inline const ostrin::Value Byte4 = ostrin::Value::Byte(4);
  static inline const ostrin::Value Byte5 = ostrin::Value::Byte(5);
  static inline const ostrin::Value Byte6 = ostrin::Value::Byte(6);
  static inline const ostrin::Value Byte7 = ostrin::Value::Byte(7);
  static inline const ostrin::Value Byte8 = ostrin::Value::Byte(8);
  static inline const ostrin::Value Byte9 = ostrin::Value::Byte(9);
  static inline const ostrin::Value Byte10 = ostrin::Value::Byte(10);
  static inline const ostrin::Value Byte11 = ostrin::Value::Byte(11);

  // The key of field `index` (any byte, for payloads with more than twelve fields).
  static ostrin::Value Key(std::uint8_t index) { return ostrin::Value::Byte(index); }
};

}  // namespace core
