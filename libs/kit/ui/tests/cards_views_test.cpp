// Pack cards and reward rows in both themes at the four screen sizes: a common, a rare and an
// epic emoji face beside the additional card, locked with its shine running, halfway through
// its flip and flipped; a row of currency and item tiles taken from their pools, and given back.

#include <gtest/gtest.h>

#include <QApplication>
#include <QBoxLayout>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <memory>
#include <string>
#include <vector>

#include "engine/frame_loop.h"
#include "engine/tween/tween_manager.h"
#include "kit/emoji/emojis.h"
#include "kit/ui/cards/additional_card_widget.h"
#include "kit/ui/cards/card_backgrounds.h"
#include "kit/ui/cards/card_view_factory.h"
#include "kit/ui/look/palette.h"
#include "kit/ui/reward_containers/reward_tile_widget.h"
#include "kit/ui/testing/view_harness.h"
#include "kit/ui/web_images/qt_image_codec.h"
#include "kit/ui/widgets/card.h"
#include "kit/ui/widgets/request_button.h"

namespace kit::ui {
namespace {

using core::RewardType;
using core::cards::CardFromPack;
using core::cards::CollectionRarity;
using testing::Render;
using testing::SaveScreenshot;
using testing::ScreenSizes;

// Our icons, drawn into textures under their names, as pictures the loaders find built in.
std::shared_ptr<BuiltInAssets> IconPictures() {
  // The map is filled once per test, and each picture is keyed by the same short name that
  // MakeCard and the tile entries pass as an asset, so a name left out of this list has no
  // built-in picture.
  auto built_in = std::make_shared<BuiltInAssets>();
  for (const char* name : {"coin", "coins", "ticket", "tickets", "chest", "pack", "trophy"}) {
    QImage image(256, 256, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised memory, so it is cleared before the icon is drawn over it.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    QSvgRenderer(QStringLiteral(":/kit/icons/%1.svg").arg(name)).render(&painter);
    // Painting has to end before the image is read for the texture, since an active painter still
    // holds it.
    painter.end();
    built_in->Add<Texture>(name, std::make_shared<const Texture>(FromImage(image)));
  }
  return built_in;
}

// A null duplicate, the default, means the card carries no reward for a duplicate.
std::shared_ptr<CardFromPack> MakeCard(RewardType type, const std::string& name, int value,
                                       CollectionRarity rarity, int before, int required,
                                       std::shared_ptr<core::IReward> duplicate = nullptr) {
  auto card = std::make_shared<CardFromPack>();
  card->SetMainReward(std::make_shared<core::Reward>(type, name, value));
  card->SetRarity(rarity);
  card->SetAmountBefore(before);
  card->SetAmountRequired(required);
  card->SetRewardForDuplicate(std::move(duplicate));
  return card;
}

// Member order matters here: the application must exist before Backdrop, and the clock and tweens
// are built on loop_. Destruction runs in reverse, so the backdrop and its child widgets go first,
// while the loop and tweens they were given are still alive.
class CardsViewsTest : public ::testing::Test {
 protected:
  // Time moves only through this call, so animations stand still between steps and each screenshot
  // catches a known moment.
  void Run(double seconds) { clock_.Advance(engine::Seconds(seconds)); }

  QApplication& app_ = testing::EnsureApplication();  // before any widget
  engine::FrameLoop loop_;
  engine::VirtualClock clock_{loop_};
  engine::TweenManager tweens_{loop_};
  std::shared_ptr<NoRemoteAssets> assets_ = std::make_shared<NoRemoteAssets>();
  std::shared_ptr<QtImageCodec> codec_ = std::make_shared<QtImageCodec>();
  std::shared_ptr<BuiltInAssets> built_in_ = IconPictures();
  Backdrop backdrop_;
};

TEST_F(CardsViewsTest, FacesAndTheAdditionalCardBeforeDuringAndAfterItsFlip) {
  auto* row = new QHBoxLayout(&backdrop_);
  row->setAlignment(Qt::AlignCenter);
  // The provider's lambda captures this variable by reference, so assigning it later changes the
  // theme that the provider is told on its next request.
  Theme theme = Theme::White;
  auto factory = std::make_shared<CardViewFactory>(loop_, assets_, codec_, built_in_, &backdrop_);
  core::cards::CardsProvider provider{
      loop_, std::make_shared<core::cards::PackCardsSettings>(KitPackCardsSettings()), factory,
      std::make_shared<core::emoji::BuiltInEmojisProvider>(), [&theme] { return theme; }};
  const std::string emoji = core::emoji::BuiltInEmojis::Names().at(0);
  const std::vector<std::shared_ptr<CardFromPack>> cards = {
      MakeCard(RewardType::Tiles, "chest", 1, CollectionRarity::Common, 2, 3),
      MakeCard(RewardType::Background, "trophy", 2, CollectionRarity::Rare, 3, 3,
               std::make_shared<core::Reward>(RewardType::Coins, "coin", 50)),
      MakeCard(RewardType::Emoji, emoji, 1, CollectionRarity::Epic, 0, 1)};
  // These pointers own the card views, not raw widgets; the widget to lay out or inspect is
  // reached through FaceWidgetOf.
  std::vector<std::unique_ptr<core::cards::UnifiedCardView>> faces;
  for (const auto& card : cards) {
    faces.push_back(provider.GetCardFor(*card));
    ASSERT_NE(faces.back(), nullptr);
    row->addWidget(FaceWidgetOf(*faces.back()), 0, Qt::AlignTop);
  }
  auto* extra = new AdditionalCardWidget(tweens_, provider, *factory, &backdrop_);
  row->addWidget(extra, 0, Qt::AlignTop);
  const auto extra_card = MakeCard(RewardType::Tiles, "pack", 3, CollectionRarity::Epic, 0, 5);
  int clicks = 0;
  auto subscription = extra->Logic().OnClick().Subscribe([&](engine::Unit) { ++clicks; });

  using State = core::cards::AdditionalCardView::State;
  for (Theme shown : {Theme::White, Theme::Black}) {
    theme = shown;
    SetLookTheme(backdrop_, shown);
    const std::string suffix = shown == Theme::White ? "_white" : "_black";
    // Faces are set up again after each theme change, because the provider asks for the theme
    // through the lambda; the "cards/epic_black" check after the loops depends on this.
    for (std::size_t i = 0; i < cards.size(); ++i) provider.SetupCard(*faces[i], *cards[i]);
    for (const auto& size : ScreenSizes()) {
      SCOPED_TRACE(suffix + " " + std::string(size.name));
      // The previous size left the card flipped open, so it is reset, given its card again and
      // locked before the next pass.
      extra->Logic().ResetView();
      extra->Logic().SetupCard(extra_card.get());
      extra->Logic().SetState(State::WaitForInput);
      Run(0.4);  // the shine halfway across
      faces[2]->TryShowAdditionalAnimation();
      Run(0.1);
      EXPECT_FALSE(
          SaveScreenshot(Render(backdrop_, size), "pack_cards_locked" + suffix, size.name).empty());
      EXPECT_TRUE(extra->LockedCover().isVisible());
      EXPECT_FALSE(extra->FaceWidget().isVisible());
      EXPECT_TRUE(extra->Button().isVisible());
      // Strictly between 0 and 1 means that the shine is under way, neither waiting at the start
      // nor finished.
      EXPECT_GT(extra->ShineProgress(), 0.0);
      EXPECT_LT(extra->ShineProgress(), 1.0);
      for (const auto& face : faces) {
        const QRect card = FaceWidgetOf(*face)->geometry();
        EXPECT_TRUE(backdrop_.rect().contains(card));
        EXPECT_GE(card.height(), 200) << "a face must read on a phone";
      }
      EXPECT_TRUE(backdrop_.rect().contains(extra->geometry()));
      EXPECT_TRUE(extra->rect().contains(extra->Button().geometry()));
      // The width is read after layout and after the first 0.5 seconds, so the comparison below
      // measures growth over the next 0.3 seconds alone.
      const int resting = extra->Button().width();
      Run(0.3);  // the pulse grows the button about its centre
      EXPECT_GT(extra->Button().width(), resting);
      // Widget geometry is in whole pixels, so growing about the centre may shift it by one pixel
      // through rounding.
      EXPECT_NEAR(extra->Button().geometry().center().x(), extra->width() / 2, 1);

      // The click is only counted by the subscription; the test itself then moves the card through
      // waiting for a result to complete.
      extra->Button().click();
      extra->Logic().SetState(State::WaitForResult);
      extra->Logic().SetState(State::Complete);
      auto flip = extra->Logic().GetSwipeCardSequence();
      // The completion is taken before the clock moves, so that the check after the second step
      // can see the whole flip finish.
      auto flipped = flip.AwaitCompletion();
      Run(0.1);  // two thirds of the way to edge-on
      EXPECT_FALSE(
          SaveScreenshot(Render(backdrop_, size), "pack_cards_mid_flip" + suffix, size.name)
              .empty());
      // The flip is a horizontal squeeze, so a content scale under one half shows that the card is
      // nearing edge-on.
      EXPECT_LT(extra->ContentScale().x, 0.5f);
      Run(0.3);
      ASSERT_TRUE(flipped.IsSucceeded());
      EXPECT_FALSE(SaveScreenshot(Render(backdrop_, size), "pack_cards_flipped" + suffix, size.name)
                       .empty());
      EXPECT_FALSE(extra->LockedCover().isVisible());
      EXPECT_TRUE(extra->FaceWidget().isVisible());
      EXPECT_FALSE(extra->Button().isVisible());
      EXPECT_LT(extra->ShineProgress(), 0.0) << "no shine once the card is open";
      EXPECT_EQ(extra->FaceWidget().CounterText(), "+3");
    }
  }
  // Two themes times four sizes give eight passes, with one click in each.
  EXPECT_EQ(clicks, 8) << "every press of the watch button reached the card";
  // The first card had 2 of the 3 required and brings 1 more, while the second already had 3 of 3,
  // so it shows its duplicate reward of 50 coins as "+50".
  EXPECT_TRUE(FaceWidgetOf(*faces[0])->NewCollectedShown());
  EXPECT_EQ(FaceWidgetOf(*faces[1])->DuplicateText(), "+50");
  // The black theme ran last, so the epic face is left with the black background.
  EXPECT_EQ(FaceWidgetOf(*faces[2])->Background(), "cards/epic_black");
  ASSERT_NE(PreviewWidgetOf(*faces[2]), nullptr);
  EXPECT_NE(PreviewWidgetOf(*faces[2])->Emoji(), nullptr);
  ASSERT_NE(PreviewWidgetOf(*faces[0]), nullptr);
  EXPECT_FALSE(PreviewWidgetOf(*faces[0])->ShowsDefaultPicture()) << "the built-in chest";
  faces.clear();
  int face_widgets = 0;
  for (QWidget* widget : backdrop_.findChildren<QWidget*>()) {
    // The search returns every descendant widget, so the cast picks out the card faces by their
    // C++ type.
    face_widgets += dynamic_cast<UnifiedCardWidget*>(widget) != nullptr ? 1 : 0;
  }
  EXPECT_EQ(face_widgets, 1) << "a face's widget goes with it; the additional card's stays";
}

TEST_F(CardsViewsTest, ARowOfRewardTilesFromThePoolsAndBackAgain) {
  auto* layout = new QVBoxLayout(&backdrop_);
  layout->setAlignment(Qt::AlignCenter);
  auto* sheet = new kit::ui::Card(&backdrop_);
  auto* sheet_layout = new QVBoxLayout(sheet);
  auto* row = new TileParentWidget(sheet);
  sheet_layout->addWidget(row);
  layout->addWidget(sheet, 0, Qt::AlignCenter);
  // The pools are built with this hidden widget as the home for idle tiles. It is declared before
  // them, so it outlives them when the test ends.
  TileParentWidget parking(&backdrop_);
  parking.hide();
  using namespace core::reward_containers;
  const RewardContainerGetter templates = MakeRewardTileTemplates(assets_, codec_, built_in_);
  RewardContainerPool currency{RewardContainerType::Currency, templates, parking};
  RewardContainerPool items{RewardContainerType::Item, templates, parking};
  RewardsContainerListView list{currency, items, *row};
  // The flag selects the pool, and text is the expected label: 1500 reads "x1.5K" for a currency,
  // while an item shows no text even when its value is 4.
  struct Entry {
    bool currency;
    int value;
    const char* asset;
    const char* text;
  };
  const std::vector<Entry> entries = {{true, 1500, "coins", "x1.5K"},
                                      {true, 25, "tickets", "x25"},
                                      {false, 1, "chest", ""},
                                      {false, 4, "pack", ""},
                                      {true, 2000000, "coin", "x2M"}};
  for (Theme theme : {Theme::White, Theme::Black}) {
    SetLookTheme(backdrop_, theme);
    // Giving the tiles back before refilling lets the second theme reuse them; without it the row
    // would hold ten tiles instead of five.
    list.ClearRewards();
    for (const Entry& e : entries) list.SetReward(e.currency, e.value, e.asset);
    for (const auto& tile : list.GetRewards()) {
      // Item tiles fail this cast and are skipped, so only currency tiles are told the colour
      // theme.
      if (auto* c = dynamic_cast<CurrencyRewardContainer*>(tile.get())) {
        c->SetColorTheme(theme == Theme::Black);
      }
    }
    const std::string name =
        std::string("reward_containers_row") + (theme == Theme::White ? "_white" : "_black");
    for (const auto& size : ScreenSizes()) {
      SCOPED_TRACE(name + " " + std::string(size.name));
      EXPECT_FALSE(SaveScreenshot(Render(backdrop_, size), name, size.name).empty());
      // Starting at -1 lets the first tile stand at x = 0, and it restarts for each size because
      // rendering lays the row out again.
      int left = -1;
      ASSERT_EQ(list.GetRewards().size(), entries.size());
      for (std::size_t i = 0; i < entries.size(); ++i) {
        RewardTileWidget* tile = TileWidgetOf(*list.GetRewards()[i]);
        ASSERT_NE(tile, nullptr);
        EXPECT_TRUE(tile->isVisible());
        EXPECT_EQ(tile->parentWidget(), row);
        EXPECT_GT(tile->x(), left) << "tiles stand in the order they were set";
        left = tile->x();
        EXPECT_EQ(tile->Text().toStdString(), entries[i].text);
        EXPECT_TRUE(tile->HasPicture());
        // The corner is mapped to backdrop coordinates first, since a tile's own rectangle is
        // relative to itself.
        EXPECT_TRUE(backdrop_.rect().contains(tile->mapTo(&backdrop_, tile->rect().bottomRight())));
      }
    }
  }
  // Three of the five entries are currencies. The count is still three after both themes, which
  // shows that the second pass took back the returned tiles.
  EXPECT_EQ(currency.PoolOfObjects().size(), 3u) << "the pool of two made one more tile";
  list.ClearRewards();
  for (const auto& tile : currency.PoolOfObjects()) {
    EXPECT_EQ(TileWidgetOf(*tile)->parentWidget(), &parking);
    // isHidden reads the tile's own state, whereas isVisible would be false merely because the
    // parking widget is hidden.
    EXPECT_TRUE(TileWidgetOf(*tile)->isHidden());
  }
}

}  // namespace
}  // namespace kit::ui
