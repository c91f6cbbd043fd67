// The older collection list: the selection within a category, the column's scroll offsets,
// and the reading of the collection data's key 0 (a list of items, or the box's table).

#include "collections/legacy/legacy_list.h"

#include <gtest/gtest.h>

#include "../box/box_fixture.h"
#include "collections/api/legacy_collections.h"
#include "wire/testing/fake_response_cache.h"

namespace collections::legacy {
namespace {

using collections::testing::Put;
using collections::testing::Table;
using ostrin::OstrinHashtable;
using ostrin::Value;

// The state is Selected or Unlocked here, never Locked, even for an incomplete item; a Locked
// state in a test was therefore set by SelectItem. The default progress of 5 out of 5 counts as
// complete.
std::shared_ptr<CollectionItem> Item(int id, CollectionCategoryType category, bool selected,
                                     int current = 5, int total = 5) {
  auto item = std::make_shared<CollectionItem>();
  item->id = id;
  item->category_type = category;
  item->is_selected = selected;
  item->current_progress = current;
  item->total_progress = total;
  item->state.Set(selected ? CollectionItemState::Selected : CollectionItemState::Unlocked);
  return item;
}

TEST(LegacySelection, MovesTheInUseMarkWithinTheCategory) {
  using B = CollectionCategoryType;
  using S = CollectionItemState;
  struct Case {
    const char* what;
    int id;
    int old_current;  // of the background in use (id 2), out of 5
    S chosen_state;   // of the item chosen
    S old_state;      // of item 2
  };
  // Choosing item 3 takes the mark from item 2, whose progress then decides its state: 5 of 5
  // becomes Unlocked, 2 of 5 becomes Locked. Choosing item 2 while it is in use takes its own mark
  // off. Id 42 matches nothing and leaves both backgrounds as they were.
  for (const Case c : {Case{"complete old one", 3, 5, S::Selected, S::Unlocked},
                       Case{"incomplete old one", 3, 2, S::Selected, S::Locked},
                       Case{"the one in use", 2, 5, S::Unlocked, S::Unlocked},
                       Case{"unknown id", 42, 5, S::Unlocked, S::Selected}}) {
    Collections model;
    model.Items().Add(Item(1, B::Tiles, true));
    model.Items().Add(Item(2, B::Backgrounds, true, c.old_current));
    model.Items().Add(Item(3, B::Backgrounds, false));
    SelectItem(model, c.id);
    const auto& items = model.Items().Items();
    // Id 42 has no item, so that case looks at item 3 and expects it to be untouched.
    const auto chosen = c.id == 2 ? items[1] : items[2];
    EXPECT_EQ(chosen->state.Get(), c.chosen_state) << c.what;
    EXPECT_EQ(items[1]->state.Get(), c.old_state) << c.what;
    EXPECT_TRUE(items[0]->is_selected) << c.what;  // another category keeps its item
  }
  // Nothing of that category in use: nothing changes.
  Collections model;
  model.Items().Add(Item(5, B::Stickers, false));
  // The item exists, but no sticker is in use. Selecting moves an existing mark and does not
  // create the first one.
  SelectItem(model, 5);
  EXPECT_FALSE(model.Items()[0]->is_selected);
}

// The argument holds the item counts of the groups above. A header takes 115 and each row of three
// 425 plus 10, with rows rounded up: 7 items need 3 rows, so 115 + 1275 + 30 = 1420. A group with
// no items still adds its header.
TEST(LegacyScroll, AGroupSitsBelowTheHeadersAndRowsBeforeIt) {
  EXPECT_EQ(GroupScrollOffset({}), 0);
  EXPECT_EQ(GroupScrollOffset({7}), 115 + 3 * 425 + 3 * 10);
  EXPECT_EQ(GroupScrollOffset({3, 1}), 2 * (115 + 425 + 10));
  EXPECT_EQ(GroupScrollOffset({0}), 115);
}

// Without a category key 2 is left out, which the list reading accepts. Key 5 is true for id 1
// alone, and that is the item that comes out Selected.
Value ItemRecord(int id, std::optional<int> category) {
  OstrinHashtable r;
  Put(r, 0, Value::Int(id));
  Put(r, 1, Value("item " + std::to_string(id)));
  if (category) Put(r, 2, Value::Int(*category));
  Put(r, 3, Value::Int(5));
  Put(r, 4, Value::Byte(2));
  Put(r, 5, Value::Bool(id == 1));
  Put(r, 6, Value::Bool(false));
  Put(r, 7, Value::Int(0));
  Put(r, 8, Value::Int(0));
  return Table(std::move(r));
}

TEST(LegacyReading, KeyZeroIsTheListOnlyWhenItIsAnArray) {
  auto responses = std::make_shared<core::testing_support::FakeResponseCache>();
  auto model = std::make_shared<Collections>();
  HandleCollectionsInfoCommand handle(responses, model);
  // Each call is one whole reply, cached and then handled. The model and the command are shared
  // between calls, so a reply also has to clear what the previous one left.
  const auto reply = [&](Value key0) {
    OstrinHashtable table;
    Put(table, 0, std::move(key0));
    responses->Cache(core::ResponseKey::Collections(), std::move(table));
    return handle.Execute();
  };

  // The categories are absent, 1 and 9: 1 becomes backgrounds, and the unknown 9 falls back to
  // tiles.
  EXPECT_TRUE(reply(Value::Array({ItemRecord(1, std::nullopt), ItemRecord(2, 1), ItemRecord(3, 9)}))
                  .IsSuccess());
  ASSERT_EQ(model->Items().Count(), 3u);
  EXPECT_EQ(model->Items()[0]->state.Get(), CollectionItemState::Selected);
  EXPECT_EQ(model->Items()[1]->category_type, CollectionCategoryType::Backgrounds);
  EXPECT_EQ(model->Items()[2]->category_type, CollectionCategoryType::Tiles);
  EXPECT_TRUE(model->IsTilesCategoryActive().Get());
  EXPECT_TRUE(model->IsBackgroundsCategoryActive().Get());
  EXPECT_FALSE(model->IsStickersCategoryActive().Get());
  EXPECT_TRUE(model->InitScrollRect().Get());

  // The box's table in key 0: an empty list and no tabs, each reply alike.
  for (int i = 0; i < 2; ++i) {
    // A table in key 0 is no error: the command succeeds and empties the model. The second pass
    // shows the same result when the model is already empty.
    EXPECT_TRUE(reply(Table(testing::BoxRecordSpec{}.ToTable())).IsSuccess());
    EXPECT_EQ(model->Items().Count(), 0u);
    EXPECT_FALSE(model->IsTilesCategoryActive().Get());
    EXPECT_FALSE(model->IsBackgroundsCategoryActive().Get());
  }

  // A faulty record applies nothing of its reply.
  OstrinHashtable broken;
  // This record has nothing but its id. It follows a good one, which must not be kept either, and
  // the command reports success all the same.
  Put(broken, 0, Value::Int(4));
  EXPECT_TRUE(reply(Value::Array({ItemRecord(1, 0), Table(std::move(broken))})).IsSuccess());
  EXPECT_EQ(model->Items().Count(), 0u);
}

}  // namespace
}  // namespace collections::legacy
