/*
 * Keeps unsettled receipts in preferences as a JSON array and posts them repeatedly until they are
 * removed. ReceiptQueue loads the stored array at construction, rewrites it on each change and
 * announces additions and counts. ReceiptQueueWatcher listens to those announcements: a new
 * receipt is posted at once, and a timer reposts the whole queue while it is not empty.
 */
#include "store/receipts/receipt_queue.h"

#include <algorithm>
#include <cctype>

#include "engine/log.h"
#include "engine/reactive/frame_timers.h"

namespace store {
namespace {

bool EqualNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // The cast matters: passing a negative char to tolower is undefined behaviour.
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

// An exact name wins over one that differs in case. The result points into the given object, so it
// is valid only while that object lives unchanged.
const Receipt* FindMemberNoCase(const Receipt& object, std::string_view name) {
  if (!object.is_object()) return nullptr;
  if (const auto exact = object.find(name); exact != object.end()) return &*exact;
  for (const auto& [member, value] : object.items()) {
    if (EqualNoCase(member, name)) return &value;
  }
  return nullptr;
}

ReceiptQueue::ReceiptQueue(std::shared_ptr<engine::Preferences> preferences, std::string key,
                           std::string id_member)
    : preferences_(std::move(preferences)), key_(std::move(key)), id_member_(std::move(id_member)) {
  Load();
}

std::string ReceiptQueue::IdOf(const Receipt& receipt) const {
  const Receipt* id = FindMemberNoCase(receipt, id_member_);
  return id && id->is_string() ? id->get<std::string>() : std::string();
}

void ReceiptQueue::Load() {
  const std::string text = preferences_->GetString(key_);
  if (text.empty()) return;
  // Exceptions are turned off, so broken JSON yields a discarded value that fails the array test
  // below instead of throwing.
  Receipt stored = Receipt::parse(text, nullptr, false);
  if (!stored.is_array()) {
    engine::Log::Channel(engine::log_channels::kStore)
        .Warn("The queue '{}' is unreadable; it starts empty", key_);
    return;
  }
  for (auto& element : stored) {
    // An entry without a string id could not be matched by Remove, so it is not loaded.
    if (!IdOf(element).empty()) items_.push_back(std::move(element));
  }
}

void ReceiptQueue::Write() {
  Receipt array = Receipt::array();
  for (const auto& item : items_) array.push_back(item);
  preferences_->SetString(key_, array.dump());
}

// The receipt is saved before observers hear of it, so it is already on record when the watcher
// posts it. A receipt without an id is rejected with false and changes nothing.
bool ReceiptQueue::Add(Receipt receipt) {
  if (IdOf(receipt).empty()) return false;
  items_.push_back(receipt);
  Write();
  preferences_->Save();
  added_.OnNext(receipt);
  count_.OnNext(items_.size());
  return true;
}

// Takes out the first receipt with this id. An unknown or already removed id returns false without
// a write or a count event.
bool ReceiptQueue::Remove(std::string_view id) {
  const auto found = std::find_if(items_.begin(), items_.end(),
                                  [&](const Receipt& item) { return IdOf(item) == id; });
  if (found == items_.end()) return false;
  items_.erase(found);
  Write();
  count_.OnNext(items_.size());
  return true;
}

ReceiptQueueWatcher::~ReceiptQueueWatcher() {
  interval_.Dispose();
  subscriptions_.Dispose();
}

void ReceiptQueueWatcher::Initialize() {
  subscriptions_.Add(queue_->Added().Subscribe([this](const Receipt& r) { poster_->Post(r); }));
  PostAll();
  subscriptions_.Add(queue_->CountChanged().Subscribe([this](std::size_t n) { Restart(n); }));
  // Starts the timer for receipts that were loaded from preferences, even if no count change
  // follows.
  Restart(queue_->Count());
}

void ReceiptQueueWatcher::Restart(std::size_t count) {
  // Dropping the old timer keeps a single one running. Each count change thus starts the period
  // anew, and an empty queue leaves no timer.
  interval_.Dispose();
  if (count == 0) return;
  interval_ =
      engine::Interval(*loop_, period_, engine::TimeKind::Unscaled).Subscribe([this](std::int64_t) {
        PostAll();
      });
}

void ReceiptQueueWatcher::PostAll() {
  // A copy: a post may settle (and remove) a receipt before the walk ends.
  const std::vector<Receipt> items = queue_->Items();
  for (const auto& item : items) poster_->Post(item);
}

}  // namespace store
