/*
 * Checks how the texts of --server and --web-service become client addresses. WithServer and
 * WithWebService each take a set of addresses and a text, and return the changed set, or nothing
 * when the text is refused.
 */
#include "root/client_options.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace app::root {
namespace {

TEST(ClientOptionsTest, ServerAddressesAreHostAndPortOrRefused) {
  struct Row {
    const char* text;
    std::optional<std::pair<std::string, int>> expected;
  };
  // Ports run from 1 to 65535. Leaving out the colon selects the default port, but a colon with
  // nothing after it is refused.
  const Row rows[] = {
      {"127.0.0.1:5055", {{"127.0.0.1", 5055}}},
      {"master.example", {{"master.example", 4530}}},  // the default port
      {"host:1", {{"host", 1}}},
      {"host:65535", {{"host", 65535}}},
      {"host:0", std::nullopt},
      {"host:65536", std::nullopt},
      {"host:12ab", std::nullopt},
      {"host:", std::nullopt},
      {":4530", std::nullopt},
      {"", std::nullopt},
      {"bad host:1", std::nullopt},
  };
  for (const auto& row : rows) {
    const auto addresses = WithServer({}, row.text);
    // Stops the test on a mismatch, so `expected` surely holds a value where it is dereferenced
    // below.
    ASSERT_EQ(addresses.has_value(), row.expected.has_value()) << row.text;
    if (!addresses) continue;
    EXPECT_EQ(addresses->server_host, row.expected->first) << row.text;
    EXPECT_EQ(addresses->server_port, row.expected->second) << row.text;
  }
}

TEST(ClientOptionsTest, TheWebServiceIsAnHttpOrHttpsHostWithoutAPath) {
  EXPECT_EQ(WithWebService({}, "http://127.0.0.1:8080")->web_service, "http://127.0.0.1:8080");
  // A lone trailing slash is accepted and dropped, while a longer path or a query is refused
  // below.
  EXPECT_EQ(WithWebService({}, "https://web.example/")->web_service, "https://web.example");
  for (const char* refused :
       {"ftp://web.example", "web.example", "https://", "https://web.example/accounts",
        "https://web.example?x=1", "javascript:alert(1)"}) {
    EXPECT_FALSE(WithWebService({}, refused).has_value()) << refused;
  }
}

}  // namespace
}  // namespace app::root
