#pragma once
// The open-pack answer (53): {0: opened (bool), 1: the pack's id (any, as text), 2: the cards
// in dealing order, 3: the extra card}. A card is {0: reward {0: type, 1: name, 2: value},
// 1: amount before, 2: amount required, 3: rarity, 4: reward for a duplicate}; every key must be
// there, numbers of any numeric kind (null 0), a reward that does not read is none. Frame loop.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/cards/card_from_pack.h"
#include "ostrin/hashtable.h"
#include "ostrin/value.h"

namespace collections::protocol {

// Nothing when a key is missing or a number does not read.
std::shared_ptr<core::cards::CardFromPack> ReadPackCard(const ostrin::Value& value);

struct OpenPackAnswer {
  std::optional<std::string> pack_id;
  // The cards up to the first that does not read (or none without key 2).
  std::vector<std::shared_ptr<core::cards::CardFromPack>> cards;
};

// Nothing when the answer is missing or key 0 is not true.
std::optional<OpenPackAnswer> ReadOpenedPack(const ostrin::OstrinHashtable* answer);

// The extra card of the answer; nothing when it is missing or does not read.
std::shared_ptr<core::cards::CardFromPack> ReadExtraCard(const ostrin::OstrinHashtable* answer);

}  // namespace collections::protocol
