#pragma once
// SignalBus: typed app-wide events, declared per container and fired synchronously.
//
// Frame loop only. Promises:
// - A signal type is declared once per bus (a second declaration on the same bus is an
//   error). A child bus sees the signals of its parents: subscribing to or firing a signal
//   declared further up reaches that declaration, so the parent's handlers hear the child's
//   fires and the other way round. Handlers subscribed through a bus end when that bus is
//   disposed (a scene's handlers end with the scene's container).
// - Fire runs the handlers at once, in subscription order, passing the signal by reference:
//   a handler's write to it is seen by later handlers and by the firer. A handler that
//   unsubscribes itself or another during a fire is not called again; one subscribed during
//   a fire is first called by the next fire. A handler that throws is logged as an error
//   through the engine log hook and the remaining handlers still run. Firing on a disposed
//   bus only logs a warning.
// - Subscribing to or firing a signal that is not declared here or above throws SignalError
//   naming the type. Firing a declared signal with no handler logs a warning, unless it was
//   declared with may_have_no_subscriber.

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/cancellation.h"
#include "engine/disposable.h"
#include "engine/reactive/observable.h"
#include "engine/task.h"
#include "engine/type_name.h"

namespace engine {

class SignalError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

struct SignalOptions {
  // Firing with nobody subscribed is normal for this signal: no warning.
  bool may_have_no_subscriber = false;
};

namespace detail {

struct SignalHandlerBase {
  bool active = true;
  std::function<void()> on_bus_disposed;  // streams complete their subscribers
};

struct SignalDeclarationBase {
  virtual ~SignalDeclarationBase() = default;
  std::string name;
  SignalOptions options;
};

template <typename T>
struct SignalDeclaration final : SignalDeclarationBase {
  struct Handler : SignalHandlerBase {
    explicit Handler(std::function<void(T&)> f) : fn(std::move(f)) {}
    std::function<void(T&)> fn;
  };
  std::vector<std::shared_ptr<Handler>> handlers;
  int firing = 0;

  void Compact() {
    if (firing == 0) std::erase_if(handlers, [](const auto& h) { return !h->active; });
  }
};

void LogSignalWarning(const std::string& message);
void LogSignalHandlerError(const std::string& signal_name, const std::exception_ptr& error);

struct SignalBusState {
  std::shared_ptr<SignalBusState> parent;
  std::unordered_map<std::type_index, std::shared_ptr<SignalDeclarationBase>> declarations;
  std::vector<std::weak_ptr<SignalHandlerBase>> subscribed_here;
  bool disposed = false;

  template <typename T>
  std::shared_ptr<SignalDeclaration<T>> Find() const {
    for (const SignalBusState* bus = this; bus != nullptr; bus = bus->parent.get()) {
      if (bus->disposed) continue;
      auto it = bus->declarations.find(typeid(T));
      if (it != bus->declarations.end()) {
        return std::static_pointer_cast<SignalDeclaration<T>>(it->second);
      }
    }
    return nullptr;
  }

  template <typename T>
  std::shared_ptr<SignalDeclaration<T>> Require(const char* action) const {
    auto declaration = Find<T>();
    if (!declaration) {
      throw SignalError(std::string(action) + " signal '" + TypeName<T>() +
                        "', which is not declared on this bus or its parents");
    }
    return declaration;
  }

  template <typename T>
  Disposable Subscribe(std::function<void(T&)> handler,
                       std::function<void()> on_bus_disposed = {}) {
    if (disposed) return {};
    auto declaration = Require<T>("Subscribed to");
    declaration->Compact();
    auto entry = std::make_shared<typename SignalDeclaration<T>::Handler>(std::move(handler));
    entry->on_bus_disposed = std::move(on_bus_disposed);
    declaration->handlers.push_back(entry);
    std::erase_if(subscribed_here, [](const auto& weak) { return weak.expired(); });
    subscribed_here.push_back(entry);
    std::weak_ptr<SignalDeclaration<T>> weak_declaration = declaration;
    std::weak_ptr<typename SignalDeclaration<T>::Handler> weak_entry = entry;
    return Disposable([weak_declaration, weak_entry] {
      auto entry = weak_entry.lock();
      if (!entry) return;
      entry->active = false;
      if (auto declaration = weak_declaration.lock()) declaration->Compact();
    });
  }

