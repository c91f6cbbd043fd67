#pragma once
// The bone sets screen's presenter: the strip follows the sets (and each claimed flag), the
// strip's resting index selects a set (the first at once, later ones after 400 ms of rest),
// the grid shows the selected set's bones in its style once that has loaded (collected bones
// spin until then; a style that fails to load leaves them locked), the rewards follow the
// selection, and the claim bar shows while the selected set can be claimed, once its pile
// picture has loaded or a second has passed. Frame loop only.

#include <memory>
#include <string>
#include <tuple>

#include "collections/bone_sets/bone_set_collection.h"
#include "collections/bone_sets/index_debounce.h"
#include "collections/views/bone_sets/bone_sets_view.h"
#include "core/presenters/disposable_presenter.h"
#include "engine/container.h"
#include "engine/frame_loop.h"
#include "engine/initializable.h"
#include "engine/signal_bus.h"
#include "kit/assets/remote_asset_system.h"

namespace collections {

inline constexpr int kBonesInRow = 5;

// Rows the grid shows for n bones: one for up to a row's worth (and for none), then one more
// per started row.
constexpr int GridRows(int bones, int per_row = kBonesInRow) {
  return bones <= 0 ? 1 : (bones - 1) / per_row + 1;
}

struct BoneSetsTimings {
  engine::Seconds index_rest{0.4};
  engine::Seconds pile_fallback{1.0};
};

class BoneSetsPresenter final : public core::DisposablePresenter,
                                public engine::IInitializable,
                                public views::IBoneSetsViewDelegate {
 public:
  using Interfaces = std::tuple<engine::IInitializable, engine::IDisposable>;
  using Inject = engine::Inject<IBoneSetCollectionReactive, views::IBoneSetsView,
                                kit::IRemoteAssetSystem, engine::FrameLoop, engine::SignalBus>;
  BoneSetsPresenter(std::shared_ptr<IBoneSetCollectionReactive> model,
                    std::shared_ptr<views::IBoneSetsView> view,
                    std::shared_ptr<kit::IRemoteAssetSystem> assets,
                    std::shared_ptr<engine::FrameLoop> loop, std::shared_ptr<engine::SignalBus> bus,
                    BoneSetsTimings timings = {});
  ~BoneSetsPresenter() override;

  void Initialize() override;
  void Dispose() override;

  // Scrolls the strip to the first set, when there is one.
  void ResetSelectedIndex();

  void OnStripIndexChanged(int index) override;
  void OnClaimPressed() override;
  void OnBackPressed() override;

 private:
  views::BoneSetItemViewData ItemOf(const BoneSet& set) const;
  void ShowStrip();
  void OnSetupSet(const std::string& address);
  void DrawGrid();
  void ShowRewards();
  void LoadPile(const std::string& address);
  void ShowBarIfClaimable(const std::string& sprite);

  std::shared_ptr<IBoneSetCollectionReactive> model_;
  std::shared_ptr<views::IBoneSetsView> view_;
  std::shared_ptr<kit::IRemoteAssetSystem> assets_;
  std::shared_ptr<engine::FrameLoop> loop_;
  BoneSetsTimings timings_;
  IndexDebounce debounce_;
  // The bone style: the address asked for, and whether it has loaded (or failed).
  std::string graphics_address_;
  enum class Graphics { None, Loading, Loaded, Failed } graphics_ = Graphics::None;
  kit::AssetHandle graphics_load_;
  // The pile picture: the one loaded, the one loading, and the fallback timer.
  std::string pile_loaded_;
  std::string pile_loading_;
  kit::AssetHandle pile_load_;
  engine::Disposable pile_fallback_;
  engine::Disposable reset_frame_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace collections
