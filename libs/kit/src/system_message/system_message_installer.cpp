/*
 * Wires the system message feature into a container. Model, presenter, commands, handlers, chains
 * and queue are bound as single instances, and signals are then routed to them. Configuration
 * requests go to the queue; reward and friend signals go to commands that fire such requests in
 * turn. A button press is first answered on the queue and then runs the close command or the chain
 * for its colour.
 */
#include "kit/system_message/system_message_installer.h"

#include <string>

#include "core/commands/open_url_command.h"
#include "core/composition/container_extensions.h"
#include "core/feature_signals/effect_signals.h"
#include "core/feature_signals/friends_signals.h"
#include "core/feature_signals/navigation_signals.h"
#include "core/scenes/scene_names.h"
#include "core/startup/popup_commands.h"
#include "kit/system_message/system_message_commands.h"
#include "kit/system_message/system_message_model.h"
#include "kit/system_message/system_message_presenter.h"
#include "kit/system_message/system_message_queue.h"
#include "kit/system_message/system_message_sequence_chain.h"
#include "kit/system_message/system_message_signals.h"

namespace core::system_message {

void SystemMessageInstaller::InstallBindings(engine::Container& container) {
  // The close command and the queue both receive this name, so they must keep working on the same
  // scene.
  const std::string scene(SceneNames::SystemMessage);
  // One object stands behind both interfaces: commands write through ISystemMessage and the
  // presenter listens through IReactiveSystemMessage. Two separate instances would leave the view
  // unaware of what was written.
  container.BindInterfacesTo<SystemMessage, ISystemMessage, IReactiveSystemMessage>().AsSingle();
  container.BindInterfacesAndSelfTo<SystemMessagePresenter>().AsSingle();
  container.Bind<SystemMessageConfigurationCommand>().AsSingle();
  container.Bind<FreeRewardConfigurationCommand>().AsSingle();
  container.Bind<RemoveFriendConfigurationCommand>().AsSingle();
  container.Bind<GreenButtonClickedCommand>().AsSingle();
  container.Bind<RedButtonClickedCommand>().AsSingle();
  container.Bind<WhiteButtonClickedCommand>().AsSingle();
  container.Bind<CloseLeaveGamePromptCommand>().AsSingle();
  container.Bind<GreenButtonClickedHandler>().AsSingle();
  container.Bind<RedButtonClickedHandler>().AsSingle();
  container.Bind<WhiteButtonClickedHandler>().AsSingle();
  container.Bind<GreenButtonClickedChain>().AsSingle();
  container.Bind<RedButtonClickedChain>().AsSingle();
  container.Bind<WhiteButtonClickedChain>().AsSingle();
  container.Bind<ClosePopupCommand>().AsSingle().WithArguments(ExecutionContext::SystemMessage,
                                                               scene);
  // TryResolve allows for a container without an IUrlOpener binding. The command is created by
  // hand here, so Construct must be called explicitly to give it the container.
  container.Bind<OpenURLCommand>().AsSingle().FromMethod([](engine::Container& c) {
    auto command = std::make_shared<OpenURLCommand>(c.TryResolve<IUrlOpener>());
    command->Construct(c);
    return command;
  });
  container.BindInterfacesAndSelfTo<SystemMessageQueue>().AsSingle().WithArguments(scene);
  container.Bind<ISystemMessageSequenceChain, SystemMessageSequenceChain>().AsSingle();
  ContainerExtensions::RegisterSingletonResourceProvider<ISystemMessageSequenceChain>(container);

  // The presenter fires these four. The other signals bound below are not declared in this method.
  container.DeclareSignal<PressBackButtonSignal>();
  container.DeclareSignal<PressRedButtonSignal>();
  container.DeclareSignal<PressGreenButtonSignal>();
  container.DeclareSignal<PressWhiteButtonSignal>();

  // FromResolve takes the handler from the container, so the signal reaches the single instance
  // bound above and not a fresh one.
  container.BindSignal<CloseLeaveGameSystemMessageSignal>()
      .ToMethod<CloseLeaveGamePromptCommand>(
          [](CloseLeaveGamePromptCommand& command, CloseLeaveGameSystemMessageSignal&) {
            command.Run();
          })
      .FromResolve();
  // Bound to the queue and not to SystemMessageConfigurationCommand, so requests from any sender
  // enter by the same door.
  container.BindSignal<SystemMessageConfigurationSignal>()
      .ToMethod<SystemMessageQueue>(
          [](SystemMessageQueue& queue, SystemMessageConfigurationSignal& request) {
            queue.Submit(request);
          })
      .FromResolve();
  // The command answers by firing a configuration request, so a reward signal takes two steps:
  // through this binding, then through the one above into the queue. The friend signal below works
  // the same way.
  container.BindSignal<FreeRewardConfigurationSignal>()
      .ToMethod<FreeRewardConfigurationCommand>(
          [](FreeRewardConfigurationCommand& command, FreeRewardConfigurationSignal& signal) {
            command.Run(signal.reward_type, signal.reward_value);
          })
      .FromResolve();
  container.BindSignal<RemoveFriendConfigurationSignal>()
      .ToMethod<RemoveFriendConfigurationCommand>(
          [](RemoveFriendConfigurationCommand& command, RemoveFriendConfigurationSignal& signal) {
            command.Run(signal.username);
          })
      .FromResolve();
  // Each press answers the shown request's waiter first, then runs its route.
  container.BindSignal<PressBackButtonSignal>().ToFunction([&container](PressBackButtonSignal&) {
    container.Resolve<SystemMessageQueue>()->Answer(SystemMsgButtonType::BackButton);
    container.Resolve<ClosePopupCommand>()->Run();
  });
  container.BindSignal<PressGreenButtonSignal>().ToFunction([&container](PressGreenButtonSignal&) {
    container.Resolve<SystemMessageQueue>()->Answer(SystemMsgButtonType::GreenButton);
    container.Resolve<GreenButtonClickedChain>()->Run();
  });
  container.BindSignal<PressRedButtonSignal>().ToFunction([&container](PressRedButtonSignal&) {
    container.Resolve<SystemMessageQueue>()->Answer(SystemMsgButtonType::RedButton);
    container.Resolve<RedButtonClickedChain>()->Run();
  });
  container.BindSignal<PressWhiteButtonSignal>().ToFunction([&container](PressWhiteButtonSignal&) {
    container.Resolve<SystemMessageQueue>()->Answer(SystemMsgButtonType::WhiteButton);
    container.Resolve<WhiteButtonClickedChain>()->Run();
  });
  // Hands the signal's address to the single OpenURLCommand, the one built by the factory method
  // above.
  container.BindSignal<OpenURLSignal>()
      .ToMethod<OpenURLCommand>(
          [](OpenURLCommand& command, OpenURLSignal& signal) { command.Run(signal.url); })
      .FromResolve();
}

}  // namespace core::system_message
