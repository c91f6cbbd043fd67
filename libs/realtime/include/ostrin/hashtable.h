#pragma once
// The message dictionary of the real-time client: every request, reply, event content and
// property set is one. Keys and values are Values; keys compare by kind and value, so a byte 0
// key, a short 0 key and an int 0 key are three different entries. Entries enumerate in
// insertion order (a removal closes the gap and keeps the order of the rest).
//
// A key must not change while it is in a table (this matters only for a table used as a key).
//
// Not synchronised: one thread at a time (tables are handed between threads through the
// peer's locked queues). Small tables are searched linearly; larger ones keep a hash index.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "ostrin/message_arena.h"
#include "ostrin/value.h"

namespace ostrin {

// The parts of a table entry that hold shared data (any kind from String on; the kinds
// before it are plain scalars): the table's storage destroys only those, a message's tables
// holding mostly numbers. Declared before the table, so that every use sees it.
static_assert(std::is_trivially_destructible_v<std::variant_alternative_t<
                  static_cast<std::size_t>(ValueKind::String) - 1, Value::Storage>>);
inline void DestroyHeldParts(std::pair<Value, Value>& entry) {
  DestroyHeldValue(entry.first);
  DestroyHeldValue(entry.second);
}

class OstrinHashtable {
 public:
  using Entry = std::pair<Value, Value>;  // key, value
  // A decoded table keeps its entries in its message's arena (see message_arena.h).
  using Entries = std::vector<Entry, ArenaAllocator<Entry>>;
  using const_iterator = Entries::const_iterator;
  using iterator = Entries::iterator;

  OstrinHashtable() = default;
  explicit OstrinHashtable(std::size_t capacity);
  // A copy lives on the heap, wherever the original does.
  OstrinHashtable(const OstrinHashtable& other);
  OstrinHashtable& operator=(const OstrinHashtable& other);
  OstrinHashtable(OstrinHashtable&&) noexcept = default;
  OstrinHashtable& operator=(OstrinHashtable&&) noexcept = default;
  // A key given twice keeps its first position and its last value.
  OstrinHashtable(std::initializer_list<Entry> entries);

  std::size_t Size() const { return entries_.size(); }
  bool Empty() const { return entries_.empty(); }
  void Reserve(std::size_t capacity);

  // Adds a new entry; false and no change when the key is present.
  bool Add(Value key, Value value);
  // Replaces the value of a present key in place, else appends.
  void Set(Value key, Value value);
  // The stored value, or null when the key is absent.
  const Value* Find(const Value& key) const;
  Value* Find(const Value& key);
  // A copy of the stored value (cheap), or Null when absent.
  Value Get(const Value& key) const;
  bool ContainsKey(const Value& key) const { return Find(key) != nullptr; }
  bool Remove(const Value& key);
  void Clear();

  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }
  // Values may be changed in place; keys must not be.
  iterator begin() { return entries_.begin(); }
  iterator end() { return entries_.end(); }

  // Same keys with equal values; order is not compared.
  friend bool operator==(const OstrinHashtable& a, const OstrinHashtable& b);

 private:
  friend class ValueReader;  // fills entries in place, checking for repeated keys itself

  static constexpr std::size_t kLinearLimit = 8;
  // The reader's: entries go into arena (already empty).
  void UseArena(MessageArena* arena) { entries_ = Entries(ArenaAllocator<Entry>(arena)); }
  // Before the entries grow: an arena is only filled while its message is read, so entries
  // read into one move to the heap first.
  void LeaveArena();
  // Indexes the last entry appended to entries_; false when its key was already present (the
  // table then holds a repeated key and must be dropped).
  bool CommitLastEntry();
  // The reader's, before the entries of a table of n entries (n > kLinearLimit) are read: the
  // index sized for all of them at once, and the bytes it takes.
  void ReserveIndex(std::size_t n) { Rehash(IndexSlots(n)); }
  static std::size_t IndexBytes(std::size_t n) {
    return (IndexSlots(n) + 1) * sizeof(std::uint32_t);
  }
  static std::size_t IndexSlots(std::size_t n) { return std::bit_ceil(n * 4); }
  std::ptrdiff_t IndexOf(const Value& key, std::size_t hash) const;
  std::size_t SlotCount() const { return index_ ? index_[0] : 0; }
  std::uint32_t* Slots() const { return index_.get() + 1; }
  void Rehash(std::size_t slot_count);
  void IndexInsert(std::size_t entry, std::size_t hash);

  Entries entries_;
  // Open addressing, entry index + 1 per slot (0 empty), after the slot count at [0]; only
  // above kLinearLimit entries. One pointer, so that a table (the dearest value a message
  // can hold per byte) stays small.
  std::unique_ptr<std::uint32_t[]> index_;
};

// A new table with every entry of source, in source's order (a dictionary of any key and
// value types a Value can be built from).
template <class Dictionary>
OstrinHashtable ToOstrinHashtable(const Dictionary& source) {
  OstrinHashtable table(source.size());
  for (const auto& [key, value] : source) table.Set(Value(key), Value(value));
  return table;
}

}  // namespace ostrin
