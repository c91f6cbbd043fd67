// Pack cards on the virtual clock: the collected checks, the settings' lookups, the face's
// badges, the previews (a stalled picture ends its wait at the time limit, a failed one shows
// the default picture), the additional card's pulse, states and flip.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/frame_loop.h"
#include "engine/tween/tween_manager.h"
#include "kit/cards/additional_card.h"
#include "kit/cards/cards_provider.h"
#include "kit/widgets/loader_animator.h"

namespace core::cards {
namespace {

// Tests pack cards with each outside answer in the test's hands: pictures arrive when a recorded
// load handle succeeds or fails, emojis when a completion source gets its result, and time when
// the virtual clock advances. The provider builds a face through the fixture's factory, picks its
// background by theme and rarity, and starts a preview that loads the picture or emoji. The fakes
// record what they were told to show. The additional card's tests reuse that fixture and add the
// pulse, the button states and the flip, whose checks depend on the running total of the advanced
// times.
class ManualSystem final : public kit::IRemoteAssetSystem {
 public:
  // Each call gets a fresh handle, even for an address asked for before, so handles[i] belongs to
  // loads[i]. The operation stays pending until the test calls Succeed or Fail on it.
  kit::AssetHandle Load(const std::string& address) override {
    loads.push_back(address);
    handles.push_back(std::make_shared<kit::AssetOperation>());
    return handles.back();
  }
  void Release(const kit::AssetHandle&) override {}
  void Forget(const std::string&) override {}
  void SetRuntimeProperty(const std::string&, const std::string&) override {}
  std::vector<std::string> loads;
  std::vector<kit::AssetHandle> handles;
};

struct AnyCodec final : kit::IImageCodec {
  // The width is the number of bytes, which lets a test recognise its picture: "abc" decodes to
  // width 3 and is recorded as "picture 3". The bytes "bad" give no texture.
  std::optional<kit::Texture> Decode(std::string_view bytes) const override {
    if (bytes == "bad") return std::nullopt;
    return kit::Texture{static_cast<int>(bytes.size()), 1, {}};
  }
  std::string EncodePng(const kit::Texture&) const override { return {}; }
};

struct FakePreview final : ICardPreviewView {
  void Place(const CardPreviewLayout& l) override { layout = l; }
  // A null picture is the request to show the default one, and is recorded as such.
  void ShowPicture(kit::TexturePtr p) override {
    pictures.push_back(p ? "picture " + std::to_string(p->width) : "default");
  }
  void ShowEmoji(std::shared_ptr<const emoji::EmojiMould> m, const CardPreviewLayout&) override {
    mould = std::move(m);
  }
  // Throws while no emoji has been shown, so a test can tell whether a card lets an early play
  // request escape to its caller.
  void PlayEmojiOnce() override {
    if (!mould) throw std::runtime_error("no emoji yet");
    ++plays;
  }
  CardPreviewLayout layout;
  std::vector<std::string> pictures;
  std::shared_ptr<const emoji::EmojiMould> mould;
  int plays = 0;
};

struct FakeFace final : ICardFaceView {
  // What the face showed when it went, for tests of a set-up that fails and drops its face.
  ~FakeFace() override {
    if (last_words != nullptr) *last_words = background;
  }
  void SetBackground(const std::string& a) override { background = a; }
  void SetNewCollectedShown(bool s) override { new_collected = s; }
  void SetCounterText(const std::string& t) override { counter = t; }
  void HideDuplicateReward() override { duplicate = "hidden"; }
  void ShowDuplicateReward(const std::string& t, const std::string& a) override {
    duplicate = t + " " + a;
  }
  // The caller owns the preview; last_preview merely observes it. It points to the newest one made
  // and dangles once that preview is destroyed.
  std::unique_ptr<ICardPreviewView> MakePreviewView() override {
    auto preview = std::make_unique<FakePreview>();
    last_preview = preview.get();
    return preview;
  }
  std::string background, counter, duplicate;
  bool new_collected = false;
  FakePreview* last_preview = nullptr;
  std::string* last_words = nullptr;
};

// An emoji provider whose requests the test answers.
struct ManualEmojis final : emoji::IEmojisProvider {
  // The address and the token are ignored: requests draw on the one source, and cancelling is not
  // answered by this fake.
  engine::Task<std::shared_ptr<const emoji::EmojiMould>> GetEmojiMouldAsync(
      std::string, engine::CancellationToken) override {
    auto task = source.Task();
    co_return co_await std::move(task);
  }
  void ReleaseEmojiMouldByAddress(const std::string&) override {}
  void ReleaseEmojiMoulds() override {}
  engine::TaskCompletionSource<std::shared_ptr<const emoji::EmojiMould>> source;
};

// The rarity is Rare because both themes in Settings() have a row for it, so a card made here can
// be set up under either theme unless a test changes the rarity.
std::shared_ptr<CardFromPack> Card(RewardType type, std::string name, int value, int before,
                                   int required, std::shared_ptr<IReward> duplicate = nullptr) {
  auto card = std::make_shared<CardFromPack>();
  card->SetMainReward(std::make_shared<Reward>(type, std::move(name), value));
  card->SetAmountBefore(before);
  card->SetAmountRequired(required);
  card->SetRarity(CollectionRarity::Rare);
  card->SetRewardForDuplicate(std::move(duplicate));
  return card;
}

TEST(CardFromPackTest, CollectedChecksFollowTheAmounts) {
  struct Case {
    int before, required, value;
    bool became, was;
  };
  // A card becomes collected when the amount before is short of the required one and the new value
  // reaches it: 2 + 1 meets 3, and 0 + 5 passes it. With 3 of 3 beforehand it was collected
  // already, and 0 + 1 is neither.
  for (const Case& c : {Case{2, 3, 1, true, false}, Case{3, 3, 1, false, true},
                        Case{0, 3, 1, false, false}, Case{0, 3, 5, true, false}}) {
    SCOPED_TRACE(std::to_string(c.before) + "/" + std::to_string(c.required));
    auto card = Card(RewardType::Tiles, "tiles/x", c.value, c.before, c.required);
    EXPECT_EQ(card->BecameCollected(), c.became);
    EXPECT_EQ(card->WasCollectedBefore(), c.was);
  }
}

// The gaps and repeats are deliberate test data: White lists Rare twice to show which row wins,
// Black lacks Common, neither theme has Epic, and no layout row exists for Background, which
// therefore falls back to the Unspecified row.
PackCardsSettings Settings() {
  PackCardsSettings s;
  s.card_themes = {{Theme::White,
                    {{CollectionRarity::Common, "cards/common_white"},
                     {CollectionRarity::Rare, "cards/rare_white"},
                     {CollectionRarity::Rare, "cards/second_rare_white"}}},
                   {Theme::Black, {{CollectionRarity::Rare, "cards/rare_black"}}}};
  s.layout_settings = {{RewardType::Tiles, {1, 2}, {100, 60}, 1.0f},
                       {RewardType::Unspecified, {0, 5}, {80, 80}, 0.8f},
                       {RewardType::Emoji, {0, 0}, {90, 90}, 1.2f}};
  return s;
}

TEST(PackCardsSettingsTest, LookupsTakeTheFirstRowThenTheFallbackThenZeros) {
  const PackCardsSettings s = Settings();
  ASSERT_NE(s.GetTheme(Theme::White), nullptr);
  EXPECT_EQ(s.GetTheme(Theme::White)->ForRarity(CollectionRarity::Rare)->common_sprite,
            "cards/rare_white");
  // A theme that exists but has no row for the rarity gives null, so callers must check the row as
  // well as the theme.
  EXPECT_EQ(s.GetTheme(Theme::Black)->ForRarity(CollectionRarity::Epic), nullptr);
  EXPECT_EQ(s.GetSettingsFor(RewardType::Tiles).size_delta, (engine::Vec2{100, 60}));
  EXPECT_EQ(s.GetSettingsFor(RewardType::Background).scale_modifier, 0.8f) << "fallback row";
  PackCardsSettings bare;
  // With no rows at all there is no fallback either: the layout is the value-initialised one and
  // the theme is null.
  EXPECT_EQ(bare.GetSettingsFor(RewardType::Tiles), CardPreviewLayout{});
  EXPECT_EQ(bare.GetTheme(Theme::White), nullptr);
}

// Builds a real provider over the fakes. Tests reach the newest face through face_, which is valid
// just as long as the face returned by the provider lives.
class CardsTest : public ::testing::Test {
 protected:
  struct Factory final : ICardViewFactory {
    explicit Factory(CardsTest& t) : test(t) {}
    std::unique_ptr<ICardFaceView> MakeFace() override {
      auto face = std::make_unique<FakeFace>();
      // The face writes its background into the fixture when it is destroyed, so a test can still
      // read it after a failed set-up has dropped the face.
      face->last_words = &test.dropped_background_;
      test.face_ = face.get();
      return face;
    }
    // Each loader is new but shares the one asset system, so all loads land in the same list in
    // the order they were asked for.
    std::unique_ptr<kit::RemoteSpriteProvider> MakeSpriteLoader() override {
      return std::make_unique<kit::RemoteSpriteProvider>(test.system_,
                                                         std::make_shared<AnyCodec>());
    }
    CardsTest& test;
  };

