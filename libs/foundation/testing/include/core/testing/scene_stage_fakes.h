#pragma once
// Stage elements that remember their state, a blurred background whose hide the test ends,
// and a one-scene stage on a headless scene engine for the activities under test.

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "core/scenes/stage_elements.h"
#include "engine/container.h"
#include "engine/frame_loop.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_engine.h"
#include "engine/tween/tween_manager.h"

namespace core::testing_support {

struct FakeCanvas final : ICanvas {
  void SetEnabled(bool value) override { enabled = value; }
  bool IsEnabled() const override { return enabled; }
  bool enabled = false;
};

struct FakeObject final : IStageObject {
  void SetActive(bool value) override { active = value; }
  bool IsActive() const override { return active; }
  bool active = false;
};

struct FakeGroup final : ICanvasGroup {
  void SetAlpha(float value) override { alpha = value; }
  float Alpha() const override { return alpha; }
  void SetBlocksRaycasts(bool value) override { blocks = value; }
  bool BlocksRaycasts() const override { return blocks; }
  float alpha = 0.0f;
  bool blocks = false;
};

struct FakeTransform final : IStageTransform {
  engine::Vec3 LocalPosition() const override { return position; }
  void SetLocalPosition(engine::Vec3 value) override { position = value; }
  engine::Vec3 LocalScale() const override { return scale; }
  void SetLocalScale(engine::Vec3 value) override { scale = value; }
  engine::Vec3 position;
  engine::Vec3 scale{1.0f, 1.0f, 1.0f};
};

struct FakeBlur final : IBlurredBackground {
  void SetActive(bool value) override { active = value; }
  bool IsActive() const override { return active; }
  void Show(std::function<void()> on_shown) override {
    shown = true;
    ++shows;
    if (on_shown) on_shown();
  }
  void Hide(std::function<void()> on_hidden) override {
    shown = false;
    ++hides;
    pending_hide = std::move(on_hidden);
  }
  void FinishHide() {
    if (auto done = std::exchange(pending_hide, {})) done();
  }
  bool active = false;
  bool shown = false;
  int shows = 0;
  int hides = 0;
  std::function<void()> pending_hide;
};

// One scene, "Stage", built by the test's function during its load.
struct Stage {
  // Loads the scene; `build` runs while it is built, before any of its behaviours starts.
  engine::Scene& Load(std::function<void(engine::Scene&)> build) {
    engine::SceneDescription description;
    description.installers.push_back(
        [build = std::move(build)](engine::Container& c) { build(*c.Resolve<engine::Scene>()); });
    registry.Replace("Stage", std::move(description));
    engine.LoadSceneAsync("Stage");
    clock.Frame();
    return *engine.Find("Stage");
  }

  engine::FrameLoop loop;
  engine::VirtualClock clock{loop};
  engine::TweenManager tweens{loop};
  engine::SceneRegistry registry;
  engine::Container base{&loop};
  engine::SceneEngine engine{loop, registry, &base};
};

}  // namespace core::testing_support
