/*
 * Keeps a list of named models, each with a function that describes its state, and writes them to
 * the log on request. Store fills the list, Visit turns each entry into text, and Dump is a visit
 * that logs. Descriptions are made at visit time, so they show the current state.
 */
#include "kit/debug_tools/model_dumper.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "core/log/debug.h"

namespace core::debug_tools {

void ModelDumper::Store(std::string name, std::shared_ptr<const void> model,
                        std::function<std::string()> describe) {
  auto it = std::find_if(entries_.begin(), entries_.end(),
                         [&name](const Entry& entry) { return entry.name == name; });
  // Names are unique: storing one again replaces its model and description but keeps its place in
  // the order.
  if (it != entries_.end()) {
    it->model = std::move(model);
    it->describe = std::move(describe);
    return;
  }
  entries_.push_back({std::move(name), std::move(model), std::move(describe)});
}

void ModelDumper::Visit(
    const std::function<void(const std::string& name, const std::string& state)>& visit) const {
  const std::vector<Entry> entries = entries_;  // a visit may register more
  // Runs over the copy, so models stored during a visit appear only in the next one.
  for (const auto& entry : entries) {
    std::string state;
    try {
      state = entry.describe();
    } catch (const std::exception& e) {
      state = std::string("<dump failed: ") + e.what() + ">";
    }
    visit(entry.name, state);
  }
}

void ModelDumper::Dump() const {
  Debug::Log("Dumping " + std::to_string(entries_.size()) + " models");
  Visit([](const std::string& name, const std::string& state) {
    Debug::Log("Model " + name + ": " + state);
  });
}

std::vector<std::string> ModelDumper::Names() const {
  std::vector<std::string> names;
  for (const auto& entry : entries_) names.push_back(entry.name);
  return names;
}

}  // namespace core::debug_tools
