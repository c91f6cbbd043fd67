#pragma once
// The rules popup: paged pages (title, description, preview), a row of dots for the current
// page, the arrows, and the back button and dimmed background that close it. Passive; the
// user's intents go out through the delegate. Frame loop only.

#include <string>

namespace game::views {

struct RulePageData {
  std::string title;        // translated
  std::string description;  // translated
  std::string preview_address;
};

class IRulesPopupDelegate {
 public:
  virtual ~IRulesPopupDelegate() = default;
  virtual void OnPreviousPage() = 0;
  virtual void OnNextPage() = 0;
  // The back button or the background.
  virtual void OnClose() = 0;
};

class IRulesPopupView {
 public:
  virtual ~IRulesPopupView() = default;
  virtual void SetDelegate(IRulesPopupDelegate* delegate) = 0;
  virtual void AddPage(const RulePageData& page) = 0;
  virtual void ClearPages() = 0;
  virtual int PageCount() const = 0;
  // The page shown and its dot; `animated` slides there, else jumps.
  virtual void ShowPage(int index, bool animated) = 0;
  virtual void SetDotCount(int count) = 0;
  virtual void SetArrows(bool left_visible, bool right_visible) = 0;
};

// Which arrows show on page `index` of `count`.
struct RuleArrows {
  bool left = false;
  bool right = false;
};
inline RuleArrows RuleArrowsFor(int index, int count) {
  return {index > 0, index < count - 1};
}

}  // namespace game::views
