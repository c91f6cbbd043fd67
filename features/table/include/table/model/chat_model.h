#pragma once
// The in-game chat's catalogue and message streams: the one chat model, shared by the table
// and the collection screen, so it lives above the feature scenes and must exist before the
// sign-in's chat set-up reply arrives. Frame loop only.
//
// There is no free text: a message is a phrase or a sticker of the server's catalogue, named
// by its key. A sticker key from another player is an opaque key looked up in the catalogue
// (and in the emoji table of the views), never a path or a URL.

#include <memory>
#include <string>

#include "engine/container.h"
#include "engine/frame_loop.h"
#include "engine/reactive/observable.h"
#include "engine/reactive/reactive_collection.h"
#include "engine/reactive/reactive_property.h"
#include "engine/reactive/subject.h"

namespace game {

enum class ChatItemType { Phrase = 0, Emoji = 1 };

// A phrase or a sticker as it travels: its kind and its key.
struct ChatMessage {
  ChatItemType type = ChatItemType::Phrase;
  std::string key;
  friend bool operator==(const ChatMessage&, const ChatMessage&) = default;
};

struct PhraseMetadata {
  static constexpr std::string_view kPhrasePrefix = "chat/";
  explicit PhraseMetadata(std::string key) : serializable_key(std::move(key)) {}
  // The localisation term of the phrase's text.
  std::string LocalizationKey() const { return std::string(kPhrasePrefix) + serializable_key; }
  ChatMessage Message() const { return {ChatItemType::Phrase, serializable_key}; }
  const std::string serializable_key;
};

struct EmojiMetadata {
  static constexpr std::string_view kCategoryPrefix = "chat/category_";
  // uses: -1 unlimited, 0 none left, n > 0 n left.
  EmojiMetadata(std::string key, std::string category, int uses, int item_id)
      : serializable_address(std::move(key)),
        category(std::move(category)),
        id(item_id),
        uses_left(uses) {}
  // The name the emoji is looked up under (the key itself).
  const std::string& Address() const { return serializable_address; }
  std::string CategoryLocalizationKey() const { return std::string(kCategoryPrefix) + category; }
  ChatMessage Message() const { return {ChatItemType::Emoji, serializable_address}; }
  const engine::IReadOnlyReactiveProperty<int>& UsesLeftReactive() const { return uses_left; }

  const std::string serializable_address;
  const std::string category;
  const int id;
  engine::ReactiveProperty<int> uses_left;
};

using EmojiPtr = std::shared_ptr<EmojiMetadata>;
using PhrasePtr = std::shared_ptr<PhraseMetadata>;

struct ReceivedMessage {
  ChatMessage message;
  int actor_id = 0;  // the sender's actor number in the room
};

struct ChatSettings {
  engine::Seconds anti_spam_duration{3.5};
  float disabled_item_alpha = 0.7f;  // the phrases while the send lock is on
};

// The writable side: the chat's commands and the collection screen.
class IChatModel {
 public:
  virtual ~IChatModel() = default;
  virtual engine::ReactiveCollection<EmojiPtr>& Emoji() = 0;
  virtual engine::ReactiveCollection<PhrasePtr>& Phrases() = 0;
  virtual void ShowMessage(int actor_id, const ChatMessage& message) = 0;
  // Under the anti-spam lock: dropped without a trace while locked; otherwise locks for the
  // lock duration and publishes the message on SentMessages.
  virtual void SendMessage(const ChatMessage& message) = 0;
  // The first sticker with this key loses one use when it has some left.
  virtual void DecreaseStickerUses(const std::string& key) = 0;
  // The first sticker with this key has no uses left, whatever it had.
  virtual void NullifyStickerUses(const std::string& key) = 0;
};

// The read-only side: the chat panel and the table's bubbles.
class IReactiveChat {
 public:
  virtual ~IReactiveChat() = default;
  virtual const engine::IReadOnlyReactiveCollection<EmojiPtr>& EmojiItems() const = 0;
  virtual const engine::IReadOnlyReactiveCollection<PhrasePtr>& PhraseItems() const = 0;
  virtual engine::Observable<ChatMessage> SentMessages() const = 0;
  virtual engine::Observable<ReceivedMessage> ReceivedMessages() const = 0;
  // The current value first, then changes.
  virtual engine::Observable<bool> SendingAllowed() const = 0;
};

class LocalChatSetup final : public IChatModel, public IReactiveChat {
 public:
  using Inject = engine::Inject<engine::FrameLoop, ChatSettings>;
  LocalChatSetup(std::shared_ptr<engine::FrameLoop> loop, std::shared_ptr<ChatSettings> settings);
  ~LocalChatSetup() override;

  engine::ReactiveCollection<EmojiPtr>& Emoji() override { return emoji_; }
  engine::ReactiveCollection<PhrasePtr>& Phrases() override { return phrases_; }
  void ShowMessage(int actor_id, const ChatMessage& message) override;
  void SendMessage(const ChatMessage& message) override;
  void DecreaseStickerUses(const std::string& key) override;
  void NullifyStickerUses(const std::string& key) override;

  const engine::IReadOnlyReactiveCollection<EmojiPtr>& EmojiItems() const override {
    return emoji_;
  }
  const engine::IReadOnlyReactiveCollection<PhrasePtr>& PhraseItems() const override {
    return phrases_;
  }
  engine::Observable<ChatMessage> SentMessages() const override { return sent_.AsObservable(); }
  engine::Observable<ReceivedMessage> ReceivedMessages() const override {
    return received_.AsObservable();
  }
  engine::Observable<bool> SendingAllowed() const override { return sending_allowed_.Value(); }

 private:
  EmojiPtr FirstSticker(const std::string& key) const;

  std::shared_ptr<engine::FrameLoop> loop_;
  engine::Seconds anti_spam_duration_;
  engine::ReactiveCollection<EmojiPtr> emoji_;
  engine::ReactiveCollection<PhrasePtr> phrases_;
  engine::Subject<ChatMessage> sent_;
  engine::Subject<ReceivedMessage> received_;
  engine::ReactiveProperty<bool> sending_allowed_{true};
  engine::Disposable unlock_;
};

}  // namespace game
