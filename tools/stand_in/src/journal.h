#pragma once
// The record of what reached and left the server, with bounded waits for tests.
// Any thread: one lock guards the entries, a condition variable wakes waiters.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>
#include <vector>

#include "stand_in/server_types.h"

namespace stand_in {

class JournalStore {
 public:
  explicit JournalStore(std::size_t capacity) : capacity_(capacity) {}

  void Add(JournalEntry entry);
  std::vector<JournalEntry> Snapshot() const;
  std::uint64_t Mark() const;
  // The first entry after `since` that satisfies the predicate, waiting up to `timeout`.
  std::optional<JournalEntry> WaitFor(const JournalPredicate& predicate,
                                      std::chrono::milliseconds timeout, std::uint64_t since) const;

 private:
  std::size_t capacity_;
  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  std::deque<JournalEntry> entries_;
  std::uint64_t next_seq_ = 1;
};

}  // namespace stand_in
