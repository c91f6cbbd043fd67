#pragma once
// The collection box screen's presenter: the box's picture, completion, time left and rewards
// from the model, the placeholder once the time is up, and the box and info taps as the scene's
// signals. Frame loop only.

#include <memory>
#include <string>
#include <tuple>

#include "collections/box/collections_box.h"
#include "collections/views/box/collection_box_view.h"
#include "core/presenters/disposable_presenter.h"
#include "engine/container.h"
#include "engine/initializable.h"
#include "engine/signal_bus.h"

namespace collections {

// The completion as the box writes it: the percentage in the general form of the current
// language ("50%", "12.5%", Russian "12,5%").
std::string CompletionText(float fraction);

// A currency reward's amount on its tile ("x500").
std::string RewardAmountText(int value);

class CollectionBoxPresenter final : public core::DisposablePresenter,
                                     public engine::IInitializable,
                                     public views::ICollectionBoxViewDelegate {
 public:
  using Interfaces = std::tuple<engine::IInitializable, engine::IDisposable>;
  using Inject =
      engine::Inject<ICollectionsBoxReactive, views::ICollectionBoxView, engine::SignalBus>;
  CollectionBoxPresenter(std::shared_ptr<ICollectionsBoxReactive> model,
                         std::shared_ptr<views::ICollectionBoxView> view,
                         std::shared_ptr<engine::SignalBus> bus);
  ~CollectionBoxPresenter() override;

  void Initialize() override;

  void OnBoxPressed() override;
  void OnInfoPressed() override;

 private:
  void ShowRewards();

  std::shared_ptr<ICollectionsBoxReactive> model_;
  std::shared_ptr<views::ICollectionBoxView> view_;
};

}  // namespace collections
