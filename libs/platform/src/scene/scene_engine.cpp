/*
 * Loads and unloads scenes by name through a queue worked off on the frame loop, and runs the
 * loaded ones. The public calls set up or change a Record and queue a request; a later Tick()
 * hands it to Build() or TakeDown() and then runs starts and updates. A record moves from kLoading
 * through kLoaded and kUnloading to kGone, possibly skipping steps, and Forget() takes it off the
 * list. Callers follow progress through the SceneOperation they get back. The state has no lock,
 * so calls belong on the loop's thread.
 */
#include "engine/scene/scene_engine.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/log.h"

namespace engine {

namespace {

Logger SceneLog() {
  return Log::Channel(log_channels::kScenes);
}

// Must be called while an exception is being handled: a bare throw without one ends the program.
std::string DescribeCurrentException() {
  try {
    throw;
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown error";
  }
}

// Runs one step of taking a scene down; what it throws is logged and the next step runs.
template <typename F>
void Step(const std::string& scene, const char* what, F&& f) {
  try {
    f();
  } catch (...) {
    LogCurrentException(log_channels::kScenes, "unloading scene '" + scene + "': " + what);
  }
}

// Whether `container` is `ancestor` or lies below it.
bool DescendsFrom(const Container* container, const Container* ancestor) {
  for (const Container* c = container; c != nullptr; c = c->Parent()) {
    if (c == ancestor) return true;
  }
  return false;
}

}  // namespace

SceneEngine::SceneEngine(FrameLoop& loop, const SceneRegistry& registry, Container* default_parent,
                         ISceneHost* host)
    : loop_(loop), registry_(registry), default_parent_(default_parent), host_(host) {
  // Loads and unloads are handled on the next frame; scene updates run on whatever ticks come.
  ticking_ = loop_.Add([this](const FrameTime& time) { Tick(time); }, "scenes",
                       [this] { return requests_.empty() ? kNoDeadline : Seconds(0); });
}

SceneEngine::~SceneEngine() {
  // The task captures this object, so ticking stops before the records are taken apart.
  ticking_.Dispose();
  requests_.clear();
  while (!records_.empty()) {
    // A copy of the pointer, since TakeDown() and Forget() erase the list entry while the record
    // is still needed below. Working from the back takes the newest scene first.
    auto record = records_.back();
    if (record->scene) {
      TakeDown(record);
    } else {
      Forget(record);
    }
    record->load.Complete({record->name, SceneStatus::kAborted, {}});
    if (record->unload) record->unload->Complete({record->name, SceneStatus::kAborted, {}});
  }
}

SceneOperation SceneEngine::LoadSceneAsync(std::string_view name, SceneLoadOptions options) {
  if (registry_.Find(name) == nullptr) {
    SceneLog().Error("Scene '{}' is not registered: it cannot be loaded", name);
    return SceneOperation::Completed({std::string(name), SceneStatus::kUnknownScene, {}});
  }
  // A scene that is unloading does not block a new load of its name; requests run in order, so the
  // old one is taken down first.
  if (FindRecord(name, State::kLoading) != nullptr || FindRecord(name, State::kLoaded) != nullptr) {
    SceneLog().Warn("Scene '{}' is loaded or loading already: not loaded again", name);
    return SceneOperation::Completed({std::string(name), SceneStatus::kAlreadyLoaded, {}});
  }
  auto record = std::make_shared<Record>(
      Record{std::string(name), State::kLoading, std::move(options),
             SceneOperation(std::string(name)), std::nullopt, nullptr, false});
  records_.push_back(record);
  // The frame number keeps the request from being handled in the frame that made it.
  requests_.push_back({Request::Kind::kLoad, record, loop_.FrameCount()});
  loop_.Wake();
  return record->load;
}

SceneOperation SceneEngine::UnloadSceneAsync(std::string_view name) {
  Record* record = FindRecord(name, State::kLoaded);
  // A load that is still queued can be unloaded as well; it is built first and its unload request
  // follows.
  if (record == nullptr) record = FindRecord(name, State::kLoading);
  if (record == nullptr) {
    if (Record* unloading = FindRecord(name, State::kUnloading)) return *unloading->unload;
    return SceneOperation::Completed({std::string(name), SceneStatus::kNotLoaded, {}});
  }
  // Takes effect at once: IsLoaded() and Find() stop reporting the scene, though it goes on
  // updating until the request is handled.
  record->state = State::kUnloading;
  if (record->scene) record->scene->unload_requested_ = true;
  record->unload = SceneOperation(record->name);
  // FindRecord() gives a raw pointer, but the request must share ownership, so the owning pointer
  // is looked up.
  for (const auto& shared : records_) {
    if (shared.get() == record) {
      requests_.push_back({Request::Kind::kUnload, shared, loop_.FrameCount()});
      loop_.Wake();
    }
  }
  return *record->unload;
}

bool SceneEngine::IsLoaded(std::string_view name) const {
  return FindRecord(name, State::kLoaded) != nullptr;
}

bool SceneEngine::IsLoading(std::string_view name) const {
  return FindRecord(name, State::kLoading) != nullptr;
}

Scene* SceneEngine::Find(std::string_view name) const {
  const Record* record = FindRecord(name, State::kLoaded);
  // The record owns the scene, so this pointer is valid only until the scene is taken down.
  return record != nullptr ? record->scene.get() : nullptr;
}

std::vector<std::string> SceneEngine::LoadedSceneNames() const {
  std::vector<std::string> names;
  for (const auto& record : records_) {
    if (record->state == State::kLoaded) names.push_back(record->name);
  }
  return names;
}

SceneEngine::Record* SceneEngine::FindRecord(std::string_view name, State state) const {
  for (const auto& record : records_) {
    if (record->state == state && record->name == name) return record.get();
  }
  return nullptr;
}

void SceneEngine::Tick(const FrameTime& time) {
  // Requests come first, so a scene built now gets its first starts and updates in this same
  // frame.
  ProcessRequests();
  // Hooks below can only queue loads and unloads, so these scenes stay for the whole frame.
  std::vector<Scene*> scenes;
  for (const auto& record : records_) {
    if (record->scene && record->scene->loaded_) scenes.push_back(record->scene.get());
  }
  // Starts run in all these scenes before the first update in one of them.
  for (Scene* scene : scenes) scene->RunStarts();
  for (Scene* scene : scenes) scene->RunUpdates(time);
}

void SceneEngine::ProcessRequests() {
  const std::int64_t frame = loop_.FrameCount();
  // Frame numbers rise along the queue, so the first request from the current frame ends the pass.
  // One made in frame 7 is handled in frame 8 at the earliest, which also holds for requests
  // queued by the work below.
  while (!requests_.empty() && requests_.front().frame < frame) {
    // Taken out before the work starts, because that work may add requests. The local request also
    // keeps the record alive after Forget().
    const Request request = std::move(requests_.front());
    requests_.pop_front();
    const auto& record = request.record;
    if (record->state == State::kGone) continue;  // aborted meanwhile
    if (request.kind == Request::Kind::kLoad) {
      Build(record);
    } else if (record->scene) {
      TakeDown(record);
    }
  }
}

// Makes the scene step by step, with `stage` naming the current step for the error text. Bindings
// and installers come before the behaviours wake, and the container starts last.
void SceneEngine::Build(const std::shared_ptr<Record>& record) {
  const SceneDescription* description = registry_.Find(record->name);
  if (description == nullptr) {  // taken out of the registry since the request
    SceneLog().Error("Scene '{}' is not registered: it cannot be loaded", record->name);
    Forget(record);
    record->load.Complete({record->name, SceneStatus::kUnknownScene, {}});
    if (record->unload) record->unload->Complete({record->name, SceneStatus::kNotLoaded, {}});
    return;
  }
  const SceneDescription recipe = *description;  // an installer may change the registry
  // A parent given with the load wins over the engine's default; with neither, the scene gets a
  // root container of its own.
  Container* parent = record->options.parent != nullptr ? record->options.parent : default_parent_;
  const char* stage = "making its container";
  try {
    auto container =
        parent != nullptr ? parent->CreateChild() : std::make_unique<Container>(&loop_);
    record->scene.reset(new Scene(record->name, std::move(container)));
    Scene& scene = *record->scene;
    // An unload may have been requested while the load was queued, so the new scene is told at
    // once.
    scene.unload_requested_ = record->state == State::kUnloading;
    // The scene owns the container, so a binding that owned the scene would form a cycle.
    scene.GetContainer().BindInstance(NonOwning(scene));
    stage = "its extra bindings";
    if (record->options.extra_bindings)
      scene.GetContainer().Install(record->options.extra_bindings);
    stage = "making its root view";
    if (recipe.root_view) scene.view_ = recipe.root_view(scene);
    stage = "its installers";
    for (const auto& installer : recipe.installers) {
      if (installer) scene.GetContainer().Install(installer);
    }
    if (host_ != nullptr && scene.view_) {
      stage = "attaching its view";
      host_->Attach(record->name, *scene.view_);
      // Set after Attach() has returned, so TakeDown() does not detach a view that failed to
      // attach.
      record->attached = true;
    }
    stage = "waking its behaviours";
    scene.AwakenPending();
    stage = "starting its container";
    scene.GetContainer().Start();
  } catch (...) {
    const std::string error = std::string(stage) + ": " + DescribeCurrentException();
    LogReportableError(log_channels::kScenes,
                       "Loading scene '" + record->name + "' failed while " + error);
    // A half-built scene goes through the normal teardown. loaded_ is still false then, so no
    // unloaded notice is sent.
    if (record->scene) {
      TakeDown(record);
    } else {
      Forget(record);
      if (record->unload) record->unload->Complete({record->name, SceneStatus::kDone, {}});
    }
    record->load.Complete({record->name, SceneStatus::kFailed, error});
    return;
  }
  Scene& scene = *record->scene;
  scene.loaded_ = true;
  // Stays kUnloading if an unload was requested meanwhile; the queued request then takes the scene
  // down.
  if (record->state == State::kLoading) record->state = State::kLoaded;
  SceneLog().Info("Scene '{}' loaded", record->name);
  // Sent before the load operation completes, with the state already updated, so subscribers see
  // the new state.
  loaded_.OnNext(record->name);
  record->load.Complete({record->name, SceneStatus::kDone, {}});
}

void SceneEngine::TakeDown(const std::shared_ptr<Record>& record) {
  Scene& scene = *record->scene;
  // Stops a nested call for a scene whose teardown has begun.
  if (scene.tearing_down_) return;
  scene.tearing_down_ = true;
  scene.unload_requested_ = true;
  if (record->state != State::kGone) record->state = State::kUnloading;

  // Scenes whose containers hang below this one go first, newest first: their parent is about
  // to be disposed.
  std::vector<std::shared_ptr<Record>> below;
  // Collected before the calls below, because TakeDown() erases from records_ and would break this
  // loop.
  for (const auto& other : records_) {
    if (other != record && other->scene && !other->scene->tearing_down_ &&
        DescendsFrom(other->scene->container_.get(), scene.container_.get())) {
      below.push_back(other);
    }
  }
  for (auto it = below.rbegin(); it != below.rend(); ++it) TakeDown(*it);
  // Queued loads have no scene yet, so the list above misses them; left alone, they would ask a
  // disposed container for a child.
  AbortLoadsUnder(*scene.container_);

  // Refers into the record, which the caller's pointer keeps alive past Forget().
  const std::string& name = record->name;
  // The order counts: pending work is cancelled first, behaviours get their last hooks while the
  // view and container still exist, and the view leaves its host before it is destroyed.
  Step(name, "cancelling its scope", [&] { scene.scope_.Cancel(); });
  scene.DestroyAll();
  if (scene.view_) {
    Step(name, "hiding its view", [&] { scene.view_->Hide(); });
    if (record->attached && host_ != nullptr) {
      Step(name, "detaching its view", [&] { host_->Detach(name, *scene.view_); });
    }
    record->attached = false;
  }
  Step(name, "ending its lifetime", [&] { scene.lifetime_.End(); });
  Step(name, "disposing its container", [&] { scene.container_->Dispose(); });
  Step(name, "destroying its view", [&] { scene.view_.reset(); });
  const bool was_loaded = scene.loaded_;
  // Moved out first, so the record no longer has a scene while the destructor runs.
  std::unique_ptr<Scene> gone = std::move(record->scene);
  Step(name, "destroying it", [&] { gone.reset(); });
  Forget(record);
  // A scene whose load failed was not announced as loaded, so its removal is not announced either.
  if (was_loaded) {
    SceneLog().Info("Scene '{}' unloaded", name);
    unloaded_.OnNext(name);
  }
  if (record->unload) record->unload->Complete({name, SceneStatus::kDone, {}});
}

void SceneEngine::AbortLoadsUnder(const Container& container) {
  std::vector<std::shared_ptr<Record>> aborted;
  for (const auto& other : records_) {
    // Compares the parent given with the load; loads that rely on the default parent are not
    // matched.
    if (!other->scene && other->options.parent == &container) aborted.push_back(other);
  }
  for (const auto& other : aborted) {
    SceneLog().Warn("Load of scene '{}' aborted: the scene of its parent container unloaded",
                    other->name);
    // Forgotten before completion, so code reacting to it can request the same name again.
    Forget(other);
    other->load.Complete({other->name, SceneStatus::kAborted, {}});
    if (other->unload) other->unload->Complete({other->name, SceneStatus::kDone, {}});
  }
}

void SceneEngine::Forget(const std::shared_ptr<Record>& record) {
  // Marks the record for requests still in the queue, which ProcessRequests() then skips. Callers
  // pass a pointer of their own, not the list element that is erased here.
  record->state = State::kGone;
  std::erase(records_, record);
}

}  // namespace engine
