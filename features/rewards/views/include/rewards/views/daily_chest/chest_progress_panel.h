#pragma once
// The passive part of a daily-chest bar (the lobby widget's and the popup's): the chest's
// logo, a bar with its caption, and the look of a chest that is not available. Texts arrive
// formatted. Main thread.

#include <string>

namespace rewards::views {

class IChestProgressPanel {
 public:
  virtual ~IChestProgressPanel() = default;
  // 0 to 1.
  virtual void SetBar(double fraction) = 0;
  virtual void SetCaption(const std::string& caption) = 0;
  virtual void SetBarShown(bool shown) = 0;
  // The chest's index in the list: 0 bronze, 1 silver, 2 gold.
  virtual void SetLogo(int chest) = 0;
  virtual void SetLogoShown(bool shown) = 0;
  // Dimmed while the chests cool down.
  virtual void SetLogoDimmed(bool dimmed) = 0;
  // 1 at rest; the swipe to the next chest shrinks and grows it.
  virtual void SetLogoScale(double scale) = 0;
};

}  // namespace rewards::views
