/*
 * Keeps the chat panel in step with the chat model and turns taps into messages. Changes in the
 * item lists rebuild the sticker and phrase cells, and the ordered copies kept here translate a
 * tapped index back into an item. A tap calls send_message, and what the model then reports as
 * sent goes to run_send_command. The view calls back through the delegate, which is set in
 * Initialize and removed in Dispose.
 */
#include "table/chat/chat_presenter.h"

#include <algorithm>

namespace game {

ChatPresenter::ChatPresenter(Dependencies deps)
    : core::DisposablePresenter(nullptr), deps_(std::move(deps)) {}

ChatPresenter::~ChatPresenter() {
  ChatPresenter::Dispose();
}

void ChatPresenter::Initialize() {
  deps_.view.SetDelegate(this);
  // Without a translator the term itself is shown.
  auto t = [this](const std::string& term) {
    return deps_.translate ? deps_.translate(term) : term;
  };
  deps_.view.SetTexts({t("chat/tab_stickers"), t("chat/tab_phrases"), t("chat/no_stickers")});
  // A setup message clears the list and adds items one by one. Waiting a frame folds those changes
  // into one reload: a clear and 20 adds give one rebuild, not 21.
  disposables_.Add(deps_.chat.EmojiItems()
                       .ObserveCountChanged(true)
                       .DebounceFrames(deps_.loop, 1)
                       .Subscribe([this](const std::size_t&) { ReloadStickers(); }));
  disposables_.Add(deps_.chat.PhraseItems()
                       .ObserveCountChanged(true)
                       .DebounceFrames(deps_.loop, 1)
                       .Subscribe([this](const std::size_t&) { ReloadPhrases(); }));
  disposables_.Add(deps_.chat.SentMessages().Subscribe([this](const ChatMessage& message) {
    if (deps_.run_send_command) deps_.run_send_command(message);
  }));
  disposables_.Add(deps_.chat.SendingAllowed().Subscribe([this](const bool& allowed) {
    deps_.view.SetInteractivity(allowed, deps_.settings.disabled_item_alpha);
  }));
  // With a stream the button follows the setting; without one its state is read once and stays.
  if (deps_.chat_switch.values) {
    disposables_.Add(deps_.chat_switch.values->Subscribe(
        [this](const bool& on) { deps_.view.SetChatButtonActive(on); }));
  } else {
    deps_.view.SetChatButtonActive(deps_.chat_switch.on());
  }
  deps_.view.ShowTab(views::ChatTab::Stickers);
}

void ChatPresenter::Dispose() {
  // The per-sticker subscriptions live outside the base class's set, so they are ended here. The
  // destructor calls Dispose again, so every step has to bear repeating.
  sticker_uses_.Clear();
  core::DisposablePresenter::Dispose();
  deps_.view.SetDelegate(nullptr);
}

void ChatPresenter::ReloadStickers() {
  // The old subscriptions write to cells by index. Left running, they would put a former sticker's
  // count on whatever now sits in that cell.
  sticker_uses_.Clear();
  // Grouped by category in the order the categories first occur, the model order kept within.
  std::vector<std::string> categories;
  for (const EmojiPtr& sticker : deps_.chat.EmojiItems()) {
    if (std::find(categories.begin(), categories.end(), sticker->category) == categories.end())
      categories.push_back(sticker->category);
  }
  stickers_.clear();
  // Example: s1 in A, s2 in B and s3 in A become s1, s3, s2.
  for (const std::string& category : categories) {
    for (const EmojiPtr& sticker : deps_.chat.EmojiItems())
      if (sticker->category == category) stickers_.push_back(sticker);
  }
  std::vector<views::ChatStickerCell> cells;
  for (const EmojiPtr& sticker : stickers_) cells.push_back({sticker->Address()});
  deps_.view.ShowStickers(cells);
  // Subscribed only after ShowStickers, since each index refers to a cell of the list just shown.
  for (std::size_t i = 0; i < stickers_.size(); ++i) {
    sticker_uses_.Add(stickers_[i]->UsesLeftReactive().Value().Subscribe(
        [this, i](const int& uses) { deps_.view.SetStickerUses(i, uses); }));
  }
}

void ChatPresenter::ReloadPhrases() {
  // A copy, so a tapped index still means the phrase on screen if the model changes before the
  // next reload.
  phrases_.assign(deps_.chat.PhraseItems().begin(), deps_.chat.PhraseItems().end());
  std::vector<std::string> texts;
  for (const PhrasePtr& phrase : phrases_) {
    const std::string term = phrase->LocalizationKey();
    texts.push_back(deps_.translate ? deps_.translate(term) : term);
  }
  deps_.view.ShowPhrases(texts);
}

void ChatPresenter::OnStickerTapped(std::size_t index) {
  // Ignores an index past the shown list and a used-up sticker. Only an exact zero blocks; any
  // other count lets the message go.
  if (index >= stickers_.size() || stickers_[index]->uses_left.Get() == 0) return;
  if (deps_.send_message) deps_.send_message(stickers_[index]->Message());
}

void ChatPresenter::OnPhraseTapped(std::size_t index) {
  if (index >= phrases_.size()) return;
  if (deps_.send_message) deps_.send_message(phrases_[index]->Message());
}

void ChatPresenter::OnTabChosen(views::ChatTab tab) {
  deps_.view.ShowTab(tab);
}

void ChatPresenter::OnCloseClicked() {
  deps_.view.ToggleVisibility();
}

// Maps received messages to table messages: a sticker keeps its bare key, while everything else
// counts as a phrase and gets the phrase prefix.
engine::Observable<TableChatMessage> TableChatMessagesOf(const IReactiveChat& chat) {
  return chat.ReceivedMessages().Select([](const ReceivedMessage& received) {
    const bool sticker = received.message.type == ChatItemType::Emoji;
    return TableChatMessage{
        received.actor_id,
        sticker ? TableChatMessage::Kind::Sticker : TableChatMessage::Kind::Phrase,
        sticker ? received.message.key
                : std::string(PhraseMetadata::kPhrasePrefix) + received.message.key};
  });
}

}  // namespace game
