#pragma once
// The collection screen's presenter: the tabs and the viewport follow the category, a card is
// added for every item shown and redrawn whenever its state, progress or new mark changes, the
// loading content follows the visit's completion, the emoji slots follow the chosen emojis,
// and the view's taps become the screen's signals. Frame loop only.

#include <memory>

#include "collections/collection/collections_model.h"
#include "collections/views/collection/collection_view.h"
#include "core/presenters/disposable_presenter.h"
#include "engine/container.h"
#include "engine/disposable.h"
#include "engine/initializable.h"
#include "engine/signal_bus.h"

namespace collections {

// A card's view data: the preview ("frame/empty" for a frame without a picture), the rarity
// and its term "rar_<name>", the state's caption, the progress while it exists and is not
// complete, the new mark and the unlock hint's translation.
views::CollectionCardViewData CardDataOf(const CollectionItem& item);

class CollectionPresenter final : public core::DisposablePresenter,
                                  public engine::IInitializable,
                                  public views::ICollectionViewDelegate {
 public:
  using Interfaces = std::tuple<engine::IInitializable, engine::IDisposable>;
  using Inject = engine::Inject<ICollectionsReactive, views::ICollectionView, engine::SignalBus>;
  CollectionPresenter(std::shared_ptr<ICollectionsReactive> model,
                      std::shared_ptr<views::ICollectionView> view,
                      std::shared_ptr<engine::SignalBus> signal_bus);
  ~CollectionPresenter() override;

  void Initialize() override;
  void Dispose() override;

  void OnCategoryClicked(views::CollectionCategory category) override;
  void OnCardClicked(int item_id) override;
  void OnEmojiSlotClicked(int item_id) override;

 private:
  void SetCategory(core::RewardType category);
  void AddCard(const CollectionItemPtr& item);

  std::shared_ptr<ICollectionsReactive> model_;
  std::shared_ptr<views::ICollectionView> view_;
  engine::CompositeDisposable card_watches_;
};

}  // namespace collections
