#pragma once
// The chat panel at the table: two tabs (stickers and phrases), tapping an item sends it, the
// whole panel dimmed and deaf while the send lock is on. Passive: the presenter shows and
// updates it; taps go out through the delegate. Frame loop only.

#include <cstddef>
#include <string>
#include <vector>

namespace game::views {

enum class ChatTab { Stickers, Phrases };

struct ChatStickerCell {
  std::string key;  // the sticker's catalogue key; the view finds its emoji by it
};

// The panel's own texts, translated.
struct ChatPanelTexts {
  std::string stickers_tab;
  std::string phrases_tab;
  std::string no_stickers;
};

class IChatPanelDelegate {
 public:
  virtual ~IChatPanelDelegate() = default;
  virtual void OnStickerTapped(std::size_t index) = 0;
  virtual void OnPhraseTapped(std::size_t index) = 0;
  virtual void OnTabChosen(ChatTab tab) = 0;
  // The open button, or a tap anywhere outside the open panel.
  virtual void OnCloseClicked() = 0;
};

class IChatPanelView {
 public:
  virtual ~IChatPanelView() = default;
  virtual void SetDelegate(IChatPanelDelegate* delegate) = 0;
  virtual void ShowTab(ChatTab tab) = 0;
  virtual void SetTexts(const ChatPanelTexts& texts) = 0;
  // Rebuilds the phrase rows (texts already translated).
  virtual void ShowPhrases(const std::vector<std::string>& texts) = 0;
  // Rebuilds the sticker cells in this order; none shows the empty placeholder. A cell whose
  // emoji cannot be found keeps its loading spinner and cannot be tapped.
  virtual void ShowStickers(const std::vector<ChatStickerCell>& cells) = 0;
  // -1 unlimited, 0 none left (tinted, cannot be tapped), n > 0 n left (badge).
  virtual void SetStickerUses(std::size_t index, int uses) = 0;
  // The send lock: phrases faded to `disabled_alpha`, stickers tinted, no taps.
  virtual void SetInteractivity(bool allowed, float disabled_alpha) = 0;
  virtual void ToggleVisibility() = 0;
  // Closes the panel when it is open.
  virtual void Hide() = 0;
  virtual bool IsVisible() const = 0;
  // The open-chat button's look: inactive while the user's chat switch is off.
  virtual void SetChatButtonActive(bool active) = 0;
};

// A sticker's use counter as the cell shows it.
struct StickerBadge {
  bool visible = false;   // only with uses left (n > 0)
  std::string text;       // n up to 99, "99+" from 100
  bool disabled = false;  // no uses left (0); unlimited (-1) is enabled
};

inline StickerBadge StickerBadgeFor(int uses) {
  StickerBadge badge;
  badge.visible = uses > 0;
  badge.text = uses >= 100 ? "99+" : (uses > 0 ? std::to_string(uses) : std::string());
  badge.disabled = uses == 0;
  return badge;
}

}  // namespace game::views
