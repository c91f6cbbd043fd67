#pragma once
// The debug tools' register of models, written to the log on DumpModelsSignal. Frame loop
// only.
//
// A model is kept under a name; registering a name again replaces its model in place. Dump()
// writes one line per model, in registration order: "Model <name>: <state>", where the state is
// what the model's own DebugDump() gives (a model chooses what is safe to show: secrets stay
// out) and its type name otherwise.

#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/container.h"
#include "engine/initializable.h"
#include "kit/debug_tools/short_type_name.h"

namespace core {

// Asks the debug tools to write every registered model to the log. Declared by the debug
// tools' installer; nothing in code fires it, the debug scene may.
struct DumpModelsSignal {};

}  // namespace core

namespace core::debug_tools {

template <class T>
concept DebugDumpable = requires(const T& model) {
  { model.DebugDump() } -> std::convertible_to<std::string>;
};

class ModelDumper {
 public:
  template <class T>
  void Register(std::string name, std::shared_ptr<T> model) {
    if (!model) return;
    std::function<std::string()> describe;
    if constexpr (DebugDumpable<T>) {
      describe = [raw = model.get()] { return std::string(raw->DebugDump()); };
    } else {
      describe = [raw = model.get()] { return ShortTypeName(typeid(*raw)); };
    }
    Store(std::move(name), std::shared_ptr<const void>(model), std::move(describe));
  }

  // Visits every model, in registration order, with its name and its state text.
  void Visit(
      const std::function<void(const std::string& name, const std::string& state)>& visit) const;
  // Writes the models to the log.
  void Dump() const;

  std::vector<std::string> Names() const;

 private:
  struct Entry {
    std::string name;
    std::shared_ptr<const void> model;  // kept alive while registered
    std::function<std::string()> describe;
  };
  void Store(std::string name, std::shared_ptr<const void> model,
             std::function<std::string()> describe);

  std::vector<Entry> entries_;
};

// Registers its model under the model's class name when the container starts.
template <class T>
class ModelDumpRegistrator final : public engine::IInitializable {
 public:
  using Inject = engine::Inject<ModelDumper, T>;
  ModelDumpRegistrator(std::shared_ptr<ModelDumper> dumper, std::shared_ptr<T> model)
      : dumper_(std::move(dumper)), model_(std::move(model)) {}

  void Initialize() override {
    if (dumper_ && model_) dumper_->Register(ShortTypeName(typeid(*model_)), model_);
  }

 private:
  std::shared_ptr<ModelDumper> dumper_;
  std::shared_ptr<T> model_;
};

}  // namespace core::debug_tools
