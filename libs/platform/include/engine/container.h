#pragma once
// Container: the dependency-injection container that composes the client.
//
// Frame loop only. What it promises:
// - Bindings, made by installers before Start():
//     Bind<C>()                      C as itself
//     Bind<I, C>()                   C as the one interface I
//     BindInterfacesTo<C, Is...>()   C as every interface it has: Is..., the types listed in
//                                    `using Interfaces = std::tuple<...>;` inside C, and the
//                                    lifecycle interfaces C derives from (IInitializable,
//                                    IDisposable, ITickable)
//     BindInterfacesAndSelfTo<C, Is...>()  the same plus C itself
//   Each returns a builder: AsSingle() (the default: one instance, made on first use),
//   NonLazy() (single, made when the container starts), AsTransient() (a new instance per
//   request), FromInstance(p) (the given object), FromMethod(f) (f makes it; no injection),
//   WithArguments(a...) (extra constructor arguments), OnInstantiated(f). Binding after
//   Start() is a logic error.
// - Constructor injection: a class names its dependencies with
//   `using Inject = engine::Inject<A, B>;` and takes them, in that order, as
//   std::shared_ptr<A>, std::shared_ptr<B>, followed by any extra arguments (WithArguments,
//   factory arguments). engine::Optional<A> gives nullptr when A is not bound.
//   Factories: BindFactory<C, Args...>() binds Factory<C, Args...> whose Create(args...)
//   makes a C with injection and args appended. Memory pools: BindMemoryPool<T, Args...>(n).
//   Dependencies are resolved left to right from the container that holds the binding. A class
//   without an Inject list is made from its extra arguments alone. Method injection: after it is
//   made, an object with a member `void Construct(engine::Container&)` has it called.
// - Resolve<T>() looks in this container, then in its parents; an unbound type throws
//   ResolveError naming the type (and what was being made). TryResolve<T>() gives nullptr
//   instead. A dependency cycle throws ResolveError.
// - Lifecycle, for bindings to all interfaces: Start() makes the NonLazy and lifecycle
//   singles in binding order, then calls Initialize() on the initialisables in binding order;
//   ITickables are ticked each frame (through the frame loop the container was given, or by
//   calling Tick) in binding order; Dispose() (also on destruction) first disposes the child
//   containers, then calls Dispose() on the container's disposables in reverse creation order
//   (each object once, by the longest-lived container that holds it),
//   ends the signal handlers bound through this container and releases every object it made,
//   newest first. Binding to one interface or to self gives no lifecycle (as in the original
//   container).
// - Every container has its own SignalBus (resolvable as SignalBus), a child of the parent's,
//   and a scope token (ScopeToken) cancelled first thing when it is disposed.

#include <cstddef>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/cancellation.h"
#include "engine/disposable.h"
#include "engine/frame_loop.h"
#include "engine/initializable.h"
#include "engine/memory_pool.h"
#include "engine/signal_bus.h"
#include "engine/task.h"
#include "engine/type_name.h"

namespace engine {

class Container;

class ResolveError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The dependency list of a class: `using Inject = engine::Inject<ISender, Optional<ILog>>;`.
template <typename... Dependencies>
struct Inject {};

// A dependency that may be missing: injected as nullptr.
template <typename T>
struct Optional {};

// An installer: adds bindings to a container.
using Installer = std::function<void(Container&)>;

// A shared_ptr that does not own the object (for objects whose owner is elsewhere).
template <typename T>
std::shared_ptr<T> NonOwning(T& object) {
  return std::shared_ptr<T>(&object, [](T*) {});
}

namespace detail {

template <typename T, typename = void>
struct InterfacesOf {
  using Type = std::tuple<>;
};
template <typename T>
struct InterfacesOf<T, std::void_t<typename T::Interfaces>> {
  using Type = typename T::Interfaces;
};

template <typename T, typename = void>
struct InjectListOf {
  using Type = Inject<>;
};
template <typename T>
struct InjectListOf<T, std::void_t<typename T::Inject>> {
  using Type = typename T::Inject;
};

template <typename D>
struct InjectedType {
  using Type = std::shared_ptr<D>;
};
template <typename D>
struct InjectedType<Optional<D>> {
  using Type = std::shared_ptr<D>;
};

// Whether C can be made from its Inject list alone (no extra arguments).
template <typename C, typename List>
struct MadeByInjection;
template <typename C, typename... Deps>
struct MadeByInjection<C, Inject<Deps...>>
    : std::bool_constant<std::is_constructible_v<C, typename InjectedType<Deps>::Type...>> {};

enum class BindingKind { kSingle, kTransient, kInstance };

struct ProviderBase {
  virtual ~ProviderBase() = default;
  // The concrete object, as void (made now when needed).
  virtual std::shared_ptr<void> Get() = 0;
  virtual bool HasInstance() const = 0;
  virtual void Release() = 0;

