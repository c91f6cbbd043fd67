/*
 * Turns loosely typed wire values into rewards, localized texts and plain strings. Fields are read
 * by byte key and checked before use, so malformed input gives nullptr or nullopt instead of an
 * exception. The table overload of ToLocalizedFormatString checks the shape and passes on to the
 * one that translates, which uses ToText for each argument.
 */
#include "wire/values/ostrin_converter.h"

#include "core/format/composite_format.h"
#include "core/localization/localization_manager.h"
#include "wire/messaging/hashtable_keys.h"

namespace core {

std::shared_ptr<IReward> OstrinConverter::ToReward(const ostrin::OstrinHashtable* table) {
  if (!table) return nullptr;
  const ostrin::Value* type = table->Find(HashtableKeys::Byte0);
  const ostrin::Value* name = table->Find(HashtableKeys::Byte1);
  const ostrin::Value* value = table->Find(HashtableKeys::Byte2);
  if (!type || !name || !value) return nullptr;
  auto type_number = type->TryGetInt();
  auto amount = value->TryGetInt();
  const ostrin::Text* name_text = name->AsString();
  // A null name is allowed and becomes an empty string; a name of another type rejects the reward.
  if (!type_number || !amount || (!name_text && !name->IsNull())) return nullptr;
  return std::make_shared<Reward>(static_cast<RewardType>(*type_number),
                                  name_text ? *name_text : std::string(), *amount);
}

std::shared_ptr<IReward> OstrinConverter::ToReward(const ostrin::Value& value) {
  return ToReward(value.AsTable());
}

std::optional<std::vector<std::shared_ptr<IReward>>> OstrinConverter::ToRewards(
    const ostrin::ObjectArray& rewards) {
  std::vector<std::shared_ptr<IReward>> result;
  result.reserve(rewards.size());
  for (const ostrin::Value& element : rewards) {
    // Null elements and tables that are not valid rewards stay in the list as nullptr, so
    // positions are kept. An element of another type rejects the whole list: [table, null] gives
    // two entries, [table, 5] gives nullopt.
    if (!element.IsNull() && !element.AsTable()) return std::nullopt;
    result.push_back(ToReward(element.AsTable()));
  }
  return result;
}

std::optional<std::string> OstrinConverter::ToLocalizedFormatString(
    const ostrin::OstrinHashtable* table) {
  if (!table) return std::nullopt;
  const ostrin::Value* term = table->Find(HashtableKeys::Byte0);
  const ostrin::Value* args = table->Find(HashtableKeys::Byte1);
  if (!term || !args || !term->AsString()) return std::nullopt;
  static const ostrin::ValueArray kNoArgs;
  const ostrin::ValueArray* array = args->AsArray();
  if (!array) {
    // Only a term with a translation needs its arguments.
    if (!LocalizationManager::TryGetTranslation(*term->AsString()).value_or("").empty()) {
      return std::nullopt;
    }
    array = &kNoArgs;
  }
  return ToLocalizedFormatString(*term->AsString(), *array);
}

std::optional<std::string> OstrinConverter::ToLocalizedFormatString(
    const std::string& format_key, const ostrin::ObjectArray& args) {
  std::string format = LocalizationManager::TryGetTranslation(format_key).value_or("");
  // An unknown term gives an empty string, not nullopt, which is kept for bad input or a failed
  // format.
  if (format.empty()) return std::string();
  std::vector<std::string> texts;
  texts.reserve(args.size());
  for (const ostrin::Value& arg : args) texts.push_back(ToText(arg));
  return TryFormatComposite(format, texts);
}

std::string OstrinConverter::ToText(const ostrin::Value& value) {
  if (value.IsNull()) return {};
  if (const ostrin::Text* text = value.AsString()) return *text;
  if (auto b = value.AsBool()) return FormatArgument(*b);
  if (auto d = value.AsDouble()) return FormatArgument(*d);
  if (auto f = value.AsFloat()) return FormatArgument(*f);
  if (value.IsInteger()) {
    if (auto n = value.TryGetLong()) return std::to_string(*n);
    // Reached for unsigned values too large for a signed 64-bit number, such as
    // 18446744073709551615.
    if (auto u = value.TryGetIntegral<std::uint64_t>()) return std::to_string(*u);
  }
  if (auto c = value.AsChar()) {
    // Only ASCII fits in one byte of UTF-8; other characters fall through to the value's own text
    // form.
    if (*c < 0x80) return std::string(1, static_cast<char>(*c));
  }
  return value.ToString();
}

}  // namespace core
