// The inventory screen at every screen size in both themes and in Russian: every group with
// counts, an item in use, a pack to buy and a blocked chest; the list scrolling and hiding the
// cards outside its window; the bars and buttons each item state shows; the presses reaching
// the delegate.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QTest>
#include <string>
#include <string_view>
#include <vector>

#include "collections/ui/inventory_item_widget.h"
#include "collections/ui/inventory_widget.h"
#include "core/localization/localization_manager.h"
#include "engine/frame_loop.h"
#include "engine/tween/tween_manager.h"
#include "kit/assets/remote_asset_loader.h"
#include "kit/assets/remote_asset_system.h"
#include "kit/ui/look/metrics.h"
#include "kit/ui/look/palette.h"
#include "kit/ui/testing/view_harness.h"
#include "kit/ui/web_images/qt_image_codec.h"
#include "kit/ui/widgets/game_button.h"
#include "kit/ui/widgets/request_button.h"
#include "kit/ui/widgets/text_label.h"

namespace collections::ui {
namespace {

using kit::ui::testing::Render;
using kit::ui::testing::SaveScreenshot;
using kit::ui::testing::ScreenSizes;
using views::InventoryGroupViewData;
using views::InventoryItemViewData;
using views::ItemBackground;
using views::ItemKind;

// Feeds InventoryWidget hand-built view data and checks what it draws, which bars and buttons it
// offers, what its presses report and which pictures it loads. MakeItem derives an item's flags
// from its kind and count, Group cuts items into rows, and EveryGroup joins them into the list
// that the first three tests share. Item ids tie it together: a test finds a card with
// widget.Item(id) using the numbers written in EveryGroup. Each test makes its Screen before its
// widget, since widgets need the application and the tween manager. The chosen language is shared
// by the whole process, so the test that changes it puts English back.
struct Screen {
  Screen() { kit::ui::testing::EnsureApplication(); }
  // The clock and the tween manager are built from this loop, so it must stay declared before
  // them; it is then also destroyed after them.
  engine::FrameLoop loop;
  engine::VirtualClock clock{loop};
  engine::TweenManager tweens{loop};
};

// Writes each call as one line of word and id, so a single comparison checks which calls came, for
// which item and in what order.
struct Presses final : views::IInventoryViewDelegate {
  std::vector<std::string> log;
  void OnOpenPressed(int id) override { log.push_back("open " + std::to_string(id)); }
  void OnUsePressed(int id) override { log.push_back("use " + std::to_string(id)); }
  void OnPurchasePressed(int id) override { log.push_back("buy " + std::to_string(id)); }
  // The position is dropped: the log tells which item's info button was pressed, not where it
  // stands.
  void OnInfoPressed(int id, float, float) override { log.push_back("info " + std::to_string(id)); }
  void OnChestDetailsPressed() override { log.push_back("details"); }
};

// The texts that go into the view data by hand, together with the table to switch to for the rest.
// The constants below fill it by position, so the order of the fields matters.
struct Language {
  std::string_view table;  // the localisation table's language, for the texts the view reads itself
  std::string name, title, empty, open, use, in_use, buy;
  // EveryGroup reads these by index 0 to 5, so each language needs all six in this order.
  std::vector<std::string> groups;  // packs, chests, skins, cloths, stickers, frames
};

const Language kEnglish{
    core::LocalizationManager::kEnglish,
    "en",
    "Inventory",
    "Nothing here yet",
    "Open",
    "Use",
    "In use",
    "Buy for 30",
    {"Packs", "Chests", "Bone skins", "Table cloths", "Stickers", "Avatar frames"}};
const Language kRussian{core::LocalizationManager::kRussian,
                        "ru",
                        "Инвентарь",
                        "Здесь пока пусто",
                        "Открыть",
                        "Выбрать",
                        "Выбрано",
                        "Купить за 30",
                        {"Наборы", "Сундуки", "Костяшки", "Столы", "Стикеры", "Рамки"}};

// The view data the presenter gives for such an item (see ItemPresentation).
InventoryItemViewData MakeItem(const Language& l, int id, ItemKind kind, int count,
                               bool purchasable = false, bool selected = false) {
  // Packs and chests are opened and counted; every other kind is put in use instead. Most flags
  // below follow from this split and from whether at least one is owned.
  const bool consumable = kind == ItemKind::Pack || kind == ItemKind::Chest;
  const bool owned = count > 0;
  InventoryItemViewData d;
  d.id = id;
  d.kind = kind;
  d.counter = std::to_string(count);
  // The counter text is filled in even at zero, but shown only for a pack or chest that is owned:
  // pack 3 shows 12, pack 2 holds "0" and shows nothing.
  d.counter_shown = consumable && owned;
  // Set on every item, also on those not for sale; bar_purchase decides whether it is seen.
  d.price = l.buy;
  d.blocked = !owned && !purchasable;
  // A pack for sale trades its open bar for the purchase bar at count 0. One that is not for sale
  // keeps the open bar: chest 11 has count 0, so bar_open is true while blocked is true and
  // buttons_usable is false.
  d.bar_open = consumable && (purchasable ? owned : true);
  d.bar_purchase = purchasable && !owned;
  // Ownership plays no part here: table cloth 31 has count 0 and still gets the use bar, with
  // buttons_usable false.
  d.bar_use = !consumable && !selected;
  d.bar_in_use = !consumable && selected;
  d.bar_consumable = consumable;
  d.buttons_usable = owned;
  d.owned_tint = owned;
  d.info_button = kind == ItemKind::Chest;
  // Being in use wins over being owned, so the selected test has to come first.
  d.background = selected ? ItemBackground::InUse
                 : owned  ? ItemBackground::Owned
                          : ItemBackground::NoneOwned;
  d.open_text = l.open;
  d.use_text = l.use;
  d.in_use_text = l.in_use;
  return d;
}

// Rows of three from a list of items.
InventoryGroupViewData Group(ItemKind kind, const std::string& title,
                             const std::vector<InventoryItemViewData>& items) {
  InventoryGroupViewData group{kind, title, {}};
  for (const auto& item : items) {
    // The emptiness test must come first, as back() needs a row to exist. Four skins give rows of
    // 3 and 1, two chests a single row of 2, and no items no rows at all.
    if (group.rows.empty() || group.rows.back().size() == 3) group.rows.emplace_back();
    group.rows.back().push_back(item);
  }
  return group;
}

// Ids start at a new ten for each group after the packs. The tests rely on particular entries: 1
// is an owned pack, 2 a pack for sale, 11 a chest with none left, 20 and 21 a skin in use and one
// to use, and 51 the last card of the list.
std::vector<InventoryGroupViewData> EveryGroup(const Language& l) {
  return {
      Group(ItemKind::Pack, l.groups[0],
            {MakeItem(l, 1, ItemKind::Pack, 3), MakeItem(l, 2, ItemKind::Pack, 0, true),
             MakeItem(l, 3, ItemKind::Pack, 12)}),
      Group(ItemKind::Chest, l.groups[1],
            {MakeItem(l, 10, ItemKind::Chest, 2), MakeItem(l, 11, ItemKind::Chest, 0)}),
      Group(ItemKind::BoneSkin, l.groups[2],
            {MakeItem(l, 20, ItemKind::BoneSkin, 1, false, true),
             MakeItem(l, 21, ItemKind::BoneSkin, 1), MakeItem(l, 22, ItemKind::BoneSkin, 1),
             MakeItem(l, 23, ItemKind::BoneSkin, 1)}),
      Group(ItemKind::Background, l.groups[3],
            {MakeItem(l, 30, ItemKind::Background, 1, false, true),
             MakeItem(l, 31, ItemKind::Background, 0)}),
      Group(ItemKind::Sticker, l.groups[4], {MakeItem(l, 40, ItemKind::Sticker, 1, false, true)}),
      Group(ItemKind::Avatar, l.groups[5],
            {MakeItem(l, 50, ItemKind::Avatar, 1),
             MakeItem(l, 51, ItemKind::Avatar, 1, false, true)}),
  };
}

TEST(InventoryViews, EveryGroupAtEverySizeInBothThemesAndInRussian) {
  Screen screen;
  for (const Language* language : {&kEnglish, &kRussian}) {
    // Switched before the widget is made, because the widget reads some texts from the table
    // itself.
    ASSERT_TRUE(core::LocalizationManager::SetLanguage(language->table));
    for (const auto theme : {kit::ui::Theme::White, kit::ui::Theme::Black}) {
      const std::string theme_name = theme == kit::ui::Theme::White ? "white" : "black";
      for (const auto& size : ScreenSizes()) {
        // A new widget for each size, so no scroll offset or open pop-over carries over from the
        // size before.
        InventoryWidget widget(screen.tweens);
        widget.SetTitle(language->title, language->empty);
        widget.ShowGroups(EveryGroup(*language));
        kit::ui::SetLookTheme(widget, theme);
        const std::string name = "inventory_" + language->name + "_" + theme_name;
        // This first render also gives the widget its size; the button position and the scroll
        // range read below depend on it.
        SaveScreenshot(Render(widget, size), name, size.name);
        // The wooden chest's pop-over at its info button.
        auto* info = widget.Item(10)->InfoButton();
        // Turns the button's centre from pixels into the widget's own units. With 2 pixels to a
        // unit, a centre at pixel (300, 200) is passed on as (150, 100).
        const double u = kit::ui::UnitOf(&widget);
        const QPoint at = info->mapTo(&widget, info->rect().center());
        widget.ResetView();
        widget.SetAtPosition(static_cast<float>(at.x() / u), static_cast<float>(at.y() / u));
        widget.SetRewards({{0, "coins", "x500"}, {1, "tickets", "x5"}, {5, "basic", "x1"}});
        widget.Show();
        EXPECT_TRUE(widget.IsShown());
        SaveScreenshot(Render(widget, size), name + "_popover", size.name);
        // Scrolled down to the last groups.
        widget.SetScrollOffset(widget.MaxScrollOffset());
        // The list must be longer than its window at every size, otherwise the checks at its end
        // would prove nothing.
        EXPECT_GT(widget.ScrollOffset(), 0) << size.name;
        SaveScreenshot(Render(widget, size), name + "_end", size.name);
        EXPECT_FALSE(widget.IsShown());  // the list moved away from its button
        // Hidden cards lie outside the list's window, so the first pack is gone at the end.
        EXPECT_FALSE(widget.Item(1)->isVisible()) << size.name;
        EXPECT_TRUE(widget.Item(51)->isVisible()) << size.name;
      }
    }
  }
  // The setting outlives this test, and the tests below compare English texts.
  ASSERT_TRUE(core::LocalizationManager::SetLanguage(core::LocalizationManager::kEnglish));
  // An empty inventory says so.
  InventoryWidget widget(screen.tweens);
  widget.SetTitle(kEnglish.title, kEnglish.empty);
  widget.ShowGroups({});
  SaveScreenshot(Render(widget, ScreenSizes()[0]), "inventory_empty", ScreenSizes()[0].name);
}

TEST(InventoryViews, EachItemShowsTheBarItsStateOffers) {
  Screen screen;
  InventoryWidget widget(screen.tweens);
  widget.ShowGroups(EveryGroup(kEnglish));
  Render(widget, QSize(1280, 720));
  // The expected visibility of each bar and of the info button. open_usable is compared only where
  // open is true.
  struct Case {
    int id;
    bool open, purchase, use, in_use, info, open_usable;
  };
  const Case cases[] = {
      {1, true, false, false, false, false, true},    // owned pack
      {2, false, true, false, false, false, false},   // a pack to buy
      {11, true, false, false, false, true, false},   // no chest left: blocked
      {20, false, false, false, true, false, false},  // skin in use
      {21, false, false, true, false, false, false},  // skin to use
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    auto* item = widget.Item(c.id);
    // Stops here on a missing card, since the lines below dereference it.
    ASSERT_NE(item, nullptr);
    // isVisibleTo asks whether the button would show if its card did. The answer therefore does
    // not depend on the scroll position, which hides whole cards.
    EXPECT_EQ(item->OpenButton()->isVisibleTo(item), c.open);
    EXPECT_EQ(item->PurchaseButton()->isVisibleTo(item), c.purchase);
    EXPECT_EQ(item->UseButton()->isVisibleTo(item), c.use);
    EXPECT_EQ(item->InUseLabel()->isVisibleTo(item), c.in_use);
    EXPECT_EQ(item->InfoButton()->isVisibleTo(item), c.info);
    if (c.open) {
      EXPECT_EQ(item->OpenButton()->isEnabled(), c.open_usable);
    }
  }
  EXPECT_EQ(widget.Item(2)->PurchaseButton()->text(), "Buy for 30");
  // A chest's info button stays in sight at count 0 but cannot be pressed.
  EXPECT_FALSE(widget.Item(11)->InfoButton()->isEnabled());
  // A request out: the open button waits and takes no presses.
  auto waiting = MakeItem(kEnglish, 1, ItemKind::Pack, 3);
  // The count is 3, so buttons_usable is true and only the request can be what disables the
  // button.
  waiting.requesting = true;
  widget.UpdateItem(waiting);
  EXPECT_FALSE(widget.Item(1)->OpenButton()->isEnabled());
  SaveScreenshot(Render(widget, QSize(1280, 720)), "inventory_requesting", "desktop_1280x720");
}

TEST(InventoryViews, PressesReachTheDelegateWithTheItemsId) {
  Screen screen;
  InventoryWidget widget(screen.tweens);
  Presses presses;
  widget.SetDelegate(&presses);
  widget.ShowGroups(EveryGroup(kEnglish));
  Render(widget, QSize(1280, 720));
  // Each item is in a state that offers the pressed button. Pack 2 has buttons_usable false, so
  // its press also shows that this flag does not hold back a purchase.
  widget.Item(1)->OpenButton()->click();
  widget.Item(2)->PurchaseButton()->click();
  widget.Item(10)->InfoButton()->click();
  widget.Item(21)->UseButton()->click();
  EXPECT_EQ(presses.log, (std::vector<std::string>{"open 1", "buy 2", "info 10", "use 21"}));
  // A list shown again keeps the cards of items still listed and drops the rest.
  auto* kept = widget.Item(1);
  // Pack 1 comes back with count 2 instead of 3. Comparing pointers proves that the card object
  // itself survived, not just that an equal one was made.
  widget.ShowGroups({Group(ItemKind::Pack, "Packs", {MakeItem(kEnglish, 1, ItemKind::Pack, 2)})});
  EXPECT_EQ(widget.Item(1), kept);
  EXPECT_EQ(widget.Item(2), nullptr);
}

// Loads answered by the test: a red square for "Tiles/marble_i", a failure for anything else.
struct PictureAssets final : kit::IRemoteAssetSystem {
  kit::AssetHandle Load(const std::string& address) override {
    // Noted before the answer is chosen, so failed loads are counted as well.
    asked.push_back(address);
    // The operation is finished before it is returned, so the test has no load to wait for.
    auto handle = std::make_shared<kit::AssetOperation>();
    if (address != "Tiles/marble_i") {
      handle->Fail();
      return handle;
    }
    // The provider is given a codec and expects encoded bytes, so the square is written as a PNG
    // in memory rather than handed over as an image.
    QImage red(32, 32, QImage::Format_ARGB32);
    red.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    red.save(&buffer, "PNG");
    handle->Succeed(std::make_shared<const std::string>(png.toStdString()));
    return handle;
  }
  void Release(const kit::AssetHandle&) override {}
  void Forget(const std::string&) override {}
  void SetRuntimeProperty(const std::string&, const std::string&) override {}
  std::vector<std::string> asked;
};

TEST(InventoryViews, ItemsShowTheirLoadedPreviewAndKeepTheDrawnPictureWhenItFails) {
  Screen screen;
  InventoryWidget widget(screen.tweens);
  auto assets = std::make_shared<PictureAssets>();
  // The lambda holds its own share of the assets, and every provider it makes uses that same
  // object, so all loads end up in one list.
  widget.SetSpriteLoaders([assets] {
    return std::make_unique<kit::RemoteSpriteProvider>(assets,
                                                       std::make_shared<kit::ui::QtImageCodec>());
  });
  auto marble = MakeItem(kEnglish, 22, ItemKind::BoneSkin, 1, false);
  marble.preview = "Tiles/marble_i";
  auto missing = MakeItem(kEnglish, 21, ItemKind::BoneSkin, 1, false);
  missing.preview = "Tiles/none_i";
  widget.ShowGroups({Group(ItemKind::BoneSkin, "Bones", {marble, missing})});
  const QImage shot = Render(widget, QSize(1280, 720));
  EXPECT_TRUE(widget.Item(22)->HasPreview());
  EXPECT_FALSE(widget.Item(21)->HasPreview());
  // In a picture of 1280 by 720 pixels this asks for more than about 1843 red ones, so the loaded
  // square must really be drawn and not just reported by HasPreview.
  EXPECT_GT(kit::ui::testing::ColourShare(shot, QColor(Qt::red), 10), 0.002);
  // Shows the same two items again: the list of loads must stay at two, so neither the loaded
  // preview nor the failed one is asked for a second time.
  widget.ShowGroups({Group(ItemKind::BoneSkin, "Bones", {marble, missing})});
  EXPECT_EQ(assets->asked, (std::vector<std::string>{"Tiles/marble_i", "Tiles/none_i"}))
      << "the same preview is not loaded again";
}

}  // namespace
}  // namespace collections::ui
