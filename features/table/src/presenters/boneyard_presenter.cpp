/*
 * Shows the boneyard's state in its view and sends slot clicks the other way. Initialize makes the
 * presenter the view's delegate and subscribes to the room and boneyard streams, whose events
 * become view calls. A click goes to the callback given at construction, so the presenter changes
 * nothing in the boneyard itself. Dispose takes back the delegate before the subscriptions end.
 */
#include "table/presenters/boneyard_presenter.h"

#include <numeric>
#include <utility>

namespace game {

BoneyardPresenter::BoneyardPresenter(const IRoomDataReactive& room,
                                     const IBoneyardReactive& boneyard, views::IBoneyardView& view,
                                     std::function<void(int)> slot_clicked,
                                     std::shared_ptr<core::ISoundPlayer> sounds)
    : room_(room),
      boneyard_(boneyard),
      view_(view),
      slot_clicked_(std::move(slot_clicked)),
      sounds_(std::move(sounds)) {}

void BoneyardPresenter::Initialize() {
  view_.SetDelegate(this);
  // Any mode other than "block" shows the side part.
  disposables_.Add(room_.GameModeReactive().Value().Subscribe(
      [this](const std::string& mode) { view_.SetSidePartVisible(mode != "block"); }));
  disposables_.Add(boneyard_.EmptySlotAtIndex().Subscribe(
      [this](const int& slot) { view_.PrepareBoneForTaking(slot); }));
  disposables_.Add(boneyard_.IsOpenReactive().Value().Subscribe([this](const bool& open) {
    // Only opening has a sound; closing just updates the view. The sound player may be null.
    if (open && sounds_) sounds_->Play(core::Sounds::BoneyardOpen);
    view_.SetOpen(open);
  }));
  disposables_.Add(boneyard_.RestockStream().Subscribe([this](const int& count) {
    // A fresh round fills the first `count` slots; more than the take area holds is clamped.
    std::vector<int> slots(static_cast<std::size_t>(std::clamp(count, 0, views::kBoneyardSlots)));
    // A count of 3 becomes slots 0, 1 and 2, if the area holds that many; a negative count becomes
    // an empty list.
    std::iota(slots.begin(), slots.end(), 0);
    view_.Restock(slots);
  }));
  disposables_.Add(boneyard_.SetFilledIndices().Subscribe(
      [this](const std::vector<int>& slots) { view_.Restock(slots); }));
  disposables_.Add(
      boneyard_.FillDrawArea().Subscribe([this](const int& count) { view_.FillDrawArea(count); }));
  disposables_.Add(
      boneyard_.ClearStream().Subscribe([this](const auto&) { view_.ClearAllBones(); }));
}

void BoneyardPresenter::Dispose() {
  // Without this the view would keep a pointer to a presenter that may soon be gone.
  view_.SetDelegate(nullptr);
  core::DisposablePresenter::Dispose();
}

void BoneyardPresenter::OnSlotClicked(int slot) {
  if (slot_clicked_) slot_clicked_(slot);
}

}  // namespace game
