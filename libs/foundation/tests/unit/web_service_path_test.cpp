/*
 * Checks that EncodePathSegment turns a value into a single path segment, so that it cannot add a
 * level, a query or a fragment to the address.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/web_service/web_service_client.h"

namespace core {
namespace {

TEST(WebServicePath, AnOutsideValueStaysOneSegment) {
  // Dots are escaped only when they are the whole value, "." or ".."; inside "a..b" they stay.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"2f000001-000f-5000-8000-000000001eef", "2f000001-000f-5000-8000-000000001eef"},
      {"a/b", "a%2Fb"},
      {"..", "%2E%2E"},
      {".", "%2E"},
      {"a..b", "a..b"},
      {"x?y=1", "x%3Fy%3D1"},
      {"x#frag", "x%23frag"},
      {"two words", "two%20words"},
      {"100%", "100%25"},
      {"\xd0\xbf\xd1\x80\xd0\xb8", "%D0%BF%D1%80%D0%B8"},  // "при" in UTF-8
      {"~_-.", "~_-."},
      {"", ""},
  };
  for (const auto& [raw, encoded] : cases) EXPECT_EQ(EncodePathSegment(raw), encoded) << raw;
}

}  // namespace
}  // namespace core
