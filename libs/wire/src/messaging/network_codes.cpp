/*
 * Turns numeric codes into their names through three tables built at compile time from the code
 * lists. ToString falls back to the number for an unlisted code, while the lookups by int return
 * nullopt, so a caller can tell that the code is unknown.
 */
#include "wire/messaging/network_codes.h"

#include <array>

namespace core {
namespace {

struct Row {
  int value;
  std::string_view name;
};

// Stringizes each list entry, so a code added to a list gets its name here without another edit.
#define TESSORIA_X(name, value) Row{value, #name},
constexpr std::array kMaster = {TESSORIA_MASTER_CODES(TESSORIA_X)};
constexpr std::array kEvents = {TESSORIA_GAME_EVENTS(TESSORIA_X)};
constexpr std::array kActions = {TESSORIA_GAME_ACTIONS(TESSORIA_X)};
#undef TESSORIA_X

template <std::size_t N>
std::optional<std::string_view> Find(const std::array<Row, N>& rows, int value) {
  // If two names share a value, the first in the list wins.
  for (const Row& row : rows) {
    if (row.value == value) return row.name;
  }
  return std::nullopt;
}

template <std::size_t N>
std::string NameOrNumber(const std::array<Row, N>& rows, int value) {
  if (auto name = Find(rows, value)) return std::string(*name);
  return std::to_string(value);
}

}  // namespace

std::string ToString(MasterCode code) {
  return NameOrNumber(kMaster, Code(code));
}
std::string ToString(GameEvent code) {
  return NameOrNumber(kEvents, Code(code));
}
std::string ToString(GameAction code) {
  return NameOrNumber(kActions, Code(code));
}

std::optional<std::string_view> MasterCodeName(int code) {
  return Find(kMaster, code);
}
std::optional<std::string_view> GameEventName(int code) {
  return Find(kEvents, code);
}
std::optional<std::string_view> GameActionName(int code) {
  return Find(kActions, code);
}

}  // namespace core
