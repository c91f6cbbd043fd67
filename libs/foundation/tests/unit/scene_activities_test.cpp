/*
 * Runs the scene activities, which show and hide a scene's canvases, groups and transforms,
 * against fakes that record what was done to them. A test starts an activity on the stage, asks
 * for a state through SetActivity and steps the clock frame by frame. A frame lasts 1/60 s, so
 * 0.05 s is 3 frames and 0.2 s is 12. Many checks stand one frame before and one at the end of a
 * tween, so a changed duration needs new frame counts.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/scenes/canvas_activity.h"
#include "core/scenes/default_scene_active_state.h"
#include "core/scenes/fade_out_activity.h"
#include "core/scenes/notification_activity.h"
#include "core/scenes/popup_activity.h"
#include "core/scenes/popup_animator.h"
#include "core/signals/scene_signals.h"
#include "core/testing/scene_stage_fakes.h"

namespace core {
namespace {

using namespace testing_support;

// Counts the runs of one completion.
struct Reports {
  // The returned action points at this object, so the Reports must outlive any activity that may
  // still call it.
  std::function<void()> Action() {
    return [this] { ++count; };
  }
  int count = 0;
};

// Holds the fakes that activities are built from. They are shared pointers, so a test can look at
// a fake while an activity uses it too.
class SceneActivitiesTest : public ::testing::Test, public Stage {
 public:
  std::shared_ptr<FakeCanvas> canvas = std::make_shared<FakeCanvas>();
  std::shared_ptr<FakeGroup> group = std::make_shared<FakeGroup>();
  std::shared_ptr<FakeTransform> transform = std::make_shared<FakeTransform>();
  std::shared_ptr<FakeBlur> blur = std::make_shared<FakeBlur>();
  std::shared_ptr<FakeObject> sprite = std::make_shared<FakeObject>();
  engine::SignalBus bus;

  // The signal is declared before any test builds the activity that takes the bus or fires the
  // signal itself.
  SceneActivitiesTest() { bus.DeclareSignal<SetBlurForSceneSignal>(); }

  PopupActivity::Parts Popup() { return {transform, group, blur}; }
  TransitionPopupActivity::Jump JumpParts(std::shared_ptr<FakeTransform> jumper,
                                          std::shared_ptr<FakeGroup> fader) {
    // The jump runs from 300 below the resting place up to it. OutBack and InBack are the easings
    // that swing past an end point.
    return {fader, jumper, {{0, -300, 0}, {0, 0, 0}}, engine::Ease::OutBack, engine::Ease::InBack};
  }

  // Loads the stage with the activity and shows it once it has started.
  template <class Activity>
  Activity& Started(std::shared_ptr<Activity> activity) {
    Load([activity](engine::Scene& scene) { scene.AddBehaviour(activity); });
    return *activity;
  }
};

// SetActivity may be called before the activity has started. The request is kept, a later one
// replaces it, and the completion of the replaced request is dropped, not run.
TEST_F(SceneActivitiesTest, ACompletionBeforeTheFirstFrameWaitsAndOnlyTheLaterOneRuns) {
  // Pairs a name with a factory, because the activities take different parts and need the
  // fixture's fakes to be built.
  struct Kind {
    const char* name;
    std::function<std::shared_ptr<SceneActivityBehaviour>(SceneActivitiesTest&)> make;
  };
  const Kind kinds[] = {
      {"canvas",
       [](SceneActivitiesTest& t) {
         return std::make_shared<CanvasActivity>(std::vector<std::shared_ptr<ICanvas>>{t.canvas});
       }},
      {"stage objects",
       [](SceneActivitiesTest& t) {
         return std::make_shared<StageObjectsActivity>(
             std::vector<std::shared_ptr<IStageObject>>{t.sprite});
       }},
      {"fade",
       [](SceneActivitiesTest& t) {
         return std::make_shared<FadeOutActivity>(
             t.tweens, std::vector<std::shared_ptr<ICanvas>>{t.canvas}, t.group);
       }},
      {"notification",
       [](SceneActivitiesTest& t) {
         return std::make_shared<NotificationActivity>(t.tweens, t.canvas, t.transform,
                                                       engine::Vec3{0, 100, 0}, engine::Vec3{});
       }},
      {"popup",
       [](SceneActivitiesTest& t) { return std::make_shared<PopupActivity>(t.tweens, t.Popup()); }},
      {"toggleable blur",
       [](SceneActivitiesTest& t) {
         return std::make_shared<ToggleableBlurActivity>(t.tweens, t.Popup(), t.sprite, t.bus,
                                                         "Stage");
       }},
      {"transition popup",
       [](SceneActivitiesTest& t) {
         return std::make_shared<TransitionPopupActivity>(
             t.tweens, t.Popup(),
             t.JumpParts(std::make_shared<FakeTransform>(), std::make_shared<FakeGroup>()));
       }},
  };
  for (const auto& kind : kinds) {
    // Names the kind in a failure message, since the kinds share the same checks.
    SCOPED_TRACE(kind.name);
    Reports earlier, later;
    auto activity = kind.make(*this);
    Load([&](engine::Scene& scene) {
      scene.AddBehaviour(activity);
      activity->SetActivity(false, earlier.Action(), true);
      activity->SetActivity(true, later.Action(), true);
      EXPECT_EQ(earlier.count + later.count, 0);  // not started: kept
    });
    EXPECT_EQ(earlier.count, 0);
    // At least one and not exactly one: an immediate fade reports at once and again when its
    // zero-length tween ends.
    EXPECT_GE(later.count, 1);  // ran in the first frame
    // The next kind loads under the same scene name, so this one has to be gone first; the frame
    // lets the unload finish.
    engine.UnloadSceneAsync("Stage");
    clock.Frame();
  }
}

TEST_F(SceneActivitiesTest, FadeShowsQuicklyHidesSlowlyAndBlocksInputOnlyWhenOpaque) {
  auto& fade = Started(std::make_shared<FadeOutActivity>(
      tweens, std::vector<std::shared_ptr<ICanvas>>{canvas}, group));
  Reports shown, hidden;
  fade.SetActivity(true, shown.Action(), false);
  EXPECT_TRUE(canvas->enabled);  // at once
  // Two frames are 0.033 s of the 0.05 s fade: partly visible, but not yet blocking input or
  // reported.
  clock.Frames(2);
  EXPECT_GT(group->alpha, 0.0f);
  EXPECT_FALSE(group->blocks);
  EXPECT_EQ(shown.count, 0);
  clock.Frame();  // 0.05 s
  EXPECT_EQ(shown.count, 1);
  EXPECT_EQ(group->alpha, 1.0f);
  EXPECT_TRUE(group->blocks);

  fade.SetActivity(false, hidden.Action(), false);
  // Eight frames are 0.133 s of 0.15 s. The canvas has to stay on until the fade ends, or the
  // group would vanish at once.
  clock.Frames(8);
  EXPECT_TRUE(canvas->enabled);
  EXPECT_EQ(hidden.count, 0);
  clock.Frame();  // 0.15 s
  EXPECT_EQ(hidden.count, 1);
  EXPECT_FALSE(canvas->enabled);
  EXPECT_EQ(group->alpha, 0.0f);

  // A new request first completes the running fade; a hide cut short never switches the
  // canvases of the new show off.
  Reports cut;
  fade.SetActivity(false, cut.Action(), false);
  clock.Frame();
  // The hide has run for one of its nine frames. The new request ends it, which runs its
  // completion, and the canvas must still be on afterwards.
  fade.SetActivity(true, shown.Action(), false);
  EXPECT_EQ(cut.count, 1);
  EXPECT_TRUE(canvas->enabled);

  // Immediate: at once, and again when the zero-length fade ends.
  Reports now;
  fade.SetActivity(false, now.Action(), true);
  EXPECT_EQ(now.count, 1);
  EXPECT_EQ(group->alpha, 0.0f);
  clock.Frame();
  EXPECT_EQ(now.count, 2);
  EXPECT_FALSE(canvas->enabled);
}

// Unlike a popup, a notification remembers its state and drops a request for the state it is in,
// together with the completion. Code that waits for that completion would wait for ever.
TEST_F(SceneActivitiesTest, ANotificationSlidesAndIgnoresTheStateItIsIn) {
  const engine::Vec3 hide{0, 100, 0};
  const engine::Vec3 show{0, 0, 0};
  auto& slide =
      Started(std::make_shared<NotificationActivity>(tweens, canvas, transform, hide, show));
  Reports first, repeated, hidden;
  slide.SetActivity(false, hidden.Action(), false);  // first request: state was unknown
  // Thirty frames are 0.5 s, longer than the 0.4 s slide.
  clock.Frames(30);
  EXPECT_EQ(hidden.count, 1);
  EXPECT_EQ(transform->position, hide);

  slide.SetActivity(false, repeated.Action(), false);  // hidden already: nothing at all
  slide.SetActivity(true, first.Action(), false);
  EXPECT_TRUE(canvas->enabled);
  EXPECT_EQ(transform->position, hide);  // starts from the other marker
  // Asked for in the middle of the slide: the show neither restarts nor reports to the second
  // caller.
  slide.SetActivity(true, repeated.Action(), false);
  clock.Frames(23);
  EXPECT_EQ(first.count, 0);
  clock.Frame();  // 0.4 s
  EXPECT_EQ(first.count, 1);
  EXPECT_EQ(transform->position, show);
  EXPECT_EQ(repeated.count, 0);

  slide.SetActivity(false, hidden.Action(), true);
  // The count rises from 1 to 2 inside the call, with no frame in between, and the canvas is
  // already off.
  EXPECT_EQ(hidden.count, 2);
  EXPECT_FALSE(canvas->enabled);
  EXPECT_EQ(transform->position, hide);
}

// A show scales up from 0 past the full size and back to 1, with the group opaque from the start.
// A hide fades the group and leaves the blur object active until the blur has finished its own
// hiding.
TEST_F(SceneActivitiesTest, APopupScalesUpFromNothingOverTheBlurAndFadesOut) {
  auto& popup = Started(std::make_shared<PopupActivity>(tweens, Popup()));
  Reports shown, hidden;
  popup.SetActivity(true, shown.Action(), false);
  EXPECT_TRUE(blur->active);
  EXPECT_TRUE(blur->shown);
  EXPECT_EQ(transform->scale.x, 0.0f);
  EXPECT_EQ(group->alpha, 1.0f);
  EXPECT_TRUE(group->blocks);
  // Ten frames are 0.167 s and the peak is at 0.17 s, so the scale is compared with a tolerance.
  clock.Frames(10);  // 85% of 0.2 s: at the overshoot
  EXPECT_NEAR(transform->scale.x, 1.05f, 0.01f);
  clock.Frames(2);
  EXPECT_EQ(shown.count, 1);
  EXPECT_EQ(transform->scale.x, 1.0f);

  popup.SetActivity(true, shown.Action(), false);  // shown again: from scale 0
  // The popup was fully shown, yet a second show request starts again from nothing.
  EXPECT_EQ(transform->scale.x, 0.0f);
  clock.Frames(12);

  popup.SetActivity(false, hidden.Action(), false);
  EXPECT_FALSE(blur->shown);
  EXPECT_TRUE(blur->active);  // until the blur's own fade has finished
  // The fake ends its fade when told to, which separates the blur's end from the popup's 0.15 s.
  blur->FinishHide();
  EXPECT_FALSE(blur->active);
  clock.Frames(9);  // 0.15 s
  EXPECT_EQ(hidden.count, 1);
  EXPECT_EQ(group->alpha, 0.0f);
  EXPECT_FALSE(group->blocks);

  auto parts = Popup();
  parts.use_custom_appearance_duration = true;
  parts.custom_appearance_duration = 0.5;
  PopupActivity custom(tweens, parts);
  // This popup is not put on the stage; its durations can be read without starting it. The custom
  // value changes the appearance and leaves the fade-out at 0.15.
  EXPECT_DOUBLE_EQ(custom.GetAppearanceDuration(), 0.5);
  EXPECT_DOUBLE_EQ(custom.GetFadeOutDuration(), 0.15);
}

// The signal carries a scene name, and the activity obeys the one that matches its own. With the
// blur off, the sprite takes its place and follows the popup's state.
TEST_F(SceneActivitiesTest, WithTheBlurOffThePlainBackgroundShowsOnlyWhileThePopupIsShown) {
  auto& popup = Started(std::make_shared<ToggleableBlurActivity>(tweens, Popup(), sprite, bus,
                                                                 "SystemMessage_Popup"));
  SetBlurForSceneSignal elsewhere("Shop", false);
  // Meant for another scene, so the blur stays on.
  bus.Fire(elsewhere);
  EXPECT_TRUE(popup.UseBlur());
  SetBlurForSceneSignal off("SystemMessage_Popup", false);
  bus.Fire(off);
  ASSERT_FALSE(popup.UseBlur());

  popup.SetActivity(true, {}, true);
  EXPECT_FALSE(blur->shown);
  EXPECT_EQ(blur->shows, 0);
  EXPECT_TRUE(sprite->active);
  popup.SetActivity(false, {}, true);
  EXPECT_FALSE(sprite->active);
  // The counter shows that the blur was not even shown for a moment, which the flag alone could
  // not tell.
  EXPECT_EQ(blur->shows, 0);
}

// The completion of a show comes early, at 0.15 of the duration d, while the jump goes on to 2 d.
// Code that runs on completion must not expect the jumper to be in place.
TEST_F(SceneActivitiesTest, ATransitionPopupReportsShownLongBeforeItsJumpEnds) {
  auto jumper = std::make_shared<FakeTransform>();
  auto fader = std::make_shared<FakeGroup>();
  auto& popup =
      Started(std::make_shared<TransitionPopupActivity>(tweens, Popup(), JumpParts(jumper, fader)));
  Reports shown, hidden;
  popup.SetActivity(true, shown.Action(), false);  // d = 0.2 s
  EXPECT_EQ(fader->alpha, 0.0f);
  EXPECT_EQ(jumper->position, (engine::Vec3{0, -300, 0}));
  // With d = 0.2 s the report is due at 0.03 s; two frames are 0.033 s.
  clock.Frames(2);
  EXPECT_EQ(shown.count, 1);  // at 0.15 d
  // 23 frames in all, just short of the 24 that make 2 d.
  clock.Frames(21);
  EXPECT_NE(jumper->position, (engine::Vec3{0, 0, 0}));  // still jumping at 1.15 d
  clock.Frames(3);
  EXPECT_EQ(jumper->position, (engine::Vec3{0, 0, 0}));  // at 2 d
  EXPECT_EQ(fader->alpha, 1.0f);
  EXPECT_EQ(shown.count, 1);

  popup.SetActivity(false, hidden.Action(), false);  // d = 0.15 s
  // Here the report waits for the end: 2 d is 0.3 s or 18 frames, so 17 are too few and 19 are
  // enough.
  clock.Frames(17);
  EXPECT_EQ(hidden.count, 0);
  clock.Frames(2);
  EXPECT_EQ(hidden.count, 1);
  EXPECT_EQ(group->alpha, 0.0f);
  // JumpParts gives a path of two points; the path given here is rejected while the object is
  // being built.
  EXPECT_THROW(TransitionPopupActivity(tweens, Popup(), {fader, jumper, {{}}, {}, {}}),
               std::invalid_argument);
}

// The fakes start visible, so the change can only come from the default state. The group is
// transparent as soon as the scene is loaded, and the canvas is off one frame later.
TEST_F(SceneActivitiesTest, TheDefaultStateIsSetAsTheSceneLoadsWithoutAnyReport) {
  auto fade = std::make_shared<FadeOutActivity>(
      tweens, std::vector<std::shared_ptr<ICanvas>>{canvas}, group);
  canvas->enabled = true;
  group->alpha = 1.0f;
  Load([&](engine::Scene& scene) {
    scene.AddBehaviour(fade);
    scene.AddBehaviour<DefaultSceneActiveState>(fade, false);
  });
  EXPECT_EQ(group->alpha, 0.0f);
  clock.Frame();
  EXPECT_FALSE(canvas->enabled);
}

TEST_F(SceneActivitiesTest, ThePopupAnimatorStopsAMoveWithoutCompletingIt) {
  // The first position is the default, hidden one, the second the shown one; 0.25 s is 15 frames.
  const PopupAnimator::Settings settings{{0, -720, 0}, {0, 0, 0}, 0.25f};
  PopupAnimator animator(tweens, canvas, transform, settings);
  animator.Reset();
  EXPECT_FALSE(canvas->enabled);
  EXPECT_EQ(transform->position, settings.default_position);

  animator.AnimateShowing();
  EXPECT_TRUE(canvas->enabled);
  clock.Frames(9);
  const float half_way = transform->position.y;
  EXPECT_GT(half_way, -720.0f);
  EXPECT_LT(half_way, 0.0f);
  animator.AnimateHiding();  // the show stops where it is
  // A hide that starts halfway still takes the full 0.25 s: after 14 frames the canvas is on,
  // after 15 it is off.
  clock.Frames(14);
  EXPECT_TRUE(canvas->enabled);
  clock.Frames(1);  // 0.25 s
  EXPECT_FALSE(canvas->enabled);
  EXPECT_EQ(transform->position, settings.default_position);

  animator.AnimateShowing();
  clock.Frames(5);
  animator.Reset();
  // Thirty frames are twice the duration, so a show that had survived Reset would have moved the
  // transform by now.
  clock.Frames(30);
  EXPECT_EQ(transform->position, settings.default_position);  // the show does not carry on
}

}  // namespace
}  // namespace core
