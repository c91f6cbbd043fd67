#pragma once
// The tag under which tweens are killed or completed together.
// Any thread: a plain value.

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// No id, an integer, a string, or an object's address (a view tags the tweens that move it).
// Ids of different kinds never match: the integer 1 is not the string "1".
class TweenId {
 public:
  TweenId() = default;
  TweenId(int value) : value_(static_cast<std::int64_t>(value)) {}  // NOLINT: implicit
  TweenId(std::int64_t value) : value_(value) {}                    // NOLINT
  TweenId(std::string value) : value_(std::move(value)) {}          // NOLINT
  TweenId(std::string_view value) : value_(std::string(value)) {}   // NOLINT
  TweenId(const char* value) : value_(std::string(value)) {}        // NOLINT
  static TweenId ForObject(const void* object) {
    TweenId id;
    id.value_ = object;
    return id;
  }

  // The empty id tags nothing: a kill by the empty id matches no tween.
  bool IsNone() const { return std::holds_alternative<std::monostate>(value_); }
  friend bool operator==(const TweenId&, const TweenId&) = default;

 private:
  std::variant<std::monostate, std::int64_t, std::string, const void*> value_;
};

}  // namespace engine
