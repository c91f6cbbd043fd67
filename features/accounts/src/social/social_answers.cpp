/*
 * Turns the raw JSON answers of Facebook and VK into a common profile or a list of friend ids.
 * Malformed text does not throw: it parses to a discarded value, which fails the is_object test
 * that each reader makes first. The profile readers then return nullopt and the friends readers an
 * empty list, so a caller sees unreadable friends the same way as no friends.
 */
#include <nlohmann/json.hpp>

#include "accounts/social/provider_adapters.h"

namespace accounts::social_answers {
namespace {

// The text of a field: strings as they are, numbers in decimal; empty when absent or null.
std::string Text(const nlohmann::json& object, const char* key) {
  if (!object.is_object()) return {};
  const auto it = object.find(key);
  if (it == object.end() || it->is_null()) return {};
  if (it->is_string()) return it->get<std::string>();
  // An id sent as the number 77 becomes "77", the same as one sent as a string. Booleans, floats,
  // arrays and objects fall through to dump() and come back as JSON text.
  if (it->is_number_integer()) return std::to_string(it->get<long long>());
  return it->dump();
}

nlohmann::json Parse(const std::string& text) {
  return nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
}

}  // namespace

std::optional<SocialProfile> ReadFacebookProfile(const std::string& raw_result) {
  const auto json = Parse(raw_result);
  if (!json.is_object()) return std::nullopt;
  SocialProfile profile;
  profile.id = Text(json, "id");
  profile.name = Text(json, "name");
  profile.email = Text(json, "email");
  profile.acc_type = AuthType::FB;
  const auto picture = json.find("picture");
  // The address sits at picture.data.url. When a level is missing, avatar_url stays empty and the
  // profile is still returned.
  if (picture != json.end() && picture->is_object()) {
    const auto data = picture->find("data");
    if (data != picture->end()) profile.avatar_url = Text(*data, "url");
  }
  return profile;
}

std::vector<std::string> ReadFacebookFriends(const std::string& raw_result) {
  std::vector<std::string> ids;
  const auto json = Parse(raw_result);
  if (!json.is_object()) return ids;
  const auto friends = json.find("friends");
  if (friends == json.end() || !friends->is_object()) return ids;
  const auto data = friends->find("data");
  if (data == friends->end() || !data->is_array()) return ids;
  // An entry without an id still adds an empty string, so the result has as many elements as the
  // array.
  for (const auto& entry : *data) ids.push_back(Text(entry, "id"));
  return ids;
}

std::optional<SocialProfile> ReadVkProfile(const std::string& text, const std::string& email) {
  const auto json = Parse(text);
  if (!json.is_object()) return std::nullopt;
  const auto list = json.find("response");
  // The emptiness test has to come before front(), which is undefined on an empty array.
  if (list == json.end() || !list->is_array() || list->empty()) return std::nullopt;
  const auto& user = list->front();
  SocialProfile profile;
  profile.id = Text(user, "id");
  profile.name = Text(user, "first_name");
  // "Ivan" and "Petrov" give "Ivan Petrov"; without a last_name key the name is the first name
  // alone, with no trailing space.
  if (user.is_object() && user.contains("last_name")) {
    profile.name += " " + Text(user, "last_name");
  }
  profile.avatar_url = Text(user, "photo_100");
  profile.acc_type = AuthType::VK;
  // The email is not looked up in the answer: the caller supplies it.
  profile.email = email;
  return profile;
}

std::vector<std::string> ReadVkFriends(const std::string& text) {
  std::vector<std::string> ids;
  const auto json = Parse(text);
  if (!json.is_object()) return ids;
  const auto response = json.find("response");
  if (response == json.end() || !response->is_object()) return ids;
  const auto items = response->find("items");
  if (items == response->end() || !items->is_array()) return ids;
  for (const auto& item : *items) {
    // The elements here are bare ids, not objects as in the Facebook answer: [77, "78"] gives "77"
    // and "78".
    ids.push_back(
        item.is_string()
            ? item.get<std::string>()
            : (item.is_number_integer() ? std::to_string(item.get<long long>()) : item.dump()));
  }
  return ids;
}

}  // namespace accounts::social_answers
