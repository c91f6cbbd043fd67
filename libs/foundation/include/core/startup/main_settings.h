#pragma once
// The main settings: the game's tuning records and the popup slide, read from one settings
// file and bound as instances, so that every container can inject each record by its type.
// Frame loop only.
//
// File form (JSON), every key named as the designers name the field:
//   {"PopupSettings": {"DefaultPosition": [x, y, z], "ShowPosition": [...],
//                      "ShowAnimationDuration": s},
//    "GameSettings": {"Desk": {"ReferenceGridSize": [x, y], ..., "OffsetDuringDrag":
//                              [{"time": t, "value": v, "in": a, "out": b}, ...], ...},
//                     "Boneyard": {...}, "Hud": {...}, "TaskProgress": {...}}}
// A value that is missing or of the wrong form keeps its built-in default and is reported;
// reading never throws.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/scenes/popup_animator.h"
#include "core/startup/game_settings.h"
#include "engine/container.h"

namespace core {

class MainSettings {
 public:
  // Built-in defaults (a drag lift curve that rises and falls).
  MainSettings();

  // Reads the settings from JSON text; problems (missing or malformed values, unknown keys)
  // are appended to `problems` when given.
  static MainSettings FromJson(std::string_view json_text,
                               std::vector<std::string>* problems = nullptr);
  // Reads the file; a missing or unreadable file gives the defaults. Every problem is logged
  // as a warning.
  static MainSettings Load(const std::filesystem::path& file);

  // Binds the popup settings and the four game records as instances, in that order.
  void InstallBindings(engine::Container& container) const;

  PopupAnimator::Settings popup_settings;
  GameSettings game_settings;
};

}  // namespace core