  void Run(double seconds) { clock_.Advance(engine::Seconds(seconds)); }

  engine::FrameLoop loop_;
  engine::VirtualClock clock_{loop_};
  engine::TweenManager tweens_{loop_};
  std::shared_ptr<ManualSystem> system_ = std::make_shared<ManualSystem>();
  std::shared_ptr<ManualEmojis> emojis_ = std::make_shared<ManualEmojis>();
  Theme theme_ = Theme::White;
  FakeFace* face_ = nullptr;
  std::string dropped_background_;
  // Declared last because it is built from the members above. The theme is passed as a function,
  // so a change to theme_ counts at the next set-up without a new provider.
  CardsProvider provider_{loop_,
                          std::make_shared<PackCardsSettings>(Settings()),
                          std::make_shared<Factory>(*this),
                          emojis_,
                          [this] { return theme_; },
                          PreviewSettings{engine::Seconds(2.0)}};
};

TEST_F(CardsTest, FaceShowsBackgroundCounterMarkerAndDuplicateBadge) {
  auto duplicate = std::make_shared<Reward>(RewardType::Coins, "coin", 50);
  // With 2 of 3 before and a value of 1, this card completes the collection, which is what turns
  // the marker on; the counter shows the value, not the total.
  auto card = Card(RewardType::Tiles, "tiles/gold", 1, 2, 3, duplicate);
  auto face = provider_.GetCardFor(*card);
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(face_->background, "cards/rare_white");
  EXPECT_EQ(face_->counter, "+1");
  EXPECT_TRUE(face_->new_collected);
  EXPECT_EQ(face_->duplicate, "+50 coin");
  EXPECT_EQ(face_->last_preview->layout.size_delta, (engine::Vec2{100, 60}));
  EXPECT_EQ(system_->loads, std::vector<std::string>{"tiles/gold"});

  // A duplicate reward worth 0 hides the badge although the reward object is still there. Setting
  // up the same face again also picks up the new theme's background.
  duplicate->SetValue(0);
  theme_ = Theme::Black;
  provider_.SetupCard(*face, *card);
  EXPECT_EQ(face_->duplicate, "hidden");
  EXPECT_EQ(face_->background, "cards/rare_black");
  face->SetAdditionalReward(nullptr);
  EXPECT_EQ(face_->duplicate, "hidden");
}

TEST_F(CardsTest, AMissingThemeOrRarityFailsTheSetUpAndLeavesTheFaceAlone) {
  auto card = Card(RewardType::Tiles, "tiles/gold", 1, 0, 3);
  card->SetRarity(CollectionRarity::Epic);
  EXPECT_EQ(provider_.GetCardFor(*card), nullptr);
  card->SetRarity(CollectionRarity::Common);
  theme_ = Theme::Black;
  // A marker value: the string is empty by default, so without it the check below could not tell a
  // dropped face from one never made.
  dropped_background_ = "not dropped";
  EXPECT_EQ(provider_.GetCardFor(*card), nullptr);
  EXPECT_TRUE(dropped_background_.empty());  // the face was dropped without a background
  // The background is looked up before the preview is made, so a failed set-up asks for no
  // picture.
  EXPECT_TRUE(system_->loads.empty());
}

TEST_F(CardsTest, PicturePreviewIsReadyOnceAnyPictureShows) {
  auto face = provider_.GetCardFor(*Card(RewardType::Background, "bg/sea", 1, 0, 3));
  PreviewAbstract* preview = face->Preview();
  FakePreview* view = face_->last_preview;
  EXPECT_EQ(view->layout.scale_modifier, 0.8f) << "no row for the type: the fallback row";
  Run(0.1);
  EXPECT_FALSE(preview->PreviewReady());
  // A failed load still ends in a shown picture, the default one, so readiness here means that
  // something is visible, not that the asked-for picture arrived.
  system_->handles[0]->Fail();
  Run(0.05);
  EXPECT_EQ(view->pictures, std::vector<std::string>{"default"});
  EXPECT_TRUE(preview->PreviewReady()) << "the default picture counts as shown";

  auto second = provider_.GetPreview(*face, RewardType::Tiles, "tiles/a");
  // The second preview starts its own load, hence the second handle.
  system_->handles[1]->Succeed(std::make_shared<const std::string>("abc"));
  Run(0.05);
  EXPECT_EQ(face_->last_preview->pictures, std::vector<std::string>{"picture 3"});
  EXPECT_TRUE(second->PreviewReady());
}

TEST_F(CardsTest, StalledPictureEndsItsWaitAtTheTimeLimitAndADestroyedPreviewStopsWaiting) {
  auto face = provider_.GetCardFor(*Card(RewardType::Tiles, "tiles/slow", 1, 0, 3));
  PreviewAbstract* preview = face->Preview();
  // Called directly to get hold of the task, which can then be checked on both sides of the
  // fixture's 2 s limit: pending at 1.9 s, ended at 2.1 s.
  auto waiting = preview->SetAssetName("tiles/slow", {});
  Run(1.9);
  EXPECT_FALSE(waiting.IsDone());
  Run(0.2);
  ASSERT_TRUE(waiting.IsSucceeded()) << "ends normally, not ready, after 2 s";
  // The task succeeds on a timeout too, so a caller has to ask PreviewReady() whether there is a
  // picture.
  EXPECT_FALSE(preview->PreviewReady());

  auto second = preview->SetAssetName("tiles/other", {});
  // Destroying the preview cancels its pending wait at once, with no frame in between. The load
  // itself may still finish later, and its result must not touch the destroyed view.
  face->DestroyPreview();
  EXPECT_TRUE(second.IsCancelled());
  system_->handles.back()->Succeed(std::make_shared<const std::string>("late"));
  Run(0.1);  // the late picture reaches nothing
}

TEST_F(CardsTest, EmojiPreviewAndItsAnimationOnlyOnEmojiCards) {
  auto plain = provider_.GetCardFor(*Card(RewardType::Tiles, "tiles/a", 1, 0, 3));
  // A card without an emoji takes the call and plays nothing, so callers need not check the type
  // first.
  plain->TryShowAdditionalAnimation();
  EXPECT_EQ(face_->last_preview->plays, 0);

  auto face = provider_.GetCardFor(*Card(RewardType::Emoji, "smile", 1, 0, 3));
  FakePreview* view = face_->last_preview;
  EXPECT_EQ(view->layout, CardPreviewLayout{}) << "placed only when the emoji comes";
  // The fake's play throws at this point, so the test goes on just because no exception reaches
  // the caller.
  face->TryShowAdditionalAnimation();  // not there yet: swallowed
  EXPECT_EQ(view->plays, 0);
  auto mould = std::make_shared<emoji::EmojiMould>();
  emojis_->source.SetResult(mould);
  // The result is taken up on a later frame, so the clock has to move before the preview can be
  // ready.
  Run(0.02);
  EXPECT_TRUE(face->Preview()->PreviewReady());
  face->TryShowAdditionalAnimation();
  EXPECT_EQ(view->plays, 1);
}

TEST_F(CardsTest, EmojiThatNeverComesLeavesThePreviewEmpty) {
  auto face = provider_.GetCardFor(*Card(RewardType::Emoji, "gone", 1, 0, 3));
  // A null mould is a completed request without an emoji: the preview stays not ready and the view
  // is never given anything to show.
  emojis_->source.SetResult(nullptr);
  Run(0.02);
  EXPECT_FALSE(face->Preview()->PreviewReady());
  EXPECT_EQ(face_->last_preview->mould, nullptr);
}

// The starting flags are the opposite of the reset state for face and lock, so the checks after
// ResetView() cannot pass by default.
struct FakeCard final : IAdditionalCardView {
  void SetContentScale(engine::Vec3 s) override { content = s; }
  engine::Vec3 ContentScale() const override { return content; }
  void SetScalerScale(engine::Vec3 s) override { scaler = s; }
  engine::Vec3 ScalerScale() const override { return scaler; }
  void SetFaceShown(bool s) override { face = s; }
  void SetLockedShown(bool s) override { locked = s; }
  void SetButtonShown(bool s) override { button = s; }
  void PlayShine() override { shine = true; }
  void StopShine() override { shine = false; }
  engine::Vec3 content{1, 1, 1}, scaler{1, 1, 1};
  bool face = true, locked = false, button = false, shine = false;
};

struct FakeButtonParts final : kit::IRequestButtonParts {
  void SetInteractable(bool) override {}
  void SetLabelShown(bool) override {}
  void SetLoaderShown(bool s) override { loader = s; }
  bool loader = false;
};

// Adds the additional card to the provider fixture. The card is declared last because it refers to
// the views, the button and the tweens above it; its face is a plain FakeFace that reports nothing
// when dropped. The constructor resets the card, so tests start from the locked side.
class AdditionalCardTest : public CardsTest {
 protected:
  AdditionalCardTest() { card_.ResetView(); }
  FakeCard view_;
  UnifiedCardView face_view_{std::make_unique<FakeFace>()};
  FakeButtonParts parts_;
  kit::LoaderAnimator loader_{tweens_, [](double) {}};
  kit::RequestAnimatedButton button_{tweens_, {}, parts_, loader_};
  AdditionalCardTimings timings_{.bounce_curve = engine::Ease::Linear};
  AdditionalCardView card_{tweens_, view_, face_view_, button_, provider_, timings_};
};

// One loop lasts 1 s: half waiting at scale 1, half growing. The checks fall at 0.45 s (waiting),
// 0.75 s (halfway through the growth), 1.05 s (waiting again) and 1.95 s (nine tenths through the
// second growth). The linear curve makes these fractions hold for the scale as well.
TEST_F(AdditionalCardTest, PulseWaitsHalfASecondGrowsForHalfASecondAndRestartsFromOne) {
  EXPECT_TRUE(view_.locked);
  EXPECT_FALSE(view_.face);
  card_.SetState(AdditionalCardView::State::WaitForInput);
  EXPECT_TRUE(view_.shine);
  EXPECT_TRUE(view_.button);
  Run(0.45);
  EXPECT_FLOAT_EQ(view_.scaler.x, 1.0f) << "still in the interval";
  Run(0.3);
  EXPECT_GT(view_.scaler.x, 1.05f);
  EXPECT_LT(view_.scaler.x, 1.2f);
  Run(0.3);  // 1.05 s: the second loop's interval, back at 1
  EXPECT_FLOAT_EQ(view_.scaler.x, 1.0f);
  Run(0.9);  // near the end of the second loop
  EXPECT_GT(view_.scaler.x, 1.15f);
  EXPECT_TRUE(card_.IsPulsing());
}

TEST_F(AdditionalCardTest, StatesDriveShineButtonAndPulse) {
  using State = AdditionalCardView::State;
  using Button = kit::RequestAnimatedButton::ButtonStates;
  card_.SetState(State::WaitForInput);
  // At 0.8 s the pulse is in its growing half, so the scale is above 1 and the next state has to
  // bring it back, not merely stop it.
  Run(0.8);
  card_.SetState(State::WaitForResult);
  EXPECT_FALSE(view_.shine);
  EXPECT_EQ(button_.State(), Button::Requesting);
  EXPECT_TRUE(view_.button);
  EXPECT_FALSE(card_.IsPulsing());
  EXPECT_FLOAT_EQ(view_.scaler.x, 1.0f) << "the pulse stops at scale 1";
  // Longer than a whole loop, so a pulse that was still running would show up here.
  Run(1.0);
  EXPECT_FLOAT_EQ(view_.scaler.x, 1.0f);
  card_.SetState(State::Complete);
  EXPECT_EQ(button_.State(), Button::Idle);
  EXPECT_FALSE(view_.button);
  card_.SetState(static_cast<State>(7));
  EXPECT_FALSE(view_.button) << "an unknown state changes nothing";
}

TEST_F(AdditionalCardTest, FlipShowsTheFaceEdgeOnAndLastsUntilTheWaitAfterIt) {
  // The temporary shared pointer goes at the end of this statement, so the card may use the raw
  // pointer during the call alone.
  card_.SetupCard(Card(RewardType::Tiles, "tiles/a", 1, 0, 3).get());
  ASSERT_NE(face_view_.Preview(), nullptr);
  card_.SetState(AdditionalCardView::State::WaitForInput);
  // Making the sequence already stops the shine, before any time has passed.
  auto flip = card_.GetSwipeCardSequence();
  EXPECT_FALSE(view_.shine);
  auto done = flip.AwaitCompletion();
  // The width shrinks to the edge and grows back, and the sides swap in between so that the change
  // is not seen. At 0.1 s the card is narrow but still locked; the full width is back by 0.32 s,
  // while the awaited task ends between 0.32 and 0.37 s.
  Run(0.1);
  EXPECT_LT(view_.content.x, 0.5f);
  EXPECT_TRUE(view_.locked);
  Run(0.08);  // 0.18 s: past the edge
  EXPECT_FALSE(view_.locked);
  EXPECT_TRUE(view_.face);
  Run(0.14);  // 0.32 s: flipped, the pause runs on
  EXPECT_FLOAT_EQ(view_.content.x, 1.0f);
  EXPECT_FALSE(done.IsDone());
  Run(0.05);
  EXPECT_TRUE(done.IsSucceeded());

  // A reset also destroys the preview, so the card needs a new SetupCard() before its face can
  // show a picture again.
  card_.ResetView();
  EXPECT_EQ(face_view_.Preview(), nullptr);
  EXPECT_TRUE(view_.locked);
  EXPECT_FALSE(view_.face);
}

}  // namespace
}  // namespace core::cards
