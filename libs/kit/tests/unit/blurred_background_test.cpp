// The blurred background's show and hide rules on fakes: one result at a time, the fade and
// the order of its completion, and shows and hides that overlap.

#include "kit/blur/blurred_background.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/frame_loop.h"
#include "engine/tween/tween_manager.h"

namespace core {
namespace {

using Journal = std::vector<std::string>;

// Counts the results alive; a new one must never be made while an old one lives.
struct FakeRenderer final : IBlurRenderer {
  // Each picture counts itself in and out through a reference into the renderer, so the renderer
  // must outlive the pictures it made. The fixture ensures this by declaring renderer_ before
  // blur_.
  struct Picture final : IBlurPicture {
    explicit Picture(int& live) : live(live) { ++live; }
    ~Picture() override { --live; }
    int& live;
  };
  // The check runs before the new picture exists, so the background has to drop its old result
  // before it asks for another. Assigning the new result over the old one would still have live at
  // 1 here and fail.
  std::unique_ptr<IBlurPicture> RenderBlurredSnapshot() override {
    EXPECT_EQ(live, 0) << "the previous result must be released first";
    ++renders;
    return std::make_unique<Picture>(live);
  }
  int live = 0;
  int renders = 0;
};

// Plays both roles the background needs, with a separate flag for each. Only the image flag is
// journalled, and the colour starts at alpha 0.25 so that an opaque result proves Show set it.
struct FakeImage final : IBlurredImage, IStageObject {
  explicit FakeImage(Journal& journal) : journal(journal) {}
  void SetPicture(const IBlurPicture* p) override { picture = p; }
  void SetImageActive(bool on) override {
    image_active = on;
    journal.push_back(on ? "image on" : "image off");
  }
  bool IsImageActive() const override { return image_active; }
  void SetColor(engine::Color c) override { color = c; }
  engine::Color GetColor() const override { return color; }
  void SetActive(bool on) override { object_active = on; }
  bool IsActive() const override { return object_active; }

  Journal& journal;
  const IBlurPicture* picture = nullptr;
  bool image_active = false;
  bool object_active = false;
  engine::Color color{1, 1, 1, 0.25f};
};

class BlurredBackgroundTest : public ::testing::Test {
 protected:
  std::function<void()> Note(std::string what) {
    return [this, what] { journal_.push_back(what); };
  }

