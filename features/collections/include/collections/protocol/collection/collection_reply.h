#pragma once
// The collection screen's wire records: the catalogue text of the configuration reply (148,
// key 0) and the entries of the items-info reply (66, key 0: tables {0 id, 1 progress,
// 2 selected, 3 new}). Integers and flags are read at any numeric or boolean wire type. Frame
// loop (tables are not synchronised).
//
// Both readers throw std::runtime_error on a fault, so the response-handler base logs it and
// the caller applies nothing: the info list is read whole before any entry is used.

#include <string>
#include <vector>

#include "ostrin/hashtable.h"

namespace collections::protocol {

struct CollectionItemInfo {
  int id = 0;
  bool is_recent = false;
  int progress = 0;
  bool is_selected = false;
  friend bool operator==(const CollectionItemInfo&, const CollectionItemInfo&) = default;
};

std::string ReadCollectionConfigText(const ostrin::OstrinHashtable* reply);
std::vector<CollectionItemInfo> ReadCollectionItemsInfo(const ostrin::OstrinHashtable* reply);

}  // namespace collections::protocol
