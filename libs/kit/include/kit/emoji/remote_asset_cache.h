#pragma once
// A shared, awaitable cache of remote assets with a time limit per request: what the emoji and
// the avatar-frame providers are built on. Frame loop only.
//
// Get(key, address, token): the first request of a key makes its entry and starts the load of
// `address`; every request then waits, checking once per frame, until the entry has loaded.
// Requests of one key share one load. A request gives up when its own time limit (scaled game
// time) ends or its token is cancelled, when the load failed (a failed load never reports, so
// the limit ends it) or when the loaded entry holds nothing: it then drops the entry it waited
// on, if that entry is still the key's, and answers null. No error reaches the caller.
// An entry lives until it is released by key, by ReleaseAll(), or dropped by a failed request;
// a load that ends after its entry was dropped is thrown away.

#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

#include "engine/cancellation.h"
#include "engine/frame_loop.h"
#include "engine/task.h"
#include "engine/task_delays.h"

namespace core::remote_assets {

template <class T>
class IRemoteAssetSource {
 public:
  virtual ~IRemoteAssetSource() = default;
  // Starts loading; `done` gets the asset once it has loaded (possibly at once, for an asset
  // built into the program). A failed load never calls `done`.
  virtual void Load(const std::string& address,
                    std::function<void(std::shared_ptr<const T>)> done) = 0;
};

template <class T>
class RemoteAssetCache {
 public:
  RemoteAssetCache(engine::FrameLoop& loop, std::shared_ptr<IRemoteAssetSource<T>> source,
                   engine::Seconds limit)
      : loop_(loop), source_(std::move(source)), limit_(limit) {}
  RemoteAssetCache(const RemoteAssetCache&) = delete;
  RemoteAssetCache& operator=(const RemoteAssetCache&) = delete;
  ~RemoteAssetCache() { ReleaseAll(); }

  // The cache must outlive the returned task.
  engine::Task<std::shared_ptr<const T>> Get(std::string key, std::string address,
                                             engine::CancellationToken token) {
    engine::TimeoutController limit(loop_);
    const engine::CancellationToken timeout = limit.Timeout(limit_);
    engine::CancellationSource linked = engine::CancellationSource::CreateLinked({token, timeout});
    const engine::CancellationToken wait_token = linked.Token();
    std::shared_ptr<Entry> entry;
    bool failed = false;
    try {
      entry = EntryFor(key, address);
      std::function<bool()> loaded = [entry] { return entry->did_load; };
      auto wait = engine::WaitUntil(loop_, std::move(loaded), wait_token);
      co_await std::move(wait);
    } catch (...) {
      failed = true;
    }
    linked.Cancel();
    limit.Reset();
    if (failed || !entry || !entry->result) {
      Drop(key, entry);
      co_return nullptr;
    }
    co_return entry->result;
  }

  // Whether the key was cached.
  bool Release(const std::string& key) {
    auto it = entries_.find(key);
    if (it == entries_.end()) return false;
    it->second->released = true;
    entries_.erase(it);
    return true;
  }
  void ReleaseAll() {
    for (auto& [key, entry] : entries_) entry->released = true;
    entries_.clear();
  }
  bool Contains(const std::string& key) const { return entries_.contains(key); }
  std::size_t Size() const { return entries_.size(); }

 private:
  struct Entry {
    bool did_load = false;
    bool released = false;
    std::shared_ptr<const T> result;
  };

  std::shared_ptr<Entry> EntryFor(const std::string& key, const std::string& address) {
    if (auto it = entries_.find(key); it != entries_.end()) return it->second;
    auto entry = std::make_shared<Entry>();
    entries_.emplace(key, entry);
    std::weak_ptr<Entry> weak = entry;
    source_->Load(address, [weak](std::shared_ptr<const T> asset) {
      auto loaded = weak.lock();
      if (!loaded || loaded->released) return;
      loaded->result = std::move(asset);
      loaded->did_load = true;
    });
    return entry;
  }

  // Only the entry this request waited on: a newer entry of the same key stays.
  void Drop(const std::string& key, const std::shared_ptr<Entry>& entry) {
    auto it = entries_.find(key);
    if (it == entries_.end() || (entry && it->second != entry)) return;
    Release(key);
  }

  engine::FrameLoop& loop_;
  std::shared_ptr<IRemoteAssetSource<T>> source_;
  engine::Seconds limit_;
  std::unordered_map<std::string, std::shared_ptr<Entry>> entries_;
};

}  // namespace core::remote_assets
