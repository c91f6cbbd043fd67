#pragma once
// The fixed table from scene names to the execution context a scene stands for. Any thread
// (constant data).

#include <optional>
#include <span>
#include <string_view>

#include "core/commands/execution_context.h"

namespace core {

struct SceneContext {
  std::string_view scene_name;
  ExecutionContext context;
};

// Every row, in table order. Two scenes may share a context (the two search scenes).
std::span<const SceneContext> SceneContextTable();

// The context of a scene by its exact, case-sensitive name; nothing for an unlisted scene.
std::optional<ExecutionContext> ContextForScene(std::string_view scene_name);

}  // namespace core
