#pragma once
// The wheel popup's passive view: view data in, the player's presses and the end of a spin out
// through one delegate. Frame loop only (the main thread).

#include <string>
#include <vector>

namespace rewards::views {

// One reward cell of a sector: its picture's address and its amount as shown.
struct RouletteRewardCell {
  std::string icon;
  std::string amount;
  friend bool operator==(const RouletteRewardCell&, const RouletteRewardCell&) = default;
};
using RouletteSectorCells = std::vector<RouletteRewardCell>;

enum class RouletteLook { Basic = 0, Advanced = 1 };

// The texts that do not change while the popup is up.
struct RouletteTexts {
  std::string title;
  std::string advanced_title;
  std::string collect;
  std::string respin;
  std::string respin_unavailable;
  std::string next_spin;  // over the countdown
};

class IRouletteViewDelegate {
 public:
  virtual ~IRouletteViewDelegate() = default;
  virtual void OnClosePressed() = 0;
  virtual void OnSpinPressed() = 0;
  virtual void OnRespinPressed() = 0;
  virtual void OnCollectPressed() = 0;
  // The animated spin has come to rest (a killed spin never reports).
  virtual void OnSpinFinished() = 0;
};

class IRouletteView {
 public:
  virtual ~IRouletteView() = default;
  virtual void SetDelegate(IRouletteViewDelegate* delegate) = 0;
  virtual void SetTexts(const RouletteTexts& texts) = 0;
  // The spin group (spin button) shown and the result group (collect, respin) hidden, or the
  // reverse; or either hidden.
  virtual void SetSpinState() = 0;
  virtual void SetResultState() = 0;
  virtual void DisableSpinState() = 0;
  virtual void DisableResultState() = 0;
  virtual void SetRespinForAdActive(bool active) = 0;
  virtual void SetSpinButtonCaption(const std::string& caption) = 0;
  virtual void SetSpinButtonActive(bool active) = 0;
  virtual void SetNextSpinCounter(const std::string& text) = 0;
  virtual void SetNextSpinCounterActive(bool active) = 0;
  // One entry per sector; the wheel has as many sectors as entries.
  virtual void SetRewards(const std::vector<RouletteSectorCells>& sectors) = 0;
  // Spinner and pointer at rest at 0 degrees (a running spin is not stopped).
  virtual void ResetWheel() = 0;
  // The whole spin animation to the sector; OnSpinFinished at its end.
  virtual void SpinToIndex(int index) = 0;
  // The wheel at the sector without animation.
  virtual void SetWinSector(int index) = 0;
  // Kills the running spin; it does not report.
  virtual void StopWheel() = 0;
  // Button request states back to idle and the close button shown.
  virtual void ResetAllButtonsStates() = 0;
  // Applies the look and plays the popup's show animation.
  virtual void SetPreset(RouletteLook look) = 0;
  virtual void SetCloseButtonActive(bool active) = 0;
};

}  // namespace rewards::views
