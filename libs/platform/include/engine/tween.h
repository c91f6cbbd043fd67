#pragma once
// Tweens on the frame loop: values, paths and sequences, driven by one TweenManager.

#include "engine/tween/animation_curve.h"
#include "engine/tween/ease.h"
#include "engine/tween/easing.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_id.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tween_path.h"
#include "engine/tween/tween_values.h"