  template <typename T>
  void Fire(T& signal) {
    if (disposed) {
      LogSignalWarning("Fired signal '" + TypeName<T>() + "' on a disposed bus: dropped");
      return;
    }
    auto declaration = Require<T>("Fired");
    struct Firing {
      explicit Firing(SignalDeclaration<T>& d) : declaration(d) { ++declaration.firing; }
      ~Firing() {
        --declaration.firing;
        declaration.Compact();
      }
      SignalDeclaration<T>& declaration;
    } firing(*declaration);
    const auto snapshot = declaration->handlers;
    bool heard = false;
    for (const auto& handler : snapshot) {
      if (!handler->active) continue;
      heard = true;
      try {
        handler->fn(signal);
      } catch (...) {
        LogSignalHandlerError(declaration->name, std::current_exception());
      }
    }
    if (!heard && !declaration->options.may_have_no_subscriber) {
      LogSignalWarning("Fired signal '" + declaration->name + "' but it has no subscribers");
    }
  }
};

}  // namespace detail

class SignalBus {
 public:
  SignalBus() : state_(std::make_shared<detail::SignalBusState>()) {}
  // A child bus of parent (which may be null for a root bus).
  explicit SignalBus(const SignalBus* parent) : SignalBus() {
    if (parent != nullptr) state_->parent = parent->state_;
  }
  SignalBus(const SignalBus&) = delete;
  SignalBus& operator=(const SignalBus&) = delete;
  ~SignalBus() { Dispose(); }

  template <typename T>
  void DeclareSignal(SignalOptions options = {}) {
    auto& slot = state_->declarations[typeid(T)];
    if (slot) throw SignalError("Signal '" + TypeName<T>() + "' is declared twice on one bus");
    auto declaration = std::make_shared<detail::SignalDeclaration<T>>();
    declaration->name = TypeName<T>();
    declaration->options = options;
    slot = std::move(declaration);
  }
  // Declared on this bus or one of its parents.
  template <typename T>
  bool IsDeclared() const {
    return state_->Find<T>() != nullptr;
  }

  // Runs handler for every fire until the handle is disposed or this bus is disposed. On a
  // disposed bus it does nothing and returns an empty handle.
  template <typename T>
  [[nodiscard]] Disposable Subscribe(std::function<void(T&)> handler) {
    return state_->Subscribe<T>(std::move(handler));
  }
  template <typename T>
  [[nodiscard]] Disposable Subscribe(std::function<void()> handler) {
    return Subscribe<T>([handler = std::move(handler)](T&) { handler(); });
  }
  // The subscription ends with the lifetime (or the bus, whichever ends first).
  template <typename T>
  void Subscribe(Lifetime& lifetime, std::function<void(T&)> handler) {
    lifetime.Add(Subscribe<T>(std::move(handler)));
  }
  template <typename T>
  void Subscribe(CompositeDisposable& bag, std::function<void(T&)> handler) {
    bag.Add(Subscribe<T>(std::move(handler)));
  }

  template <typename T>
  void Fire(T& signal) {
    state_->Fire<T>(signal);
  }
  template <typename T>
  requires(!std::is_lvalue_reference_v<T>) void Fire(T&& signal) {
    T local(std::move(signal));
    state_->Fire<T>(local);
  }
  template <typename T>
  void Fire() {
    T signal{};
    state_->Fire<T>(signal);
  }

  // The signal as a stream; each value is the fired object itself. Requires the declaration.
  // When this bus is disposed, the stream's subscribers are completed.
  template <typename T>
  Observable<T> Stream() const {
    state_->Require<T>("Subscribed to");
    std::weak_ptr<detail::SignalBusState> weak = state_;
    return Observable<T>([weak](Observer<T> observer) -> Disposable {
      auto state = weak.lock();
      if (!state || state->disposed) {
        if (observer.on_completed) observer.on_completed();
        return {};
      }
      return state->Subscribe<T>(
          [on_next = std::move(observer.on_next)](T& signal) {
            if (on_next) on_next(signal);
          },
          std::move(observer.on_completed));
    });
  }

  // The next fire of T (for which the predicate holds) as a task holding a copy of the
  // signal; cancelled with the token.
  template <typename T>
  Task<T> First(std::function<bool(const T&)> predicate = nullptr,
                CancellationToken token = {}) const {
    if (predicate) return Stream<T>().First(std::move(predicate), std::move(token));
    return Stream<T>().First(std::move(token));
  }

  // Ends every subscription made through this bus and drops its declarations. Idempotent.
  void Dispose();
  bool IsDisposed() const { return state_->disposed; }

 private:
  std::shared_ptr<detail::SignalBusState> state_;
};

}  // namespace engine
