/*
 * Keeps the bone sets view in step with the model and turns the view's events into signals.
 * Changes in the model redraw the strip of sets, the bone grid, the rewards or the claim bar from
 * current model data. The grid and the claim bar also depend on graphics that load asynchronously,
 * so their state is kept in members and late results are checked against the address now wanted.
 * Strip movement is debounced before it leaves as a signal; claim and back presses are fired at
 * once.
 */
#include "collections/bone_sets/bone_sets_presenter.h"

#include <vector>

#include "collections/bone_sets/bone_pips.h"
#include "collections/bone_sets/bone_set_signals.h"
#include "collections/box/box_presenter.h"
#include "core/localization/localization_manager.h"
#include "engine/reactive/frame_timers.h"

namespace collections {
namespace {

using core::LocalizationManager;

bool IsCurrency(core::RewardType type) {
  return type == core::RewardType::Coins || type == core::RewardType::Tickets;
}

}  // namespace

BoneSetsPresenter::BoneSetsPresenter(std::shared_ptr<IBoneSetCollectionReactive> model,
                                     std::shared_ptr<views::IBoneSetsView> view,
                                     std::shared_ptr<kit::IRemoteAssetSystem> assets,
                                     std::shared_ptr<engine::FrameLoop> loop,
                                     std::shared_ptr<engine::SignalBus> bus,
                                     BoneSetsTimings timings)
    : DisposablePresenter(std::move(bus)),
      model_(std::move(model)),
      view_(std::move(view)),
      assets_(std::move(assets)),
      loop_(std::move(loop)),
      timings_(timings),
      debounce_(*loop_, timings.index_rest, [this](int index) {
        // Runs only after the index pushed by OnStripIndexChanged has rested for
        // timings.index_rest; the signal carries that last index.
        signal_bus_->Fire(SelectedBoneSetIndexChangedSignal{index});
      }) {}

BoneSetsPresenter::~BoneSetsPresenter() {
  *alive_ = false;
  // The timers capture this, so they are stopped here as well as in Dispose, which covers
  // destruction without a prior Dispose call.
  pile_fallback_.Dispose();
  reset_frame_.Dispose();
  if (view_) view_->SetDelegate(nullptr);
}

void BoneSetsPresenter::Initialize() {
  const auto t = [](std::string_view term) { return LocalizationManager::GetTranslation(term); };
  view_->SetDelegate(this);
  view_->SetTexts({t("bone_sets/title"), t("bone_sets/claim"), t("bone_sets/back"),
                   t("bone_sets/rewards"), t("bone_sets/claimed"), t("bone_sets/empty")});
  // The grid stays hidden until OnSetupSet fades it in for the first bone data address.
  view_->HideGrid();
  const auto& sets = model_->BoneSetsReactive();
  disposables_.Add(sets.ObserveAdd().Subscribe([this](const auto&) {
    ShowStrip();
    // Once a series of additions is over (the next frame): back to the first set.
    reset_frame_ = engine::Timer(*loop_, engine::Seconds(0), engine::TimeKind::Unscaled)
                       .Subscribe([this](const engine::Unit&) { ResetSelectedIndex(); });
  }));
  disposables_.Add(sets.ObserveReset().Subscribe([this](const auto&) { ShowStrip(); }));
  disposables_.Add(model_->BoneSetChangedAtIndex().Subscribe([this](const int& index) {
    const auto& all = model_->BoneSetsReactive();
    // An index outside the current list is dropped. Without the check, -1 would become a huge
    // std::size_t in the access below.
    if (index >= 0 && index < static_cast<int>(all.Count())) {
      view_->UpdateSet(index, ItemOf(*all[static_cast<std::size_t>(index)]));
    }
  }));
  const auto& rewards = model_->Rewards();
  disposables_.Add(rewards.ObserveAdd().Subscribe([this](const auto&) { ShowRewards(); }));
  disposables_.Add(rewards.ObserveReset().Subscribe([this](const auto&) { ShowRewards(); }));
  const auto& bones = model_->Bones();
  disposables_.Add(bones.ObserveAdd().Subscribe([this](const auto&) { DrawGrid(); }));
  disposables_.Add(bones.ObserveReset().Subscribe([this](const auto&) { DrawGrid(); }));
  disposables_.Add(model_->BoneDataAddress().Changes().Subscribe(
      [this](const std::string& address) { OnSetupSet(address); }));
  disposables_.Add(model_->BonePileSpriteAddress().Subscribe(
      [this](const std::string& address) { LoadPile(address); }));
  // This subscription only hides the bar. Becoming ready shows nothing by itself: the bar is shown
  // from LoadPile, which looks at readiness at that moment.
  disposables_.Add(model_->IsReadyForClaiming().Value().Subscribe([this](const bool& ready) {
    if (!ready && view_->IsClaimBarShown()) view_->HideClaimBar();
  }));
  // Add and reset events report later changes, so what the model already holds is drawn here once.
  ShowStrip();
  ShowRewards();
}

void BoneSetsPresenter::Dispose() {
  pile_fallback_.Dispose();
  reset_frame_.Dispose();
  DisposablePresenter::Dispose();
}

void BoneSetsPresenter::ResetSelectedIndex() {
  // With no sets there is no item 0 to scroll to.
  if (!model_->BoneSetsReactive().Empty()) view_->ScrollToSet(0);
}

void BoneSetsPresenter::OnStripIndexChanged(int index) {
  debounce_.Push(index);
}

void BoneSetsPresenter::OnClaimPressed() {
  signal_bus_->Fire<ClaimSelectedBoneSetSignal>();
}

void BoneSetsPresenter::OnBackPressed() {
  signal_bus_->Fire<LeaveBoneSetsSignal>();
}

// Builds one strip item. With 3 of 7 bones the counter reads "3/7" and both incomplete and
// progress_shown are true; at "7/7" both are false. A set without bones and with no progress reads
// "0/0" and counts as complete.
views::BoneSetItemViewData BoneSetsPresenter::ItemOf(const BoneSet& set) const {
  const int total = static_cast<int>(set.bones.size());
  views::BoneSetItemViewData item;
  item.name = LocalizationManager::GetTranslation(set.name_localization_key);
  item.preview = set.preview_asset_address;
  item.counter = std::to_string(set.completion_progress) + "/" + std::to_string(total);
  item.incomplete = set.completion_progress < total;
  item.progress_shown = set.completion_progress < total;
  item.claimed = set.is_claimed;
  return item;
}

void BoneSetsPresenter::ShowStrip() {
  std::vector<views::BoneSetItemViewData> items;
  for (const auto& set : model_->BoneSetsReactive()) items.push_back(ItemOf(*set));
  view_->SetSets(items);
}

// Switches the grid to the graphics at the given address. If that address has already Loaded or
// Failed, the grid is just redrawn with the known outcome, so a failed load is not retried while
// the address stays the same. A new address, or one still Loading, starts a load.
void BoneSetsPresenter::OnSetupSet(const std::string& address) {
  if (address == graphics_address_ && graphics_ != Graphics::Loading &&
      graphics_ != Graphics::None) {
    DrawGrid();
    return;
  }
  graphics_address_ = address;
  // Set before DrawGrid so that collected bones get the Loading look instead of the outcome of the
  // previous address.
  graphics_ = Graphics::Loading;
  DrawGrid();
  // Hiding first lets the fade start from a hidden grid.
  view_->HideGrid();
  view_->FadeInGrid();
  // The member must hold the load, because the callback has only a weak pointer to it. Assigning a
  // new load here lets go of the previous one.
  graphics_load_ = assets_->Load(address);
  std::weak_ptr<bool> alive = alive_;
  // The callback is kept by the load itself: it holds the load weakly, so a load that never
  // ends does not keep itself (and its callback) alive.
  std::weak_ptr<kit::AssetOperation> weak_load = graphics_load_;
  graphics_load_->Then([this, alive, address, weak_load] {
    const auto load = weak_load.lock();
    // The alive check comes before graphics_address_ is read, since that read goes through this.
    // The address comparison then drops a result for a set that is no longer shown: if A finishes
    // after B was requested, A is ignored.
    if (!load || alive.expired() || address != graphics_address_) return;
    graphics_ =
        load->Status() == kit::AssetStatus::kSucceeded ? Graphics::Loaded : Graphics::Failed;
    DrawGrid();
  });
}

void BoneSetsPresenter::DrawGrid() {
  std::vector<views::BoneTileViewData> tiles;
  for (const auto& bone : model_->Bones()) {
    views::BoneTileViewData tile;
    // An id that yields no pips is drawn as 0 and 0 instead of being left out, so the tile count
    // still matches the bone count.
    const auto pips = BonePips(bone.id).value_or(std::pair<int, int>{0, 0});
    tile.upper = pips.first;
    tile.lower = pips.second;
    tile.stars = bone.stars;
    tile.background = bone.background_variation;
    tile.skin = graphics_address_;
    // An uncollected bone is Locked whatever the graphics state. A collected one is Loading, then
    // Skin, or Locked too if the load failed.
    if (!bone.is_collected || graphics_ == Graphics::Failed) {
      tile.look = views::BoneTileLook::Locked;
    } else {
      tile.look =
          graphics_ == Graphics::Loaded ? views::BoneTileLook::Skin : views::BoneTileLook::Loading;
    }
    tiles.push_back(std::move(tile));
  }
  const int rows = GridRows(static_cast<int>(tiles.size()));
  view_->ShowBones(tiles, rows);
}

void BoneSetsPresenter::ShowRewards() {
  std::vector<views::BoxRewardViewData> tiles;
  for (const auto& reward : model_->Rewards()) {
    const bool currency = IsCurrency(reward.RewardType());
    // Only currencies get an amount text; other rewards pass an empty string.
    tiles.push_back({static_cast<int>(reward.RewardType()), currency, reward.Name(),
                     currency ? RewardAmountText(reward.Value()) : std::string()});
  }
  view_->SetRewards(tiles);
}

// Loads the sprite for the claim bar and shows the bar when it arrives, or when the fallback time
// runs out. If the sprite loads after the fallback has fired, the bar is shown again, this time
// with the sprite. An empty address is never treated as already loaded.
void BoneSetsPresenter::LoadPile(const std::string& address) {
  if (!address.empty() && address == pile_loaded_) {
    ShowBarIfClaimable(address);
    return;
  }
  pile_loading_ = address;
  // The timer of an earlier request must not show the bar for this one, so the wait starts afresh.
  pile_fallback_.Dispose();
  pile_fallback_ = engine::Timer(*loop_, timings_.pile_fallback, engine::TimeKind::Unscaled)
                       .Subscribe([this](const engine::Unit&) { ShowBarIfClaimable(""); });
  pile_load_ = assets_->Load(address);
  std::weak_ptr<bool> alive = alive_;
  std::weak_ptr<kit::AssetOperation> weak_load = pile_load_;
  pile_load_->Then([this, alive, address, weak_load] {
    const auto load = weak_load.lock();
    if (!load || alive.expired() || address != pile_loading_) return;
    // The timer is left running on failure, and it shows the bar without this sprite.
    if (load->Status() != kit::AssetStatus::kSucceeded) return;  // the fallback follows
    pile_loaded_ = address;
    pile_fallback_.Dispose();
    ShowBarIfClaimable(address);
  });
}

void BoneSetsPresenter::ShowBarIfClaimable(const std::string& sprite) {
  // Readiness is read at the time of showing, so a timer or load that ends after the claim is no
  // longer possible has no effect.
  if (model_->IsReadyForClaiming().Get()) view_->ShowClaimBar(sprite);
}

}  // namespace collections
