#pragma once
// A parameterless listener with an identity, so that a handler made anew for the same owner and
// operation removes the one added earlier. Frame loop only.

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>
#include <utility>

namespace core {

class EventHandler {
 public:
  // A handler identified by its owner and an operation number of the owner's choice.
  EventHandler(const void* owner, std::uintptr_t operation, std::function<void()> call)
      : owner_(owner), call_(std::move(call)) {
    std::memcpy(operation_.data(), &operation, sizeof operation);
  }

  // owner->method(), identified by the object and the member function.
  template <class T>
  static EventHandler Bind(T* owner, void (T::*method)()) {
    EventHandler handler(owner, 0, [owner, method] { (owner->*method)(); });
    static_assert(sizeof(method) <= sizeof(Operation), "member pointer too large");
    handler.operation_.fill(0);
    std::memcpy(handler.operation_.data(), &method, sizeof method);
    return handler;
  }

  void operator()() const {
    if (call_) call_();
  }
  // The same owner and the same operation.
  bool SameAs(const EventHandler& other) const {
    return owner_ == other.owner_ && operation_ == other.operation_;
  }

 private:
  using Operation = std::array<unsigned char, 4 * sizeof(void*)>;
  const void* owner_;
  Operation operation_{};
  std::function<void()> call_;
};

}  // namespace core
