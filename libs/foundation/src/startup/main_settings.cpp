/*
 * Builds the main settings by laying a JSON file over built-in defaults. Load reads the file and
 * passes its text to FromJson, which makes a default MainSettings and lets ReadSettings overwrite
 * the fields whose values have the right type. A Section handles one JSON object, and everything
 * missing, ill-typed or unknown goes to a shared problem list, which Load logs as warnings. A bad
 * entry thus costs only its own field. InstallBindings then hands copies of the records to the
 * container.
 */
#include "core/startup/main_settings.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "core/log/debug.h"

namespace core {
namespace {

using Json = nlohmann::json;
using Problems = std::vector<std::string>;

// Ties a JSON key to the float member it fills, so that ReadFloats can read a whole record in one
// loop instead of one call per field.
template <class R>
struct FloatField {
  const char* name;
  float R::*member;
};

// Each name must match the JSON key exactly, including case. A key that is only in the table is
// reported as missing, and one that is only in the file as unknown.
constexpr FloatField<DeskSettings> kDeskFloats[] = {
    {"MinAllowedScale", &DeskSettings::min_allowed_scale},
    {"BoneOnHandToDeskMovementDuration", &DeskSettings::bone_on_hand_to_desk_movement_duration},
    {"DeskScaleChangeDuration", &DeskSettings::desk_scale_change_duration},
    {"MinDragAngleForBone", &DeskSettings::min_drag_angle_for_bone},
    {"BonesRevealDuration", &DeskSettings::bones_reveal_duration},
    {"DelayBeforeRemovingRevealedBones", &DeskSettings::delay_before_removing_revealed_bones},
    {"BoneRemovalDuration", &DeskSettings::bone_removal_duration},
    {"SweepOffDuration", &DeskSettings::sweep_off_duration},
    {"MaxOffsetDuringDragRelativeToBoneLength",
     &DeskSettings::max_offset_during_drag_relative_to_bone_length},
    {"ConnectionMessageShowAnimationDuration",
     &DeskSettings::connection_message_show_animation_duration},
    {"ConnectionMessageHideAnimationDuration",
     &DeskSettings::connection_message_hide_animation_duration},
    {"ReconnectedHideDelay", &DeskSettings::reconnected_hide_delay},
};

constexpr FloatField<BoneyardSettings> kBoneyardFloats[] = {
    {"OpenDuration", &BoneyardSettings::open_duration},
    {"CloseDuration", &BoneyardSettings::close_duration},
    {"IntervalBetweenDrawingBones", &BoneyardSettings::interval_between_drawing_bones},
    {"BoneyardToHandMovementDuration", &BoneyardSettings::boneyard_to_hand_movement_duration},
    {"OpenAnimationDelay", &BoneyardSettings::open_animation_delay},
};

// The spellings Visibile and Reveaing are part of the file format: changing one here makes the key
// in existing files unknown, and its field falls back to the default.
constexpr FloatField<PlayerInfoSettings> kHudFloats[] = {
    {"PlayerActivationDuration", &PlayerInfoSettings::player_activation_duration},
    {"ChatBubbleShowDuration", &PlayerInfoSettings::chat_bubble_show_duration},
    {"ChatBubbleHideDuration", &PlayerInfoSettings::chat_bubble_hide_duration},
    {"ChatBubbleVisibileDuration", &PlayerInfoSettings::chat_bubble_visibile_duration},
    {"PassBubbleVisibileDuration", &PlayerInfoSettings::pass_bubble_visibile_duration},
    {"StarRotationDuration", &PlayerInfoSettings::star_rotation_duration},
    {"StarRotationAngle", &PlayerInfoSettings::star_rotation_angle},
    {"StarRotationOvershoot", &PlayerInfoSettings::star_rotation_overshoot},
    {"StarScaleOvershoot", &PlayerInfoSettings::star_scale_overshoot},
    {"StarTextScaleOvershoot", &PlayerInfoSettings::star_text_scale_overshoot},
    {"StarOvershootPoint", &PlayerInfoSettings::star_overshoot_point},
    {"StarTextOvershootPoint", &PlayerInfoSettings::star_text_overshoot_point},
    {"StarMovingToScoreDuration", &PlayerInfoSettings::star_moving_to_score_duration},
    {"ScoreIncrementingDuration", &PlayerInfoSettings::score_incrementing_duration},
    {"ScoreIncrementingStartPoint", &PlayerInfoSettings::score_incrementing_start_point},
    {"ScoreAnimationDelayDuringBoneReveaing",
     &PlayerInfoSettings::score_animation_delay_during_bone_reveaing},
};

constexpr FloatField<TaskProgressSettings> kTaskProgressFloats[] = {
    {"ProgressAnimationDuration", &TaskProgressSettings::progress_animation_duration},
    {"ShowDuration", &TaskProgressSettings::show_duration},
};

// Reads one section: every listed key once; `extra` names the keys read elsewhere.
class Section {
 public:
  // The key is the last part of the path: "GameSettings.Desk" looks up "Desk" in the parent.
  // Without a dot rfind gives npos, and npos + 1 wraps to 0, so "PopupSettings" is used whole. The
  // full path is kept for the problem texts.
  Section(const Json& parent, std::string path, Problems& problems)
      : path_(std::move(path)), problems_(problems) {
    const std::string key = path_.substr(path_.rfind('.') + 1);
    auto it = parent.find(key);
    if (it == parent.end()) {
      problems_.push_back(path_ + ": missing");
    } else if (!it->is_object()) {
      problems_.push_back(path_ + ": not an object");
    } else {
      // Points into the parent's JSON, which must therefore outlive the section.
      json_ = &*it;
    }
  }
  // Unknown keys can be told only after all reads are done, so the check runs when the section
  // goes out of scope. The problem list must still exist then, and is complete only after that.
  ~Section() {
    if (json_ == nullptr) return;
    for (const auto& [key, value] : json_->items()) {
      if (!read_.contains(key)) problems_.push_back(path_ + "." + key + ": unknown key");
    }
  }
  // Null when the section was missing or not an object, which the constructor has already
  // reported.
  const Json* Object() const { return json_; }
  // A key read by a nested section.
  void MarkRead(const char* key) { read_.insert(key); }

