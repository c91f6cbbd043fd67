/*
 * Sets up chat in two steps: a shared model with its setup handler, and the parts that send,
 * receive and show messages. The second step resolves the model interfaces that the first one
 * binds, so they must be available by the time the presenter host is created. A tap travels from
 * the presenter as a SendMessageSignal to the chat model; the presenter in turn passes the model's
 * sent messages to SendMessageCommand. Incoming messages reach their commands through runners on
 * the network events hub.
 */
#include "table/chat/chat_installers.h"

#include <memory>
#include <string>
#include <utility>

#include "core/feature_signals/effect_signals.h"
#include "core/localization/localization_manager.h"
#include "core/scenes/scene_names.h"
#include "core/settings/application_settings.h"
#include "core/signals/scene_signals.h"
#include "table/chat/chat_commands.h"
#include "table/chat/chat_presenter.h"
#include "table/protocol/chat_protocol.h"
#include "wire/messaging/network_event_runner.h"

namespace game {

namespace {

// Ties command T to the network hub. The runner shares the container's own T, so T must be bound
// as well, as the callers do just before.
template <core::KeyedRunnable T>
void BindRunner(engine::Container& container) {
  container.BindInterfacesTo<core::OnNetworkEventRunnerOf<T>>().AsSingle().FromMethod(
      [](engine::Container& c) {
        return std::make_shared<core::OnNetworkEventRunnerOf<T>>(
            c.Resolve<core::INetworkEventsHub>(), c.Resolve<T>());
      });
}

// Without application settings the switch keeps its defaults. Otherwise `on` reads the setting at
// each call, so a change takes effect on the next message without rebuilding anything.
std::shared_ptr<ChatSwitch> SwitchOf(engine::Container& c) {
  auto settings = c.TryResolve<core::ApplicationSettings>();
  if (!settings) return std::make_shared<ChatSwitch>();
  auto chat_switch = std::make_shared<ChatSwitch>();
  // Held weakly so the switch does not keep the settings alive; once they are gone, chat counts as
  // on.
  std::weak_ptr<core::ApplicationSettings> weak = settings;
  chat_switch->on = [weak] {
    auto s = weak.lock();
    return !s || s->ChatOn();
  };
  // The same setting as a stream, which lets the presenter show or hide the chat button as it
  // changes.
  chat_switch->values = settings->ChatReactive().Value();
  return chat_switch;
}

// Starts the presenter with the container and ends it with the container; it holds the model
// and the view the presenter refers to, and the presenter goes first.
class ChatPresenterHost final : public engine::IInitializable, public engine::IDisposable {
 public:
  ChatPresenterHost(std::shared_ptr<IReactiveChat> chat,
                    std::shared_ptr<views::IChatPanelView> view,
                    std::unique_ptr<ChatPresenter> presenter)
      : chat_(std::move(chat)), view_(std::move(view)), presenter_(std::move(presenter)) {}
  void Initialize() override { presenter_->Initialize(); }
  void Dispose() override { presenter_->Dispose(); }

 private:
  std::shared_ptr<IReactiveChat> chat_;
  std::shared_ptr<views::IChatPanelView> view_;
  // Declared last and therefore destroyed first: the presenter's destructor still calls the view
  // to clear its delegate.
  std::unique_ptr<ChatPresenter> presenter_;
};

}  // namespace

void ChatSharedModelInstaller::InstallBindings(engine::Container& container) const {
  // Settings that can already be resolved win; the defaults are bound only when there are none.
  if (!container.TryResolve<ChatSettings>()) {
    container.Bind<ChatSettings>().FromInstance(std::make_shared<ChatSettings>());
  }
  container.DeclareSignal<core::ConfigureChatSignal>({.may_have_no_subscriber = true});
  // One instance stands behind all of these types, so what the setup command writes is what the
  // presenter observes.
  container.BindInterfacesAndSelfTo<LocalChatSetup, IChatModel, IReactiveChat>().AsSingle();
  container.Bind<HandleChatSetupCommand>().AsSingle();
  BindRunner<HandleChatSetupCommand>(container);
}

void ChatInstaller::InstallBindings(engine::Container& container) const {
  container.Bind<ChatSwitch>().AsSingle().FromMethod(SwitchOf);
  container.Bind<IChatSender>().AsSingle().FromMethod([](engine::Container& c) {
    return std::make_shared<protocol::ChatRoomSender>(c.Resolve<core::ISender>(),
                                                      c.Resolve<IGameRoom>());
  });
  container.Bind<ReceiveMessageCommand>().AsSingle();
  container.Bind<SendMessageCommand>().AsSingle();
  BindRunner<ReceiveMessageCommand>(container);
  container.BindInterfacesTo<ChatErrorWatcher>().AsSingle();
  container.Bind<views::IChatPanelView>().FromInstance(view_);

  container.DeclareSignal<SendMessageSignal>();
  // The signal goes to the model rather than straight to SendMessageCommand, so the model takes
  // part in each send before anything reaches the network.
  container.BindSignal<SendMessageSignal>()
      .ToMethod<IChatModel>(
          [](IChatModel& chat, SendMessageSignal& s) { chat.SendMessage(s.message); })
      .FromResolve();

  // The presenter gets plain references to the model and the view, so the host must take the
  // shared pointers to both along with it.
  container.BindInterfacesTo<ChatPresenterHost>().AsSingle().FromMethod([](engine::Container& c) {
    auto chat = c.Resolve<IReactiveChat>();
    auto view = c.Resolve<views::IChatPanelView>();
    auto settings = c.TryResolve<ChatSettings>();
    auto send_command = c.Resolve<SendMessageCommand>();
    auto bus = c.Resolve<engine::SignalBus>();
    // The presenter's callback must not keep the bus alive. If the bus is gone, a tap sends
    // nothing.
    std::weak_ptr<engine::SignalBus> weak_bus = bus;
    auto presenter = std::make_unique<ChatPresenter>(ChatPresenter::Dependencies{
        *chat, *view, *c.Loop(), settings ? *settings : ChatSettings{}, *c.Resolve<ChatSwitch>(),
        [weak_bus](const ChatMessage& message) {
          if (auto b = weak_bus.lock()) {
            SendMessageSignal signal{message};
            b->Fire(signal);
          }
        },
        [send_command](const ChatMessage& message) { send_command->RunFromSignal(message); },
        [](const std::string& term) { return core::LocalizationManager::GetTranslation(term); }});
    return std::make_shared<ChatPresenterHost>(std::move(chat), std::move(view),
                                               std::move(presenter));
  });

  const std::string game(core::SceneNames::Game);
  // Copied so the handler holds the view itself and does not depend on this installer living on.
  // The scene filter keeps the deactivation of other scenes from hiding the chat.
  auto view = view_;
  container.BindSignal<core::DeactivateSceneSignal>()
      .When([game](const core::DeactivateSceneSignal& s) { return s.SceneName() == game; })
      .ToFunction([view](core::DeactivateSceneSignal&) {
        if (view) view->Hide();
      });
}

}  // namespace game
