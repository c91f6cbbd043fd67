// The inventory screen's item rules and its presenter over the real model with a recording
// view: bars, buttons and blocker per item state; groups in the order their flags turned on,
// rows of three, an unknown category under bone skins; in-place updates and the presses.

#include "collections/inventory/inventory_presenter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "collections/inventory/inventory_signals.h"
#include "collections/inventory/item_presentation.h"
#include "core/feature_signals/navigation_signals.h"
#include "core/localization/localization_manager.h"

namespace collections {
namespace {

using views::InventoryGroupViewData;
using views::InventoryItemViewData;
using views::ItemBackground;
using views::ItemKind;

// Sets the model's values directly, without a reply being read, so purchasable and cost can be
// chosen independently. The preview follows from the id: item 6 gets "p6".
std::shared_ptr<InventoryItem> MakeItem(int id, InventoryCategoryType category, int count,
                                        bool consumable, bool purchasable = false,
                                        bool selected = false, int cost = 0) {
  auto item = std::make_shared<InventoryItem>();
  item->id = id;
  item->category_type = category;
  item->count.Set(count);
  item->consumption_type =
      consumable ? InventoryConsumptionType::Consumable : InventoryConsumptionType::NonConsumable;
  item->is_purchasable = purchasable;
  item->is_selected.Set(selected);
  item->cost = cost;
  item->preview = "p" + std::to_string(id);
  return item;
}

// Checks the whole appearance for each item state, because the bars, the blocker and the
// background are decided together from consumption type, count, purchasable and selected.
TEST(ItemPresentation, BarsButtonsAndBlockerFollowTheItemsState) {
  core::LocalizationManager::Reset();
  using C = InventoryCategoryType;
  struct Case {
    const char* name;
    std::shared_ptr<InventoryItem> item;
    // The first four flags are the action bars, and each case below sets exactly one of them. The
    // order of the fields matters, as the cases fill them by position.
    bool open, purchase, use, in_use, consumable_bar, blocked, usable, counter;
    ItemBackground background;
  };
  // Apart from the id, the two priced packs differ in count alone: at 0 the pack offers the
  // purchase and is not blocked, at 1 it opens and shows its counter. The chest with none left has
  // no price to offer, so it keeps its open bar and is blocked. For skins and frames the selected
  // flag chooses between "use" and "in use".
  const Case cases[] = {
      {"owned pack", MakeItem(1, C::Packs, 2, true), true, false, false, false, true, false, true,
       true, ItemBackground::Owned},
      {"priced pack, none owned", MakeItem(2, C::Packs, 0, true, true, false, 30), false, true,
       false, false, true, false, false, false, ItemBackground::NoneOwned},
      {"priced pack, one owned", MakeItem(3, C::Packs, 1, true, true, false, 30), true, false,
       false, false, true, false, true, true, ItemBackground::Owned},
      {"no chest left", MakeItem(4, C::Chests, 0, true), true, false, false, false, true, true,
       false, false, ItemBackground::NoneOwned},
      {"skin not in use", MakeItem(5, C::Tiles, 1, false), false, false, true, false, false, false,
       true, false, ItemBackground::Owned},
      {"skin in use", MakeItem(6, C::Tiles, 1, false, false, true), false, false, false, true,
       false, false, true, false, ItemBackground::InUse},
      {"frame not owned", MakeItem(7, C::Avatars, 0, false), false, false, true, false, false, true,
       false, false, ItemBackground::NoneOwned},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const InventoryItemViewData data = ItemPresentation(*c.item);
    EXPECT_EQ(data.bar_open, c.open);
    EXPECT_EQ(data.bar_purchase, c.purchase);
    EXPECT_EQ(data.bar_use, c.use);
    EXPECT_EQ(data.bar_in_use, c.in_use);
    EXPECT_EQ(data.bar_consumable, c.consumable_bar);
    EXPECT_EQ(data.blocked, c.blocked);
    EXPECT_EQ(data.buttons_usable, c.usable);
    // Checked against the usable column because tint and buttons go together: the priced pack with
    // none owned has neither, although it is not blocked.
    EXPECT_EQ(data.owned_tint, c.usable);
    EXPECT_EQ(data.counter_shown, c.counter);
    EXPECT_EQ(data.background, c.background);
    // The text is filled in even where the counter is hidden: the chest with none left still
    // carries "0".
    EXPECT_EQ(data.counter, std::to_string(c.item->count.Get()));
    EXPECT_EQ(data.info_button, c.item->category_type == C::Chests);
  }
  // Index 1 is the priced pack with none owned, cost 30, so a new case must not be put in front of
  // it.
  EXPECT_EQ(ItemPresentation(*cases[1].item).price, "Buy for 30");
  // The cast makes a category without a name of its own; it must give a bone skin, not fail.
  EXPECT_EQ(ItemPresentation(*MakeItem(9, static_cast<C>(9), 1, false)).kind, ItemKind::BoneSkin);
}

// Keeps the latest groups but every single-item update. A rebuild shows as a higher shows count,
// an in-place change as one more entry in updates.
class RecordingView final : public views::IInventoryView {
 public:
  // The pointer is borrowed. Tests press buttons by calling through it, so it is of use only while
  // the presenter lives.
  void SetDelegate(views::IInventoryViewDelegate* d) override { delegate = d; }
  void SetTitle(const std::string& t, const std::string&) override { title = t; }
  void ShowGroups(const std::vector<InventoryGroupViewData>& g) override {
    groups = g;
    ++shows;
  }
  void UpdateItem(const InventoryItemViewData& item) override { updates.push_back(item); }
  void ScrollToTop() override { ++scrolls; }

