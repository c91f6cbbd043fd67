#pragma once
// The chat's bindings. Frame loop (installers run before the container starts).
//
// ChatSharedModelInstaller, in a container above the feature scenes that exists before the
// sign-in's chat set-up reply arrives (the project's): ChatSettings unless bound, LocalChatSetup
// once as IChatModel, IReactiveChat and itself, HandleChatSetupCommand and a runner that runs
// it on every set-up reply, and ConfigureChatSignal declared. Needs the command executor,
// core::IResponseCache, core::INetworkEventsHub and a frame loop.
//
// ChatInstaller, in the scene "Game" after GameInstaller: the chat switch (the settings' ChatOn
// when core::ApplicationSettings is bound, else always on), the room sender of chat messages,
// ReceiveMessageCommand with its runner, SendMessageCommand, ChatErrorWatcher, the panel view
// and ChatPresenter (started with the container), SendMessageSignal declared and bound to
// IChatModel::SendMessage, and the panel hidden when "Game" is asked to hide. Needs the shared
// model, IGameRoom, core::ISender and DeactivateSceneSignal declared on a parent.
//
// The table's bubbles take the received messages through TableChatMessagesOf(IReactiveChat).

#include <memory>

#include "engine/container.h"
#include "table/model/chat_model.h"
#include "table/views/chat_panel_view.h"

namespace game {

// A phrase or sticker was tapped in the panel.
struct SendMessageSignal {
  ChatMessage message;
};

class ChatSharedModelInstaller {
 public:
  void InstallBindings(engine::Container& container) const;
};

class ChatInstaller {
 public:
  explicit ChatInstaller(std::shared_ptr<views::IChatPanelView> view) : view_(std::move(view)) {}
  void InstallBindings(engine::Container& container) const;

 private:
  std::shared_ptr<views::IChatPanelView> view_;
};

}  // namespace game