  // The value of the key, or null (reported) when it is missing.
  const Json* Find(const char* key) {
    // The absent section is one problem already; its keys are not reported one by one.
    if (json_ == nullptr) return nullptr;
    // Marked before the type is checked, so a key with a bad value is reported once as bad and not
    // again as unknown.
    read_.insert(key);
    auto it = json_->find(key);
    if (it == json_->end()) {
      problems_.push_back(path_ + "." + key + ": missing");
      return nullptr;
    }
    return &*it;
  }
  void Bad(const char* key, const char* expected) {
    problems_.push_back(path_ + "." + key + ": not " + expected);
  }

  // Like the other readers, leaves out untouched on failure, so the default already in the record
  // survives.
  void ReadFloat(const char* key, float& out) {
    const Json* value = Find(key);
    if (value == nullptr) return;
    if (!value->is_number()) return Bad(key, "a number");
    out = value->get<float>();
  }
  void ReadVector2Int(const char* key, Vector2Int& out) {
    const Json* value = Find(key);
    if (value == nullptr) return;
    // The size is checked before the elements are indexed. Whole means written as an integer: [8,
    // 6] passes, [8.0, 6] does not.
    if (!value->is_array() || value->size() != 2 || !(*value)[0].is_number_integer() ||
        !(*value)[1].is_number_integer()) {
      return Bad(key, "two whole numbers");
    }
    out = {(*value)[0].get<int>(), (*value)[1].get<int>()};
  }
  void ReadVec3(const char* key, engine::Vec3& out) {
    const Json* value = Find(key);
    if (value == nullptr) return;
    if (!value->is_array() || value->size() != 3 || !(*value)[0].is_number() ||
        !(*value)[1].is_number() || !(*value)[2].is_number()) {
      return Bad(key, "three numbers");
    }
    out = {(*value)[0].get<float>(), (*value)[1].get<float>(), (*value)[2].get<float>()};
  }
  // The keyframes are gathered in a local list and the curve is replaced only at the end, so one
  // bad keyframe rejects the whole list and keeps the old curve.
  void ReadCurve(const char* key, engine::AnimationCurve& out) {
    const Json* value = Find(key);
    if (value == nullptr) return;
    if (!value->is_array() || value->empty()) return Bad(key, "a list of keyframes");
    std::vector<engine::Keyframe> keys;
    for (const auto& item : *value) {
      const auto number = [&item](const char* name) {
        auto it = item.find(name);
        return it != item.end() && it->is_number();
      };
      // The object test comes first, so the lookups by name run only on objects.
      if (!item.is_object() || !number("time") || !number("value")) {
        return Bad(key, "keyframes with a time and a value");
      }
      engine::Keyframe frame;
      frame.time = item["time"].get<double>();
      frame.value = item["value"].get<double>();
      // Tangents are optional: when absent or not a number, the Keyframe's own default stays and
      // no problem is reported.
      if (number("in")) frame.in_tangent = item["in"].get<double>();
      if (number("out")) frame.out_tangent = item["out"].get<double>();
      keys.push_back(frame);
    }
    out = engine::AnimationCurve(std::move(keys));
  }
  template <class R, std::size_t N>
  void ReadFloats(const FloatField<R> (&fields)[N], R& record) {
    for (const auto& field : fields) ReadFloat(field.name, record.*field.member);
  }

