/*
 * Turns elapsed seconds into wheel angles, pointer lean and light brightness, keeping no state
 * between calls. PlanSpin fixes the stop angle once and SpinnerAngleAt samples that plan; the
 * pointer follows from the spinner's angle alone. The chase and the flash both wrap their own
 * clock around LightToggleAlpha.
 */
#include "rewards/views/wheel/spin_maths.h"

#include <algorithm>
#include <cmath>

namespace rewards::views {
namespace {

double Lerp(double from, double to, double k) {
  return from + (to - from) * k;
}
double OutQuad(double k) {
  return 1 - (1 - k) * (1 - k);
}  // the tweens' default ease
double InOutCubic(double k) {
  return k < 0.5 ? 4 * k * k * k : 1 - std::pow(-2 * k + 2, 3) / 2;
}
// Clamped, so SpinnerAngleAt stays on the target after kSettleEnd.
double Progress(double t, double from, double to) {
  return std::clamp((t - from) / (to - from), 0.0, 1.0);
}

}  // namespace

// Whole degrees: 8 sectors and index 3 give sector 45, half 22, target 1935.
SpinPlan PlanSpin(int sector_count, int index) {
  SpinPlan plan;
  plan.sector = sector_count > 0 ? 360 / sector_count : 0;
  plan.half = plan.sector / 2;
  plan.target = 1800 + plan.sector * index;
  return plan;
}

// Each leg starts where the last ended, so the wheel never jumps: 0, -22, 1957, 1935 in that
// example.
double SpinnerAngleAt(const SpinPlan& plan, double t) {
  const double back = -plan.half;
  const double past = plan.target + plan.half;
  if (t <= kWindBackEnd) return Lerp(0, back, OutQuad(Progress(t, 0, kWindBackEnd)));
  if (t <= kLongSpinEnd) {
    return Lerp(back, past, InOutCubic(Progress(t, kWindBackEnd, kLongSpinEnd)));
  }
  return Lerp(past, plan.target, OutQuad(Progress(t, kLongSpinEnd, kSettleEnd)));
}

double PointerLean(double spinner_angle, int sector_count) {
  if (sector_count <= 0) return 0;
  const double a = 360.0 / sector_count;
  const double z = std::fmod(std::fabs(spinner_angle), 360.0);
  // With 8 sectors, 0 degrees leans -20, just under 22.5 nearly -40, and 22.5 gives 0.
  const double p = std::fmod(z + a * 0.5, a) / a;
  return p * -40.0;
}

double LightToggleAlpha(double t) {
  if (t <= 0) return 0;
  if (t < kLightFade) return t / kLightFade;
  if (t <= kLightFade + kLightHold) return 1;
  if (t < 2 * kLightFade + kLightHold) return (2 * kLightFade + kLightHold - t) / kLightFade;
  return 0;
}

double ChaseLightAlpha(double t, int light, int count) {
  if (count <= 0 || t < 0) return 0;
  const double round = count * kLightStep;
  // The light's first turn comes one step after the chase starts.
  const double since = t - (light + 1) * kLightStep;
  if (since < 0) return 0;
  // Under six lights the round is shorter than a toggle: 4 lights restart after 0.2 s, before
  // fading.
  return LightToggleAlpha(std::fmod(since, round));
}

double FlashLightAlpha(double t) {
  const double toggle = 2 * kLightFade + kLightHold;
  // Without the upper bound the wrap below would flash forever.
  if (t < 0 || t >= toggle * kFlashCount) return 0;
  return LightToggleAlpha(std::fmod(t, toggle));
}

}  // namespace rewards::views