  // The row sizes of the group of that kind; empty when it is not shown.
  std::vector<int> Rows(ItemKind kind) const {
    std::vector<int> sizes;
    for (const auto& group : groups) {
      if (group.kind != kind) continue;
      // Row order is kept, so eight items in rows of three read as {3, 3, 2}.
      for (const auto& row : group.rows) sizes.push_back(static_cast<int>(row.size()));
    }
    return sizes;
  }
  std::vector<ItemKind> Kinds() const {
    std::vector<ItemKind> kinds;
    for (const auto& group : groups) kinds.push_back(group.kind);
    return kinds;
  }

  views::IInventoryViewDelegate* delegate = nullptr;
  std::string title;
  std::vector<InventoryGroupViewData> groups;
  std::vector<InventoryItemViewData> updates;
  int shows = 0;
  int scrolls = 0;
};

// Works with a bare bus, an empty model and the recording view, with no container or scene. The
// presenter does not exist until Start, so a test decides what the model holds before that.
struct PresenterFixture {
  PresenterFixture() {
    core::LocalizationManager::Reset();
    // No installer runs here, so the fixture declares the presenter's signals itself before
    // subscribing to them.
    bus->DeclareSignal<OpenInventoryItemSignal>();
    bus->DeclareSignal<EnableInventoryItemSignal>();
    bus->DeclareSignal<BuyPackSignal>();
    bus->DeclareSignal<PreShowChestInfoSignal>();
    bus->DeclareSignal<core::ShowChestInfoSignal>();
    // Every subscription writes to the same list with its own first word, so fired shows both
    // which signals were raised and in which order.
    recorders.Add(bus->Subscribe<core::ShowChestInfoSignal>(
        [this](auto& s) { fired.push_back("details " + s.key); }));
    recorders.Add(bus->Subscribe<OpenInventoryItemSignal>(
        [this](auto& s) { fired.push_back("open " + std::to_string(s.id)); }));
    recorders.Add(bus->Subscribe<EnableInventoryItemSignal>(
        [this](auto& s) { fired.push_back("use " + std::to_string(s.id)); }));
    recorders.Add(bus->Subscribe<BuyPackSignal>(
        [this](auto& s) { fired.push_back("buy " + std::to_string(s.id)); }));
    recorders.Add(bus->Subscribe<PreShowChestInfoSignal>([this](auto& s) {
      // The coordinates are cut to whole numbers, so the text reads "10,20" without decimals.
      fired.push_back("info " + std::to_string(s.id) + " at " + std::to_string(int(s.x)) + "," +
                      std::to_string(int(s.y)));
    }));
  }
  ~PresenterFixture() {
    // The presenter is null if Start was not called. It is disposed while the bus, the view and
    // the model are still alive.
    if (presenter) presenter->Dispose();
    recorders.Clear();
  }
  // Call it once per fixture: a second call would replace the presenter without disposing of the
  // first.
  void Start() {
    presenter = std::make_shared<InventoryPresenter>(bus, view, model);
    presenter->Initialize();
  }
  void Add(std::shared_ptr<InventoryItem> item) { model->Items().Add(std::move(item)); }

