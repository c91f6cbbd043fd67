#pragma once
// Tuning values of the game table, the task-progress popup and the reward openings, mostly
// animation durations in seconds; their meaning belongs to the code that reads them. The
// values come from the main settings file; each record is bound once, project-wide. Frame
// loop only (plain data).

#include "engine/tween/animation_curve.h"

namespace core {

struct Vector2Int {
  int x = 0;
  int y = 0;
  friend bool operator==(const Vector2Int&, const Vector2Int&) = default;
};

struct DeskSettings {
  Vector2Int reference_grid_size{36, 20};  // desk cells; the desk presenter overwrites both
  Vector2Int default_grid_size{36, 20};
  float min_allowed_scale = 0.5f;
  float bone_on_hand_to_desk_movement_duration = 0.3f;
  float desk_scale_change_duration = 0.3f;
  float min_drag_angle_for_bone = 30.0f;  // degrees
  float bones_reveal_duration = 0.4f;
  float delay_before_removing_revealed_bones = 2.0f;
  float bone_removal_duration = 0.3f;
  float sweep_off_duration = 0.4f;
  engine::AnimationCurve offset_during_drag;  // over 0..1
  float max_offset_during_drag_relative_to_bone_length = 0.5f;
  float connection_message_show_animation_duration = 0.3f;
  float connection_message_hide_animation_duration = 0.3f;
  float reconnected_hide_delay = 1.5f;
};

struct BoneyardSettings {
  float open_duration = 0.3f;
  float close_duration = 0.25f;
  float interval_between_drawing_bones = 0.15f;
  float boneyard_to_hand_movement_duration = 0.35f;
  float open_animation_delay = 0.1f;
};

struct PlayerInfoSettings {
  float player_activation_duration = 0.25f;
  float chat_bubble_show_duration = 0.2f;
  float chat_bubble_hide_duration = 0.2f;
  float chat_bubble_visibile_duration = 3.0f;
  float pass_bubble_visibile_duration = 1.5f;
  float star_rotation_duration = 0.6f;
  float star_rotation_angle = 360.0f;  // degrees
  float star_rotation_overshoot = 1.2f;
  float star_scale_overshoot = 1.3f;
  float star_text_scale_overshoot = 1.2f;
  float star_overshoot_point = 0.7f;  // share of the animation
  float star_text_overshoot_point = 0.7f;
  float star_moving_to_score_duration = 0.5f;
  float score_incrementing_duration = 0.8f;
  float score_incrementing_start_point = 0.5f;
  float score_animation_delay_during_bone_reveaing = 0.5f;
};

struct TaskProgressSettings {
  float progress_animation_duration = 0.6f;
  float show_duration = 2.0f;
};

struct GameSettings {
  DeskSettings desk;
  BoneyardSettings boneyard;
  PlayerInfoSettings hud;
  TaskProgressSettings task_progress;
};

}  // namespace core
