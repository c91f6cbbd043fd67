#pragma once
// The collection screen's view: four category tabs, the cards of the category on screen (three
// to a row), the chat-emoji slot panel on the emoji tab and the loading content while a visit's
// data arrives. Passive: the presenter fills it with view data and takes the player's intents
// through one delegate. Main thread (the frame loop's).
//
// The place of the shell-game offer (the gift bar) is the view's too; it is filled by the
// offer's own presenter, not by this interface.

#include <string>
#include <vector>

namespace collections::views {

// The categories as the wire numbers them; None while the screen waits for its data.
enum class CollectionCategory {
  None = -1,
  Tiles = 12,
  Background = 13,
  AvatarFrame = 14,
  Emoji = 15
};

inline constexpr CollectionCategory kCollectionTabs[] = {
    CollectionCategory::Tiles, CollectionCategory::Background, CollectionCategory::AvatarFrame,
    CollectionCategory::Emoji};

enum class CardState { Locked = 0, Collecting = 1, WatchAds = 2, Unlocked = 3, Selected = 4 };
enum class CardRarity { None = -1, Common = 0, Rare = 1, Epic = 2 };

struct CollectionCardViewData {
  int id = -1;
  CollectionCategory category = CollectionCategory::Tiles;
  std::string preview;  // the picture's address, or an emoji's name
  CardRarity rarity = CardRarity::None;
  std::string rarity_text;  // shown when the rarity is not None
  CardState state = CardState::Locked;
  std::string caption;  // the state's caption
  std::string unlock_text;
  bool progress_shown = false;
  std::string progress_text;  // "3/10"
  bool is_new = false;
  friend bool operator==(const CollectionCardViewData&, const CollectionCardViewData&) = default;
};

struct EmojiSlotViewData {
  int id = -1;
  std::string emoji;  // the emoji's name
  friend bool operator==(const EmojiSlotViewData&, const EmojiSlotViewData&) = default;
};

struct CollectionTexts {
  std::vector<std::string> tabs;  // in the order of kCollectionTabs
  std::string empty;              // the notice of a category without cards
  std::string loading;
  std::string new_mark;
  std::string emoji_panel;  // the slot panel's title
};

class ICollectionViewDelegate {
 public:
  virtual ~ICollectionViewDelegate() = default;
  // Only while the tabs accept clicks (a category is set).
  virtual void OnCategoryClicked(CollectionCategory category) = 0;
  virtual void OnCardClicked(int item_id) = 0;
  // -1 for an empty slot.
  virtual void OnEmojiSlotClicked(int item_id) = 0;
};

class ICollectionView {
 public:
  virtual ~ICollectionView() = default;
  virtual void SetDelegate(ICollectionViewDelegate* delegate) = 0;
  virtual void SetTexts(const CollectionTexts& texts) = 0;
  // Lights the category's tab; the tabs accept clicks exactly when it is not None.
  virtual void SetActiveTab(CollectionCategory category) = 0;
  // The emoji panel for Emoji only, and the scroll position the category had in this visit
  // (None forgets every remembered position).
  virtual void SetViewportForCategory(CollectionCategory category) = 0;
  virtual void AddCard(const CollectionCardViewData& card) = 0;
  virtual void UpdateCard(const CollectionCardViewData& card) = 0;
  virtual void ResetCards() = 0;
  // The list when true, the loading content otherwise.
  virtual void SetCollectionUpdated(bool updated) = 0;
  virtual void AddEmoji(const EmojiSlotViewData& emoji) = 0;
  virtual void RemoveEmoji(int item_id) = 0;
  virtual void ResetEmojis() = 0;
};

}  // namespace collections::views
