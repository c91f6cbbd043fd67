// The collection screen at every screen size in both themes and in Russian: each tab with
// cards in every state (locked, collecting, advert, unlocked, selected), the emoji tab with
// its slot panel; the loading content; the tabs taking clicks only once a category is set;
// each category's list coming back where it was left; the slots closing up; a preview whose
// picture never comes showing the default picture.

#include <gtest/gtest.h>

#include <QPainter>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "collections/ui/collection_card_widget.h"
#include "collections/ui/collection_widget.h"
#include "collections/ui/emoji_slots_widget.h"
#include "engine/frame_loop.h"
#include "engine/tween/tween_manager.h"
#include "kit/assets/built_in_assets.h"
#include "kit/assets/remote_asset_system.h"
#include "kit/emoji/emojis.h"
#include "kit/ui/cards/card_preview_widget.h"
#include "kit/ui/look/palette.h"
#include "kit/ui/testing/view_harness.h"
#include "kit/ui/web_images/qt_image_codec.h"
#include "kit/ui/widgets/tab_button.h"

namespace collections::ui {
namespace {

using kit::ui::testing::Render;
using kit::ui::testing::SaveScreenshot;
using kit::ui::testing::ScreenSizes;
using views::CardRarity;
using views::CardState;
using views::CollectionCardViewData;
using views::CollectionCategory;

// Pictures of the catalogue's items as the remote assets would give them.
std::shared_ptr<kit::BuiltInAssets> Pictures() {
  // Cards find these pictures by exact name. "Tiles/missing", used by card 5, is left out on
  // purpose, so that card has nothing to show.
  auto built_in = std::make_shared<kit::BuiltInAssets>();
  const auto add = [&](const std::string& name, QColor colour, int kind) {
    QImage image(256, 176, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels; without this fill, noise would surround the shapes.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    if (kind == 0) {  // a bone
      p.setBrush(colour);
      p.setPen(QPen(colour.darker(160), 6));
      p.drawRoundedRect(QRectF(20, 40, 216, 100), 22, 22);
      // The bone spans 20 to 236 across, so x = 128 is the line through its middle.
      p.drawLine(128, 48, 128, 132);
      p.setBrush(colour.darker(260));
      for (QPointF pip : {QPointF(64, 70), QPointF(92, 110), QPointF(164, 90), QPointF(200, 90)}) {
        p.drawEllipse(pip, 10, 10);
      }
    } else if (kind == 1) {  // a cloth
      QLinearGradient felt(0, 0, 0, 176);
      felt.setColorAt(0, colour.lighter(130));
      felt.setColorAt(1, colour.darker(130));
      p.setBrush(felt);
      p.setPen(QPen(QColor(120, 80, 40), 10));
      p.drawRoundedRect(QRectF(12, 12, 232, 152), 18, 18);
    } else {  // a frame
      p.setBrush(Qt::NoBrush);
      p.setPen(QPen(colour, 18));
      // Radius 66 plus half of the 18 wide pen reaches 75 from the centre, inside the 88 available
      // above and below, so the ring is not cut off.
      p.drawEllipse(QPointF(128, 88), 66, 66);
    }
    // Painting has to end before the image is read for the texture just below.
    p.end();
    built_in->Add<kit::Texture>(name,
                                std::make_shared<const kit::Texture>(kit::ui::FromImage(image)));
  };
  add("Tiles/classic", QColor(250, 246, 236), 0);
  add("Tiles/marble", QColor(210, 214, 224), 0);
  add("Tiles/gold", QColor(236, 196, 90), 0);
  add("Tiles/night", QColor(70, 80, 110), 0);
  add("Backgrounds/green", QColor(40, 130, 70), 1);
  add("Backgrounds/blue", QColor(40, 90, 160), 1);
  add("Backgrounds/red", QColor(160, 50, 50), 1);
  add("Frames/gold", QColor(230, 180, 60), 2);
  add("Frames/silver", QColor(190, 196, 206), 2);
  // This name starts in lower case and has no "s", unlike the other frames; it has to match the
  // preview of card 21 letter for letter.
  add("frame/empty", QColor(150, 150, 150, 120), 2);
  return built_in;
}

struct Language {
  std::string name;
  views::CollectionTexts texts;
  std::vector<std::string> captions;  // by state
  std::string rare, epic, common, hint;
};

// The five captions stand in the numeric order of CardState, because Card uses the state as an
// index into them. Reordering either one would put the wrong words on the cards without any error.
const Language kEnglish{"en",
                        {{"Bone skins", "Table cloths", "Frames", "Emoji"},
                         "Nothing here yet",
                         "Loading",
                         "New",
                         "Your chat emoji"},
                        {"Locked", "Collecting", "Watch a video", "Select", "Selected"},
                        "Rare",
                        "Epic",
                        "Common",
                        "Collect the pieces in packs"};
const Language kRussian{"ru",
                        {{"Костяшки", "Столы", "Рамки", "Эмодзи"},
                         "Здесь пока пусто",
                         "Загрузка",
                         "Новое",
                         "Ваши эмодзи в чате"},
                        {"Закрыто", "Собирается", "Смотреть видео", "Выбрать", "Выбрано"},
                        "Редкая",
                        "Эпическая",
                        "Обычная",
                        "Соберите части в наборах"};

// Builds one card the way the view receives it, with every text already chosen. The defaults
// describe a card with no progress that is not new.
CollectionCardViewData Card(const Language& l, int id, CollectionCategory category,
                            std::string preview, CardRarity rarity, CardState state,
                            int current = 0, int required = 0, bool is_new = false) {
  CollectionCardViewData d;
  d.id = id;
  d.category = category;
  d.preview = std::move(preview);
  d.rarity = rarity;
  // None gives an empty text, and a rarity that is not named here falls through to the common one.
  d.rarity_text = rarity == CardRarity::Rare   ? l.rare
                  : rarity == CardRarity::Epic ? l.epic
                  : rarity == CardRarity::None ? ""
                                               : l.common;
  d.state = state;
  // The state must have a caption: vector indexing is unchecked, so a state past the fifth would
  // read beyond the end.
  d.caption = l.captions[static_cast<std::size_t>(state)];
  d.unlock_text = l.hint;
  // Progress shows only while something is still needed: 3 of 10 shows, while 0 of 0 and a full
  // count do not. The text is filled in either way, so a hidden one may read "0/0".
  d.progress_shown = required > 0 && current < required;
  d.progress_text = std::to_string(current) + "/" + std::to_string(required);
  d.is_new = is_new;
  return d;
}

// Each tab's cards, owned first as the model orders them.
std::vector<CollectionCardViewData> CardsOf(const Language& l, CollectionCategory category) {
  using C = CollectionCategory;
  using R = CardRarity;
  using S = CardState;
  switch (category) {
    case C::Tiles:
      // Seven cards are enough to make the list scroll at 1280 by 720, which the scrolling test
      // depends on. Ids do not repeat between tabs, so an id alone names one card.
      return {Card(l, 1, C::Tiles, "Tiles/classic", R::Common, S::Selected),
              Card(l, 2, C::Tiles, "Tiles/marble", R::Rare, S::Unlocked, 0, 0, true),
              Card(l, 3, C::Tiles, "Tiles/gold", R::Epic, S::Collecting, 3, 10),
              Card(l, 4, C::Tiles, "Tiles/night", R::Epic, S::Locked),
              Card(l, 5, C::Tiles, "Tiles/missing", R::Rare, S::WatchAds, 1, 3),
              Card(l, 6, C::Tiles, "Tiles/classic", R::Common, S::Collecting, 1, 4),
              Card(l, 7, C::Tiles, "Tiles/marble", R::Common, S::Locked)};
    case C::Background:
      return {Card(l, 11, C::Background, "Backgrounds/green", R::Common, S::Selected),
              Card(l, 12, C::Background, "Backgrounds/blue", R::Rare, S::WatchAds, 2, 3),
              Card(l, 13, C::Background, "Backgrounds/red", R::Epic, S::Locked)};
    case C::AvatarFrame:
      // The only card with no rarity, which covers the empty rarity text.
      return {Card(l, 21, C::AvatarFrame, "frame/empty", R::None, S::Unlocked),
              Card(l, 22, C::AvatarFrame, "Frames/silver", R::Rare, S::Selected),
              Card(l, 23, C::AvatarFrame, "Frames/gold", R::Epic, S::WatchAds, 0, 3)};
    case C::Emoji:
      // The two selected emoji carry ids 31 and 32, the same ones the screenshot test puts into
      // the slots.
      return {Card(l, 31, C::Emoji, "laugh", R::Common, S::Selected),
              Card(l, 32, C::Emoji, "wink", R::Common, S::Selected),
              Card(l, 33, C::Emoji, "cool", R::Rare, S::Unlocked, 0, 0, true),
              Card(l, 34, C::Emoji, "party", R::Epic, S::WatchAds, 1, 2),
              Card(l, 35, C::Emoji, "fire", R::Rare, S::Collecting, 2, 5)};
    case C::None:
      // No category means no cards, so the loading state gets an empty list.
      break;
  }
  return {};
}

// Writes each call as a word and a number into one list, so the order across tabs, cards and slots
// is checked too. The category appears as its enum value.
struct Taps final : views::ICollectionViewDelegate {
  std::vector<std::string> log;
  void OnCategoryClicked(CollectionCategory c) override {
    log.push_back("tab " + std::to_string(static_cast<int>(c)));
  }
  void OnCardClicked(int id) override { log.push_back("card " + std::to_string(id)); }
  void OnEmojiSlotClicked(int id) override { log.push_back("slot " + std::to_string(id)); }
};

struct CollectionViewsTest : ::testing::Test {
  CollectionViewsTest() {
    kit::ui::testing::EnsureApplication();
    PreviewSources sources;
    // A factory and not a provider: each call makes a new one over the shared assets, codec and
    // pictures. It captures the fixture, which is fine because the widget is a member and dies
    // with it.
    sources.sprites = [this] {
      return std::make_unique<kit::RemoteSpriteProvider>(assets, codec, pictures);
    };
    sources.emojis = std::make_shared<core::emoji::BuiltInEmojisProvider>();
    widget = std::make_unique<CollectionWidget>(loop, tweens, std::move(sources));
    widget->SetDelegate(&taps);
  }
  // The screen of one visit: the category shown with its cards, as the presenter draws it.
  void ShowCategory(const Language& l, CollectionCategory category) {
    widget->SetActiveTab(category);
    widget->SetViewportForCategory(category);
    // AddCard adds to what is already there, so the previous tab's cards have to go first.
    widget->ResetCards();
    for (const auto& card : CardsOf(l, category)) widget->AddCard(card);
    widget->SetCollectionUpdated(true);
    // Thirty frames are half a second, longer than the 0.2 s tab animation, so callers find the
    // tabs at rest.
    Frames(30);
  }
  void Frames(int n) {
    // Time moves in steps of a sixtieth of a second and not in one jump, so Frames(6) stops
    // partway through an animation.
    for (int i = 0; i < n; ++i) clock.Advance(engine::Seconds(1.0 / 60.0));
    // The clock does not deliver Qt's own queued events, so they are handled here.
    QCoreApplication::processEvents();
  }

  // Members are destroyed from the last to the first, so the widget at the end goes before the
  // delegate, the tweens and the loop that it uses.
  engine::FrameLoop loop;
  engine::VirtualClock clock{loop};
  engine::TweenManager tweens{loop};
  std::shared_ptr<kit::NoRemoteAssets> assets = std::make_shared<kit::NoRemoteAssets>();
  std::shared_ptr<kit::ui::QtImageCodec> codec = std::make_shared<kit::ui::QtImageCodec>();
  std::shared_ptr<kit::BuiltInAssets> pictures = Pictures();
  Taps taps;
  std::unique_ptr<CollectionWidget> widget;
};

TEST_F(CollectionViewsTest, EveryTabInBothThemesAtEverySizeInBothLanguages) {
  const std::pair<CollectionCategory, const char*> tabs[] = {
      {CollectionCategory::Tiles, "tiles"},
      {CollectionCategory::Background, "cloths"},
      {CollectionCategory::AvatarFrame, "frames"},
      {CollectionCategory::Emoji, "emoji"}};
  for (const Language* language : {&kEnglish, &kRussian}) {
    widget->SetTexts(language->texts);
    // The widget is shared by both languages; without the reset the second pass would add the same
    // two emoji again.
    widget->ResetEmojis();
    for (const auto& emoji : {"laugh", "wink"}) {
      // The comparison goes through std::string because comparing two literals directly would
      // compare their addresses.
      widget->AddEmoji({emoji == std::string("laugh") ? 31 : 32, emoji});
    }
    for (const auto& [category, tab] : tabs) {
      ShowCategory(*language, category);
      for (const auto theme : {kit::ui::Theme::White, kit::ui::Theme::Black}) {
        // The theme changes on a widget that is already filled, so the cards have to take the new
        // look without being added again.
        kit::ui::SetLookTheme(*widget, theme);
        const std::string name = std::string("collection_") + tab + "_" + language->name +
                                 (theme == kit::ui::Theme::White ? "_white" : "_black");
        for (const auto& size : ScreenSizes()) {
          SCOPED_TRACE(name + " " + std::string(size.name));
          const QImage shot = Render(*widget, size);
          EXPECT_FALSE(SaveScreenshot(shot, name, size.name).empty());
          EXPECT_EQ(widget->Slots()->isVisible(), category == CollectionCategory::Emoji);
          for (const auto& card : CardsOf(*language, category)) {
            auto* shown = widget->Card(card.id);
            ASSERT_NE(shown, nullptr);
            // The card's position is relative to its parent; mapTo turns it into the screen's
            // coordinates before the edges are compared.
            const QRect box(shown->mapTo(widget.get(), QPoint(0, 0)), shown->size());
            // QRect's right edge is the last pixel inside, so at a width of 1280 a card may end at
            // 1279. Only the sides are checked, since the list scrolls up and down and cards may
            // lie below the edge.
            EXPECT_TRUE(box.left() >= 0 && box.right() < widget->width())
                << "card " << card.id << " lies off screen";
          }
        }
      }
    }
  }
}

TEST_F(CollectionViewsTest, WhileLoadingTheSpinnerShowsAndTheTabsTakeNoClicks) {
  widget->SetTexts(kEnglish.texts);
  widget->SetActiveTab(CollectionCategory::None);
  widget->SetViewportForCategory(CollectionCategory::None);
  // The loading state is made of both parts: no category chosen and the collection not yet
  // updated. ShowCategory later reverses both.
  widget->SetCollectionUpdated(false);
  Render(*widget, QSize(1280, 720));
  EXPECT_TRUE(widget->IsLoadingShown());
  SaveScreenshot(Render(*widget, ScreenSizes()[0]), "collection_loading", ScreenSizes()[0].name);
  // click() presses the button directly, so an empty log means that the tab refused the press and
  // not that the mouse missed it.
  widget->Tab(CollectionCategory::Emoji)->click();
  EXPECT_TRUE(taps.log.empty());

  ShowCategory(kEnglish, CollectionCategory::Tiles);
  Render(*widget, QSize(1280, 720));
  EXPECT_FALSE(widget->IsLoadingShown());
  EXPECT_TRUE(widget->Tab(CollectionCategory::Tiles)->isChecked());
  widget->Tab(CollectionCategory::Emoji)->click();
  QTest::mouseClick(widget->Card(3), Qt::LeftButton);
  // 15 is the enum value of the Emoji category, passed on by the delegate as a number.
  EXPECT_EQ(taps.log, (std::vector<std::string>{"tab 15", "card 3"}));
  // The tab lights only when the category changes.
  EXPECT_TRUE(widget->Tab(CollectionCategory::Tiles)->isChecked());
  EXPECT_FALSE(widget->Tab(CollectionCategory::Emoji)->isChecked());
}

TEST_F(CollectionViewsTest, TheChosenTabLiftsItsLabelAndATapOnItReplaysNothing) {
  widget->SetTexts(kEnglish.texts);
  ShowCategory(kEnglish, CollectionCategory::Tiles);
  auto* tiles = widget->Tab(CollectionCategory::Tiles);
  auto* emoji = widget->Tab(CollectionCategory::Emoji);
  // ShowCategory has already run half a second of frames, so these are the end values and can be
  // compared exactly.
  EXPECT_EQ(tiles->DotAlpha(), 1.0);
  EXPECT_GT(tiles->LabelScale(), 1.0);
  // y grows downwards, so a negative offset is a label that has moved up.
  EXPECT_LT(tiles->LabelOffset().y, 0.0f);
  EXPECT_EQ(emoji->DotAlpha(), 0.0);
  EXPECT_EQ(emoji->LabelScale(), 1.0);

  // Tapping the chosen tab leaves it as it is, mid-frame and after.
  tiles->click();
  // One frame is enough to catch a replay, since a restarted animation would have the dot below
  // full here.
  Frames(1);
  EXPECT_EQ(tiles->DotAlpha(), 1.0);
  EXPECT_TRUE(tiles->isChecked());

  // The category moves: the old tab plays back while the new one comes up, over 0.2 s.
  widget->SetActiveTab(CollectionCategory::Emoji);
  // Six frames are 0.1 s, half of the animation, so both dots must be strictly between their ends.
  Frames(6);
  EXPECT_GT(emoji->DotAlpha(), 0.0);
  EXPECT_LT(emoji->DotAlpha(), 1.0);
  EXPECT_GT(tiles->DotAlpha(), 0.0);
  EXPECT_LT(tiles->DotAlpha(), 1.0);
  // Twelve more frames make 0.3 s in all, safely past the end.
  Frames(12);
  EXPECT_EQ(emoji->DotAlpha(), 1.0);
  EXPECT_EQ(tiles->DotAlpha(), 0.0);
  EXPECT_EQ(tiles->LabelScale(), 1.0);
}

TEST_F(CollectionViewsTest, EachCategoryComesBackWhereItWasLeftWithinAVisit) {
  widget->SetTexts(kEnglish.texts);
  // The size is fixed because the scroll range depends on it; on a taller screen the seven cards
  // might all fit.
  widget->resize(1280, 720);
  widget->SetViewportForCategory(CollectionCategory::None);
  ShowCategory(kEnglish, CollectionCategory::Tiles);
  // With nothing to scroll, the offset would stay 0 and the checks below would pass without
  // proving anything.
  ASSERT_GT(widget->MaxScrollOffset(), 0);
  widget->SetScrollOffset(widget->MaxScrollOffset());
  const double scrolled = widget->ScrollOffset();
  ShowCategory(kEnglish, CollectionCategory::Emoji);
  // Emoji has not been scrolled in this visit, so it starts at the top and does not inherit the
  // offset of Tiles.
  EXPECT_EQ(widget->ScrollOffset(), 0);
  ShowCategory(kEnglish, CollectionCategory::Tiles);
  // The place comes back even though ShowCategory emptied and refilled the list twice since it was
  // left.
  EXPECT_EQ(widget->ScrollOffset(), scrolled);
  // The next visit starts every category at the top.
  widget->SetViewportForCategory(CollectionCategory::None);
  ShowCategory(kEnglish, CollectionCategory::Tiles);
  EXPECT_EQ(widget->ScrollOffset(), 0);
}

TEST_F(CollectionViewsTest, SlotsCloseUpAndTellTheirItem) {
  widget->SetTexts(kEnglish.texts);
  ShowCategory(kEnglish, CollectionCategory::Emoji);
  // All five show the same emoji, so the slots have to tell them apart by id and not by name.
  for (int id = 1; id <= 5; ++id) widget->AddEmoji({id, "laugh"});
  widget->RemoveEmoji(3);
  Frames(5);
  // There are eight slots. Removing 3 moves 4 and 5 one place forward, and -1 marks the empty ones
  // at the end.
  const std::vector<int> expected = {1, 2, 4, 5, -1, -1, -1, -1};
  EXPECT_EQ(widget->Slots()->SlotIds(), expected);
  // Seven emoji come for four free slots: 6 to 9 take them, and 10, 11 and 12 find no room.
  for (int id = 6; id <= 12; ++id) widget->AddEmoji({id, "wink"});
  EXPECT_EQ(widget->Slots()->SlotIds(), (std::vector<int>{1, 2, 4, 5, 6, 7, 8, 9}));
  Render(*widget, QSize(1280, 720));
  // Slots count from zero, so slot 2 is the third one and holds id 4.
  widget->Slots()->Slot(2)->click();
  widget->RemoveEmoji(9);
  // Removing 9 empties the last slot. The click reports -1, so an empty slot still tells the
  // delegate, and the emoji that found no room earlier has not moved in.
  widget->Slots()->Slot(7)->click();
  EXPECT_EQ(taps.log, (std::vector<std::string>{"slot 4", "slot -1"}));
}

TEST_F(CollectionViewsTest, APreviewThatNeverComesShowsTheDefaultPicture) {
  widget->SetTexts(kEnglish.texts);
  ShowCategory(kEnglish, CollectionCategory::Tiles);
  Render(*widget, QSize(1280, 720));
  EXPECT_TRUE(widget->Card(5)->Preview()->ShowsDefaultPicture());  // "Tiles/missing"
  // Card 1 has a picture among those supplied, which shows that the default is not simply used for
  // every card.
  EXPECT_FALSE(widget->Card(1)->Preview()->ShowsDefaultPicture());
}

}  // namespace
}  // namespace collections::ui
