#pragma once
// The outcome of reading one payload: the typed value, or what was wrong with the payload.
// Any thread (plain data).

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace game::protocol {

template <class T>
class ReadResult {
 public:
  ReadResult(T value) : value_(std::move(value)) {}  // NOLINT(google-explicit-constructor)
  static ReadResult Error(std::string what) { return ReadResult(std::move(what), 0); }

  bool Ok() const { return value_.has_value(); }
  explicit operator bool() const { return Ok(); }
  const T& Value() const { return *value_; }
  T& Value() { return *value_; }
  const T& operator*() const { return *value_; }
  const T* operator->() const { return &*value_; }
  // Empty when Ok().
  const std::string& ErrorText() const { return error_; }

 private:
  ReadResult(std::string error, int) : error_(std::move(error)) {}
  std::optional<T> value_;
  std::string error_;
};

// Thrown by a message handler's read step, so the handling command logs it with its key.
class ProtocolError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace game::protocol