  Container* owner = nullptr;
  std::string name;  // the concrete type
  BindingKind kind = BindingKind::kSingle;
  bool eager = false;
  bool lifecycle = false;              // bound to all interfaces
  bool starts_with_container = false;  // lifecycle binding of a lifecycle type
  IInitializable* initializable = nullptr;
  IDisposable* disposable = nullptr;
  ITickable* tickable = nullptr;
};

struct Contract {
  std::shared_ptr<ProviderBase> provider;
  std::function<std::shared_ptr<void>(const std::shared_ptr<void>&)> cast;
};

template <typename C>
struct Provider;

template <typename D>
struct DependencyOf;

}  // namespace detail

// Configures one binding; every call returns the builder for the next.
template <typename C>
class BindingBuilder {
 public:
  explicit BindingBuilder(std::shared_ptr<detail::Provider<C>> provider)
      : provider_(std::move(provider)) {}

  BindingBuilder& AsSingle() {
    provider_->kind = detail::BindingKind::kSingle;
    return *this;
  }
  // A single made when the container starts.
  BindingBuilder& NonLazy() {
    AsSingle();
    provider_->eager = true;
    return *this;
  }
  BindingBuilder& AsTransient() {
    provider_->kind = detail::BindingKind::kTransient;
    return *this;
  }
  BindingBuilder& FromInstance(std::shared_ptr<C> instance);
  BindingBuilder& FromMethod(std::function<std::shared_ptr<C>(Container&)> make) {
    provider_->make = std::move(make);
    return *this;
  }
  template <typename... Args>
  BindingBuilder& WithArguments(Args... args);
  BindingBuilder& OnInstantiated(std::function<void(Container&, C&)> hook) {
    provider_->hooks.push_back(std::move(hook));
    return *this;
  }

 private:
  std::shared_ptr<detail::Provider<C>> provider_;
};

// Makes a new C with injection and runtime arguments: bound by Container::BindFactory.
template <typename C, typename... Args>
class Factory {
 public:
  using Make = std::function<std::shared_ptr<C>(Container&, Args...)>;
  Factory(Container& container, Make make) : container_(container), make_(std::move(make)) {}
  std::shared_ptr<C> Create(Args... args) { return make_(container_, std::move(args)...); }

 private:
  Container& container_;
  Make make_;
};

template <typename T>
class SignalBinding;

class Container {
 public:
  // A root container; ticks its tickables through `loop` when one is given (and binds it).
  explicit Container(FrameLoop* loop = nullptr);
  Container(const Container&) = delete;
  Container& operator=(const Container&) = delete;
  ~Container();

  // A child: resolves through this container; disposed with it at the latest.
  std::unique_ptr<Container> CreateChild();
  Container* Parent() const { return parent_; }
  FrameLoop* Loop() const { return loop_; }
  SignalBus& Signals() { return *signals_; }
  // Cancelled when this container begins to dispose, before anything else ends: bind the
  // coroutines of the container's objects to it (BindToScope) so they end with it.
  CancellationToken ScopeToken() const { return scope_.Token(); }

  void Install(const Installer& installer) { installer(*this); }

  template <typename C>
  BindingBuilder<C> Bind() {
    auto provider = NewProvider<C>(false);
    AddContract<C, C>(provider);
    return BindingBuilder<C>(provider);
  }
  template <typename I, typename C>
  requires std::is_base_of_v<I, C> BindingBuilder<C> Bind() {
    auto provider = NewProvider<C>(false);
    AddContract<I, C>(provider);
    return BindingBuilder<C>(provider);
  }
  template <typename C, typename... Is>
  BindingBuilder<C> BindInterfacesTo() {
    auto provider = NewProvider<C>(true);
    AddInterfaces<C, Is...>(provider);
    return BindingBuilder<C>(provider);
  }
  template <typename C, typename... Is>
  BindingBuilder<C> BindInterfacesAndSelfTo() {
    auto provider = NewProvider<C>(true);
    AddContract<C, C>(provider);
    AddInterfaces<C, Is...>(provider);
    return BindingBuilder<C>(provider);
  }
  template <typename T>
  void BindInstance(std::shared_ptr<T> instance) {
    Bind<T>().FromInstance(std::move(instance));
  }

