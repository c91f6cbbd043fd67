#pragma once
// Feeds the boneyard model's streams into the boneyard view, hides the side part in "block",
// and passes a tapped slot on (the installer fires BoneyardSlotClickedSignal); opening plays
// the open sound, closing is silent. Frame loop only; subscriptions end with Dispose().

#include <functional>
#include <memory>

#include "core/presenters/disposable_presenter.h"
#include "kit/sound/sound_player.h"
#include "table/model/boneyard.h"
#include "table/model/room_data.h"
#include "table/views/boneyard_view.h"

namespace game {

class BoneyardPresenter final : public core::DisposablePresenter,
                                public views::IBoneyardViewDelegate {
 public:
  BoneyardPresenter(const IRoomDataReactive& room, const IBoneyardReactive& boneyard,
                    views::IBoneyardView& view, std::function<void(int)> slot_clicked,
                    std::shared_ptr<core::ISoundPlayer> sounds = nullptr);
  void Initialize();
  void Dispose() override;
  void OnSlotClicked(int slot) override;

 private:
  const IRoomDataReactive& room_;
  const IBoneyardReactive& boneyard_;
  views::IBoneyardView& view_;
  std::function<void(int)> slot_clicked_;
  std::shared_ptr<core::ISoundPlayer> sounds_;
};

}  // namespace game
