/*
 * Walks the container through its whole life: bindings are declared, Start makes and initialises
 * objects, Resolve hands them out, and disposal tears them down. The fixture types are small
 * classes that count or log what happens to them, so the tests compare order and identity rather
 * than internals. Logs and counters are declared outside the block that holds the container,
 * because its destructor still writes to them. Child containers, bound coroutines, factories and
 * memory pools are checked against the same rules.
 */
#include "engine/container.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/completion_source.h"
#include "engine_log_capture.h"

namespace engine {
namespace {

using ::testing::HasSubstr;

struct IWallet {
  virtual ~IWallet() = default;
  virtual int Coins() const = 0;
};
struct IShop {
  virtual ~IShop() = default;
};

// Lists only IWallet in Interfaces although it also derives from IShop, so a test that wants IShop
// bound has to name it.
struct Wallet : IWallet, IShop {
  using Interfaces = std::tuple<IWallet>;
  int Coins() const override { return 5; }
};

TEST(Container, BindsToSelfToOneInterfaceOrToAllInterfaces) {
  Container self;
  // Binding the class alone registers no interface, even those listed in Interfaces.
  self.Bind<Wallet>();
  EXPECT_NE(self.Resolve<Wallet>(), nullptr);
  EXPECT_FALSE(self.HasBinding<IWallet>());

  Container one;
  one.Bind<IShop, Wallet>();
  EXPECT_NE(one.Resolve<IShop>(), nullptr);
  EXPECT_FALSE(one.HasBinding<Wallet>());

  Container all;
  all.BindInterfacesTo<Wallet, IShop>();  // IWallet comes from Wallet::Interfaces
  auto wallet = all.Resolve<IWallet>();
  EXPECT_EQ(wallet->Coins(), 5);
  // The two interface pointers may hold different addresses inside one Wallet, so both are cast
  // back to Wallet before comparing. Equality then proves that one object stands behind both
  // bindings.
  EXPECT_EQ(dynamic_cast<Wallet*>(all.Resolve<IShop>().get()), dynamic_cast<Wallet*>(wallet.get()));
  EXPECT_FALSE(all.HasBinding<Wallet>());

  Container both;
  both.BindInterfacesAndSelfTo<Wallet>();
  EXPECT_EQ(both.Resolve<Wallet>().get(), dynamic_cast<Wallet*>(both.Resolve<IWallet>().get()));
}

// The counter is shared by the derived types as well and lives for the whole process, so a test
// sets it to zero before it counts.
struct Counted {
  Counted() { ++made; }
  static inline int made = 0;
};

TEST(Container, LifetimesDecideWhenAndHowOftenObjectsAreMade) {
  Counted::made = 0;
  Container container;
  container.Bind<Counted>().AsTransient();
  // Both shared pointers live until the comparison is over, so a freed and reused address cannot
  // make two objects look like one.
  EXPECT_NE(container.Resolve<Counted>(), container.Resolve<Counted>());
  EXPECT_EQ(Counted::made, 2);

  struct Lazy : Counted {};
  struct Eager : Counted {};
  Counted::made = 0;
  Container started;
  started.Bind<Lazy>().AsSingle();
  started.Bind<Eager>().NonLazy();
  auto given = std::make_shared<Wallet>();
  started.BindInstance(given);
  started.Start();
  EXPECT_EQ(Counted::made, 1);  // only the eager one
  EXPECT_EQ(started.Resolve<Lazy>(), started.Resolve<Lazy>());
  EXPECT_EQ(started.Resolve<Wallet>(), given);
  // IShop is still unbound here, so the refusal comes from Start having run, not from a duplicate.
  // A Resolve alone does not close the container: the factory in the next test is bound after one.
  EXPECT_THROW((started.Bind<IShop, Wallet>()), std::logic_error);
}

// Inject names the leading constructor parameters that the container supplies, in the same order;
// the remaining two, name and times, come from WithArguments or from a factory's Create.
struct Greeter {
  using Inject = engine::Inject<IWallet, Optional<IShop>>;
  Greeter(std::shared_ptr<IWallet> w, std::shared_ptr<IShop> s, std::string name, int times)
      : wallet(std::move(w)), shop(std::move(s)), text(name + std::to_string(times)) {}
  // Runs with the container after construction. No test binds SignalBus, so finding it shows that
  // the container provides one itself.
  void Construct(Container& c) { constructed_with_bus = c.HasBinding<SignalBus>(); }
  std::shared_ptr<IWallet> wallet;
  std::shared_ptr<IShop> shop;
  std::string text;
  bool constructed_with_bus = false;
};

TEST(Container, InjectsConstructorsWithExtraArgumentsAndCallsMethodInjection) {
  Container container;
  container.Bind<IWallet, Wallet>();
  int hooked = 0;
  container.Bind<Greeter>()
      .WithArguments(std::string("hi"), 3)
      .OnInstantiated([&](Container&, Greeter&) { ++hooked; });
  auto greeter = container.Resolve<Greeter>();
  EXPECT_EQ(greeter->wallet->Coins(), 5);
  EXPECT_EQ(greeter->shop, nullptr);  // optional and unbound
  EXPECT_EQ(greeter->text, "hi3");
  EXPECT_TRUE(greeter->constructed_with_bus);
  EXPECT_EQ(hooked, 1);

  container.BindFactory<Greeter, std::string, int>();
  // The factory is resolved by its full type, argument types included. Create fills in the wallet
  // from the container and takes the rest from the caller: "bye" and 1 give "bye1".
  auto factory = container.Resolve<Factory<Greeter, std::string, int>>();
  EXPECT_EQ(factory->Create("bye", 1)->text, "bye1");
  EXPECT_NE(factory->Create("a", 1), factory->Create("a", 1));
}

// Needs an IShop that the error test leaves unbound, so making a Chain fails one level down and
// the message has both types to name.
struct Chain {
  using Inject = engine::Inject<IShop>;
  explicit Chain(std::shared_ptr<IShop>) {}
};
// Declared ahead because the two types need each other; a shared_ptr parameter accepts a type that
// is still incomplete.
struct Loop1;
struct Loop2 {
  using Inject = engine::Inject<Loop1>;
  explicit Loop2(std::shared_ptr<Loop1>) {}
};
struct Loop1 {
  using Inject = engine::Inject<Loop2>;
  explicit Loop1(std::shared_ptr<Loop2>) {}
};

TEST(Container, ResolveErrorsNameTheTypeAndWhatWasBeingMade) {
  Container container;
  container.Bind<Chain>();
  container.Bind<Loop1>();
  container.Bind<Loop2>();
  try {
    (void)container.Resolve<Chain>();
    FAIL();
  } catch (const ResolveError& e) {
    EXPECT_THAT(e.what(), HasSubstr("No binding for 'engine::(anonymous namespace)::IShop'"));
    EXPECT_THAT(e.what(), HasSubstr("while making 'engine::(anonymous namespace)::Chain'"));
  }
  // The same missing binding gives null here, where Resolve throws.
  EXPECT_EQ(container.TryResolve<IShop>(), nullptr);
  try {
    (void)container.Resolve<Loop1>();
    FAIL();
  } catch (const ResolveError& e) {
    EXPECT_THAT(e.what(), HasSubstr("Dependency cycle while making"));
  }
}

// Records its lifecycle steps in a shared log.
struct Service : IInitializable, IDisposable, ITickable {
  // Holds the log by raw pointer and writes to it on disposal, so the vector has to outlive the
  // object.
  Service(std::vector<std::string>* log, std::string name) : log(log), name(std::move(name)) {
    // The parameter of the same name has been moved from by now, so the member is read instead.
    log->push_back("make " + this->name);
  }
  void Initialize() override { log->push_back("init " + name); }
  void Dispose() override { log->push_back("dispose " + name); }
  void Tick(const FrameTime&) override { log->push_back("tick " + name); }
  std::vector<std::string>* log;
  std::string name;
};
// Separate types with inherited constructors, so that each can have a binding of its own and still
// log through Service.
struct First : Service {
  using Service::Service;
};
struct Second : Service {
  using Service::Service;
};
// Made before First (it is needed by First's binding), though bound after it.
struct Early : Service {
  using Service::Service;
};

// Creation and binding order differ on purpose. First is bound first, but its factory resolves
// Early, so the objects are made as early, first, second. Initialize and Tick follow the bindings:
// first, second, early. Disposal reverses creation: second, first, early, so Early outlives the
// object that needed it.
TEST(Container, InitialisesInBindingOrderTicksEachFrameAndDisposesInReverseCreationOrder) {
  FrameLoop loop;
  std::vector<std::string> log;
  {
    Container container(&loop);
    container.BindInterfacesTo<First>().FromMethod([&](Container& c) {
      (void)c.Resolve<Early>();
      return std::make_shared<First>(&log, "first");
    });
    container.BindInterfacesTo<Second>().WithArguments(&log, std::string("second"));
    container.BindInterfacesAndSelfTo<Early>().WithArguments(&log, std::string("early"));
    // Service implements the lifecycle interfaces, but this binding names the class alone, so it
    // is neither initialised, ticked nor disposed. It is made at the Resolve after Start, which
    // puts "make plain" behind the init lines.
    container.Bind<Service>().WithArguments(&log, std::string("plain"));  // no lifecycle
    container.Start();
    (void)container.Resolve<Service>();
    loop.Tick(Seconds(0.1));
    EXPECT_EQ(log, (std::vector<std::string>{
                       "make early", "make first", "make second", "init first", "init second",
                       "init early", "make plain", "tick first", "tick second", "tick early"}));
    log.clear();
  }
  EXPECT_EQ(log, (std::vector<std::string>{"dispose second", "dispose first", "dispose early"}));
  // The loop outlives the container, so a tick registration left behind would add a fourth line
  // here.
  loop.Tick(Seconds(0.1));  // no longer ticked
  EXPECT_EQ(log.size(), 3u);
}

TEST(Container, ChildResolvesThroughItsParentAndEndsWithIt) {
  Container root;
  root.BindInterfacesTo<Wallet>();
  std::vector<std::string> log;
  auto child = root.CreateChild();
  child->BindInterfacesTo<First>().WithArguments(&log, std::string("scene"));
  // Binds IShop in the child alone; lookups climb from child to parent and not back, so the root
  // still has none.
  child->Bind<IShop, Wallet>();
  child->Start();
  EXPECT_EQ(child->Resolve<IWallet>(), root.Resolve<IWallet>());
  EXPECT_FALSE(root.HasBinding<IShop>());
  EXPECT_TRUE(child->HasBinding<IShop>());

  auto grandchild = child->CreateChild();
  EXPECT_EQ(grandchild->Resolve<IWallet>(), root.Resolve<IWallet>());
  // The call reaches the grandchild through the child. The test still owns both, so they can be
  // asked about their state afterwards.
  root.Dispose();  // children first
  EXPECT_TRUE(child->IsDisposed());
  EXPECT_TRUE(grandchild->IsDisposed());
  EXPECT_EQ(log.back(), "dispose scene");
  child.reset();  // safe after the parent was disposed
}

// Leaving the block must cancel the scope token before objects are disposed, so a coroutine can
// still use them while it unwinds. That gives "coroutine cancelled" ahead of "presenter disposed".
TEST(Container, CoroutinesBoundToItsScopeEndBeforeItsObjects) {
  struct Presenter : IDisposable {
    void Dispose() override { log->push_back("presenter disposed"); }
    std::vector<std::string>* log = nullptr;
  };
  std::vector<std::string> log;
  // Lives outside the block, so the wait inside ends through the scope and not because the last
  // source went away.
  TaskCompletionSource<int> reply;
  Task<void> running;
  {
    Container container;
    container.BindInterfacesTo<Presenter>().OnInstantiated(
        [&](Container&, Presenter& p) { p.log = &log; });
    container.Start();
    // The lambda captures nothing and takes all it needs as parameters: the closure is a temporary
    // that is gone while the coroutine is still suspended, but parameters are kept in the
    // coroutine frame.
    running = [](CancellationToken scope, TaskCompletionSource<int> r,
                 std::vector<std::string>& out) -> Task<void> {
      // Has to come before the wait, which would otherwise not be tied to the container's scope.
      co_await BindToScope(scope);
      bool cancelled = false;
      try {
        (void)co_await r.Task();
      } catch (const TaskCancelled&) {
        cancelled = true;
      }
      out.push_back(cancelled ? "coroutine cancelled" : "coroutine resumed");
    }(container.ScopeToken(), reply, log);
  }
  // The awaiter has already ended, so this late result resumes nothing and adds no line.
  reply.SetResult(1);
  EXPECT_EQ(log, (std::vector<std::string>{"coroutine cancelled", "presenter disposed"}));
}

TEST(Container, AnObjectReachedThroughSeveralLifecycleBindingsIsDisposedOnce) {
  struct Counter : IDisposable {
    void Dispose() override { ++disposed; }
    int disposed = 0;
  };
  // Held by the test as well, so the count can be read after the containers are gone.
  auto project_owned = std::make_shared<Counter>();
  {
    Container project;
    project.BindInterfacesAndSelfTo<Counter>().FromInstance(project_owned);
    auto scene = project.CreateChild();
    // The scene hands out the project's object as its own.
    scene->BindInterfacesTo<Counter>().FromMethod(
        [](Container& c) { return c.Parent()->Resolve<Counter>(); });
    project.Start();
    scene->Start();
    // The scene got this object from its parent, so ending the scene leaves the count at 0; the
    // end of the project raises it to 1.
    scene->Dispose();
    EXPECT_EQ(project_owned->disposed, 0);  // the project still uses it
  }
  EXPECT_EQ(project_owned->disposed, 1);

  auto bound_twice = std::make_shared<Counter>();
  {
    // Three bindings, two by instance and one by factory, lead to one object. Disposal goes by the
    // object and not by the binding, so the count ends at 1 and not 3.
    Container container;
    container.BindInterfacesTo<Counter>().FromInstance(bound_twice);
    container.Bind<IDisposable, Counter>().FromInstance(bound_twice);
    container.BindInterfacesTo<Counter>().FromMethod([=](Container&) { return bound_twice; });
    container.Start();
  }
  EXPECT_EQ(bound_twice->disposed, 1);
}

TEST(Container, InstallersAreFunctions) {
  const Installer wallet_installer = [](Container& c) { c.Bind<IWallet, Wallet>(); };
  Container container;
  container.Install(wallet_installer);
  EXPECT_EQ(container.Resolve<IWallet>()->Coins(), 5);
}

TEST(Container, DisposingErrorIsLoggedAndTheOthersStillDispose) {
  struct Throws : IDisposable {
    void Dispose() override { throw std::runtime_error("stuck"); }
  };
  // Installed before the container so that the hook is in place when the destructor logs.
  testing::EngineLogLines lines;
  std::vector<std::string> log;
  {
    Container container;
    container.BindInterfacesTo<First>().WithArguments(&log, std::string("a"));
    // Made last and therefore disposed first, which puts its exception ahead of the disposal of
    // "a".
    container.BindInterfacesTo<Throws>();
    container.Start();
  }
  EXPECT_EQ(log.back(), "dispose a");
  ASSERT_EQ(lines.Get().size(), 1u);
  EXPECT_THAT(lines.Get()[0], HasSubstr("threw: stuck"));
}

// Needs no base class: the pool passes the arguments of Spawn to OnSpawned and calls OnDespawned
// when the object comes back.
struct Bullet {
  int spawned_with = 0;
  int despawns = 0;
  void OnSpawned(int speed) { spawned_with = speed; }
  void OnDespawned() { ++despawns; }
};

TEST(Container, MemoryPoolReusesIdleObjectsInCreationOrder) {
  Container container;
  // The 2 is how many bullets exist before the first Spawn, not a limit: the third Spawn makes
  // another.
  container.BindMemoryPool<Bullet, int>(2);
  container.Start();
  auto pool = container.Resolve<MemoryPool<Bullet, int>>();
  EXPECT_EQ(pool->NumTotal(), 2u);
  auto a = pool->Spawn(1);
  auto b = pool->Spawn(2);
  auto c = pool->Spawn(3);  // all busy: a third one is made
  EXPECT_EQ(pool->NumTotal(), 3u);
  EXPECT_EQ(c->spawned_with, 3);
  pool->Despawn(a);
  pool->Despawn(c);
  EXPECT_EQ(pool->NumInactive(), 2u);
  // Idle are a and c, and a was made before c, so a comes back. Its arguments are applied anew: 9
  // replaces 1.
  EXPECT_EQ(pool->Spawn(9), a);  // the first idle one in creation order
  EXPECT_EQ(a->spawned_with, 9);
  EXPECT_EQ(a->despawns, 1);
  // c is idle already, and the bullet in the next line never came from this pool; returning either
  // one throws instead of corrupting the counts.
  EXPECT_THROW(pool->Despawn(c), std::logic_error);
  EXPECT_THROW(pool->Despawn(std::make_shared<Bullet>()), std::logic_error);
}

}  // namespace
}  // namespace engine