  // Binds Factory<C, Args...> (single): Create(args...) makes a new C with injection from
  // this container and args appended, or through `make` when given.
  template <typename C, typename... Args>
  void BindFactory(typename Factory<C, Args...>::Make make = {}) {
    if (!make) {
      make = [](Container& c, Args... args) { return c.Instantiate<C>(std::move(args)...); };
    }
    Bind<Factory<C, Args...>>().FromMethod(
        [make](Container& c) { return std::make_shared<Factory<C, Args...>>(c, make); });
  }

  // Binds MemoryPool<T, Args...> (single, made when the container starts) whose objects are
  // made with injection from this container.
  template <typename T, typename... Args>
  BindingBuilder<MemoryPool<T, Args...>> BindMemoryPool(std::size_t initial_size) {
    auto builder = Bind<MemoryPool<T, Args...>>();
    builder
        .FromMethod([initial_size](Container& c) {
          Container* owner = &c;
          return std::make_shared<MemoryPool<T, Args...>>(
              [owner] { return owner->Instantiate<T>(); }, initial_size);
        })
        .NonLazy();
    return builder;
  }

  // Signals of this container's bus.
  template <typename T>
  void DeclareSignal(SignalOptions options = {}) {
    signals_->DeclareSignal<T>(options);
  }
  template <typename T>
  SignalBinding<T> BindSignal();

  template <typename T>
  std::shared_ptr<T> Resolve() {
    auto contracts = Lookup(typeid(T));
    if (contracts.empty()) {
      throw ResolveError("No binding for '" + TypeName<T>() + "' in the container or its parents");
    }
    if (contracts.size() > 1) {
      throw ResolveError("More than one binding for '" + TypeName<T>() + "'");
    }
    return std::static_pointer_cast<T>(Make(contracts.front()));
  }
  template <typename T>
  std::shared_ptr<T> TryResolve() {
    auto contracts = Lookup(typeid(T));
    if (contracts.size() != 1) return nullptr;
    return std::static_pointer_cast<T>(Make(contracts.front()));
  }
  // Every binding of T in the nearest container that has one.
  template <typename T>
  std::vector<std::shared_ptr<T>> ResolveAll() {
    std::vector<std::shared_ptr<T>> all;
    for (const auto& contract : Lookup(typeid(T))) {
      all.push_back(std::static_pointer_cast<T>(Make(contract)));
    }
    return all;
  }
  template <typename T>
  bool HasBinding() const {
    return !Lookup(typeid(T)).empty();
  }

  // A new C with its dependencies injected from this container and extra appended; the
  // container does not keep it.
  template <typename C, typename... Extra>
  std::shared_ptr<C> Instantiate(Extra&&... extra) {
    auto object =
        Construct<C>(typename detail::InjectListOf<C>::Type{}, std::forward<Extra>(extra)...);
    if constexpr (requires(C & c, Container & k) { c.Construct(k); }) object->Construct(*this);
    return object;
  }

  void Start();
  bool IsStarted() const { return started_; }
  void Tick(const FrameTime& time);
  void Dispose();
  bool IsDisposed() const { return disposed_; }

 private:
  template <typename C>
  friend struct detail::Provider;
  template <typename T>
  friend class SignalBinding;

  explicit Container(Container& parent);

  template <typename C>
  std::shared_ptr<detail::Provider<C>> NewProvider(bool lifecycle);
  template <typename I, typename C>
  void AddContract(const std::shared_ptr<detail::Provider<C>>& provider) {
    detail::Contract contract;
    contract.provider = provider;
    contract.cast = [](const std::shared_ptr<void>& concrete) -> std::shared_ptr<void> {
      std::shared_ptr<I> as_interface = std::static_pointer_cast<C>(concrete);
      return as_interface;
    };
    auto& list = contracts_[typeid(I)];
    for (const auto& existing : list) {
      if (existing.provider == provider) return;  // named twice: once is enough
    }
    list.push_back(std::move(contract));
  }
  template <typename C, typename... Is>
  void AddInterfaces(const std::shared_ptr<detail::Provider<C>>& provider) {
    (AddContract<Is, C>(provider), ...);
    AddListed<C>(provider, static_cast<typename detail::InterfacesOf<C>::Type*>(nullptr));
    if constexpr (std::is_base_of_v<IInitializable, C>) AddContract<IInitializable, C>(provider);
    if constexpr (std::is_base_of_v<IDisposable, C>) AddContract<IDisposable, C>(provider);
    if constexpr (std::is_base_of_v<ITickable, C>) AddContract<ITickable, C>(provider);
  }
  template <typename C, typename... Is>
  void AddListed(const std::shared_ptr<detail::Provider<C>>& provider, std::tuple<Is...>*) {
    (AddContract<Is, C>(provider), ...);
  }

