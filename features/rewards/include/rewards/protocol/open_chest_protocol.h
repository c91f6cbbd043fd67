#pragma once
// The open-chest answer (60): {0: opened (bool), 1: the chest's look (any, as text), 3: the
// cards in dealing order, each {0: reward {0: type, 1: name, 2: value}, 1: amount before,
// 2: amount required, 3: rarity}}. Integers of any width that fit. Frame loop only.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/cards/card_from_pack.h"
#include "ostrin/hashtable.h"

namespace rewards::chest_opening::protocol {

struct OpenChestAnswer {
  std::string look;
  std::vector<std::shared_ptr<core::cards::CardFromPack>> cards;
};

// Nothing when the answer does not read or key 0 is not true.
std::optional<OpenChestAnswer> ReadOpenedChest(const ostrin::OstrinHashtable* answer);

}  // namespace rewards::chest_opening::protocol
