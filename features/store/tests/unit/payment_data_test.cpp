/*
 * Pins down how payment JSON becomes a PaymentData, how that becomes the PaymentResult handed to
 * callbacks, and what receipt text is built for a payment. The first two tests feed text to
 * ReadPaymentData, where a missing member is fine but a malformed one rejects the whole reply. The
 * other two fill a PaymentData by hand, so no state passes between tests.
 */
#include "store/payments/payment_data.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/payments/payments_api.h"

namespace store {
namespace {

TEST(PaymentData, AReplyIsReadByNameWithDefaultsForWhatIsMissing) {
  const auto payment = ReadPaymentData(R"({
    "id": "p-1", "status": "succeeded", "paid": true, "test": true,
    "amount": {"value": "149.50", "currency": "RUB"},
    "created_at": "2026-12-28T10:00:00.250Z", "expires_at": "2026-12-28T13:00:00+03:00",
    "confirmation": {"type": "redirect", "confirmation_url": "https://pay.example/p-1"},
    "meta": {"anything": [1, 2]}, "unknown_member": 5})");
  ASSERT_TRUE(payment);
  EXPECT_EQ(payment->id, "p-1");
  EXPECT_EQ(payment->status, PaymentStatus::succeeded);
  EXPECT_EQ(payment->confirmation.confirmation_url, "https://pay.example/p-1");
  EXPECT_FALSE(payment->refundable);
  ASSERT_TRUE(payment->expires_at);
  // Shows that the offset and the fraction both count: 13:00:00+03:00 is 10:00:00Z, which lies 250
  // ms before the creation time of 10:00:00.250Z.
  EXPECT_EQ(*payment->expires_at - payment->created_at, std::chrono::milliseconds(-250));
  EXPECT_EQ(PaymentResult::FromData(*payment), (PaymentResult{"p-1", 149.5f, "RUB", true}));
  // A status may also come as a number: 4 reads as canceled, while 9 is refused in the next test.
  EXPECT_EQ(ReadPaymentData(R"({"status": 4})")->status, PaymentStatus::canceled);
  EXPECT_FALSE(ReadPaymentData(R"({})")->expires_at);
}

TEST(PaymentData, AnythingThatIsNotAPaymentObjectIsNoPayment) {
  // An empty object is accepted above, so these fail on broken syntax, a wrong type or an
  // impossible value, such as 30 February or a time without a zone.
  const std::vector<const char*> cases = {
      "",
      "{\"id\": \"p-1\"",
      "[]",
      R"({"status": "refunded"})",
      R"({"status": 9})",
      R"({"id": 17})",
      R"({"amount": "149.50"})",
      R"({"paid": "yes"})",
      R"({"created_at": "yesterday"})",
      R"({"created_at": "2026-02-30T10:00:00Z"})",
      R"({"created_at": "2026-12-28T10:00:00"})",
  };
  for (const char* text : cases) {
    std::string why;
    EXPECT_FALSE(ReadPaymentData(text, &why)) << text;
    EXPECT_FALSE(why.empty()) << text;
  }
}

TEST(PaymentResult, ACostThatIsNotADecimalNumberIsZero) {
  PaymentData payment;
  payment.status = PaymentStatus::succeeded;
  payment.paid = true;
  // The whole text has to be a number with a decimal point: 149,50 is not cut to 149, nor 12.5x to
  // 12.5.
  for (const char* value : {"", "abc", "149,50", "12.5x"}) {
    payment.amount.value = value;
    const PaymentResult result = PaymentResult::FromData(payment);
    EXPECT_EQ(result.cost, 0.0f) << value;
    EXPECT_TRUE(result.status) << value;  // the purchase still ends as paid
  }
}

TEST(PaymentsApi, TheReceiptNamesThePaymentAndItsAmountInOrder) {
  PaymentData payment;
  payment.id = "p-1";
  payment.description = "Coins \"x\"";
  payment.amount = {"149.50", "RUB"};
  // Compared as one string, so member order, spacing and the escaped quotes in the description
  // count too.
  EXPECT_EQ(
      PaymentsApi::ReceiptBody(payment, "a@b.c"),
      R"({"customer":{"email":"a@b.c"},"payment_id":"p-1","type":"payment","send":true,)"
      R"("items":[{"description":"Coins \"x\"","quantity":1,"amount":{"value":"149.50","currency":"RUB"},)"
      R"("vat_code":"1","payment_mode":"full_payment","payment_subject":"commodity","country_of_origin_code":"RU"}],)"
      R"("settlements":[{"type":"cashless","amount":{"value":"149.50","currency":"RUB"}}]})");
}

}  // namespace
}  // namespace store
