/*
 * Decodes the server's answer to opening a chest into a look and a list of cards. The result is
 * empty when the opening was refused or when a card cannot be read, so a partial set of cards is
 * not returned.
 */
#include "rewards/protocol/open_chest_protocol.h"

#include <cstdint>

#include "ostrin/value.h"
#include "wire/messaging/hashtable_keys.h"
#include "wire/values/ostrin_converter.h"

namespace rewards::chest_opening::protocol {
namespace {

using core::HashtableKeys;

std::optional<int> IntAt(const ostrin::OstrinHashtable& table, const ostrin::Value& key) {
  const ostrin::Value* value = table.Find(key);
  return value == nullptr ? std::nullopt : value->TryGetIntegral<std::int32_t>();
}

// Returns null unless the reward and all three numbers are readable. The card object is created
// only after that check, so a half-filled card never leaves this function.
std::shared_ptr<core::cards::CardFromPack> ReadCard(const ostrin::Value& value) {
  const ostrin::OstrinHashtable* table = value.AsTable();
  if (table == nullptr) return nullptr;
  const ostrin::Value* reward = table->Find(HashtableKeys::Byte0);
  auto main = reward ? core::OstrinConverter::ToReward(*reward) : nullptr;
  const auto before = IntAt(*table, HashtableKeys::Byte1);
  const auto required = IntAt(*table, HashtableKeys::Byte2);
  const auto rarity = IntAt(*table, HashtableKeys::Byte3);
  if (!main || !before || !required || !rarity) return nullptr;
  auto card = std::make_shared<core::cards::CardFromPack>();
  card->SetMainReward(std::move(main));
  card->SetAmountBefore(*before);
  card->SetAmountRequired(*required);
  // The rarity is cast as received, without checking that the enum has such a value.
  card->SetRarity(static_cast<core::cards::CollectionRarity>(*rarity));
  return card;
}

}  // namespace

std::optional<OpenChestAnswer> ReadOpenedChest(const ostrin::OstrinHashtable* answer) {
  if (answer == nullptr) return std::nullopt;
  const ostrin::Value* opened = answer->Find(HashtableKeys::Byte0);
  // Comparing the optional with true rejects both false and a value that is not a bool. The caller
  // sees a refusal and a malformed answer as the same empty result.
  if (opened == nullptr || opened->AsBool() != true) return std::nullopt;
  OpenChestAnswer result;
  // The look is optional: without it the answer is still valid and keeps the default.
  if (const ostrin::Value* look = answer->Find(HashtableKeys::Byte1)) {
    result.look = core::OstrinConverter::ToText(*look);
  }
  // Absent cards give a valid answer with an empty list, whereas a value here that is not an array
  // fails the whole answer.
  if (const ostrin::Value* cards = answer->Find(HashtableKeys::Byte3)) {
    const ostrin::ValueArray* array = cards->AsArray();
    if (array == nullptr) return std::nullopt;
    for (const ostrin::Value& element : *array) {
      auto card = ReadCard(element);
      if (!card) return std::nullopt;
      result.cards.push_back(std::move(card));
    }
  }
  return result;
}

}  // namespace rewards::chest_opening::protocol
