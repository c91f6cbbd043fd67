/*
 * Prepares request bodies for the log by masking secret strings at whatever depth they sit in the
 * JSON. MaskBody parses the body, lets Mask change it in place and prints the result. Mask hands
 * link members to MaskLink, which keeps the address and parameter names readable, and the other
 * secret strings to MaskSecret whole.
 */
#include "web/masking.h"

#include <nlohmann/json.hpp>
#include <set>

#include "stand_in/log.h"

namespace stand_in::web {
namespace {

const std::set<std::string>& SecretMembers() {
  static const std::set<std::string> names = {
      "uid",           "receipt", "signature",    "transactionId",    "purchaseToken",
      "customer_mail", "email",   "dynamic_link", "confirmation_url", "return_url"};
  return names;
}

void Mask(nlohmann::json& json) {
  if (json.is_object()) {
    for (auto& [key, value] : json.items()) {
      if (SecretMembers().count(key) != 0 && value.is_string()) {
        const std::string text = value.get<std::string>();
        value = key == "dynamic_link" || key == "return_url" ? MaskLink(text) : MaskSecret(text);
      } else {
        Mask(value);
      }
    }
  } else if (json.is_array()) {
    for (auto& item : json) Mask(item);
  }
}

}  // namespace

std::string MaskLink(const std::string& link) {
  const auto question = link.find('?');
  if (question == std::string::npos) return link;
  std::string masked = link.substr(0, question + 1);
  const std::string query = link.substr(question + 1);
  std::size_t at = 0;
  // The bound is <= so that an empty last piece, as after a closing "&", is handled too. For
  // "a=1&b=2" the pieces start at 0 and 4, then at = 8 passes the size 7 and ends the loop.
  while (at <= query.size()) {
    const auto end = std::min(query.find('&', at), query.size());
    const std::string piece = query.substr(at, end - at);
    const auto equals = piece.find('=');
    masked += equals == std::string::npos
                  ? MaskSecret(piece)
                  : piece.substr(0, equals + 1) + MaskSecret(piece.substr(equals + 1));
    if (end < query.size()) masked += '&';
    at = end + 1;
  }
  return masked;
}

std::string MaskBody(const std::string& body) {
  if (body.empty()) return "";
  // With exceptions turned off, bad JSON comes back as a discarded value.
  nlohmann::json json = nlohmann::json::parse(body, nullptr, false);
  if (json.is_discarded()) return "<" + std::to_string(body.size()) + " bytes, not JSON>";
  Mask(json);
  return json.dump();
}

}  // namespace stand_in::web
