#pragma once
// The pack opening's widget, passive: the pack that falls in, waits for a tap and opens; the
// text under it, the count of cards still to come and the loader. The cards (and the extra
// card) are dealt by the kit's card area. Texts arrive formatted. Main thread.

#include <string>

namespace collections::views {

class IOpenPackViewDelegate {
 public:
  virtual ~IOpenPackViewDelegate() = default;
  // A tap anywhere on the screen.
  virtual void OnPressed() = 0;
  // The fall has ended (also when finished early).
  virtual void OnPackDropped() = 0;
  // The lid is off and the pack stands open.
  virtual void OnPackOpened() = 0;
};

class IOpenPackView {
 public:
  virtual ~IOpenPackView() = default;
  virtual void SetDelegate(IOpenPackViewDelegate* delegate) = 0;
  virtual void ShowLoader(bool shown) = 0;
  // Shows the pack of that address, closed and out of sight; false when there is no such pack.
  virtual bool SetPack(const std::string& address) = 0;
  virtual void SetBottomText(const std::string& text) = 0;
  virtual void ShowCounter(bool shown) = 0;
  virtual void SetCounter(const std::string& text) = 0;
  // After a short delay the pack falls in, growing, with its arrival sound.
  virtual void StartPackDropAnimation() = 0;
  // Ends a running fall at once (and its sound); nothing otherwise.
  virtual void SkipDropAnimation() = 0;
  // The shine, the pack to its opening place, the lid off.
  virtual void StartPackOpenAnimation() = 0;
  // The pack back at its start, closed; the text emptied.
  virtual void ResetView() = 0;
};

}  // namespace collections::views
