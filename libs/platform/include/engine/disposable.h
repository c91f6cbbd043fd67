#pragma once
// Ownership of subscriptions and other things that must end.
// Frame loop only: none of these types is thread-safe.

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// Something that can be ended. Dispose() is idempotent.
class IDisposable {
 public:
  virtual ~IDisposable() = default;
  virtual void Dispose() = 0;
};

// A move-only handle that runs its action once, on Dispose() or destruction.
class Disposable final : public IDisposable {
 public:
  Disposable() = default;
  explicit Disposable(std::function<void()> on_dispose) : on_dispose_(std::move(on_dispose)) {}
  Disposable(Disposable&& other) noexcept : on_dispose_(std::exchange(other.on_dispose_, {})) {}
  Disposable& operator=(Disposable&& other) noexcept {
    if (this != &other) {
      Dispose();
      on_dispose_ = std::exchange(other.on_dispose_, {});
    }
    return *this;
  }
  Disposable(const Disposable&) = delete;
  Disposable& operator=(const Disposable&) = delete;
  ~Disposable() override { Dispose(); }

  void Dispose() override {
    if (auto action = std::exchange(on_dispose_, {})) action();
  }
  // Forgets the action without running it: the subscription lives on by itself.
  void Release() { on_dispose_ = {}; }
  bool IsActive() const { return static_cast<bool>(on_dispose_); }

 private:
  std::function<void()> on_dispose_;
};

// A bag of disposables ended together, newest first. Adding to a disposed bag ends the
// added item at once, so a late subscription never outlives its owner.
class CompositeDisposable final : public IDisposable {
 public:
  CompositeDisposable() = default;
  CompositeDisposable(const CompositeDisposable&) = delete;
  CompositeDisposable& operator=(const CompositeDisposable&) = delete;
  ~CompositeDisposable() override { Dispose(); }

  void Add(Disposable item) {
    if (disposed_) {
      item.Dispose();
      return;
    }
    items_.push_back(std::move(item));
  }
  void Add(std::function<void()> on_dispose) { Add(Disposable(std::move(on_dispose))); }

  // Ends every item but keeps the bag usable.
  void Clear() {
    auto items = std::move(items_);
    items_.clear();
    for (auto it = items.rbegin(); it != items.rend(); ++it) it->Dispose();
  }
  // Ends every item; later additions are ended at once.
  void Dispose() override {
    disposed_ = true;
    Clear();
  }
  bool IsDisposed() const { return disposed_; }
  std::size_t Count() const { return items_.size(); }

 private:
  std::vector<Disposable> items_;
  bool disposed_ = false;
};

// The owner side of a scope: subscriptions and coroutines bound to a Lifetime end with it.
// Handing out a LifetimeToken lets a callback check whether its owner still exists.
class Lifetime final {
 public:
  Lifetime() : alive_(std::make_shared<bool>(true)) {}
  Lifetime(const Lifetime&) = delete;
  Lifetime& operator=(const Lifetime&) = delete;
  ~Lifetime() { End(); }

  void Add(Disposable item) { bag_.Add(std::move(item)); }
  void Add(std::function<void()> on_end) { bag_.Add(std::move(on_end)); }
  // Ends everything bound to this lifetime. Idempotent.
  void End() {
    if (*alive_) {
      *alive_ = false;
      bag_.Dispose();
    }
  }
  bool IsAlive() const { return *alive_; }
  // A weak view that outlives the Lifetime object and reads false once it has ended.
  std::shared_ptr<const bool> Token() const { return alive_; }

 private:
  std::shared_ptr<bool> alive_;
  CompositeDisposable bag_;
};

}  // namespace engine
