#pragma once
// The "Mini Game" screen's view: three gift boxes with their prizes, the highest possible drop,
// the star progress, the level panel with the current and next gifts, and the animations of
// each state. The view owns the animations and reports each animated state's end through its
// delegate; it holds no game state. Main thread (the frame loop's).

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace collections {

enum class MiniGameState : std::int32_t {
  IncompleteStars = 0,
  ReadyToShuffle = 1,
  Shuffling = 2,
  ReadyToPick = 3,
  Picking = 4,
  Finish = 5,
};

// A load the game waits for before it shows: the box art, a prize's picture.
class IAssetLoad {
 public:
  virtual ~IAssetLoad() = default;
  virtual bool IsLoaded() const = 0;
};

}  // namespace collections

namespace collections::views {

// One prize cell: coins and tickets show as a currency amount, anything else by its name.
struct PrizeViewData {
  int reward_type = 0;
  std::string name;
  int value = 0;
  bool currency = false;
  friend bool operator==(const PrizeViewData&, const PrizeViewData&) = default;
};
using PrizeList = std::vector<PrizeViewData>;

class IMiniGameViewDelegate {
 public:
  virtual ~IMiniGameViewDelegate() = default;
  // The animation of that state ended.
  virtual void OnStateFinished(MiniGameState state) = 0;
  virtual void OnBoxPressed(int index) = 0;
  virtual void OnBackPressed() = 0;
};

class IMiniGameView {
 public:
  virtual ~IMiniGameView() = default;
  virtual void SetDelegate(IMiniGameViewDelegate* delegate) = 0;
  // See shell_game::LookOf for what each state shows.
  virtual void SetState(MiniGameState state) = 0;
  // "{current}/{required}" on the top panel, the required count in the middle panel.
  virtual void SetStarsProgress(int current, int required) = 0;
  // Empties every box, then box i gets lists[i].
  virtual void SetRewards(const std::array<PrizeList, 3>& lists) = 0;
  // Empties every box, then box `index` gets the prizes.
  virtual void SetRewardByIndex(int index, const PrizeList& prizes) = 0;
  // The reveal of box `index`: it comes to the centre, the others vanish, its lid lifts.
  virtual void SelectReward(int index) = 0;
  virtual void ClearHighestDrop() = 0;
  virtual void AddHighestDrop(const PrizeViewData& prize) = 0;
  // The level panel: its text ("Level 4"), shown or not, and the two gifts' sprite addresses.
  virtual void SetLevelText(const std::string& text) = 0;
  virtual void SetBottomPanelShown(bool shown) = 0;
  virtual void SetLeftGift(const std::string& address) = 0;
  virtual void SetRightGift(const std::string& address) = 0;
  // The box art's address: face, lid, back and lock come from it once loaded.
  virtual void SetBoxArt(const std::string& address) = 0;
  // The box art's load and every prize cell's sprite load, box 0 first.
  virtual std::shared_ptr<const IAssetLoad> BoxArtLoad() const = 0;
  virtual std::vector<std::shared_ptr<const IAssetLoad>> BoxContentLoads() const = 0;
};

}  // namespace collections::views