  std::shared_ptr<engine::SignalBus> bus = std::make_shared<engine::SignalBus>();
  std::shared_ptr<RecordingView> view = std::make_shared<RecordingView>();
  std::shared_ptr<Inventory> model = std::make_shared<Inventory>();
  std::shared_ptr<InventoryPresenter> presenter;
  std::vector<std::string> fired;
  engine::CompositeDisposable recorders;
};

TEST(InventoryPresenter, GroupsFollowTheirFlagsAndRowsHoldThreeItems) {
  using C = InventoryCategoryType;
  PresenterFixture f;
  f.Start();
  EXPECT_EQ(f.view->delegate, f.presenter.get());
  EXPECT_EQ(f.view->title, "Inventory");
  // The order of these two calls puts bone skins before packs. Further down the same items come
  // out the other way round, after the tile flag alone has been toggled.
  f.model->IsTilesCategoryActive().Set(true);
  f.model->IsPacksCategoryActive().Set(true);
  // Seven tiles and the unknown item make eight in one group. They fill rows of 3, 3 and 2, which
  // puts id 20, added last, at row 2, place 1.
  for (int id = 1; id <= 7; ++id) f.Add(MakeItem(id, C::Tiles, 1, false));
  f.Add(MakeItem(20, static_cast<C>(9), 1, false));  // unknown: with the bone skins
  f.Add(MakeItem(30, C::Packs, 1, true));
  f.Add(MakeItem(40, C::Stickers, 1, false));  // its flag is off: not shown
  EXPECT_EQ(f.view->Kinds(), (std::vector{ItemKind::BoneSkin, ItemKind::Pack}));
  EXPECT_EQ(f.view->Rows(ItemKind::BoneSkin), (std::vector{3, 3, 2}));
  EXPECT_EQ(f.view->groups[0].rows[2][1].id, 20);
  EXPECT_EQ(f.view->groups[0].title, "Bone skins");
  // Turned off and on again, a group moves to the end; one without items is left out.
  f.model->IsTilesCategoryActive().Set(false);
  f.model->IsTilesCategoryActive().Set(true);
  f.model->IsChestsCategoryActive().Set(true);
  EXPECT_EQ(f.view->Kinds(), (std::vector{ItemKind::Pack, ItemKind::BoneSkin}));
  EXPECT_EQ(f.view->Rows(ItemKind::Chest), std::vector<int>{});
  // A reset clears the list.
  f.model->Items().Clear();
  // No flag is turned off for this check; an empty item list is enough to leave no groups.
  EXPECT_TRUE(f.view->groups.empty());
}

// The model is filled before Start, so the presenter has to read what is already there instead of
// waiting for a change.
TEST(InventoryPresenter, ShowsAListHeldBeforeItStartedAndUpdatesItemsInPlace) {
  using C = InventoryCategoryType;
  PresenterFixture f;
  auto pack = MakeItem(30, C::Packs, 2, true);
  f.Add(pack);
  f.model->IsPacksCategoryActive().Set(true);
  f.model->InitScrollRect().Set(true);
  f.Start();
  ASSERT_EQ(f.view->Rows(ItemKind::Pack), std::vector<int>{1});
  // InitScrollRect was true before the presenter subscribed, and that counts as one request to
  // scroll.
  EXPECT_EQ(f.view->scrolls, 1);
  // How many rebuilds the start takes is not fixed by this test; only a growth after this point
  // would be wrong.
  const int shows = f.view->shows;
  // Two changes give two updates. Each carries the whole item, so the last one holds both the new
  // count, "1", and the requesting flag.
  pack->count.Set(1);
  pack->is_requesting.Set(true);
  ASSERT_EQ(f.view->updates.size(), 2u);
  EXPECT_EQ(f.view->updates.back().counter, "1");
  EXPECT_TRUE(f.view->updates.back().requesting);
  EXPECT_EQ(f.view->shows, shows);  // in place, not a rebuild
  // After a reset the old item no longer reaches the view.
  f.model->Items().Clear();
  // The test still holds the pack and its count really changes, from 1 to 0. The number of updates
  // staying at 2 shows that a removed item is no longer followed.
  pack->count.Set(0);
  EXPECT_EQ(f.view->updates.size(), 2u);
  // The value is already true, so it goes through false to become true again. The count rises from
  // 1 to 2, so the step down causes no scroll.
  f.model->InitScrollRect().Set(false);
  f.model->InitScrollRect().Set(true);
  EXPECT_EQ(f.view->scrolls, 2);
}

// The model is empty for the first presses, so open, use, buy and info are passed on by id without
// needing an item.
TEST(InventoryPresenter, PressesBecomeTheScreensSignals) {
  PresenterFixture f;
  f.Start();
  f.view->delegate->OnOpenPressed(3);
  f.view->delegate->OnUsePressed(4);
  f.view->delegate->OnPurchasePressed(5);
  f.view->delegate->OnChestDetailsPressed();  // no chest's info asked for yet
  // This press also makes 6 the chest that a later details press refers to.
  f.view->delegate->OnInfoPressed(6, 10, 20);
  // Five presses give four lines: the details press came before any info press and raised nothing.
  EXPECT_EQ(f.fired, (std::vector<std::string>{"open 3", "use 4", "buy 5", "info 6 at 10,20"}));
  // The pop-over's details: the chest whose info button was pressed last, by its preview.
  auto chest = MakeItem(6, InventoryCategoryType::Chests, 1, false);
  // Replaces the "p6" from MakeItem. The item joins the model after its info press, so the key can
  // only come from a lookup made at the details press.
  chest->preview = "wooden_i";
  f.Add(chest);
  f.view->delegate->OnChestDetailsPressed();
  EXPECT_EQ(f.fired.back(), "details wooden_i");
}

}  // namespace
}  // namespace collections
