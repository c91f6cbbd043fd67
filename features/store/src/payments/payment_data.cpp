/*
 * Reads a payment reply from JSON into PaymentData and reduces it to the PaymentResult that
 * purchase code works with. Small readers treat a missing or null member as not given, but throw
 * when a member has the wrong type. ReadPaymentData catches those throws at one place, so a reply
 * is either read whole or refused with a message. Times are parsed by hand and become UTC time
 * points.
 */
#include "store/payments/payment_data.h"

#include <array>
#include <charconv>
#include <stdexcept>

namespace store {
namespace {

using nlohmann::json;

// The position of a name is its enum value, so the order must match PaymentStatus. Both StatusOf
// and ToString rely on it.
constexpr std::array<std::string_view, 5> kStatusNames{
    "undefined", "pending", "waiting_for_capture", "succeeded", "canceled"};

// Takes a status by name or by number: "succeeded" and 3 give the same value, as the name sits at
// index 3. Anything else throws rather than falling back to a default, so an unknown status can't
// pass for a known one.
PaymentStatus StatusOf(const json& value) {
  if (value.is_string()) {
    const auto& name = value.get_ref<const std::string&>();
    for (std::size_t i = 0; i < kStatusNames.size(); ++i) {
      if (kStatusNames[i] == name) return static_cast<PaymentStatus>(i);
    }
    throw std::invalid_argument("unknown payment status \"" + name + "\"");
  }
  if (value.is_number_integer()) {
    const auto number = value.get<long long>();
    // The range check must precede the cast, which would turn 7 into an enum value without a name.
    if (number >= 0 && number < static_cast<long long>(kStatusNames.size())) {
      return static_cast<PaymentStatus>(number);
    }
  }
  throw std::invalid_argument("unknown payment status " + value.dump());
}

// The member as a string; a missing or null member leaves `out` alone.
void ReadString(const json& object, const char* name, std::string& out) {
  const auto found = object.find(name);
  if (found == object.end() || found->is_null()) return;
  if (!found->is_string()) throw std::invalid_argument(std::string(name) + " is not a string");
  out = found->get<std::string>();
}

void ReadBool(const json& object, const char* name, bool& out) {
  const auto found = object.find(name);
  if (found == object.end() || found->is_null()) return;
  if (!found->is_boolean()) throw std::invalid_argument(std::string(name) + " is not a bool");
  out = found->get<bool>();
}

// The pointer leads into the object passed in, so it is valid only while that object lives
// unchanged. Null means not given.
const json* ReadObject(const json& object, const char* name) {
  const auto found = object.find(name);
  if (found == object.end() || found->is_null()) return nullptr;
  if (!found->is_object()) throw std::invalid_argument(std::string(name) + " is not an object");
  return &*found;
}

// Missing, null and empty text all mean no time. Text that is present but unreadable throws, which
// makes the whole reply fail.
std::optional<PaymentTime> ReadTime(const json& object, const char* name) {
  std::string text;
  ReadString(object, name, text);
  if (text.empty()) return std::nullopt;
  auto time = ReadIsoTime(text);
  if (!time) throw std::invalid_argument(std::string(name) + " is not a date: " + text);
  return time;
}

// Reads exactly count digits starting at position at and returns false if the text is too short.
// On failure out may already hold a partial number, so callers must not use it then.
bool Digits(std::string_view text, std::size_t at, std::size_t count, int& out) {
  if (at + count > text.size()) return false;
  out = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    out = out * 10 + (text[i] - '0');
  }
  return true;
}

}  // namespace

