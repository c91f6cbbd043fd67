#pragma once
// A queue of receipts kept in one preference as a JSON array, oldest first, and the watcher
// that posts them until each is settled. The advert-reward receipts and the store receipts
// both use it; each kind brings its own element shape, its poster and its settling rule.
// Frame loop only.
//
// - Each element is a JSON object whose `id_member` (matched without regard to case) is a
//   non-empty string: the receipt's identity in the queue. Elements without one are dropped
//   when the preference is read, so one broken entry never blocks the rest.
// - A missing, empty or unreadable preference gives an empty queue.
// - Add() writes the queue and saves the preferences to disk at once (a receipt must outlive
//   a crash); Remove() writes it and leaves the save to the preferences' own schedule.

#include <cstddef>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/disposable.h"
#include "engine/frame_loop.h"
#include "engine/initializable.h"
#include "engine/preferences.h"
#include "engine/reactive/subject.h"
#include "engine/time_kind.h"

namespace store {

using Receipt = nlohmann::ordered_json;

// The member of `object` named `name` without regard to case, or null.
const Receipt* FindMemberNoCase(const Receipt& object, std::string_view name);

class ReceiptQueue {
 public:
  ReceiptQueue(std::shared_ptr<engine::Preferences> preferences, std::string key,
               std::string id_member);

  const std::vector<Receipt>& Items() const { return items_; }
  std::size_t Count() const { return items_.size(); }
  // The receipt's id, or empty when it has none.
  std::string IdOf(const Receipt& receipt) const;

  // Appends (a receipt without an id is refused), then announces the addition and the count.
  bool Add(Receipt receipt);
  // Removes the first receipt whose id equals `id` exactly; false when none does.
  bool Remove(std::string_view id);

  engine::Observable<Receipt> Added() const { return added_.AsObservable(); }
  engine::Observable<std::size_t> CountChanged() const { return count_.AsObservable(); }

  const std::string& Key() const { return key_; }

 private:
  void Load();
  void Write();

  std::shared_ptr<engine::Preferences> preferences_;
  std::string key_;
  std::string id_member_;
  std::vector<Receipt> items_;
  engine::Subject<Receipt> added_;
  engine::Subject<std::size_t> count_;
};

// Posts every receipt added to the queue at once, every receipt restored from the preference
// once at start, and then every queued receipt, oldest first, each `period` for as long as
// the queue is not empty.
class IReceiptPoster {
 public:
  virtual ~IReceiptPoster() = default;
  // Starts the exchange and returns; its answer settles the receipt elsewhere.
  virtual void Post(const Receipt& receipt) = 0;
};

class ReceiptQueueWatcher final : public engine::IInitializable {
 public:
  ReceiptQueueWatcher(std::shared_ptr<ReceiptQueue> queue, std::shared_ptr<IReceiptPoster> poster,
                      std::shared_ptr<engine::FrameLoop> loop, engine::Seconds period)
      : queue_(std::move(queue)),
        poster_(std::move(poster)),
        loop_(std::move(loop)),
        period_(period) {}
  ~ReceiptQueueWatcher() override;

  void Initialize() override;

 private:
  void Restart(std::size_t count);
  void PostAll();

  std::shared_ptr<ReceiptQueue> queue_;
  std::shared_ptr<IReceiptPoster> poster_;
  std::shared_ptr<engine::FrameLoop> loop_;
  engine::Seconds period_;
  engine::CompositeDisposable subscriptions_;
  engine::Disposable interval_;
};

}  // namespace store
