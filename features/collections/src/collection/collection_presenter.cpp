/*
 * Mirrors the collections model onto the collection view and turns the view's clicks into signals.
 * Initialize hands over the fixed texts, draws what the model already holds and subscribes to its
 * later changes. Each card also gets watches that redraw it whole when its item changes. Those
 * watches are kept apart from the other subscriptions, so a reset of the item list can drop them
 * while the presenter goes on listening. Clicks do not touch the model here; they go out on the
 * signal bus.
 */
#include "collections/collection/collection_presenter.h"

#include <string>

#include "collections/collection/collection_signals.h"
#include "core/localization/localization_manager.h"

namespace collections {
namespace {

using core::LocalizationManager;
using views::CollectionCategory;

std::string Tr(std::string_view term) {
  return LocalizationManager::GetTranslation(term);
}

const char* CaptionTerm(CollectionState state) {
  switch (state) {
    case CollectionState::Locked:
      return "collection/locked";
    case CollectionState::Collecting:
      return "collection/collecting";
    case CollectionState::WatchAds:
      return "collection/watch_ad";
    case CollectionState::Unlocked:
      return "collection/select";
    case CollectionState::Selected:
      return "collection/selected";
  }
  // Reached only by a value outside the enum, which is then captioned as locked.
  return "collection/locked";
}

const char* RarityName(CollectionRarity rarity) {
  switch (rarity) {
    case CollectionRarity::Common:
      return "Common";
    case CollectionRarity::Rare:
      return "Rare";
    case CollectionRarity::Epic:
      return "Epic";
    case CollectionRarity::Unspecified:
      break;
  }
  return "";
}

// The callback is held by the item's own reactive fields, so it captures the item weakly; a strong
// pointer would let the item keep itself alive. The view is captured by reference and must outlive
// the watches, which is why the presenter holds the view and clears them in Dispose.
void Watch(engine::CompositeDisposable& watches, const CollectionItemPtr& item,
           views::ICollectionView& view) {
  const std::weak_ptr<CollectionItem> weak = item;
  // The generic parameter lets one callback serve three streams of different value types. The
  // value is ignored, since the card is rebuilt from the whole item.
  auto redraw = [weak, &view](const auto&) {
    if (auto alive = weak.lock()) view.UpdateCard(CardDataOf(*alive));
  };
  watches.Add(item->state.Changes().Subscribe(redraw));
  watches.Add(item->progress.Changes().Subscribe(redraw));
  watches.Add(item->is_recent.Changes().Subscribe(redraw));
}

}  // namespace

views::CollectionCardViewData CardDataOf(const CollectionItem& item) {
  views::CollectionCardViewData card;
  card.id = item.id;
  // Category, rarity and state all cross to the view's enums by number, so the matching enums on
  // both sides must keep the same values.
  card.category = static_cast<CollectionCategory>(item.category_type);
  card.preview = item.category_type == core::RewardType::AvatarFrame && item.asset_name.empty()
                     ? "frame/empty"
                     : item.asset_name;
  card.rarity = static_cast<views::CardRarity>(item.rarity);
  // An unspecified rarity has no name to look up, so its text stays as the card's default. A Rare
  // item asks for the term "rar_Rare".
  if (item.rarity != CollectionRarity::Unspecified) {
    card.rarity_text = Tr(std::string("rar_") + RarityName(item.rarity));
  }
  card.state = static_cast<views::CardState>(item.state.Get());
  card.caption = Tr(CaptionTerm(item.state.Get()));
  card.unlock_text = item.unlock_arg.empty() ? std::string() : Tr(item.unlock_arg);
  const core::Progress progress = item.progress.Get();
  // An item at 20 of 50 shows "20/50". The text is filled in even when the progress is hidden, so
  // the view has to go by progress_shown.
  card.progress_shown = progress.Exists() && !progress.IsComplete();
  card.progress_text = std::to_string(progress.current) + "/" + std::to_string(progress.required);
  card.is_new = item.is_recent.Get();
  return card;
}

CollectionPresenter::CollectionPresenter(std::shared_ptr<ICollectionsReactive> model,
                                         std::shared_ptr<views::ICollectionView> view,
                                         std::shared_ptr<engine::SignalBus> signal_bus)
    : DisposablePresenter(std::move(signal_bus)),
      model_(std::move(model)),
      view_(std::move(view)) {}

CollectionPresenter::~CollectionPresenter() {
  // Runs even if the owner has already called Dispose, so the steps there must bear being
  // repeated.
  CollectionPresenter::Dispose();
}

void CollectionPresenter::Initialize() {
  view_->SetDelegate(this);
  views::CollectionTexts texts;
  // The captions travel as a plain list without keys, so their order here is what tells the view
  // which tab each belongs to.
  for (const char* term : {"collection/tab_tiles", "collection/tab_backgrounds",
                           "collection/tab_frames", "collection/tab_emoji"}) {
    texts.tabs.push_back(Tr(term));
  }
  texts.empty = Tr("collection/empty");
  texts.loading = Tr("collection/loading");
  texts.new_mark = Tr("collection/new");
  texts.emoji_panel = Tr("collection/emoji_panel");
  view_->SetTexts(texts);

  disposables_.Add(model_->CurrentCategoryReactive().Value().Subscribe(
      [this](core::RewardType category) { SetCategory(category); }));
  // The loop covers items loaded before this call and the subscription below covers those added
  // afterwards. The emoji slots follow the same pattern.
  for (const auto& item : model_->Items()) AddCard(item);
  disposables_.Add(model_->Items().ObserveAdd().Subscribe(
      [this](const engine::CollectionAddEvent<CollectionItemPtr>& added) {
        AddCard(added.value);
      }));
  disposables_.Add(model_->Items().ObserveReset().Subscribe([this](engine::Unit) {
    // The watches go before the cards, so a later change to an old item cannot ask the view to
    // redraw a card it has dropped.
    card_watches_.Clear();
    view_->ResetCards();
  }));
  disposables_.Add(model_->CollectionUpdatedReactive().Value().Subscribe(
      [this](bool updated) { view_->SetCollectionUpdated(updated); }));

  const auto slot_of = [](const CollectionItemPtr& item) {
    return views::EmojiSlotViewData{item->id, item->asset_name};
  };
  for (const auto& item : model_->SelectedEmojisItems()) view_->AddEmoji(slot_of(item));
  disposables_.Add(model_->SelectedEmojisItems().ObserveAdd().Subscribe(
      [this, slot_of](const engine::CollectionAddEvent<CollectionItemPtr>& added) {
        view_->AddEmoji(slot_of(added.value));
      }));
  // Slots are removed by item id alone. They carry no watches, so there is nothing else to
  // release.
  disposables_.Add(model_->SelectedEmojisItems().ObserveRemove().Subscribe(
      [this](const engine::CollectionRemoveEvent<CollectionItemPtr>& removed) {
        view_->RemoveEmoji(removed.value->id);
      }));
  disposables_.Add(model_->SelectedEmojisItems().ObserveReset().Subscribe(
      [this](engine::Unit) { view_->ResetEmojis(); }));
}

// Stops the model's callbacks first and then detaches from the view. The view was given a bare
// pointer to this presenter, so it must be cleared before the presenter is gone.
void CollectionPresenter::Dispose() {
  card_watches_.Clear();
  DisposablePresenter::Dispose();
  if (view_) view_->SetDelegate(nullptr);
}

void CollectionPresenter::SetCategory(core::RewardType category) {
  const auto shown = static_cast<CollectionCategory>(category);
  view_->SetActiveTab(shown);
  view_->SetViewportForCategory(shown);
}

void CollectionPresenter::AddCard(const CollectionItemPtr& item) {
  view_->AddCard(CardDataOf(*item));
  Watch(card_watches_, item, *view_);
}

// The tab is not switched here. The signal leads to the focus command, which changes the current
// category, and the subscription made in Initialize brings that back to SetCategory.
void CollectionPresenter::OnCategoryClicked(CollectionCategory category) {
  signal_bus_->Fire(SetCategoryTypeSignal::New(static_cast<core::RewardType>(category)));
}

void CollectionPresenter::OnCardClicked(int item_id) {
  // An id of -1 stands for no item and fires nothing.
  if (item_id == -1) return;
  signal_bus_->Fire(OnInteractWithItemSignal::New(item_id));
}

// Slots and cards fire the same signal, so the receiver sees an item id and not where the tap came
// from.
void CollectionPresenter::OnEmojiSlotClicked(int item_id) {
  if (item_id == -1) return;
  signal_bus_->Fire(OnInteractWithItemSignal::New(item_id));
}

}  // namespace collections