 private:
  std::string path_;
  Problems& problems_;
  const Json* json_ = nullptr;
  std::set<std::string, std::less<>> read_;
};

// The braces matter: each inner section is destroyed at its closing brace and adds its unknown
// keys there, so its problems stay together in the list.
void ReadSettings(const Json& root, MainSettings& settings, Problems& problems) {
  {
    Section popup(root, "PopupSettings", problems);
    popup.ReadVec3("DefaultPosition", settings.popup_settings.default_position);
    popup.ReadVec3("ShowPosition", settings.popup_settings.show_position);
    popup.ReadFloat("ShowAnimationDuration", settings.popup_settings.show_animation_duration);
  }
  Section game(root, "GameSettings", problems);
  // The inner sections dereference Object(), so without GameSettings they cannot be built; the
  // four records keep their defaults and a single problem is listed.
  if (game.Object() == nullptr) return;
  GameSettings& records = settings.game_settings;
  // These keys are looked up by the inner sections, not through game, whose destructor would
  // otherwise call them unknown.
  for (const char* key : {"Desk", "Boneyard", "Hud", "TaskProgress"}) game.MarkRead(key);
  {
    Section desk(*game.Object(), "GameSettings.Desk", problems);
    desk.ReadVector2Int("ReferenceGridSize", records.desk.reference_grid_size);
    desk.ReadVector2Int("DefaultGridSize", records.desk.default_grid_size);
    desk.ReadCurve("OffsetDuringDrag", records.desk.offset_during_drag);
    desk.ReadFloats(kDeskFloats, records.desk);
    // The desk's rebuild grows the table until the scale falls below this; at zero or below
    // it never would.
    if (!(records.desk.min_allowed_scale > 0.0f)) {
      problems.push_back("GameSettings.Desk.MinAllowedScale: not above 0; the default is kept");
      records.desk.min_allowed_scale = DeskSettings{}.min_allowed_scale;
    }
  }
  {
    Section boneyard(*game.Object(), "GameSettings.Boneyard", problems);
    boneyard.ReadFloats(kBoneyardFloats, records.boneyard);
  }
  {
    Section hud(*game.Object(), "GameSettings.Hud", problems);
    hud.ReadFloats(kHudFloats, records.hud);
  }
  {
    Section task_progress(*game.Object(), "GameSettings.TaskProgress", problems);
    task_progress.ReadFloats(kTaskProgressFloats, records.task_progress);
  }
}

}  // namespace

// These values, with the defaults of the records' own types, are what remains wherever the JSON
// gives nothing usable.
MainSettings::MainSettings() {
  // A dragged bone rises smoothly to its full lift.
  game_settings.desk.offset_during_drag = engine::AnimationCurve::EaseInOut(0.0, 0.0, 1.0, 1.0);
  popup_settings.default_position = {0.0f, -720.0f, 0.0f};
  popup_settings.show_position = {0.0f, 0.0f, 0.0f};
  popup_settings.show_animation_duration = 0.3f;
}

// Problems are appended to the caller's list, which is not cleared first; pass null to ignore
// them.
MainSettings MainSettings::FromJson(std::string_view json_text,
                                    std::vector<std::string>* problems) {
  MainSettings settings;
  Problems found;
  // The last argument turns exceptions off: broken text yields a discarded value, which is tested
  // below.
  const Json root = Json::parse(json_text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    found.push_back("the settings are not a JSON object");
  } else {
    ReadSettings(root, settings, found);
  }
  // ReadSettings has returned by now, so all its sections are destroyed and their unknown keys are
  // in found.
  if (problems != nullptr) problems->insert(problems->end(), found.begin(), found.end());
  return settings;
}

// An unreadable file gives one warning and the plain defaults; a readable one gives a warning for
// each problem.
MainSettings MainSettings::Load(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Debug::LogWarning("Main settings: cannot read " + file.string() + "; using the defaults");
    return MainSettings();
  }
  std::stringstream text;
  text << in.rdbuf();
  Problems problems;
  MainSettings settings = FromJson(text.str(), &problems);
  for (const auto& problem : problems) {
    Debug::LogWarning("Main settings " + file.filename().string() + ": " + problem);
  }
  return settings;
}

// Each record is copied into its own shared instance, so later changes to this object do not reach
// what was bound.
void MainSettings::InstallBindings(engine::Container& container) const {
  container.BindInstance(std::make_shared<PopupAnimator::Settings>(popup_settings));
  container.BindInstance(std::make_shared<DeskSettings>(game_settings.desk));
  container.BindInstance(std::make_shared<BoneyardSettings>(game_settings.boneyard));
  container.BindInstance(std::make_shared<PlayerInfoSettings>(game_settings.hud));
  container.BindInstance(std::make_shared<TaskProgressSettings>(game_settings.task_progress));
}

}  // namespace core
