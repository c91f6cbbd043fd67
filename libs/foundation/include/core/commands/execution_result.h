#pragma once
// The result of every command: success, or failure with a reason. Commands return it rather
// than throwing. A small value type; any thread.

#include <cstdint>
#include <ostream>
#include <string>

namespace core {

enum class ExecutionStatus : std::int32_t { Success = 0, Fail = 1 };

// X(name, value), in value order. Append only.
#define TESSORIA_FAILURE_REASONS(X)    \
  X(Unspecified, 0)                    \
  X(ModelState, 1)                     \
  X(InvalidDesk, 2)                    \
  X(CommandWasNotInitialized, 3)       \
  X(ActionIsNotPossible, 4)            \
  X(ContextRestriction, 5)             \
  X(NotAnActivePlayer, 6)              \
  X(GameHasNotYetStarted, 7)           \
  X(InsufficientFunds, 8)              \
  X(InsufficientLevel, 9)              \
  X(OnlyOneRunningInstanceAllowed, 10) \
  X(UnavailableMove, 11)               \
  X(BoneNotFound, 12)                  \
  X(AmbiguousMove, 13)                 \
  X(BoneOnHandIsEmpty, 14)             \
  X(BoneOnDeskIsEmpty, 15)             \
  X(CannotLeaveWhenRoomIsFull, 16)     \
  X(DisconnectedWhileShowingAds, 17)   \
  X(CommandCancelled, 18)

enum class FailureReason : std::uint32_t {
#define TESSORIA_X(name, value) name = value,
  TESSORIA_FAILURE_REASONS(TESSORIA_X)
#undef TESSORIA_X
};

// The enumerator's name; the decimal value for a value outside the list.
std::string ToString(ExecutionStatus status);
std::string ToString(FailureReason reason);

class ExecutionResult {
 public:
  // A default result reads as Success with reason Unspecified.
  constexpr ExecutionResult() = default;
  constexpr ExecutionResult(ExecutionStatus status, ::core::FailureReason reason)
      : status_(status), failure_reason_(reason) {}

  static constexpr ExecutionResult Success() { return {}; }
  static constexpr ExecutionResult Failure(::core::FailureReason reason) {
    return {ExecutionStatus::Fail, reason};
  }

  constexpr ExecutionStatus Status() const { return status_; }
  constexpr ::core::FailureReason FailureReason() const { return failure_reason_; }
  constexpr bool IsSuccess() const { return status_ == ExecutionStatus::Success; }
  constexpr bool IsFailure() const { return status_ == ExecutionStatus::Fail; }

  // "Success", or "Failure. Reason: InsufficientFunds".
  std::string ToString() const;

  friend constexpr bool operator==(const ExecutionResult&, const ExecutionResult&) = default;

 private:
  ExecutionStatus status_ = ExecutionStatus::Success;
  ::core::FailureReason failure_reason_ = ::core::FailureReason::Unspecified;
};

std::ostream& operator<<(std::ostream& out, const ExecutionResult& result);

}  // namespace core
