#pragma once
// Bindings every feature uses to live inside the container. Installers call these before the
// container starts. Frame loop only.
//
//   ContainerExtensions::RegisterResourceLocator<IRoulettePopupCommand>(project);
//   ContainerExtensions::RegisterSingletonResourceProvider<IRoulettePopupCommand>(scene);
//   ContainerExtensions::BindRxRunner<RefreshCommand, ShopModel>(scene, getter);
//   ContainerExtensions::RegisterLogicActivator(scene, installer, "Tutorial");

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "core/composition/logic_activator.h"
#include "core/composition/resource_locator.h"
#include "core/composition/stage_object_context.h"
#include "core/presenters/rx_runner.h"
#include "engine/container.h"
#include "engine/reactive/observable.h"
#include "engine/reactive/unit.h"
#include "engine/type_name.h"

namespace core {

struct ContainerExtensions {
  // One RxCommandRunner, started and disposed with the container: executes the command (from
  // the container) at every value of getter(source) (source from the container).
  template <class TRunnable, class TSource>
  static void BindRxRunner(engine::Container& container,
                           std::function<engine::Observable<engine::Unit>(TSource&)> getter) {
    using Runner = RxCommandRunner<TRunnable, TSource>;
    container.BindInterfacesTo<Runner>().AsSingle().FromMethod(
        [getter = std::move(getter)](engine::Container& c) {
          return std::make_shared<Runner>(c.Resolve<TRunnable>(), c.Resolve<TSource>(), getter);
        });
  }

  // The locator of T, as IResourceAssigner<T> and IResourceProvider<T>, single.
  template <class T>
  static void RegisterResourceLocator(engine::Container& container) {
    container.BindInterfacesTo<ResourceLocator<T>, IResourceAssigner<T>, IResourceProvider<T>>()
        .AsSingle();
  }

  // A provider of this container's T, made when the container starts: it plugs itself into
  // the locator of T (found in this container or a parent) and forgets T when the container
  // is disposed. Without a locator the start fails with a logic error that says so.
  template <class T>
  static void RegisterSingletonResourceProvider(engine::Container& container) {
    using Provider = typename ResourceLocator<T>::ScopedSingletonInstanceProvider;
    container.BindInterfacesTo<Provider>()
        .FromMethod([](engine::Container& c) {
          auto assigner = c.TryResolve<IResourceAssigner<T>>();
          if (!assigner) {
            throw std::logic_error("ResourceLocator for type " + engine::TypeName<T>() +
                                   " not found. Register the resource locator for " +
                                   engine::TypeName<T>() + " first.");
          }
          auto provider = std::make_shared<Provider>(c.Resolve<T>());
          assigner->Assign(provider);
          return provider;
        })
        .NonLazy();
  }

  // A LogicActivator for `logic_name` whose logic is a child container built by `installer`
  // (made on ActivateLogicSignal, disposed on DeactivateLogicSignal of that name).
  static void RegisterLogicActivator(engine::Container& container, engine::Installer installer,
                                     std::string logic_name);
};

}  // namespace core
