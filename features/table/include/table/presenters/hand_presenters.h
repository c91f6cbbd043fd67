#pragma once
// The hands at the table. HandPresenter feeds an opponent's hand model into its face-down
// pile; LocalHandPresenter feeds the local hand (the deal bone after bone, each drawn bone
// appended, the played bone handed to the desk) and writes the player's reordering back into
// the model pair by pair; ActiveTurnPresenter undims the bones the turn allows. Bone pictures
// come from the boneyard view: for each dealt bone the presenter asks it for the next one
// before the hand takes it. Frame loop only; subscriptions end with Dispose().

#include <functional>
#include <memory>

#include "core/presenters/disposable_presenter.h"
#include "core/startup/game_settings.h"
#include "core/timers/task_tracker.h"
#include "engine/cancellation.h"
#include "engine/frame_loop.h"
#include "kit/sound/sound_player.h"
#include "table/model/active_turn.h"
#include "table/model/player.h"
#include "table/views/boneyard_view.h"
#include "table/views/hand_view.h"

namespace game {

class HandPresenter final : public core::DisposablePresenter {
 public:
  HandPresenter(IPlayerReactive& player, views::IBoneyardView& boneyard,
                views::IOpponentHandView& view,
                std::shared_ptr<const core::BoneyardSettings> settings);
  void Initialize();

 private:
  IPlayerReactive& player_;
  views::IBoneyardView& boneyard_;
  views::IOpponentHandView& view_;
  std::shared_ptr<const core::BoneyardSettings> settings_;
};

// Where the local hand's intents go; the scene's installer fires the table's signals.
class ILocalHandIntents {
 public:
  virtual ~ILocalHandIntents() = default;
  virtual void TryPlacingBone(BoneOnHand bone) = 0;
  virtual void BoneSelected(BoneOnHand bone) = 0;
  virtual void BoneReleased(BoneOnHand bone, views::TablePoint where) = 0;
};

class LocalHandPresenter final : public core::DisposablePresenter,
                                 public views::ILocalHandViewDelegate {
 public:
  // The adding animation waits this long at most for the search screen's animations.
  static constexpr double kSearchWaitSeconds = 5.0;

  struct Dependencies {
    IPlayerReactive& player;
    views::IBoneyardView& boneyard;
    views::ILocalHandView& view;
    ILocalHandIntents& intents;
    core::ITaskTracker& tasks;
    engine::FrameLoop& loop;
    std::shared_ptr<const core::BoneyardSettings> settings;
    std::shared_ptr<core::ISoundPlayer> sounds;  // the select sound; none: silent
  };
  explicit LocalHandPresenter(Dependencies deps);
  ~LocalHandPresenter() override;
  void Initialize();
  void Dispose() override;

  void OnBoneTapped(int bone_id) override;
  void OnBoneSelected(int bone_id) override;
  void OnBoneReleased(int bone_id, views::TablePoint where) override;
  void OnBonesSwapped(int i, int j) override;

 private:
  void Add(BoneOnHand bone, float delay);
  engine::Task<void> FlyIn(int bone_id, float delay, engine::CancellationToken token);

  Dependencies deps_;
  engine::CancellationSource cancel_;
};

class ActiveTurnPresenter final : public core::DisposablePresenter {
 public:
  ActiveTurnPresenter(views::ILocalHandView& view, const IActiveTurnReactive& turn,
                      IPlayerReactive& local_player);
  void Initialize();

 private:
  void SetBlocked(bool blocked);

  views::ILocalHandView& view_;
  const IActiveTurnReactive& turn_;
  IPlayerReactive& local_player_;
};

}  // namespace game
