// Resource locators across containers, the container extensions, logic activation and method
// injection of the executor.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "core/commands/command_executor.h"
#include "core/commands/runnable_command.h"
#include "core/composition/container_extensions.h"
#include "core/composition/logic_signals.h"
#include "engine/container.h"
#include "engine/reactive/subject.h"

namespace core {
namespace {

// The interface's qualified name, anonymous namespace included, is spelled out in the error texts
// expected below, so renaming or moving it means changing those strings as well.
class IPopupCommand {
 public:
  virtual ~IPopupCommand() = default;
  virtual std::string Name() const = 0;
};

class RoulettePopupCommand final : public IPopupCommand {
 public:
  std::string Name() const override { return "roulette"; }
};

// The locator sits in the project container, and each child scene fills it on start and empties it
// on dispose. One provider handle, resolved before any scene exists, is used throughout, so the
// test also shows that a holder need not resolve again after a scene change.
TEST(ResourceLocatorTest, SceneProvidesThenForgetsItsInstance) {
  engine::Container project;
  ContainerExtensions::RegisterResourceLocator<IPopupCommand>(project);
  project.Start();
  auto provider = project.Resolve<IResourceProvider<IPopupCommand>>();
  // A hand-written try block is used because the message text is checked as well as the type.
  // ADD_FAILURE covers the case where nothing is thrown.
  try {
    (void)provider->Get();
    ADD_FAILURE() << "no scene has provided the command yet";
  } catch (const std::logic_error& e) {
    EXPECT_EQ(std::string(e.what()),
              "Provider for type core::(anonymous namespace)::IPopupCommand "
              "is not set.");
  }
  // The second pass shows that disposing a scene does not spoil the slot: a new child container
  // can fill it again.
  for (int load = 0; load < 2; ++load) {  // the scene is loaded, unloaded and loaded again
    auto scene = project.CreateChild();
    scene->Bind<IPopupCommand, RoulettePopupCommand>().AsSingle();
    ContainerExtensions::RegisterSingletonResourceProvider<IPopupCommand>(*scene);
    scene->Start();
    auto command = provider->Get();
    ASSERT_TRUE(command);
    EXPECT_EQ(command->Name(), "roulette");
    // Comparing the pointers proves that the provider hands out the scene's own single instance
    // and not a second object.
    EXPECT_EQ(command, scene->Resolve<IPopupCommand>());
    scene->Dispose();
    EXPECT_EQ(provider->Get(), nullptr);  // gone with the scene: none, not an error
  }
}

// The container has no parent and no locator of its own. Registration stays outside the try block,
// so the error is expected from Start, when the provider looks for its locator. The message is
// searched as a substring, which tolerates text around it.
TEST(ResourceLocatorTest, ProviderWithoutLocatorFailsTheStart) {
  engine::Container scene;
  scene.Bind<IPopupCommand, RoulettePopupCommand>().AsSingle();
  ContainerExtensions::RegisterSingletonResourceProvider<IPopupCommand>(scene);
  try {
    scene.Start();
    ADD_FAILURE() << "the start must fail without a locator";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("ResourceLocator for type "
                                         "core::(anonymous namespace)::IPopupCommand not found."),
              std::string::npos)
        << e.what();
  }
}

// A plain command that counts its executions.
class RefreshCommand final : public next::IActionCommand<> {
 public:
  int runs = 0;
  void Execute() override { ++runs; }
};

struct ShopModel {
  engine::Subject<engine::Unit> changed;
};

TEST(ContainerExtensionsTest, RxRunnerExecutesOnEveryValueWhileTheContainerLives) {
  auto command = std::make_shared<RefreshCommand>();
  auto model = std::make_shared<ShopModel>();
  {
    // The inner scope destroys the container without an explicit Dispose. The command and the
    // model are held by shared pointers outside it, so the later value reaches a live subject and
    // the run count can still be read.
    engine::Container scene;
    scene.BindInstance(command);
    scene.BindInstance(model);
    ContainerExtensions::BindRxRunner<RefreshCommand, ShopModel>(
        scene, [](ShopModel& m) { return m.changed.AsObservable(); });
    model->changed.OnNext({});  // not started: no runner yet
    scene.Start();
    model->changed.OnNext({});
    model->changed.OnNext({});
    // Three values have been sent by now, but the first came before Start and is not replayed,
    // which leaves two runs.
    EXPECT_EQ(command->runs, 2);
  }
  model->changed.OnNext({});
  EXPECT_EQ(command->runs, 2);
}

// An object of the logic's sub-container that records its life.
struct LogicPart final : engine::IInitializable, engine::IDisposable {
  // The journal is shared with the test, because it is read after the sub-container that owned
  // this object has gone.
  explicit LogicPart(std::shared_ptr<std::vector<std::string>> journal)
      : journal(std::move(journal)) {}
  void Initialize() override { journal->push_back("start"); }
  void Dispose() override { journal->push_back("end"); }
  std::shared_ptr<std::vector<std::string>> journal;
};

TEST(LogicActivatorTest, ActivatesOnceAndDeactivatesByName) {
  auto journal = std::make_shared<std::vector<std::string>>();
  engine::Container scene;
  scene.DeclareSignal<ActivateLogicSignal>();
  scene.DeclareSignal<DeactivateLogicSignal>({.may_have_no_subscriber = true});
  ContainerExtensions::RegisterLogicActivator(
      scene,
      [journal](engine::Container& child) {
        // Binding by interfaces lets the child container call Initialize and Dispose, and those
        // two calls write the journal entries. WithArguments supplies the constructor's journal.
        child.BindInterfacesTo<LogicPart>().AsSingle().WithArguments(journal);
      },
      "Tutorial");
  scene.Start();
  auto& bus = scene.Signals();
  bus.Fire(DeactivateLogicSignal::Named("Tutorial"));  // not active: nothing
  bus.Fire(ActivateLogicSignal::Named("Other"));       // another name: ignored
  EXPECT_TRUE(journal->empty());
  bus.Fire(ActivateLogicSignal::Named("Tutorial"));
  bus.Fire(ActivateLogicSignal::Named("Tutorial"));  // already active: an error, logged by the bus
  EXPECT_EQ(*journal, (std::vector<std::string>{"start"}));
  bus.Fire(DeactivateLogicSignal::Named("Tutorial"));
  EXPECT_EQ(*journal, (std::vector<std::string>{"start", "end"}));
  bus.Fire(ActivateLogicSignal::Named("Tutorial"));
  // The logic was activated a second time just before, so its closing entry can come only from the
  // scene's disposal and not from a deactivate signal.
  scene.Dispose();  // ends the active logic too
  EXPECT_EQ(*journal, (std::vector<std::string>{"start", "end", "start", "end"}));
}

TEST(LogicActivatorTest, DirectUseRaisesOnDoubleActivation) {
  engine::SignalBus bus;
  bus.DeclareSignal<ActivateLogicSignal>();
  bus.DeclareSignal<DeactivateLogicSignal>();
  // Counts the factory calls. Two activate signals leave it at 1, so the second is turned down
  // before another context is built.
  int made = 0;
  // The bus is a local object, so this pointer must not own it. The bus has to be declared before
  // the activator in order to outlive it.
  auto shared_bus = engine::NonOwning(bus);
  LogicActivator activator(
      [&made]() -> std::unique_ptr<engine::IDisposable> {
        ++made;
        return std::make_unique<DisposableStageObjectContext>(
            std::make_unique<engine::Container>());
      },
      "Shells", shared_bus);
  activator.Initialize();
  auto activate = ActivateLogicSignal::Named("Shells");
  bus.Fire(activate);
  bus.Fire(activate);
  EXPECT_EQ(made, 1);
  EXPECT_THROW(DisposableStageObjectContext(nullptr), std::invalid_argument);
}

// Any is returned so that the result does not hang on active contexts, as this test activates
// none.
class InjectedCommand final : public RunnableCommand {
 public:
  int runs = 0;
  ExecutionResult Execute() override {
    ++runs;
    return ExecutionResult::Success();
  }
  ExecutionContext GetAllowedContext() const override { return ExecutionContext::Any; }
};

TEST(MethodInjectionTest, ContainerGivesCommandsTheProjectExecutor) {
  engine::Container project;
  project.Bind<ICommandExecutor, CommandExecutor>().AsSingle().FromMethod([](engine::Container&) {
    return std::make_shared<CommandExecutor>(std::make_shared<ExecutionGuard>());
  });
  auto scene = project.CreateChild();
  scene->Bind<InjectedCommand>().AsSingle();
  auto command = scene->Resolve<InjectedCommand>();
  // Starts as a failure, so a success seen below can only have been written by the callback. The
  // checks follow Run directly, which means the callback must have run before Run returns.
  ExecutionResult reported = ExecutionResult::Failure(FailureReason::ModelState);
  command->Run([&](ExecutionResult r) { reported = r; });
  EXPECT_TRUE(reported.IsSuccess());
  EXPECT_EQ(command->runs, 1);
}

}  // namespace
}  // namespace core
