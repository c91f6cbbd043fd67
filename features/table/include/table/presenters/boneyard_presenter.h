#pragma once
// Feeds the boneyard model's streams into the boneyard view, hides the side part in "block",
// and passes a tapped slot on (the installer fires BoneyardSlotClickedSignal). Frame loop
// only; subscriptions end with Dispose().

#include <functional>

#include "core/presenters/disposable_presenter.h"
#include "table/model/boneyard.h"
#include "table/model/room_data.h"
#include "table/views/boneyard_view.h"

namespace game {

class BoneyardPresenter final : public core::DisposablePresenter,
                                public views::IBoneyardViewDelegate {
 public:
  BoneyardPresenter(const IRoomDataReactive& room, const IBoneyardReactive& boneyard,
                    views::IBoneyardView& view, std::function<void(int)> slot_clicked);
  void Initialize();
  void Dispose() override;
  void OnSlotClicked(int slot) override;

 private:
  const IRoomDataReactive& room_;
  const IBoneyardReactive& boneyard_;
  views::IBoneyardView& view_;
  std::function<void(int)> slot_clicked_;
};

}  // namespace game
