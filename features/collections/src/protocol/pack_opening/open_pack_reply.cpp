/*
 * Reads the answer to opening a pack: whether it was opened, the pack's id, the cards inside and
 * one extra card. ReadPackCard converts a single card and serves both the card list and the extra
 * card. Refusal gives no answer object, whereas an accepted answer is returned even when its id or
 * cards are absent.
 */
#include "collections/protocol/pack_opening/open_pack_reply.h"

#include "wire/messaging/hashtable_keys.h"
#include "wire/values/ostrin_converter.h"
#include "wire/values/safe_extract.h"

namespace collections::protocol {
namespace {

using core::HashtableKeys;

}  // namespace

std::shared_ptr<core::cards::CardFromPack> ReadPackCard(const ostrin::Value& value) {
  const ostrin::OstrinHashtable* table = value.AsTable();
  if (table == nullptr) return nullptr;
  const ostrin::Value* main = table->Find(HashtableKeys::Byte0);
  const ostrin::Value* before = table->Find(HashtableKeys::Byte1);
  const ostrin::Value* required = table->Find(HashtableKeys::Byte2);
  const ostrin::Value* rarity = table->Find(HashtableKeys::Byte3);
  const ostrin::Value* duplicate = table->Find(HashtableKeys::Byte4);
  // Presence and number conversion are both checked before the card is created, so a caller gets a
  // card with its five fields set or nullptr.
  if (!main || !before || !required || !rarity || !duplicate) return nullptr;
  const auto before_n = core::utils::ConvertToInt32(*before);
  const auto required_n = core::utils::ConvertToInt32(*required);
  const auto rarity_n = core::utils::ConvertToInt32(*rarity);
  if (!before_n || !required_n || !rarity_n) return nullptr;
  auto card = std::make_shared<core::cards::CardFromPack>();
  card->SetMainReward(core::OstrinConverter::ToReward(*main));
  card->SetAmountBefore(*before_n);
  card->SetAmountRequired(*required_n);
  card->SetRarity(static_cast<core::cards::CollectionRarity>(*rarity_n));
  card->SetRewardForDuplicate(core::OstrinConverter::ToReward(*duplicate));
  return card;
}

std::optional<OpenPackAnswer> ReadOpenedPack(const ostrin::OstrinHashtable* answer) {
  if (answer == nullptr) return std::nullopt;
  const ostrin::Value* opened = answer->Find(HashtableKeys::Byte0);
  // AsBool() is compared as an optional: an empty one differs from true as well, so a non-boolean
  // counts as not opened.
  if (opened == nullptr || opened->AsBool() != true) return std::nullopt;
  OpenPackAnswer result;
  if (const ostrin::Value* id = answer->Find(HashtableKeys::Byte1)) {
    result.pack_id = core::OstrinConverter::ToText(*id);
  }
  const ostrin::Value* cards = answer->Find(HashtableKeys::Byte2);
  const ostrin::ValueArray* array = cards ? cards->AsArray() : nullptr;
  // The pack was opened even if no card array came with it, so the result is returned with an
  // empty card list.
  if (array == nullptr) return result;
  for (const ostrin::Value& element : *array) {
    auto card = ReadPackCard(element);
    // The first unreadable card ends the list. The cards before it are kept, and those after it
    // are dropped even if they are well formed.
    if (!card) break;
    result.cards.push_back(std::move(card));
  }
  return result;
}

// Gives nullptr for a null answer, a missing key 3 or a card that ReadPackCard rejects, so callers
// can't tell these cases apart.
std::shared_ptr<core::cards::CardFromPack> ReadExtraCard(const ostrin::OstrinHashtable* answer) {
  if (answer == nullptr) return nullptr;
  const ostrin::Value* extra = answer->Find(HashtableKeys::Byte3);
  return extra ? ReadPackCard(*extra) : nullptr;
}

}  // namespace collections::protocol
