#pragma once
// MemoryPool<T, Args...>: reusable objects handed out and taken back.
//
// Frame loop only. The pool makes `initial_size` objects up front (through its maker, which
// the container binds with injection), hands out the first idle one in creation order on
// Spawn (making a new one when all are in use; there is no upper bound) and takes it back on
// Despawn. Hooks: an object with `OnSpawned(Args...)` has it called on every Spawn, one with
// `OnDespawned()` on every Despawn; a derived pool may override the virtual hooks instead.
// Despawning an object that is not in use from this pool throws std::logic_error.

#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace engine {

template <typename T, typename... Args>
class MemoryPool {
 public:
  using Maker = std::function<std::shared_ptr<T>()>;

  MemoryPool(Maker make, std::size_t initial_size) : make_(std::move(make)) {
    for (std::size_t i = 0; i < initial_size; ++i) MakeOne();
  }
  virtual ~MemoryPool() = default;
  MemoryPool(const MemoryPool&) = delete;
  MemoryPool& operator=(const MemoryPool&) = delete;

  std::shared_ptr<T> Spawn(Args... args) {
    Slot* slot = nullptr;
    for (auto& s : slots_) {
      if (!s.active) {
        slot = &s;
        break;
      }
    }
    if (slot == nullptr) slot = &MakeOne();
    slot->active = true;
    auto item = slot->item;
    OnSpawned(*item, args...);
    return item;
  }

  void Despawn(const std::shared_ptr<T>& item) {
    for (auto& slot : slots_) {
      if (slot.item != item) continue;
      if (!slot.active) throw std::logic_error("MemoryPool: object despawned twice");
      slot.active = false;
      OnDespawned(*item);
      return;
    }
    throw std::logic_error("MemoryPool: object does not belong to this pool");
  }

  std::size_t NumTotal() const { return slots_.size(); }
  std::size_t NumActive() const {
    std::size_t n = 0;
    for (const auto& slot : slots_) n += slot.active ? 1 : 0;
    return n;
  }
  std::size_t NumInactive() const { return NumTotal() - NumActive(); }
  // Every object, in creation order.
  std::vector<std::shared_ptr<T>> Items() const {
    std::vector<std::shared_ptr<T>> items;
    for (const auto& slot : slots_) items.push_back(slot.item);
    return items;
  }

 protected:
  virtual void OnSpawned(T& item, Args... args) {
    if constexpr (requires { item.OnSpawned(args...); }) item.OnSpawned(args...);
  }
  virtual void OnDespawned(T& item) {
    if constexpr (requires { item.OnDespawned(); }) item.OnDespawned();
  }

 private:
  struct Slot {
    std::shared_ptr<T> item;
    bool active = false;
  };
  Slot& MakeOne() {
    auto item = make_();
    if (!item) throw std::logic_error("MemoryPool: the maker gave nothing");
    slots_.push_back(Slot{item, false});
    return slots_.back();
  }

  Maker make_;
  std::vector<Slot> slots_;
};

}  // namespace engine
