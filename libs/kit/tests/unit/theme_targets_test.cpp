// Themed elements: what each generic target applies, when enabled elements take the current
// theme, and that a change reaches every element that exists, shown or not.

#include "kit/theme/theme_targets.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/testing/scratch_folder.h"
#include "engine/frame_loop.h"
#include "engine/preferences.h"
#include "kit/theme/theme_controller.h"
#include "kit/theme/theme_target_registry.h"

namespace core::theming {
namespace {

constexpr engine::Color kInk{0.1f, 0.1f, 0.1f, 1.0f};
constexpr engine::Color kPaper{0.95f, 0.95f, 0.9f, 1.0f};
// Differs from both theme colours, so an element that was never written to can be told from one
// that was.
constexpr engine::Color kUntouched{0.5f, 0.0f, 0.5f, 1.0f};

// An element that writes down every change it is given, in order.
struct FakeElement final : IThemedImage, IThemedText, IThemedRichText {
  // Colour, sprite and material writes share one list, which lets a test check their order and
  // also notice a write that repeats the same value.
  void SetColor(engine::Color c) override {
    color = c;
    calls.push_back("color");
  }
  engine::Color GetColor() const override { return color; }
  void SetSprite(const Sprite& s) override {
    sprite = s;
    calls.push_back("sprite " + s);
  }
  void SetFontMaterial(const FontMaterial& m) override { calls.push_back("material " + m); }

  engine::Color color = kUntouched;
  Sprite sprite = "none";
  std::vector<std::string> calls;
};

class SelfStylingView final : public ThemeAbstractTarget {
 public:
  using ThemeAbstractTarget::ThemeAbstractTarget;
  void SetTheme(Theme theme) override { seen.push_back(theme); }
  std::vector<Theme> seen;
};

class ThemeTargetsTest : public ::testing::Test {
 protected:
  testing_support::ScratchFolder folder_{"theme_targets"};
  engine::Preferences preferences_{folder_.Path() / "preferences.json"};
  engine::FrameLoop loop_;
  engine::VirtualClock clock_{loop_};
  std::shared_ptr<ThemeTargetRegistry> registry_ = std::make_shared<ThemeTargetRegistry>();
  // Declared after the loop, the preferences and the registry it is built on. Targets made in a
  // test body are destroyed before it, as they refer to it.
  ThemeController controller_{engine::NonOwning(loop_), engine::NonOwning(preferences_), registry_};

