/*
 * A table that keeps its entries in insertion order in one vector and finds keys by scanning while
 * it is small. Above kLinearLimit entries it adds a hash index with linear probing, whose slots
 * hold positions in that vector. The index must therefore follow each change of position, and it
 * is dropped once the table is small again. Entries may begin in a message's arena and move out
 * when they need room to grow.
 */
#include "ostrin/hashtable.h"

#include <bit>

namespace ostrin {

OstrinHashtable::OstrinHashtable(std::size_t capacity) {
  entries_.reserve(capacity);
}

OstrinHashtable::OstrinHashtable(std::initializer_list<Entry> entries) {
  entries_.reserve(entries.size());
  // A repeated key keeps its first position and takes the last value: 1:a, 2:b, 1:c gives 1:c,
  // 2:b.
  for (const Entry& e : entries) Set(e.first, e.second);
}

OstrinHashtable::OstrinHashtable(const OstrinHashtable& other)
    : entries_(other.entries_.begin(), other.entries_.end()) {
  if (other.index_) Rehash(other.SlotCount());
}

OstrinHashtable& OstrinHashtable::operator=(const OstrinHashtable& other) {
  if (this != &other) {
    Entries copy(other.entries_.begin(), other.entries_.end());
    entries_ = std::move(copy);
    index_.reset();
    if (other.index_) Rehash(other.SlotCount());
  }
  return *this;
}

void OstrinHashtable::LeaveArena() {
  if (entries_.get_allocator().Arena() == nullptr) return;
  Entries moved;
  // One spare place, so the insertion that caused the move needs no second allocation.
  moved.reserve(entries_.size() + 1);
  for (Entry& e : entries_) moved.push_back(std::move(e));
  entries_ = std::move(moved);
}

void OstrinHashtable::Reserve(std::size_t capacity) {
  if (capacity <= entries_.capacity()) return;
  LeaveArena();
  entries_.reserve(capacity);
}

std::ptrdiff_t OstrinHashtable::IndexOf(const Value& key, std::size_t hash) const {
  if (!index_) {
    const std::size_t kind = key.Data().index();
    for (std::size_t i = 0; i < entries_.size(); ++i) {
      const Value& k = entries_[i].first;
      // Comparing kinds first is cheap and loses nothing, since values of different kinds are
      // never equal: byte 3 and int 3 are separate keys.
      if (k.Data().index() == kind && k == key) return static_cast<std::ptrdiff_t>(i);
    }
    return -1;
  }
  const std::uint32_t* slots = Slots();
  // The mask works only for a slot count that is a power of two, and the probe ends only at an
  // empty slot, so the index must never fill up.
  const std::size_t mask = SlotCount() - 1;
  for (std::size_t slot = hash & mask; slots[slot] != 0; slot = (slot + 1) & mask) {
    const std::size_t entry = slots[slot] - 1;
    if (entries_[entry].first == key) return static_cast<std::ptrdiff_t>(entry);
  }
  return -1;
}

void OstrinHashtable::IndexInsert(std::size_t entry, std::size_t hash) {
  std::uint32_t* slots = Slots();
  const std::size_t mask = SlotCount() - 1;
  std::size_t slot = hash & mask;
  while (slots[slot] != 0) slot = (slot + 1) & mask;
  // Stored plus one because 0 marks an empty slot: entry 0 is written as 1.
  slots[slot] = static_cast<std::uint32_t>(entry + 1);
}

void OstrinHashtable::Rehash(std::size_t slot_count) {
  index_ = std::make_unique<std::uint32_t[]>(slot_count + 1);  // zeroed
  // The first element holds the slot count, hence the extra element allocated above.
  index_[0] = static_cast<std::uint32_t>(slot_count);
  for (std::size_t i = 0; i < entries_.size(); ++i) IndexInsert(i, entries_[i].first.Hash());
}

bool OstrinHashtable::Add(Value key, Value value) {
  // A small table is scanned and has no index to update, so hashing is skipped. Otherwise the hash
  // must be taken here, before the key is moved away.
  const std::size_t hash = !index_ && entries_.size() < kLinearLimit ? 0 : key.Hash();
  if (IndexOf(key, hash) >= 0) return false;
  if (entries_.size() == entries_.capacity()) LeaveArena();
  entries_.emplace_back(std::move(key), std::move(value));
  if (entries_.size() > kLinearLimit) {
    // Keeps the index at most half full: with 32 slots the 16th entry still fits, while the 17th
    // (34 > 32) causes a rebuild.
    if (!index_ || entries_.size() * 2 > SlotCount()) {
      Rehash(IndexSlots(entries_.size()));
    } else {
      IndexInsert(entries_.size() - 1, hash);
    }
  }
  return true;
}

// Checks an entry already appended to the vector but not yet indexed, so the probe cannot meet the
// entry itself. The table must not be empty. On a duplicate it returns false and leaves the entry
// in place for the caller to deal with.
bool OstrinHashtable::CommitLastEntry() {
  const std::size_t last = entries_.size() - 1;
  const Value& key = entries_[last].first;
  if (!index_) {
    const std::size_t kind = key.Data().index();
    for (std::size_t i = 0; i < last; ++i) {
      const Value& k = entries_[i].first;
      if (k.Data().index() == kind && k == key) return false;
    }
    if (entries_.size() > kLinearLimit) Rehash(IndexSlots(entries_.size()));
    return true;
  }
  const std::size_t hash = key.Hash();
  const std::size_t mask = SlotCount() - 1;
  const std::uint32_t* slots = Slots();
  for (std::size_t slot = hash & mask; slots[slot] != 0; slot = (slot + 1) & mask) {
    if (entries_[slots[slot] - 1].first == key) return false;
  }
  if (entries_.size() * 2 > SlotCount()) {
    Rehash(IndexSlots(entries_.size()));
  } else {
    IndexInsert(last, hash);
  }
  return true;
}

void OstrinHashtable::Set(Value key, Value value) {
  if (Value* present = Find(key)) {
    *present = std::move(value);
    return;
  }
  Add(std::move(key), std::move(value));
}

// The pointer leads into the entry vector, so adding or removing entries can invalidate it.
const Value* OstrinHashtable::Find(const Value& key) const {
  const std::ptrdiff_t i = IndexOf(key, !index_ ? 0 : key.Hash());
  return i < 0 ? nullptr : &entries_[static_cast<std::size_t>(i)].second;
}

Value* OstrinHashtable::Find(const Value& key) {
  return const_cast<Value*>(static_cast<const OstrinHashtable&>(*this).Find(key));
}

// A missing key and a stored Null both give Null; Find tells them apart.
Value OstrinHashtable::Get(const Value& key) const {
  const Value* v = Find(key);
  return v ? *v : Value();
}

bool OstrinHashtable::Remove(const Value& key) {
  const std::ptrdiff_t i = IndexOf(key, !index_ ? 0 : key.Hash());
  if (i < 0) return false;
  entries_.erase(entries_.begin() + i);
  if (entries_.size() > kLinearLimit) {
    // Erasing shifts each later entry down by one, so the stored positions are rebuilt at the same
    // slot count.
    Rehash(SlotCount());
  } else {
    index_.reset();
  }
  return true;
}

void OstrinHashtable::Clear() {
  entries_.clear();
  index_.reset();
}

bool operator==(const OstrinHashtable& a, const OstrinHashtable& b) {
  if (&a == &b) return true;
  if (a.Size() != b.Size()) return false;
  // Keys are unique and the sizes match, so finding each of a's entries in b is enough, whatever
  // the order.
  for (const auto& [key, value] : a) {
    const Value* other = b.Find(key);
    if (other == nullptr || !(value == *other)) return false;
  }
  return true;
}

}  // namespace ostrin
