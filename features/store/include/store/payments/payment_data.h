#pragma once
// The payment relay's records: the payment object as the relay sends it, and the outcome
// handed to callers. Plain data; any thread.

#include <chrono>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace store {

// The relay's "status" by name (or by number).
enum class PaymentStatus {
  undefined = 0,
  pending = 1,
  waiting_for_capture = 2,
  succeeded = 3,
  canceled = 4
};

struct AmountData {
  std::string value;  // a decimal text with a point
  std::string currency;
};
struct RecipientData {
  std::string account_id;
  std::string gateway_id;
};
struct ConfirmationData {
  std::string type;
  std::string confirmation_url;
};
struct CancellationDetailsData {
  std::string party;
  std::string reason;
};

using PaymentTime = std::chrono::sys_time<std::chrono::milliseconds>;

// Every member is optional in the reply; missing ones keep these defaults.
struct PaymentData {
  std::string id;
  PaymentStatus status = PaymentStatus::undefined;
  AmountData amount;
  std::string description;
  RecipientData recipient;
  PaymentTime created_at{};
  std::optional<PaymentTime> expires_at;
  ConfirmationData confirmation;
  bool test = false;
  bool paid = false;
  bool refundable = false;
  nlohmann::json meta;  // kept as it came, never read
  CancellationDetailsData cancellation_details;
};

// Reads a payment object. Anything that is not one (not JSON, not an object, a member of the
// wrong type, an unknown status, a date that is not ISO 8601) gives nothing and says why in
// `error`.
std::optional<PaymentData> ReadPaymentData(std::string_view text, std::string* error = nullptr);

// "2026-12-28T10:00:00.000Z", "2026-12-28T13:00:00+03:00"; nothing for anything else.
std::optional<PaymentTime> ReadIsoTime(std::string_view text);

// The outcome of a purchase. `status` is true only for a succeeded payment that is paid.
struct PaymentResult {
  std::string payment_id;
  float cost = 0.0f;  // the amount's value; 0 when it is missing or not a decimal number
  std::string currency;
  bool status = false;

  static PaymentResult Failed() { return {}; }
  static PaymentResult FromStatus(bool status) { return {.status = status}; }
  static PaymentResult FromData(const PaymentData& payment);

  explicit operator bool() const { return status; }
  bool operator==(const PaymentResult&) const = default;
};

std::string_view ToString(PaymentStatus status);

}  // namespace store