std::optional<PaymentTime> ReadIsoTime(std::string_view text) {
  using namespace std::chrono;
  int y, mo, d, h, mi, s;
  // The length test stands before the first direct index, so text[4] up to text[16] are within
  // bounds. The 19 characters are the fixed part, as in 2024-05-01T12:30:00.
  if (!Digits(text, 0, 4, y) || text.size() < 19 || text[4] != '-' || !Digits(text, 5, 2, mo) ||
      text[7] != '-' || !Digits(text, 8, 2, d) || (text[10] != 'T' && text[10] != 't') ||
      !Digits(text, 11, 2, h) || text[13] != ':' || !Digits(text, 14, 2, mi) || text[16] != ':' ||
      !Digits(text, 17, 2, s)) {
    return std::nullopt;
  }
  std::size_t at = 19;
  int millis = 0;
  if (at < text.size() && text[at] == '.') {
    ++at;
    // Each digit is worth a tenth of the one before it: ".5" gives 500 and ".1239" gives 100 + 20
    // + 3 = 123. From the fourth digit on, scale is 0, so extra precision is cut off, not rounded.
    int scale = 100;
    const std::size_t first = at;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
      millis += (text[at] - '0') * scale;
      scale /= 10;
      ++at;
    }
    // A dot must be followed by at least one digit.
    if (at == first) return std::nullopt;
  }
  int offset_minutes = 0;
  if (at < text.size() && (text[at] == 'Z' || text[at] == 'z')) {
    ++at;
  } else if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
    int oh, om;
    if (!Digits(text, at + 1, 2, oh) || at + 3 >= text.size() || text[at + 3] != ':' ||
        !Digits(text, at + 4, 2, om) || oh > 23 || om > 59) {
      return std::nullopt;
    }
    // "+03:00" gives 180 and "-05:30" gives -330. The six characters skipped next are the sign,
    // two digits, the colon and two digits.
    offset_minutes = (text[at] == '+' ? 1 : -1) * (oh * 60 + om);
    at += 6;
  } else {
    return std::nullopt;  // a time without its zone is not a point in time
  }
  if (at != text.size()) return std::nullopt;
  const year_month_day date{year{y}, month{static_cast<unsigned>(mo)},
                            day{static_cast<unsigned>(d)}};
  // ok() refuses days that don't exist, such as February 30. Second 60 is allowed for leap seconds
  // and simply carries over: 23:59:60 becomes midnight of the next day.
  if (!date.ok() || h > 23 || mi > 59 || s > 60) return std::nullopt;
  // The offset is subtracted to get UTC, so 12:00+03:00 becomes 09:00.
  return PaymentTime{sys_days{date}} + hours{h} + minutes{mi} + seconds{s} + milliseconds{millis} -
         minutes{offset_minutes};
}

// Absent members keep the defaults of PaymentData, and unknown ones are ignored. On failure the
// result is nullopt and the reason goes to error, which may be null; on success error is not
// written.
std::optional<PaymentData> ReadPaymentData(std::string_view text, std::string* error) {
  try {
    const json object = json::parse(text);
    if (!object.is_object()) throw std::invalid_argument("the reply is not a JSON object");
    PaymentData payment;
    ReadString(object, "id", payment.id);
    if (const auto found = object.find("status"); found != object.end() && !found->is_null()) {
      payment.status = StatusOf(*found);
    }
    if (const json* amount = ReadObject(object, "amount")) {
      ReadString(*amount, "value", payment.amount.value);
      ReadString(*amount, "currency", payment.amount.currency);
    }
    ReadString(object, "description", payment.description);
    if (const json* recipient = ReadObject(object, "recipient")) {
      ReadString(*recipient, "account_id", payment.recipient.account_id);
      ReadString(*recipient, "gateway_id", payment.recipient.gateway_id);
    }
    // created_at has no empty state, so it is only overwritten when a time was given. expires_at
    // is optional and takes the result directly.
    if (auto created = ReadTime(object, "created_at")) payment.created_at = *created;
    payment.expires_at = ReadTime(object, "expires_at");
    if (const json* confirmation = ReadObject(object, "confirmation")) {
      ReadString(*confirmation, "type", payment.confirmation.type);
      ReadString(*confirmation, "confirmation_url", payment.confirmation.confirmation_url);
    }
    ReadBool(object, "test", payment.test);
    ReadBool(object, "paid", payment.paid);
    ReadBool(object, "refundable", payment.refundable);
    // Kept as raw JSON of whatever type, a null included.
    if (const auto found = object.find("meta"); found != object.end()) payment.meta = *found;
    if (const json* details = ReadObject(object, "cancellation_details")) {
      ReadString(*details, "party", payment.cancellation_details.party);
      ReadString(*details, "reason", payment.cancellation_details.reason);
    }
    return payment;
  } catch (const std::exception& failure) {
    if (error) *error = failure.what();
    return std::nullopt;
  }
}

PaymentResult PaymentResult::FromData(const PaymentData& payment) {
  PaymentResult result;
  result.payment_id = payment.id;
  result.currency = payment.amount.currency;
  // Both fields must agree: a succeeded payment with paid = false counts as not successful.
  result.status = payment.status == PaymentStatus::succeeded && payment.paid;
  const std::string& value = payment.amount.value;
  float cost = 0.0f;
  const auto [end, code] =
      std::from_chars(value.data(), value.data() + value.size(), cost, std::chars_format::fixed);
  // The whole text has to be a plain decimal number. "100.50" gives 100.5, while for "1e3" the
  // fixed format stops at the e, the end doesn't match, and cost keeps its default.
  if (code == std::errc() && end == value.data() + value.size()) result.cost = cost;
  return result;
}

// A value outside the table, a negative one included since it turns into a huge index, reads as
// "undefined".
std::string_view ToString(PaymentStatus status) {
  const auto index = static_cast<std::size_t>(status);
  return index < kStatusNames.size() ? kStatusNames[index] : "undefined";
}

}  // namespace store