  // The change is not forced, so asking for the current theme does nothing. Two frames cover both
  // steps, generic targets in the first and self-styling views in the second.
  void ChangeTo(Theme theme) {
    controller_.SetTheme(theme, false);
    clock_.Frames(2);
  }
};

TEST_F(ThemeTargetsTest, EachGenericTargetAppliesTheFirstMatchingEntryAndKeepsItsLookWithoutOne) {
  FakeElement image_tint, image, text, rich;
  // If the later Black entry won, the colour would end as kUntouched instead of kInk.
  ThemeColorTarget colour(controller_, kUntouched,
                          {{Theme::White, {kPaper}},
                           {Theme::Black, {kInk}},
                           {Theme::Black, {kUntouched}}});  // a second Black entry is never used
  ThemeSpriteTarget sprite(controller_, "none", {{Theme::Black, {"coin_dark"}}});
  ThemeImageColorTarget tint(controller_, image_tint, {{Theme::Black, {kInk}}});
  ThemeImageTarget picture(controller_, image, {{Theme::Black, {"felt_dark"}}});
  ThemeTextTarget label(controller_, text, {{Theme::Black, {kPaper}}});
  ThemeRichTextTarget title(controller_, rich, {{Theme::Black, {kPaper, "outline_dark"}}});
  // Constructing a target registers it; none of the six has been enabled here.
  ASSERT_EQ(registry_->Count(ThemeTargetKind::Generic), 6u);

  ChangeTo(Theme::Black);
  EXPECT_EQ(colour.GetColor(), kInk);
  EXPECT_EQ(sprite.GetSprite(), "coin_dark");
  EXPECT_EQ(image_tint.color, kInk);
  EXPECT_EQ(image.sprite, "felt_dark");
  // A picture target replaces the sprite and leaves the tint alone.
  EXPECT_EQ(image.color, kUntouched);
  EXPECT_EQ(label.GetTextColor(), kPaper);
  // The order is part of the rule: the font material is set first and the colour after it.
  EXPECT_EQ(rich.calls, (std::vector<std::string>{"material outline_dark", "color"}));

  // Only the colour target has a White entry: the others keep the Black look.
  ChangeTo(Theme::White);
  EXPECT_EQ(colour.GetColor(), kPaper);
  EXPECT_EQ(sprite.GetSprite(), "coin_dark");
  EXPECT_EQ(image_tint.color, kInk);
  // Still the one call from Black: without a matching entry the target writes nothing at all, not
  // even its old value again. The rich text likewise stays at its two.
  EXPECT_EQ(text.calls.size(), 1u);
  EXPECT_EQ(rich.calls.size(), 2u);
}

TEST_F(ThemeTargetsTest, EnabledElementsTakeTheCurrentThemeGenericAtOnceSelfStylingAFrameLater) {
  // Black is fully applied before the elements exist, so that change cannot reach them; what they
  // show later comes from OnEnable alone.
  ChangeTo(Theme::Black);
  FakeElement element;
  ThemeTextTarget label(controller_, element, {{Theme::Black, {kPaper}}});
  SelfStylingView view(controller_);
  EXPECT_EQ(element.color, kUntouched);  // made, not enabled yet

  label.OnEnable();
  view.OnEnable();
  EXPECT_EQ(element.color, kPaper);
  EXPECT_TRUE(view.seen.empty());
  clock_.Frame();
  EXPECT_EQ(view.seen, std::vector<Theme>{Theme::Black});
  clock_.Frames(3);
  // One enable gives one restyle; it does not repeat on later frames.
  EXPECT_EQ(view.seen.size(), 1u);

  // The theme is read when the frame has passed, not when the view was enabled.
  view.OnEnable();
  // Changed between the enable and its frame: a view that had kept the theme from OnEnable would
  // record Black a second time.
  controller_.SetCurrentTheme(Theme::White);
  clock_.Frame();
  EXPECT_EQ(view.seen, (std::vector<Theme>{Theme::Black, Theme::White}));
}

TEST_F(ThemeTargetsTest, ElementsThatAreNeverEnabledAreStillRestyledAndDestroyedOnesAreNot) {
  auto first = std::make_unique<SelfStylingView>(controller_);
  auto second = std::make_unique<SelfStylingView>(controller_);
  auto pending = std::make_unique<SelfStylingView>(controller_);
  pending->OnEnable();
  // OnEnable has left a call waiting for the next frame. Destroying the view must cancel it, or it
  // would run on a freed object.
  pending.reset();  // destroyed before its frame: nothing runs on it
  clock_.Frame();

  // Neither view has been enabled, so registration at construction is what lets the change find
  // them.
  ChangeTo(Theme::Black);
  EXPECT_EQ(first->seen, std::vector<Theme>{Theme::Black});
  EXPECT_EQ(second->seen, std::vector<Theme>{Theme::Black});

  second.reset();
  ChangeTo(Theme::White);
  EXPECT_EQ(first->seen, (std::vector<Theme>{Theme::Black, Theme::White}));
  // Only first is left: the registrations of pending and second ended with the views.
  EXPECT_EQ(registry_->Count(ThemeTargetKind::Abstract), 1u);
}

TEST_F(ThemeTargetsTest, TargetDestroyedByAnEarlierTargetsRestyleIsSkipped) {
  // Declared before destroyer, whose callback holds a reference to it.
  std::unique_ptr<SelfStylingView> victim;
  struct Destroyer final : ThemeAbstractTarget {
    Destroyer(ThemeController& c, std::function<void()> f)
        : ThemeAbstractTarget(c), on_theme(std::move(f)) {}
    void SetTheme(Theme) override { on_theme(); }
    std::function<void()> on_theme;
  } destroyer(controller_, [&victim] { victim.reset(); });
  // Made after destroyer so that it is registered later and its turn comes second. The other way
  // round it would be restyled before being destroyed, and the skip would go untested.
  victim = std::make_unique<SelfStylingView>(controller_);

  ChangeTo(Theme::Black);  // would touch freed memory if the snapshot were walked blindly
  EXPECT_EQ(victim, nullptr);
  // The one left is destroyer; the victim's registration went away in the middle of the walk.
  EXPECT_EQ(registry_->Count(ThemeTargetKind::Abstract), 1u);
}

}  // namespace
}  // namespace core::theming
