#pragma once
// Follows the desk model and the turn: every placed bone is laid out by the generator and the
// picture handed to the desk view; a reset (new round, resync) empties it; highlights, muggins
// previews and the end-of-turn contributions go to the view as marks on bone halves; at the
// end of a round the bones are swept off once the last flight and the pass animations are
// over. The place sound plays half way through a played bone's flight (a synchronisation lays
// its bones with no flight, silently), the score sound when the contributions appear, the
// sweep sound as the bones leave. Frame loop only; every subscription ends with Dispose().

#include <memory>
#include <vector>

#include "core/presenters/disposable_presenter.h"
#include "core/startup/game_settings.h"
#include "core/timers/task_tracker.h"
#include "engine/cancellation.h"
#include "engine/frame_loop.h"
#include "kit/sound/sound_player.h"
#include "table/desk_layout/desk_view_generator.h"
#include "table/model/active_turn.h"
#include "table/model/desk.h"
#include "table/model/room_data.h"
#include "table/views/desk_view.h"
#include "wire/messaging/response_cache.h"

namespace game {

class DeskPresenter final : public core::DisposablePresenter {
 public:
  struct Dependencies {
    const IDeskReactive& desk;
    const IActiveTurnReactive& active_turn;
    const IRoomDataReactive& room_data;
    core::INetworkEventsHub& network_events;
    core::ITaskTracker& task_tracker;
    engine::FrameLoop& loop;
    views::IDeskView& view;
    // Shared with the generator and every layout; its grid sizes are set from the view here.
    std::shared_ptr<core::DeskSettings> settings;
    std::shared_ptr<core::ISoundPlayer> sounds;  // none: silent
  };

  explicit DeskPresenter(Dependencies deps);
  ~DeskPresenter() override;

  void Initialize();
  void Dispose() override;

  const DeskViewModel& Layout() const { return *view_model_; }
  // The contribution labels stay this long after the played bone's flight.
  static constexpr double kContributionSeconds = 3.0;

 private:
  void AddBone(int id, int parent_id);
  void ShowLayout();
  void ShowPreview(const BranchMugginsScore& score);
  void ShowHighlight(const BoneSide& side);
  void ShowContributions(std::vector<BranchMugginsScore> scores);
  // Sweeps the ended round's bones once the flights and pass animations are over, unless the
  // desk was cleared for the next round meanwhile (its bones are not the ended round's).
  engine::Task<void> SweepWhenIdle(int round, engine::CancellationToken token);
  engine::Task<void> PlaceSoundAfter(double seconds, engine::CancellationToken token);
  void Play(core::Sounds sound);
  engine::Task<void> ContributionSequence(std::vector<views::BoneHalfMark> marks,
                                          engine::CancellationToken token);
  std::vector<views::BoneHalfMark> HalvesShowing(int bone_id, int side_value, int score) const;

  Dependencies deps_;
  std::unique_ptr<DeskViewGenerator> generator_;
  std::shared_ptr<DeskViewModel> view_model_;
  engine::CancellationSource cancel_;
  int desk_round_ = 0;  // counts the desk's resets
};

}  // namespace game