  template <typename C, typename... Deps, typename... Extra>
  std::shared_ptr<C> Construct(Inject<Deps...>, Extra&&... extra);

  std::vector<detail::Contract> Lookup(const std::type_index& type) const;
  std::shared_ptr<void> Make(const detail::Contract& contract);
  void CheckOpen() const;
  void Created(detail::ProviderBase* provider);
  // Whether a container above this one also holds the object through a lifecycle binding.
  bool HeldByAncestor(const IDisposable* disposable) const;
  void RemoveChild(Container* child);

  Container* parent_ = nullptr;
  FrameLoop* loop_ = nullptr;
  std::unique_ptr<SignalBus> signals_;
  std::unordered_map<std::type_index, std::vector<detail::Contract>> contracts_;
  std::vector<std::shared_ptr<detail::ProviderBase>> providers_;  // binding order
  std::vector<detail::ProviderBase*> created_;                    // creation order
  std::vector<detail::ProviderBase*> tickables_;                  // binding order, from Start
  std::vector<Container*> children_;
  CompositeDisposable signal_bindings_;
  CancellationSource scope_;
  Disposable ticking_;
  bool started_ = false;
  bool disposed_ = false;
};

namespace detail {

template <typename D>
struct DependencyOf {
  static std::shared_ptr<D> Get(Container& container) { return container.Resolve<D>(); }
};
template <typename D>
struct DependencyOf<Optional<D>> {
  static std::shared_ptr<D> Get(Container& container) { return container.TryResolve<D>(); }
};

// Guards against dependency cycles while an object is being made.
struct CreatingGuard {
  explicit CreatingGuard(bool& flag) : flag(flag) { flag = true; }
  ~CreatingGuard() { flag = false; }
  bool& flag;
};

template <typename C>
struct Provider final : ProviderBase {
  std::function<std::shared_ptr<C>(Container&)> make;
  std::vector<std::function<void(Container&, C&)>> hooks;
  std::shared_ptr<C> instance;
  bool creating = false;

  std::shared_ptr<void> Get() override { return GetTyped(); }
  bool HasInstance() const override { return instance != nullptr; }
  void Release() override { instance.reset(); }

  std::shared_ptr<C> GetTyped() {
    if (kind == BindingKind::kInstance || (kind == BindingKind::kSingle && instance)) {
      return instance;
    }
    if (creating) throw ResolveError("Dependency cycle while making '" + name + "'");
    owner->CheckOpen();
    std::shared_ptr<C> made;
    {
      CreatingGuard guard(creating);
      try {
        if (make) {
          made = make(*owner);
        } else if constexpr (MadeByInjection<C, typename InjectListOf<C>::Type>::value) {
          made = owner->Instantiate<C>();
        } else {
          throw ResolveError("'" + name +
                             "' cannot be made from its Inject list: bind it with "
                             "WithArguments, FromMethod or FromInstance");
        }
        if (!made) throw ResolveError("The factory of '" + name + "' gave nothing");
        made = BindToScope(std::move(made));
        for (auto& hook : hooks) hook(*owner, *made);
      } catch (const ResolveError& e) {
        throw ResolveError(std::string(e.what()) + "\n  while making '" + name + "'");
      }
    }
    if (kind == BindingKind::kSingle) {
      instance = made;
      Adopt(*made);
    }
    return made;
  }

  // Coroutines of the object start bound to the container's scope (engine/task.h) until it
  // is destroyed. An object some other container made already keeps its first scope.
  std::shared_ptr<C> BindToScope(std::shared_ptr<C> object) {
    const void* address = MostDerivedAddress(*object);
    if (ObjectScope(address).CanBeCancelled()) return object;
    RegisterObjectScope(address, owner->ScopeToken());
    C* raw = object.get();
    return std::shared_ptr<C>(raw, [original = std::move(object), address](C*) mutable {
      UnregisterObjectScope(address);
      original.reset();
    });
  }

