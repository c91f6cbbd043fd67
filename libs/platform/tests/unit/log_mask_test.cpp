#include "engine/log_mask.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/log.h"
#include "engine/log_capture.h"
#include "engine/secret.h"

namespace engine {
namespace {

struct MaskCase {
  const char* input;
  const char* expected;
};

TEST(LogMaskTest, SecretsKeepAtMostTwoCharactersAtEachEndOfLongValues) {
  const MaskCase cases[] = {
      {"", ""},
      {"abc", "***"},
      {"0123456789abcde", "***"},  // 15: too short to show anything
      {"0123456789abcdef", "01***ef"},
      {"eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiIxIn0.sig", "ey***ig"},
  };
  for (const auto& c : cases) EXPECT_EQ(MaskSecret(c.input), c.expected) << c.input;
}

TEST(LogMaskTest, EmailsKeepTheFirstLetterAndTheDomain) {
  const MaskCase cases[] = {
      {"john.doe@example.com", "j***@example.com"},
      {"a@b.ru", "***@b.ru"},
      {"@b.ru", "***@b.ru"},
      {"not-an-address", "***"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(MaskEmail(c.input), c.expected) << c.input;
}

TEST(LogMaskTest, QueryAndParameterValuesAreMasked) {
  const MaskCase cases[] = {
      {"uid=42&token=abc", "uid=***&token=***"},
      {"flag&empty=&name=x", "flag&empty=&name=***"},
      {"", ""},
      {"a=b=c", "a=***"},
      {"&&x=1", "&&x=***"},
  };
  for (const auto& c : cases) EXPECT_EQ(MaskQuery(c.input), c.expected) << c.input;
}

TEST(LogMaskTest, UrlsKeepSchemeHostAndWordPathSegmentsOnly) {
  const MaskCase cases[] = {
      {"https://api.example.com/store/receipt/", "https://api.example.com/store/receipt/"},
      {"https://api.example.com/p?uid=42&sig=abcdef", "https://api.example.com/p?uid=***&sig=***"},
      {"https://user:pass@host:8443/x?y=1#frag", "https://***@host:8443/x?y=***#***"},
      {"https://host/cb#access_token=secret&state=1", "https://host/cb#access_token=***&state=***"},
      {"https://link.example/?link=https%3A%2F%2Fx%3Finvited_by%3D77",
       "https://link.example/?link=***"},
      {"https://host?x=1", "https://host?x=***"},
      {"http://127.0.0.1:80/path?", "http://127.0.0.1:80/path?"},
      {"/relative/path?code=123456", "/relative/path?code=***"},
      {"no url at all", "no url at all"},
      {"https://host/join/AB12CD34EF", "https://host/join/***"},
      {"https://host/s/eyJhbGciOiJIUzI1NiJ9xxxxxxxx/view", "https://host/s/***/view"},
      {"https://host/v2/player_profile/settings", "https://host/v2/player_profile/settings"},
  };
  for (const auto& c : cases) EXPECT_EQ(MaskUrl(c.input), c.expected) << c.input;
}

TEST(LogMaskTest, JsonMembersWithSecretNamesAreMaskedAtAnyDepth) {
  const auto body = nlohmann::json::parse(R"({
    "uid": "device-1",
    "receipt": "MIIT0gYJKoZIhvcNAQcCoIIT",
    "customer_mail": "john.doe@example.com",
    "payments": [{"id": 7, "Signature": "0123456789abcdefXY"}],
    "auth": {"nested": true},
    "amount": 99
  })");
  const auto masked = MaskJson(body);
  EXPECT_EQ(masked["uid"], "device-1");
  EXPECT_EQ(masked["receipt"], "MI***IT");
  EXPECT_EQ(masked["customer_mail"], "j***@example.com");
  EXPECT_EQ(masked["payments"][0]["id"], 7);
  EXPECT_EQ(masked["payments"][0]["Signature"], "01***XY");
  EXPECT_EQ(masked["auth"], "***");
  EXPECT_EQ(masked["amount"], 99);

  const auto chosen = MaskJson(body, {"UID"});
  EXPECT_EQ(chosen["uid"], "***");
  EXPECT_EQ(chosen["receipt"], body["receipt"]) << "only the names asked for";
}

TEST(SecretTest, FormatsOnlyMaskedByKindInLogLinesAndStreams) {
  struct Case {
    Secret secret;
    std::string expected;
  };
  const Case cases[] = {
      {Secret::Token("abcdefghijklmnopqrstuvwxyz"), "ab***yz"},
      {Secret::Token("short"), "***"},
      {Secret::Email("john.doe@example.com"), "j***@example.com"},
      {Secret::UserId("4c1f2e"), "***"},
      {Secret::Link("https://host/join/AB12CD34EF?uid=42"), "https://host/join/***?uid=***"},
  };
  LogCapture capture;
  for (const auto& c : cases) {
    Log::Channel("secret-test").Info("value {}", c.secret);
    std::ostringstream stream;
    stream << c.secret;
    EXPECT_EQ(stream.str(), c.expected);
    EXPECT_EQ(fmt::format("{:>3}", c.secret), c.expected);
  }
  const auto records = capture.Records("secret-test", LogLevel::kInfo);
  ASSERT_EQ(records.size(), std::size(cases));
  for (std::size_t i = 0; i < records.size(); ++i) {
    EXPECT_EQ(records[i].text, "value " + cases[i].expected);
  }
  EXPECT_EQ(capture.AllText().find("john.doe"), std::string::npos);
}

TEST(ClipForLog, KeepsShortValuesAndClipsLongOnesWithTheirLength) {
  const std::string cyrillic = std::string(199, 'a') + "\xd0\x96tail";  // a 2-byte letter at 199
  const struct {
    std::string text;
    std::string expected;
  } cases[] = {
      {"", ""},
      {std::string(200, 'a'), std::string(200, 'a')},
      {std::string(201, 'a'), std::string(200, 'a') + "... (201 bytes)"},
      {std::string(10 * 1024 * 1024, 'a'), std::string(200, 'a') + "... (10485760 bytes)"},
      {cyrillic, std::string(199, 'a') + "... (" + std::to_string(cyrillic.size()) + " bytes)"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ClipForLog(c.text), c.expected) << c.text.size();
  }
}

}  // namespace
}  // namespace engine
