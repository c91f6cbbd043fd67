#pragma once
// Readers of the byte-keyed records inside server replies. Any thread (no state); the
// localised forms read the localisation table.
//
// Integers are accepted in any width that fits, since the server writes them in their shortest
// form. Failures are results, never exceptions.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/records/reward.h"
#include "ostrin/hashtable.h"
#include "ostrin/value.h"

namespace core {

struct OstrinConverter {
  // {0: reward type, integer; 1: name, string; 2: value, integer} -> a Reward. Null for a null
  // table, a missing key or a value of the wrong kind.
  static std::shared_ptr<IReward> ToReward(const ostrin::OstrinHashtable* table);
  static std::shared_ptr<IReward> ToReward(const ostrin::Value& value);
  // One entry per element, in order; an element that is nil or not a valid reward gives a null
  // entry. Nothing when an element is neither nil nor a table.
  static std::optional<std::vector<std::shared_ptr<IReward>>> ToRewards(
      const ostrin::ObjectArray& rewards);

  // {0: term, string; 1: format arguments, array} -> the term's translation filled with the
  // arguments. Nothing when the record is malformed or the translation does not fit the
  // arguments; the empty string when the term has no (or an empty) translation.
  static std::optional<std::string> ToLocalizedFormatString(const ostrin::OstrinHashtable* table);
  static std::optional<std::string> ToLocalizedFormatString(const std::string& format_key,
                                                            const ostrin::ObjectArray& args);

  // A value's text as a format argument: strings as they are, numbers in decimal, booleans as
  // "True"/"False", nil as the empty string.
  static std::string ToText(const ostrin::Value& value);
};

}  // namespace core
