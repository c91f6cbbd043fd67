#pragma once
// The chest opening's widget, passive: the chest that drops in, waits for a tap, opens and
// glows; the text under it, the count of cards still to come and the loader. The cards are
// dealt by the kit's card area. Texts arrive formatted. Main thread.

#include <string>

namespace rewards::views {

class IOpenChestViewDelegate {
 public:
  virtual ~IOpenChestViewDelegate() = default;
  // A tap anywhere on the screen.
  virtual void OnPressed() = 0;
  // The drop has ended (also when skipped).
  virtual void OnChestDropped() = 0;
  // The chest is open and its glow has faded in.
  virtual void OnChestOpened() = 0;
};

class IOpenChestView {
 public:
  virtual ~IOpenChestView() = default;
  virtual void SetDelegate(IOpenChestViewDelegate* delegate) = 0;
  virtual void ShowLoader(bool shown) = 0;
  // Shows the chest of that look, closed and out of sight; false when there is no such chest.
  virtual bool SetChest(const std::string& address) = 0;
  virtual void SetBottomText(const std::string& text) = 0;
  virtual void ShowCounter(bool shown) = 0;
  virtual void SetCounter(const std::string& text) = 0;
  // After a short delay the chest falls in, squashes and settles.
  virtual void StartChestDropAnimation() = 0;
  // Ends a running drop at once; nothing otherwise.
  virtual void SkipDropAnimation() = 0;
  // The chest bulges, opens and its glow fades in.
  virtual void StartChestOpenAnimation() = 0;
  virtual void HideGlow() = 0;
  // The chest back above the screen, closed, without glow; the text emptied.
  virtual void ResetView() = 0;
};

}  // namespace rewards::views
