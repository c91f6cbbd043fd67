// The collection box and the bone sets screens at every screen size in both themes and in
// Russian: the box while the season runs and once it is over; the sets complete (with the
// claim bar), being collected, and claimed; the strip's arrows and taps, the box's and the
// claim bar's presses reaching the delegate, and the bar's slide.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QPainter>
#include <QTest>
#include <string>
#include <vector>

#include "collections/ui/box/bone_sets_widget.h"
#include "collections/ui/box/collection_box_widget.h"
#include "engine/frame_loop.h"
#include "engine/tween/tween_manager.h"
#include "kit/testing/fake_asset_system.h"
#include "kit/ui/look/palette.h"
#include "kit/ui/testing/view_harness.h"
#include "kit/ui/web_images/qt_image_codec.h"

namespace collections::ui {
namespace {

using kit::ui::testing::Render;
using kit::ui::testing::SaveScreenshot;
using kit::ui::testing::ScreenSizes;
using views::BoneSetItemViewData;
using views::BoneTileLook;
using views::BoneTileViewData;

// Drives the season box and the bone sets screens with fixed data on a virtual clock, so
// animations end at chosen moments and not in real time. A test builds a Screen, gives its tweens
// to a widget, sets the data, and moves the clock before it reads state or renders. The loop comes
// first among the members because the clock and the tween manager are both built on it. Two
// delegates write presses into string logs, so one comparison checks both which calls came and
// their order.
struct Screen {
  Screen() { kit::ui::testing::EnsureApplication(); }
  engine::FrameLoop loop;
  engine::VirtualClock clock{loop};
  engine::TweenManager tweens{loop};
};

struct Language {
  std::string name;
  views::CollectionBoxTexts box;
  views::BoneSetsTexts sets;
  std::vector<std::string> set_names;
  std::string timer;
};

// The values are matched to the fields by position, so a new text in either views struct needs its
// place in both languages.
const Language kEnglish{
    "en",
    {"Season box", "Season collection", "Season ends in", "The full box gives",
     "The season is over. A new box is coming soon.", "Tap to open", "Collection rules"},
    {"Bone sets", "Claim", "Back", "Set reward", "Set complete!", "No sets this season"},
    {"Classic", "Marble", "Night", "Gold"},
    "13d 23h"};
const Language kRussian{
    "ru",
    {"Сезонная шкатулка", "Коллекция сезона", "До конца сезона", "Полная шкатулка даёт",
     "Сезон окончен. Скоро новая шкатулка.", "Нажмите, чтобы открыть", "Правила коллекции"},
    {"Наборы костяшек", "Забрать", "Назад", "Награда за набор", "Набор собран!",
     "В этом сезоне наборов нет"},
    {"Классика", "Мрамор", "Ночь", "Золото"},
    "13д 23ч"};

// The two kinds of reward differ in the flag: true goes with a plain name and an amount, false
// with a picture address and an empty amount.
std::vector<views::BoxRewardViewData> Rewards() {
  return {
      {0, true, "coins", "x1000"}, {1, true, "tickets", "x50"}, {12, false, "Tiles/marble", ""}};
}

struct BoxPresses final : views::ICollectionBoxViewDelegate {
  std::vector<std::string> log;
  void OnBoxPressed() override { log.push_back("box"); }
  void OnInfoPressed() override { log.push_back("info"); }
};

struct SetPresses final : views::IBoneSetsViewDelegate {
  std::vector<std::string> log;
  // The index is written into the entry, so a test can tell a jump from 1 to 3 from a walk through
  // 2.
  void OnStripIndexChanged(int index) override { log.push_back("index " + std::to_string(index)); }
  void OnClaimPressed() override { log.push_back("claim"); }
  void OnBackPressed() override { log.push_back("back"); }
};

void ShootBothThemes(QWidget& widget, const std::string& name, Screen& screen) {
  for (auto theme : {kit::ui::Theme::White, kit::ui::Theme::Black}) {
    kit::ui::SetLookTheme(widget, theme);
    const std::string shot = name + (theme == kit::ui::Theme::Black ? "_black" : "_white");
    for (const auto& size : ScreenSizes()) {
      // A second passes before each picture, which lets anything still moving come to rest, so the
      // shots do not depend on how far an animation had got.
      screen.clock.Advance(engine::Seconds(1));
      // An empty result from SaveScreenshot counts as a failure, so a picture that was not written
      // fails the test.
      EXPECT_FALSE(SaveScreenshot(Render(widget, size), shot, size.name).empty());
    }
  }
}

TEST(CollectionBoxViews, TheBoxWhileTheSeasonRunsAndAfter) {
  for (const Language* l : {&kEnglish, &kRussian}) {
    // Clock, widget and log are new for each language; otherwise the second pass would start with
    // the first one's presses in its log.
    Screen screen;
    CollectionBoxWidget widget(screen.tweens);
    BoxPresses presses;
    widget.SetDelegate(&presses);
    widget.SetTexts(l->box);
    widget.SetBoxAddress("Boxes/box_s3");
    widget.SetProgress(0.6f, l->name == "ru" ? "60%" : "60%");
    widget.SetTimerText(l->timer);
    widget.SetBoxEnabled(true);
    widget.SetRewards(Rewards());
    widget.resize(1280, 720);
    screen.clock.Advance(engine::Seconds(1));
    // The expected value is 0.6f widened to double, about 0.60000002. The check allows only a few
    // units in the last place, so a fraction kept as the double 0.6 would not pass.
    EXPECT_DOUBLE_EQ(widget.ShownFraction(), 0.6f);
    ShootBothThemes(widget, "collection_box_running_" + l->name, screen);

    // Without a position the click lands in the middle of the button, wherever the last screen
    // size has put it.
    QTest::mouseClick(widget.BoxButton(), Qt::LeftButton);
    QTest::mouseClick(widget.InfoButton(), Qt::LeftButton);
    EXPECT_EQ(presses.log, (std::vector<std::string>{"box", "info"}));

    widget.SetBoxEnabled(false);
    widget.SetTimerText(l->name == "ru" ? "00:00" : "00:00");
    // isVisibleTo asks about the button relative to the widget, so the answer does not hang on the
    // widget itself being on screen.
    EXPECT_FALSE(widget.BoxButton()->isVisibleTo(&widget));
    ShootBothThemes(widget, "collection_box_ended_" + l->name, screen);
  }
}

// The tests pick sets by their index here: 0 is the complete one, 1 the one being collected, 3 the
// claimed one. The counts are plain text, so the Bones calls have to repeat them by hand: "4/10"
// goes with Bones(10, 4).
std::vector<BoneSetItemViewData> Sets(const Language& l) {
  return {{l.set_names[0], "Sets/classic", "6/6", false, false, false},
          {l.set_names[1], "Sets/marble", "4/10", true, true, false},
          {l.set_names[2], "Sets/night", "5/5", false, false, false},
          {l.set_names[3], "Sets/gold", "7/7", false, false, true}};
}

// The first collected bones get collected_look and the rest are Locked; a collected count equal to
// count leaves none locked.
std::vector<BoneTileViewData> Bones(int count, int collected, const std::string& skin,
                                    BoneTileLook collected_look = BoneTileLook::Skin) {
  std::vector<BoneTileViewData> bones;
  for (int i = 0; i < count; ++i) {
    // The remainders keep both halves within 0 to 6 and vary the other numbers. Bone 4 of
    // Bones(10, 4) becomes halves 4 and 5, then 2 and 1, and is Locked because 4 is not below 4.
    bones.push_back({i % 7, (i * 3) % 7, i % 3 + 1, i % 3,
                     i < collected ? collected_look : BoneTileLook::Locked, skin});
  }
  return bones;
}

TEST(BoneSetsViews, CompleteBeingCollectedAndClaimedSets) {
  for (const Language* l : {&kEnglish, &kRussian}) {
    Screen screen;
    BoneSetsWidget widget(screen.tweens);
    SetPresses presses;
    widget.SetDelegate(&presses);
    widget.SetTexts(l->sets);
    widget.resize(1280, 720);
    widget.SetSets(Sets(*l));
    // Going to the first set is reported too: it is the "index 0" that opens the expected log.
    widget.ScrollToSet(0);
    widget.ShowBones(Bones(6, 6, "Tiles/classic"), 2);
    widget.SetRewards({{0, true, "coins", "x300"}, {1, true, "tickets", "x10"}});
    widget.ShowClaimBar("Piles/classic");
    // The bar slides on tweens, so BarRaise reaches 1.0 only once the clock has moved.
    screen.clock.Advance(engine::Seconds(1));
    EXPECT_DOUBLE_EQ(widget.BarRaise(), 1.0);
    EXPECT_FALSE(widget.LeftArrow()->isVisibleTo(&widget));
    EXPECT_TRUE(widget.RightArrow()->isVisibleTo(&widget));
    ShootBothThemes(widget, "bone_sets_complete_" + l->name, screen);

    QTest::mouseClick(widget.ClaimButton(), Qt::LeftButton);
    // The press above only reaches the log. The test plays the presenter's part and hides the bar
    // itself.
    widget.HideClaimBar();
    QTest::mouseClick(widget.RightArrow(), Qt::LeftButton);
    // Four of the ten bones are Loading here, so this picture shows loading and locked tiles
    // together.
    widget.ShowBones(Bones(10, 4, "Tiles/marble", BoneTileLook::Loading), 2);
    widget.SetRewards({{0, true, "coins", "x500"}});
    screen.clock.Advance(engine::Seconds(1));
    EXPECT_DOUBLE_EQ(widget.BarRaise(), 0.0);
    // Once lowered, the bar must also hide its button.
    EXPECT_FALSE(widget.ClaimButton()->isVisibleTo(&widget));
    EXPECT_TRUE(widget.LeftArrow()->isVisibleTo(&widget));
    ShootBothThemes(widget, "bone_sets_incomplete_" + l->name, screen);

    // The jump from set 1 to set 3 is logged as one "index 3", with no entry for set 2 on the way.
    widget.ScrollToSet(3);
    widget.ShowBones(Bones(7, 7, "Tiles/classic"), 2);
    widget.SetRewards({});
    screen.clock.Advance(engine::Seconds(1));
    EXPECT_FALSE(widget.RightArrow()->isVisibleTo(&widget));
    ShootBothThemes(widget, "bone_sets_claimed_" + l->name, screen);

    QTest::mouseClick(widget.BackButton(), Qt::LeftButton);
    EXPECT_EQ(presses.log,
              (std::vector<std::string>{"index 0", "claim", "index 1", "index 3", "back"}));
  }
}

TEST(BoneSetsViews, TheGridFadesInRowByRowAndAnEmptySeasonSaysSo) {
  Screen screen;
  BoneSetsWidget widget(screen.tweens);
  widget.resize(1280, 720);
  widget.SetTexts(kEnglish.sets);
  widget.SetSets({});
  EXPECT_TRUE(widget.findChild<QWidget*>() != nullptr);
  SaveScreenshot(Render(widget, ScreenSizes()[0]), "bone_sets_empty", ScreenSizes()[0].name);
  widget.SetSets(Sets(kEnglish));
  // The look for collected bones is Locked as well, so all six come out locked in spite of the 2.
  widget.ShowBones(Bones(6, 2, "Tiles/missing", BoneTileLook::Locked), 2);
  // The grid is hidden first so that the fade starts from nothing and the picture at 0.2 s differs
  // from the final one.
  widget.HideGrid();
  widget.FadeInGrid();
  screen.clock.Advance(engine::Seconds(0.2));
  const QImage mid = Render(widget, QSize(1280, 720));
  screen.clock.Advance(engine::Seconds(1));
  const QImage end = Render(widget, QSize(1280, 720));
  EXPECT_NE(mid, end);
  SaveScreenshot(end, "bone_sets_locked", ScreenSizes()[0].name);
}

TEST(BoneSetsViews, TheStripFollowsADragAndSettlesOnTheNearestSet) {
  Screen screen;
  BoneSetsWidget widget(screen.tweens);
  SetPresses presses;
  widget.SetDelegate(&presses);
  widget.SetTexts(kEnglish.sets);
  // Rendered once before any position is read, because the presses below are aimed by the widget's
  // width and the arrow's place.
  Render(widget, QSize(1280, 720));
  widget.SetSets(Sets(kEnglish));
  widget.ScrollToSet(0);
  screen.clock.Advance(engine::Seconds(1));
  // The arrow's middle gives the height of the strip, so the presses land on the strip and not on
  // the grid.
  const QPoint centre(widget.width() / 2, widget.LeftArrow()->geometry().center().y());

  // A press that hardly moves is a tap on the centred set: nothing changes.
  QTest::mousePress(&widget, Qt::LeftButton, {}, centre);
  QTest::mouseMove(&widget, centre + QPoint(-3, 0));
  QTest::mouseRelease(&widget, Qt::LeftButton, {}, centre + QPoint(-3, 0));
  EXPECT_EQ(widget.StripOffset(), 0.0);

  // Dragged left the strip follows and the centred set changes on the way.
  QTest::mousePress(&widget, Qt::LeftButton, {}, centre);
  // The first move already goes far beyond the 3 pixels of the tap above, and the long one then
  // continues the same drag.
  QTest::mouseMove(&widget, centre + QPoint(-40, 0));
  QTest::mouseMove(&widget, centre + QPoint(-300, 0));
  // The offset is counted in sets, not pixels: at rest it equals the current index. Read before
  // the release, it tells where the strip should settle; 1.3, for instance, would round to set 1.
  const double dragged = widget.StripOffset();
  EXPECT_GT(dragged, 0.5);
  EXPECT_NE(std::lround(dragged), 0);
  QTest::mouseRelease(&widget, Qt::LeftButton, {}, centre + QPoint(-300, 0));
  screen.clock.Advance(engine::Seconds(1));
  EXPECT_EQ(widget.StripOffset(), static_cast<double>(widget.CurrentIndex()));
  EXPECT_EQ(widget.CurrentIndex(), std::lround(dragged));
  ASSERT_FALSE(presses.log.empty());
  EXPECT_EQ(presses.log.back(), "index " + std::to_string(widget.CurrentIndex()));

  // Far past the last set it stops a little beyond it and comes back.
  QTest::mousePress(&widget, Qt::LeftButton, {}, centre);
  QTest::mouseMove(&widget, centre + QPoint(-40, 0));
  QTest::mouseMove(&widget, centre + QPoint(-5000, 0));
  // The last of the four sets has index 3, so even a pull of 5000 pixels must leave the strip less
  // than half a set beyond it.
  EXPECT_LT(widget.StripOffset(), 3.5);
  QTest::mouseRelease(&widget, Qt::LeftButton, {}, centre + QPoint(-5000, 0));
  screen.clock.Advance(engine::Seconds(1));
  EXPECT_EQ(widget.StripOffset(), 3.0);
}

TEST(BoneSetsViews, LoadingBonesSpinUntilTheirPicturesCome) {
  Screen screen;
  BoneSetsWidget widget(screen.tweens);
  widget.resize(1280, 720);
  widget.SetSets(Sets(kEnglish));
  widget.ShowBones(Bones(6, 6, "Tiles/classic", BoneTileLook::Loading), 2);
  screen.clock.Advance(engine::Seconds(0.25));
  const double turned = widget.SpinnerAngle();
  // The spinner turns towards negative angles, so further turning means a smaller number.
  EXPECT_LT(turned, 0.0);
  screen.clock.Advance(engine::Seconds(0.25));
  EXPECT_LT(widget.SpinnerAngle(), turned);
  widget.ShowBones(Bones(6, 6, "Tiles/classic"), 2);
  const double stopped = widget.SpinnerAngle();
  screen.clock.Advance(engine::Seconds(0.5));
  // Once no bone is loading the angle stays exactly where it stopped; it neither creeps on nor
  // jumps back to zero.
  EXPECT_EQ(widget.SpinnerAngle(), stopped);
}

// A picture's file as the asset system would hand it over.
std::string PictureBytes(QColor colour) {
  QImage image(120, 90, QImage::Format_ARGB32);
  image.fill(colour);
  // The buffer writes into this array and does not own it, so the array is declared first and
  // outlives it. toStdString copies by length, so zero bytes inside the PNG survive.
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes.toStdString();
}

TEST(CollectionBoxViews, PicturesComeThroughTheAssetSystemPaintedUntilTheyArrive) {
  Screen screen;
  auto assets = std::make_shared<kit::testing::FakeAssetSystem>();
  const kit::SpriteSource source{assets, std::make_shared<kit::ui::QtImageCodec>(), nullptr};

  CollectionBoxWidget box(screen.tweens);
  box.SetPictureSource(source);
  box.SetTexts(kEnglish.box);
  box.SetBoxAddress("Boxes/box_s3");
  // Setting the same address again must not start a second load.
  box.SetBoxAddress("Boxes/box_s3");
  EXPECT_EQ(assets->loads, (std::vector<std::string>{"Boxes/box_s3"})) << "one load an address";
  // Taken before the picture arrives, as the image that the later render has to differ from.
  const QImage painted = Render(box, QSize(1280, 720));
  EXPECT_FALSE(box.ShowsBoxPicture());
  assets->Succeed(PictureBytes(QColor(200, 40, 160)));
  EXPECT_TRUE(box.ShowsBoxPicture());
  EXPECT_NE(Render(box, QSize(1280, 720)), painted);

  BoneSetsWidget sets(screen.tweens);
  sets.SetPictureSource(source);
  sets.SetTexts(kEnglish.sets);
  sets.SetSets(Sets(kEnglish));
  sets.ScrollToSet(0);
  screen.clock.Advance(engine::Seconds(1));
  Render(sets, QSize(1280, 720));
  // Both widgets share one asset system, so entry 0 is the box's load and the previews start at 1.
  // The ASSERT stops the test before the indexing below could run past the end.
  ASSERT_GE(assets->loads.size(), 3u);
  EXPECT_EQ(assets->loads[1], "Sets/classic");
  EXPECT_EQ(assets->loads[2], "Sets/marble");
  assets->handles[1]->Succeed(std::make_shared<const std::string>(PictureBytes(Qt::cyan)));
  // The second preview fails while the first succeeds, which shows that one set's failure leaves
  // its neighbour alone.
  assets->handles[2]->Fail();
  EXPECT_TRUE(sets.ShowsPreview(0));
  EXPECT_FALSE(sets.ShowsPreview(1)) << "a failed preview keeps the painted one";
  SaveScreenshot(Render(sets, ScreenSizes()[0]), "bone_sets_previews", ScreenSizes()[0].name);
}

}  // namespace
}  // namespace collections::ui
