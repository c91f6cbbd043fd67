#pragma once
// Plain value types that tweens animate, and how each is interpolated.
// Any thread: these are values without shared state.

#include <cmath>
#include <concepts>
#include <cstdint>

namespace engine {

struct Vec2 {
  float x = 0.0f;
  float y = 0.0f;
  friend bool operator==(const Vec2&, const Vec2&) = default;
};

struct Vec3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  friend bool operator==(const Vec3&, const Vec3&) = default;
};

// Linear RGBA, each channel 0..1.
struct Color {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 1.0f;
  friend bool operator==(const Color&, const Color&) = default;
};

inline Vec2 operator+(Vec2 a, Vec2 b) {
  return {a.x + b.x, a.y + b.y};
}
inline Vec2 operator-(Vec2 a, Vec2 b) {
  return {a.x - b.x, a.y - b.y};
}
inline Vec2 operator*(Vec2 a, float k) {
  return {a.x * k, a.y * k};
}
inline Vec3 operator+(Vec3 a, Vec3 b) {
  return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline Vec3 operator-(Vec3 a, Vec3 b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline Vec3 operator*(Vec3 a, float k) {
  return {a.x * k, a.y * k, a.z * k};
}
inline Vec3 operator/(Vec3 a, float k) {
  return {a.x / k, a.y / k, a.z / k};
}
inline float Dot(Vec3 a, Vec3 b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline Vec3 Cross(Vec3 a, Vec3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float Length(Vec3 a) {
  return std::sqrt(Dot(a, a));
}

// Interpolation without clamping: eases such as back and elastic overshoot on purpose.
inline float Lerp(float a, float b, double t) {
  return static_cast<float>(a + (b - a) * t);
}
inline double Lerp(double a, double b, double t) {
  return a + (b - a) * t;
}
// Whole numbers round to the nearest value, so a count-up shows every integer it passes.
inline int Lerp(int a, int b, double t) {
  return static_cast<int>(std::lround(a + (static_cast<double>(b) - a) * t));
}
inline std::int64_t Lerp(std::int64_t a, std::int64_t b, double t) {
  return static_cast<std::int64_t>(
      std::llround(static_cast<double>(a) + (static_cast<double>(b) - static_cast<double>(a)) * t));
}
inline Vec2 Lerp(Vec2 a, Vec2 b, double t) {
  return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t)};
}
inline Vec3 Lerp(Vec3 a, Vec3 b, double t) {
  return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.z, b.z, t)};
}
inline Color Lerp(Color a, Color b, double t) {
  return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

// A type a value tween can animate: one Lerp overload above (or a user's own, found by ADL).
template <class T>
concept Tweenable = requires(const T& a, const T& b, double t) {
  { Lerp(a, b, t) } -> std::convertible_to<T>;
};

}  // namespace engine
