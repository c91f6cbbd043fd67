/*
 * Answers the game's store, advert, invitation and account deletion requests, and keeps what it
 * accepted for a test to read back. Each handler checks the form of the request first, then its
 * content, and records it last. Receipts and signed adverts share the set granted_, whose keys
 * start with the command, so a repeated request gets OK without a second grant. The lists and
 * flags are guarded by mutex_, but the advert handlers release it before calling out. The two
 * signature functions at the end define the text that the checks hash again.
 */
#include "web/store_desk.h"

#include <algorithm>

#include "stand_in/web_service.h"
#include "web/md5.h"

namespace stand_in::web {
namespace {

using nlohmann::json;

constexpr const char* kGame = "tessoria";
constexpr const char* kMalformed = "Malformed request";
constexpr const char* kUnavailable = "Service unavailable";
constexpr const char* kUnknownGame = "Unknown game";
// Advert rewards older than this, or stamped further ahead than the clock allows, are refused.
constexpr auto kOldestReward = std::chrono::hours(24 * 7);
constexpr auto kClockSkew = std::chrono::hours(1);

// Upper-case digits are refused, matching the lower-case spelling of Md5Hex.
bool IsMd5Hex(const std::string& text) {
  return text.size() == 32 && std::all_of(text.begin(), text.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

bool NonEmpty(const std::string* text) {
  return text != nullptr && !text->empty();
}

// The value of `key` in the link's query (the text after the first "?"), if present.
std::optional<std::string> QueryValue(const std::string& link, const std::string& key) {
  const auto question = link.find('?');
  if (question == std::string::npos) return std::nullopt;
  std::string query = link.substr(question + 1);
  query = query.substr(0, query.find('?'));
  std::size_t at = 0;
  while (at <= query.size()) {
    const auto end = std::min(query.find('&', at), query.size());
    const std::string piece = query.substr(at, end - at);
    const auto equals = piece.find('=');
    if (equals != std::string::npos && piece.substr(0, equals) == key) {
      return piece.substr(equals + 1);
    }
    at = end + 1;
  }
  return std::nullopt;
}

}  // namespace

// A malformed request gets status 400; once the form is right, refusals are sent as 200 with "ERR"
// in the body.
WebReply StoreDesk::StoreReceipt(const std::string& body) {
  const json request = ParseObject(body);
  const std::string* uid = StringMember(request, "uid");
  const std::string* game = StringMember(request, "game");
  const std::string* transaction = StringMember(request, "transactionId");
  const std::string* store = StringMember(request, "store");
  const std::string* receipt = StringMember(request, "receipt");
  std::string cmd = "receipt";
  // Captures cmd by reference, so answers given after it turns into "vip" carry the new value.
  const auto answer = [&](int status, const char* outcome, const std::string& msg) {
    return JsonReply(status, json{{"cmd", cmd},
                                  {"status", outcome},
                                  {"transactionId", transaction ? *transaction : ""},
                                  {"msg", msg}});
  };
  if (!uid || !game || !transaction || !store || !receipt) return answer(400, "ERR", kMalformed);
  std::lock_guard lock(mutex_);
  if (unavailable_) return answer(200, "ERR", kUnavailable);
  if (*game != kGame) return answer(200, "ERR", kUnknownGame);
  if (*store != "gp") return answer(200, "ERR", kNotValidReceipt);
  // The receipt member is itself JSON text inside a string, so it needs a second parse.
  const json payload = ParseObject(*receipt);
  const std::string* order = StringMember(payload, "orderId");
  const std::string* product = StringMember(payload, "productId");
  const std::string* token = StringMember(payload, "purchaseToken");
  // The receipt must be for the very transaction that the request names.
  if (!order || *order != *transaction || !NonEmpty(product) || !NonEmpty(token)) {
    return answer(200, "ERR", kNotValidReceipt);
  }
  // Decided before the signature check, so a bad signature on "vip_30" is also answered under
  // "vip". The command is part of the duplicate key below as well.
  if (product->rfind("vip", 0) == 0) cmd = "vip";
  const std::string* signature = StringMember(payload, "signature");
  if (!signature || *signature != SandboxReceiptSignature(*order, *product, *token)) {
    return answer(200, "ERR", kInvalidSignature);
  }
  // insert tests and marks in one step under the lock, so of two equal requests at once only one
  // is granted. The uid is not in the key: a transaction counts once, whoever sends it.
  if (!granted_.insert(cmd + ":" + *transaction).second) {
    return answer(200, "OK", "Already granted");
  }
  grants_.push_back({cmd, *uid, *transaction, *product});
  // Runs with the desk's lock still held, unlike on_reward_.
  if (on_grant_) on_grant_(grants_.back());
  return answer(200, "OK", "");
}

WebReply StoreDesk::AdReward(const std::string& body, std::chrono::system_clock::time_point now) {
  const json request = ParseObject(body);
  const std::string* uid = StringMember(request, "uid");
  const std::string* game = StringMember(request, "game");
  const std::string* provider = StringMember(request, "provider");
  const std::string* placement = StringMember(request, "placement");
  const std::string* signature = StringMember(request, "signature");
  const auto stamp = request.is_object() ? request.find("timestamp") : json::const_iterator();
  const auto answer = [&](int status, const char* outcome, const std::string& msg) {
    return JsonReply(status, json{{"cmd", "adreward"},
                                  {"status", outcome},
                                  {"signature", signature ? *signature : ""},
                                  {"msg", msg}});
  };
  // The order matters: the string members are tested first, and stamp is dereferenced only after
  // it was compared with end().
  if (!uid || !game || !provider || !placement || !signature || stamp == request.end() ||
      !stamp->is_number_integer()) {
    return answer(400, "ERR", kMalformed);
  }
  const std::int64_t timestamp = stamp->get<std::int64_t>();
  const auto stamped = std::chrono::system_clock::time_point(std::chrono::seconds(timestamp));
  {
    // Held just long enough to read the flag, so that the player lookup below runs unlocked.
    std::lock_guard lock(mutex_);
    if (unavailable_) return answer(200, "ERR", kUnavailable);
  }
  if (*game != kGame) return answer(200, "ERR", kUnknownGame);
  // Both edges are allowed: a stamp exactly 604800 seconds old passes and one of 604801 seconds
  // does not. `now` comes from the caller, so the window can be tested at a chosen time.
  if (*provider != "yandex" || placement->empty() || stamped < now - kOldestReward ||
      stamped > now + kClockSkew) {
    return answer(200, "ERR", kNotValidReceipt);
  }
  if (!IsMd5Hex(*signature)) return answer(200, "ERR", kInvalidSignature);
  // Called without the desk's lock: the lookup may take the lobby's.
  const std::optional<int> player_id = player_id_of_ ? player_id_of_(*uid) : std::nullopt;
  // The player id is part of the signed text, so the comparison needs a lookup that found one.
  if (player_id && *signature != AdRewardSignature(*uid, *placement, timestamp, *player_id)) {
    return answer(200, "ERR", kInvalidSignature);
  }
  {
    std::lock_guard lock(mutex_);
    // The signature serves as the reward's identity. The lock was released since the first check,
    // so testing and marking must happen together here.
    if (!granted_.insert("adreward:" + *signature).second) {
      return answer(200, "OK", "Already granted");
    }
    grants_.push_back({"adreward", *uid, *signature, *placement});
  }
  // Without the desk's lock: the hook may take the lobby's.
  if (on_reward_) on_reward_(*uid, *placement);
  return answer(200, "OK", "");
}

// These calls carry no signature or transaction id, so each well-formed one adds a grant, repeats
// included. The user id "a%3Ab_x" yields the uid "a:b" and the placement "_x", which keeps its
// underscore in the grant and in the hook.
WebReply StoreDesk::NetworkReward(const std::string& body) {
  const json request = ParseObject(body);
  const std::string* network = StringMember(request, "network");
  const std::string* tagged = StringMember(request, "user_id");
  const auto split = tagged ? SplitTaggedUserId(*tagged) : std::nullopt;
  if (!NonEmpty(network) || !split) {
    return JsonReply(400, json{{"status", "ERR"}, {"msg", kMalformed}});
  }
  const auto& [uid, placement] = *split;
  {
    std::lock_guard lock(mutex_);
    grants_.push_back({"adnetwork", uid, *network, placement});
  }
  if (on_reward_) on_reward_(uid, placement);
  return JsonReply(200, json{{"status", "OK"}});
}

WebReply StoreDesk::DynamicLink(const std::string& body) {
  const json request = ParseObject(body);
  const std::string* uid = StringMember(request, "uid");
  const std::string* cmd = StringMember(request, "cmd");
  const std::string* link = StringMember(request, "dynamic_link");
  const auto answer = [&](int status, const char* outcome, const std::string& msg) {
    return JsonReply(status, json{{"cmd", cmd ? *cmd : ""}, {"status", outcome}, {"msg", msg}});
  };
  if (!uid || !cmd || !link) return answer(400, "ERR", kMalformed);
  if (*cmd != "process_dynamic_link") return answer(400, "ERR", "Unknown command");
  const std::optional<std::string> inviter = QueryValue(*link, "invitedBy");
  if (!inviter || inviter->empty()) return answer(200, "ERR", "Not an invitation");
  std::lock_guard lock(mutex_);
  // The key joins user and link, so the same invitation is recorded once for each user who opens
  // it.
  if (!seen_links_.insert(*uid + " " + *link).second) return answer(200, "OK", "Already processed");
  links_.push_back({*uid, *link});
  return answer(200, "OK", "");
}

WebReply StoreDesk::AccountDeletion(const std::string& body) {
  const json request = ParseObject(body);
  const std::string* uid = StringMember(request, "uid");
  const std::string* game = StringMember(request, "game");
  // The default iterator only fills in when there is no object to search; the condition below
  // tests the string members before it looks at type.
  const auto type = request.is_object() ? request.find("acc_type") : json::const_iterator();
  const auto answer = [](int status, const char* outcome, const std::string& msg) {
    return JsonReply(status, json{{"status", outcome}, {"msg", msg}});
  };
  if (!uid || uid->empty() || !game || type == request.end() || !type->is_number_integer()) {
    return answer(400, "ERR", kMalformed);
  }
  // An unknown game gets status 400 here, where the receipt and advert handlers answer 200.
  if (*game != kGame) return answer(400, "ERR", kUnknownGame);
  std::lock_guard lock(mutex_);
  // The request is only noted down; grants and links of that uid stay as they are.
  deletions_.push_back({*uid, type->get<int>()});
  return answer(200, "OK", "");
}

// Only StoreReceipt and AdReward look at this flag.
void StoreDesk::SetUnavailable(bool unavailable) {
  std::lock_guard lock(mutex_);
  unavailable_ = unavailable;
}

std::vector<WebGrant> StoreDesk::Grants() const {
  std::lock_guard lock(mutex_);
  return grants_;
}

std::vector<DynamicLinkRecord> StoreDesk::Links() const {
  std::lock_guard lock(mutex_);
  return links_;
}

std::vector<AccountDeletionRecord> StoreDesk::Deletions() const {
  std::lock_guard lock(mutex_);
  return deletions_;
}

}  // namespace stand_in::web

namespace stand_in {

// StoreReceipt recomputes this to check a receipt, so whoever builds one must use the same fields
// in the same order: "sandbox:o1:p1:t1" for order o1, product p1 and token t1.
std::string SandboxReceiptSignature(const std::string& order_id, const std::string& product_id,
                                    const std::string& purchase_token) {
  return web::Md5Hex("sandbox:" + order_id + ":" + product_id + ":" + purchase_token);
}

// Game and provider are fixed text because AdReward has already insisted on those values. The game
// name here must change together with kGame, or matching rewards would be refused.
std::string AdRewardSignature(const std::string& uid, const std::string& placement,
                              std::int64_t timestamp, int player_id) {
  return web::Md5Hex("uid=" + uid + ",game=tessoria,provider=yandex,placement=" + placement +
                     ",timestamp=" + std::to_string(timestamp) +
                     ",playerid=" + std::to_string(player_id));
}

}  // namespace stand_in

namespace stand_in {

std::optional<std::pair<std::string, std::string>> SplitTaggedUserId(const std::string& tagged) {
  const auto underscore = tagged.find('_');
  // Both halves must be non-empty, so "_x", "abc" and "abc_" give no result.
  if (underscore == 0 || underscore == std::string::npos || underscore + 1 == tagged.size()) {
    return std::nullopt;
  }
  std::string uid;
  // The first underscore splits, so "a%3Ab_gift_2" becomes "a:b" and "_gift_2". Only the part
  // before it is unescaped.
  const std::string escaped = tagged.substr(0, underscore);
  for (std::size_t i = 0; i < escaped.size(); ++i) {
    if (escaped.compare(i, 3, "%3A") == 0) {
      uid += ':';
      // Together with the loop's ++i this skips the three characters of "%3A"; other escapes are
      // copied as they are.
      i += 2;
    } else {
      uid += escaped[i];
    }
  }
  return std::make_pair(uid, tagged.substr(underscore));
}

}  // namespace stand_in
