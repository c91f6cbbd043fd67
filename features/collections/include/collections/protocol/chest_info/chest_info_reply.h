#pragma once
// The chests' info records and their reading from the settings reply. Any thread.

#include <optional>
#include <string>
#include <vector>

#include "core/records/reward.h"
#include "ostrin/hashtable.h"

namespace collections {

struct ChestProbabilityItem {
  std::string name;  // a term whose translation holds one {0}
  int probability = 0;
  friend bool operator==(const ChestProbabilityItem&, const ChestProbabilityItem&) = default;
};

struct ChestInfoRecord {
  std::string preview;
  std::vector<core::Reward> rewards;
  std::vector<core::Reward> guaranteed_items;
  std::vector<ChestProbabilityItem> probability_items;
};

// Key 2 of the settings reply: JSON text holding a list of records (member names in any case).
// Nothing when the key is missing or the text is not such a list.
std::optional<std::vector<ChestInfoRecord>> ReadChestInfo(const ostrin::OstrinHashtable* reply);

}  // namespace collections