  void Adopt(C& object) {
    if (lifecycle) {
      if constexpr (std::is_base_of_v<IInitializable, C>) initializable = &object;
      if constexpr (std::is_base_of_v<IDisposable, C>) disposable = &object;
      if constexpr (std::is_base_of_v<ITickable, C>) tickable = &object;
    }
    owner->Created(this);
  }
};

}  // namespace detail

template <typename C>
std::shared_ptr<detail::Provider<C>> Container::NewProvider(bool lifecycle) {
  CheckOpen();
  if (started_) throw std::logic_error("Bindings are closed once the container has started");
  auto provider = std::make_shared<detail::Provider<C>>();
  provider->owner = this;
  provider->name = TypeName<C>();
  provider->lifecycle = lifecycle;
  provider->starts_with_container =
      lifecycle && (std::is_base_of_v<IInitializable, C> || std::is_base_of_v<IDisposable, C> ||
                    std::is_base_of_v<ITickable, C>);
  providers_.push_back(provider);
  return provider;
}

template <typename C, typename... Deps, typename... Extra>
std::shared_ptr<C> Container::Construct(Inject<Deps...>, Extra&&... extra) {
  // Braced initialisation resolves the dependencies left to right.
  std::tuple<decltype(detail::DependencyOf<Deps>::Get(*this))...> dependencies{
      detail::DependencyOf<Deps>::Get(*this)...};
  return std::apply(
      [&](auto&... resolved) {
        return std::make_shared<C>(std::move(resolved)..., std::forward<Extra>(extra)...);
      },
      dependencies);
}

template <typename C>
BindingBuilder<C>& BindingBuilder<C>::FromInstance(std::shared_ptr<C> instance) {
  if (!instance) throw std::invalid_argument("FromInstance of nothing: " + provider_->name);
  provider_->kind = detail::BindingKind::kInstance;
  provider_->instance = std::move(instance);
  provider_->Adopt(*provider_->instance);
  return *this;
}

template <typename C>
template <typename... Args>
BindingBuilder<C>& BindingBuilder<C>::WithArguments(Args... args) {
  provider_->make = [arguments = std::make_tuple(std::move(args)...)](Container& container) {
    return std::apply([&](const auto&... a) { return container.Instantiate<C>(a...); }, arguments);
  };
  return *this;
}

// BindSignal<T>() on a container: handlers that live as long as the container.
//   container.BindSignal<T>().ToFunction([](T& s) { ... });
//   container.BindSignal<T>().When(filter).ToMethod<O>(&O::OnT).FromResolve();
template <typename T>
class [[nodiscard]] SignalBinding {
 public:
  explicit SignalBinding(Container& container) : container_(container) {}

  // Only signals for which the filter holds reach the handler.
  SignalBinding& When(std::function<bool(const T&)> filter) {
    filter_ = std::move(filter);
    return *this;
  }
  void ToFunction(std::function<void(T&)> handler) {
    Register([handler = std::move(handler)](Container&, T& signal) { handler(signal); });
  }

  template <typename O>
  class [[nodiscard]] MethodBinding {
   public:
    MethodBinding(SignalBinding binding, std::function<void(O&, T&)> method)
        : binding_(std::move(binding)), method_(std::move(method)) {}
    // Resolves O from the container at each fire.
    void FromResolve() {
      binding_.Register(
          [method = method_](Container& c, T& signal) { method(*c.Resolve<O>(), signal); });
    }
    // Makes one O (with injection) at the first fire and reuses it.
    void FromNew() {
      auto object = std::make_shared<std::shared_ptr<O>>();
      binding_.Register([method = method_, object](Container& c, T& signal) {
        if (!*object) *object = c.Instantiate<O>();
        method(**object, signal);
      });
    }

   private:
    SignalBinding binding_;
    std::function<void(O&, T&)> method_;
  };

  template <typename O>
  MethodBinding<O> ToMethod(std::function<void(O&, T&)> method) {
    return MethodBinding<O>(*this, std::move(method));
  }
  template <typename O>
  MethodBinding<O> ToMethod(void (O::*method)(T&)) {
    return ToMethod<O>([method](O& o, T& s) { (o.*method)(s); });
  }
  template <typename O>
  MethodBinding<O> ToMethod(void (O::*method)()) {
    return ToMethod<O>([method](O& o, T&) { (o.*method)(); });
  }

 private:
  void Register(std::function<void(Container&, T&)> handler);

  Container& container_;
  std::function<bool(const T&)> filter_;
};

template <typename T>
SignalBinding<T> Container::BindSignal() {
  CheckOpen();
  return SignalBinding<T>(*this);
}

template <typename T>
void SignalBinding<T>::Register(std::function<void(Container&, T&)> handler) {
  Container* container = &container_;
  container_.signal_bindings_.Add(container_.Signals().template Subscribe<T>(
      [container, filter = filter_, handler = std::move(handler)](T& signal) {
        if (!filter || filter(signal)) handler(*container, signal);
      }));
}

}  // namespace engine
