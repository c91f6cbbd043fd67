/*
 * Stores entries in arrival order under rising numbers, drops the oldest beyond the capacity (0
 * means no limit) and wakes waiters after each addition.
 */
#include "journal.h"

namespace stand_in {

void JournalStore::Add(JournalEntry entry) {
  {
    std::lock_guard lock(mutex_);
    // Numbered under the lock, so the deque stays sorted; dropped numbers are not reused.
    entry.seq = next_seq_++;
    entries_.push_back(std::move(entry));
    while (capacity_ > 0 && entries_.size() > capacity_) entries_.pop_front();
  }
  changed_.notify_all();
}

std::vector<JournalEntry> JournalStore::Snapshot() const {
  std::lock_guard lock(mutex_);
  return {entries_.begin(), entries_.end()};
}

// Take this before an action and pass it to WaitFor to ignore earlier entries; it is 0 while
// nothing was added.
std::uint64_t JournalStore::Mark() const {
  std::lock_guard lock(mutex_);
  return next_seq_ - 1;
}

std::optional<JournalEntry> JournalStore::WaitFor(const JournalPredicate& predicate,
                                                  std::chrono::milliseconds timeout,
                                                  std::uint64_t since) const {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  std::unique_lock lock(mutex_);
  std::uint64_t checked = since;
  while (true) {
    for (const JournalEntry& entry : entries_) {
      if (entry.seq <= checked) continue;
      // Runs with the lock held, so a predicate must not call this store.
      if (predicate(entry)) return entry;
    }
    if (!entries_.empty()) checked = std::max(checked, entries_.back().seq);
    if (changed_.wait_until(lock, deadline) == std::cv_status::timeout) {
      // One last look at what arrived with the wake-up that raced the deadline.
      for (const JournalEntry& entry : entries_) {
        if (entry.seq > checked && predicate(entry)) return entry;
      }
      return std::nullopt;
    }
  }
}

}  // namespace stand_in
