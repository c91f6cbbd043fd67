#pragma once
// The wheel's spin and pointer as plain numbers, so the widget only paints them and tests
// can check them without Qt. Angles in degrees, counterclockwise positive, as the wheel's z
// angle. Any thread (pure functions).
//
// A spin to sector `index` of `count`: back by half a sector (0 to 0.5 s), forward through
// five turns to half a sector past the target (0.5 to 10.5 s, eased in and out), then back to
// the target the shortest way (10.5 to 11.5 s); the lights flash from 11.5 to 12.7 s.

namespace rewards::views {

struct SpinPlan {
  int sector = 0;  // 360 div count (0 for no sectors)
  int half = 0;    // sector div 2
  int target = 0;  // 1800 + sector * index
};

SpinPlan PlanSpin(int sector_count, int index);

// Sequence times in seconds.
inline constexpr double kWindBackEnd = 0.5;
inline constexpr double kLongSpinEnd = 10.5;
inline constexpr double kSpinSoundStop = 8.0;
inline constexpr double kSettleEnd = 11.5;
inline constexpr double kFlashEnd = 12.7;

// The spinner's angle `t` seconds into the spin.
double SpinnerAngleAt(const SpinPlan& plan, double t);

// The pointer's lean over a spinner at `spinner_angle`: 0 at a sector's edge, leaning to -40
// across the sector and springing back at its middle, linearly.
double PointerLean(double spinner_angle, int sector_count);

// The ring of lights. The chase lights one after another, 0.05 s apart, each fading in over
// 0.1 s, holding 0.1 s and fading out over 0.1 s, and starts again after the last; the flash
// toggles every light together the same way four times (1.2 s).
inline constexpr double kLightStep = 0.05;
inline constexpr double kLightFade = 0.1;
inline constexpr double kLightHold = 0.1;
inline constexpr int kFlashCount = 4;

// One light's toggle `t` seconds after it started: 0, up to 1, held, down to 0 (0.3 s).
double LightToggleAlpha(double t);
// Light `light` of `count`, `t` seconds into the chase (which repeats every count × 0.05 s;
// a toggle still fading when its turn comes round again is restarted, as the chase does).
double ChaseLightAlpha(double t, int light, int count);
// Every light `t` seconds into the flash.
double FlashLightAlpha(double t);

}  // namespace rewards::views
