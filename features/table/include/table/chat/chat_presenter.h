#pragma once
// The chat panel's presenter: follows the catalogue (one reload a frame after a burst of
// changes, so a whole set-up reply rebuilds the lists once), sends each message the model
// accepted, dims the panel while the send lock is on, follows each sticker's uses and the
// user's chat switch. Frame loop only; subscriptions end with Dispose().

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/presenters/disposable_presenter.h"
#include "engine/frame_loop.h"
#include "table/chat/chat_commands.h"
#include "table/model/chat_model.h"
#include "table/presenters/table_chat_presenter.h"
#include "table/views/chat_panel_view.h"

namespace game {

class ChatPresenter final : public core::DisposablePresenter, public views::IChatPanelDelegate {
 public:
  struct Dependencies {
    IReactiveChat& chat;
    views::IChatPanelView& view;
    engine::FrameLoop& loop;
    ChatSettings settings;
    ChatSwitch chat_switch;
    // Hands a tapped item to the model (SendMessageSignal).
    std::function<void(const ChatMessage&)> send_message;
    // Sends what the model accepted (SendMessageCommand).
    std::function<void(const ChatMessage&)> run_send_command;
    std::function<std::string(const std::string&)> translate;
  };
  explicit ChatPresenter(Dependencies deps);
  ~ChatPresenter() override;
  void Initialize();
  void Dispose() override;

  void OnStickerTapped(std::size_t index) override;
  void OnPhraseTapped(std::size_t index) override;
  void OnTabChosen(views::ChatTab tab) override;
  void OnCloseClicked() override;

 private:
  void ReloadStickers();
  void ReloadPhrases();

  Dependencies deps_;
  std::vector<EmojiPtr> stickers_;  // in the order shown: grouped by category
  std::vector<PhrasePtr> phrases_;
  engine::CompositeDisposable sticker_uses_;
};

// The received messages as the table's bubbles show them: a phrase by its localisation term, a
// sticker by its key.
engine::Observable<TableChatMessage> TableChatMessagesOf(const IReactiveChat& chat);

}  // namespace game
