/*
 * Binds a logic activator together with the factory of its child contexts, so that signals with
 * the given logic name can create and dispose a child container. The activator receives a closure
 * that makes a new child at each activation.
 */
#include "core/composition/container_extensions.h"

namespace core {

void ContainerExtensions::RegisterLogicActivator(engine::Container& container,
                                                 engine::Installer installer,
                                                 std::string logic_name) {
  container.Bind<StageObjectContextFactory>().AsSingle().FromMethod(
      [installer = std::move(installer)](engine::Container& c) {
        return std::make_shared<StageObjectContextFactory>(c, installer);
      });
  container.BindInterfacesTo<LogicActivator>().AsSingle().FromMethod(
      [logic_name = std::move(logic_name)](engine::Container& c) {
        auto factory = c.Resolve<StageObjectContextFactory>();
        // The closure shares ownership of the factory, so the factory lives as long as the
        // activator can call it.
        return std::make_shared<LogicActivator>(
            [factory]() -> std::unique_ptr<engine::IDisposable> {
              return std::make_unique<DisposableStageObjectContext>(factory->Create());
            },
            logic_name, c.Resolve<engine::SignalBus>());
      });
}

}  // namespace core
