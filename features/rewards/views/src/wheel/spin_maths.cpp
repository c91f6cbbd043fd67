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
double Progress(double t, double from, double to) {
  return std::clamp((t - from) / (to - from), 0.0, 1.0);
}

}  // namespace

SpinPlan PlanSpin(int sector_count, int index) {
  SpinPlan plan;
  plan.sector = sector_count > 0 ? 360 / sector_count : 0;
  plan.half = plan.sector / 2;
  plan.target = 1800 + plan.sector * index;
  return plan;
}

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
  const double p = std::fmod(z + a * 0.5, a) / a;
  return p * -40.0;
}

}  // namespace rewards::views
