#pragma once
// Masking of secrets before they reach a log line: tokens, receipts, signatures, e-mail
// addresses, authentication parameters and the query values of links; and clipping of long
// outside values.
//
// Pure functions; any thread. Callers mask what they log; the log itself cannot tell a
// secret from any other text.

#include <cstddef>
#include <initializer_list>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace engine {

// A token, receipt, signature or password: "" stays "" (so an empty secret is visible as
// such); shorter than 16 characters gives "***"; longer keeps its first and last two
// characters around "***" so two log lines can still be matched.
std::string MaskSecret(std::string_view secret);

// "john.doe@example.com" gives "j***@example.com"; a text without "@" is masked as a secret.
std::string MaskEmail(std::string_view email);

// A query or parameter string "a=1&b=2" gives "a=***&b=***": names kept, every non-empty
// value replaced by "***".
std::string MaskQuery(std::string_view query);

// A URL with its user information, the values of its query and fragment, and the path
// segments that read as tokens (8 or more token characters with a digit, or 24 or more)
// masked: "https://u:p@host/join/AB12CD34EF?uid=42#x" gives
// "https://***@host/join/***?uid=***#***". The scheme, host and word segments stay readable.
std::string MaskUrl(std::string_view url);

// Members whose names match `names` (case-insensitive) are masked at any depth of a JSON
// value: string members with MaskEmail when the name contains "mail", else MaskSecret; other
// kinds become "***". Returns the masked copy.
nlohmann::json MaskJson(const nlohmann::json& value, std::initializer_list<std::string_view> names);
// The same for every member whose name contains "token", "receipt", "signature", "password",
// "secret", "mail" or "auth" (case-insensitive): the names the client's payloads carry
// secrets under.
nlohmann::json MaskJson(const nlohmann::json& value);

// An outside value as a log line may quote it: up to limit bytes (never cutting a UTF-8
// sequence), then "... (N bytes)" with the whole length when it was longer.
std::string ClipForLog(std::string_view text, std::size_t limit = 200);

}  // namespace engine