  Journal journal_;
  engine::FrameLoop loop_;
  engine::VirtualClock clock_{loop_};
  engine::TweenManager tweens_{loop_};
  FakeRenderer renderer_;
  FakeImage image_{journal_};
  // Declared last so that it goes before the tweens, renderer and image it refers to. It sits
  // behind a pointer because some tests destroy it in the middle of a fade.
  std::unique_ptr<BlurredBackground> blur_ =
      std::make_unique<BlurredBackground>(tweens_, renderer_, image_, image_);
};

TEST_F(BlurredBackgroundTest, ShowMakesOneOpaqueSnapshotAtOnceAndReplacesTheLastOne) {
  EXPECT_EQ(blur_->FadeTime(), engine::Seconds(0.1));
  blur_->Show(Note("shown"));
  // The clock has not moved, so both entries must come from inside the Show call.
  EXPECT_EQ(journal_, (Journal{"image on", "shown"}));
  EXPECT_EQ(image_.picture, blur_->Result());
  EXPECT_NE(image_.picture, nullptr);
  EXPECT_EQ(image_.color, (engine::Color{1, 1, 1, 1}));

  blur_->Show({});
  EXPECT_EQ(renderer_.renders, 2);
  EXPECT_EQ(renderer_.live, 1);
  EXPECT_EQ(image_.picture, blur_->Result());
  blur_.reset();
  EXPECT_EQ(renderer_.live, 0);
}

TEST_F(BlurredBackgroundTest, HideFadesOutThenDeactivatesThenRunsItsActionAndDropsThePicture) {
  blur_->Show({});
  journal_.clear();
  blur_->Hide([this] {
    journal_.push_back("hidden");
    EXPECT_FALSE(image_.image_active);
  });
  EXPECT_TRUE(journal_.empty());  // returns at once
  // Half of the 0.1 s fade, so alpha must lie strictly between its ends. The next step brings the
  // total to 0.11 s, just past the end.
  clock_.Advance(engine::Seconds(0.05));
  EXPECT_GT(image_.color.a, 0.0f);
  EXPECT_LT(image_.color.a, 1.0f);
  EXPECT_TRUE(journal_.empty());
  clock_.Advance(engine::Seconds(0.06));
  EXPECT_EQ(journal_, (Journal{"image off", "hidden"}));
  EXPECT_EQ(image_.color.a, 0.0f);
  EXPECT_EQ(image_.picture, nullptr);
  EXPECT_EQ(renderer_.live, 1);  // kept until the next Show

  blur_->Show({});
  EXPECT_EQ(image_.color, (engine::Color{1, 1, 1, 1}));
  EXPECT_TRUE(image_.image_active);
}

TEST_F(BlurredBackgroundTest, ShowDuringAFadeEndsTheFadeFirstAndStaysVisible) {
  blur_->Show({});
  blur_->Hide(Note("old hide done"));
  clock_.Advance(engine::Seconds(0.05));
  journal_.clear();
  blur_->Show(Note("shown again"));
  // Show completes the old fade within its own call, so the old hide still switches the image off
  // and runs its action before the image comes on again.
  EXPECT_EQ(journal_, (Journal{"image off", "old hide done", "image on", "shown again"}));
  // Far longer than a fade, so a tween left over from the old hide would show up as a lost picture
  // or a lower alpha.
  clock_.Advance(engine::Seconds(0.5));
  EXPECT_TRUE(image_.image_active);
  EXPECT_EQ(image_.color.a, 1.0f);
  EXPECT_EQ(image_.picture, blur_->Result());
}

TEST_F(BlurredBackgroundTest, SecondHideJoinsTheRunningFade) {
  blur_->Show({});
  journal_.clear();
  blur_->Hide(Note("first"));
  clock_.Advance(engine::Seconds(0.05));
  blur_->Hide(Note("second"));
  clock_.Advance(engine::Seconds(0.06));
  // The second hide came at 0.05 s and the time is now 0.11 s. A restarted fade would run to 0.15
  // s and leave the journal empty here; joining gives one switch-off and both actions in call
  // order.
  EXPECT_EQ(journal_, (Journal{"image off", "first", "second"}));
  clock_.Advance(engine::Seconds(0.5));
  EXPECT_EQ(journal_.size(), 3u);
}

TEST_F(BlurredBackgroundTest, DestroyedDuringAFadeRunsNothingMore) {
  blur_->Show({});
  journal_.clear();
  blur_->Hide(Note("hidden"));
  // One frame puts the fade under way without finishing it, so the pending action has a real
  // chance to run after the reset.
  clock_.Frame();
  blur_.reset();
  clock_.Advance(engine::Seconds(0.5));
  EXPECT_TRUE(journal_.empty());
  EXPECT_EQ(renderer_.live, 0);
}

TEST_F(BlurredBackgroundTest, OwnObjectIsSwitchedApartFromTheImage) {
  blur_->SetActive(true);
  EXPECT_TRUE(blur_->IsActive());
  EXPECT_FALSE(image_.image_active);
  // A negative fade time is held at zero.
  blur_->SetFadeTime(engine::Seconds(-1.0));
  EXPECT_EQ(blur_->FadeTime(), engine::Seconds(0.0));
  blur_->Show({});
  blur_->Hide(Note("hidden"));
  clock_.Frame();  // a zero fade ends on its first frame
  EXPECT_EQ(journal_.back(), "hidden");
}

}  // namespace
}  // namespace core
