#pragma once
// Fakes for the scene engine's tests: a view and a host that write what happens to a journal,
// and a fixture with a frame loop, a registry, a base container and the engine.

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/container.h"
#include "engine/frame_loop.h"
#include "engine/scene/scene_engine.h"

namespace engine::testing {

using Journal = std::vector<std::string>;

class FakeSceneView final : public ISceneView {
 public:
  FakeSceneView(std::string name, Journal* journal) : name_(std::move(name)), journal_(journal) {}
  ~FakeSceneView() override { Note("view destroyed"); }

  void Show() override { visible_ = true; }
  void Hide() override {
    if (visible_) Note("view hidden");
    visible_ = false;
  }
  bool IsVisible() const override { return visible_; }
  void SetInteractive(bool interactive) override { interactive_ = interactive; }
  bool IsInteractive() const override { return interactive_; }
  void SetOpacity(double opacity) override { opacity_ = std::clamp(opacity, 0.0, 1.0); }
  double Opacity() const override { return opacity_; }
  void Raise() override { Note("view raised"); }

 private:
  void Note(const std::string& what) {
    if (journal_ != nullptr) journal_->push_back(name_ + ": " + what);
  }
  std::string name_;
  Journal* journal_;
  bool visible_ = true;
  bool interactive_ = true;
  double opacity_ = 1.0;
};

// Keeps the attached views in stacking order, bottom first.
class FakeSceneHost final : public ISceneHost {
 public:
  explicit FakeSceneHost(Journal* journal = nullptr) : journal_(journal) {}
  void Attach(std::string_view scene, ISceneView&) override {
    layers.emplace_back(scene);
    if (journal_ != nullptr) journal_->push_back(std::string(scene) + ": view attached");
  }
  void Detach(std::string_view scene, ISceneView&) override {
    std::erase(layers, std::string(scene));
    if (journal_ != nullptr) journal_->push_back(std::string(scene) + ": view detached");
  }
  std::vector<std::string> layers;

 private:
  Journal* journal_;
};

// An object bound in a scene container that notes its start-up and disposal.
class Probe final : public IInitializable, public IDisposable {
 public:
  Probe(Journal* journal, std::string name) : journal_(journal), name_(std::move(name)) {}
  void Initialize() override { journal_->push_back(name_ + " initialized"); }
  void Dispose() override { journal_->push_back(name_ + " disposed"); }

 private:
  Journal* journal_;
  std::string name_;
};

struct SceneFixture {
  SceneDescription WithView(std::vector<Installer> installers = {}) {
    SceneDescription description;
    description.root_view = [this](Scene& scene) {
      return std::make_unique<FakeSceneView>(scene.Name(), &journal);
    };
    description.installers = std::move(installers);
    return description;
  }

  Journal journal;
  FrameLoop loop;
  VirtualClock clock{loop};
  SceneRegistry registry;
  FakeSceneHost host{&journal};
  Container base{&loop};
  SceneEngine engine{loop, registry, &base, &host};
};

}  // namespace engine::testing
