#pragma once
// A scene step (show, hide, load, unload a named scene) that writes "<verb> <scene>" into a
// shared journal and ends at once, so a test reads the order in which a sequence moved its
// scenes. A step given a cancelled token throws engine::TaskCancelled, as the real steps end.
// Frame loop only.

#include <string>
#include <vector>

#include "core/commands/next_commands.h"

namespace core::testing {

struct SceneStepJournal {
  std::vector<std::string> lines;
  void Add(std::string line) { lines.push_back(std::move(line)); }
};

class RecordingSceneStep final : public next::IActionCommandAsync<std::string> {
 public:
  RecordingSceneStep(SceneStepJournal& journal, std::string verb)
      : journal_(journal), verb_(std::move(verb)) {}
  engine::Task<void> Execute(std::string scene, engine::CancellationToken token) override {
    token.ThrowIfCancelled();
    journal_.Add(verb_ + " " + scene);
    co_return;
  }

 private:
  SceneStepJournal& journal_;
  std::string verb_;
};

}  // namespace core::testing
