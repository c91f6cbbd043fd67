/*
 * Imitates the sign-in providers with test accounts that a prompt supplies. Each login passes a
 * provider name to the prompt, and the answer is stored, or refused if it has no id. Facebook and
 * VK then build their JSON replies from the stored account, and Play Games reports only whether
 * there is one. Apple differs: its answers wait in a queue until Update is called, so without that
 * call its callbacks never run.
 */
#include "platform_stand_ins/social_provider_stand_ins.h"

#include <nlohmann/json.hpp>

namespace app::stand_ins {
namespace {

// An account without an id counts as a declined prompt, so the callers below have only one failure
// case to handle.
std::optional<TestAccount> Usable(std::optional<TestAccount> account) {
  if (account && account->id.empty()) return std::nullopt;
  return account;
}

// "First Rest of the name" -> ("First", "Rest of the name").
std::pair<std::string, std::string> SplitName(const std::string& name) {
  const auto space = name.find(' ');
  // A single word is all first name: "Ann" gives ("Ann", "").
  if (space == std::string::npos) return {name, ""};
  return {name.substr(0, space), name.substr(space + 1)};
}

}  // namespace

void FacebookStandIn::Init(std::function<void(bool)> done) {
  initialized_ = true;
  done(true);
}

void FacebookStandIn::LogInWithReadPermissions(const std::vector<std::string>&,
                                               std::function<void()> done) {
  auto alive = alive_;
  prompt_("Facebook", [this, alive, done = std::move(done)](std::optional<TestAccount> account) {
    if (!*alive) return;
    // A declined prompt also clears an account from an earlier login. done carries no result, so
    // the outcome shows only in later requests.
    account_ = Usable(std::move(account));
    done();
  });
}

void FacebookStandIn::GraphGet(const std::string& query, std::function<void(GraphResult)> done) {
  if (!account_) {
    done({"not signed in", false, ""});
    return;
  }
  nlohmann::json answer;
  // Only the start of the query is compared: "/me?fields=friends.limit(5)" gets the friend list,
  // while "/me?fields=id,friends" gets the profile.
  if (query.rfind("/me?fields=friends", 0) == 0) {
    nlohmann::json data = nlohmann::json::array();
    for (const std::string& id : account_->friend_ids) data.push_back({{"id", id}});
    answer["friends"] = {{"data", data}};
  } else {
    answer["id"] = account_->id;
    answer["name"] = account_->name;
    // Empty fields are left out instead of being sent as empty text, so a reader has to cope with
    // their absence.
    if (!account_->email.empty()) answer["email"] = account_->email;
    if (!account_->picture_url.empty()) {
      answer["picture"] = {{"data", {{"url", account_->picture_url}}}};
    }
  }
  done({"", false, answer.dump()});
}

accounts::IVkClient::Token VkStandIn::CurrentToken() const {
  if (!account_) return {};
  return {account_->id, account_->email, "stand-in-token", 86400};
}

void VkStandIn::Login() {
  auto alive = alive_;
  prompt_("VK", [this, alive](std::optional<TestAccount> account) {
    if (!*alive) return;
    account_ = Usable(std::move(account));
    // At most one of the two handlers runs per login, and one that was not set is skipped.
    if (account_ && logged_in_) {
      logged_in_();
    } else if (!account_ && denied_) {
      denied_();
    }
  });
}

void VkStandIn::Logout() {
  account_.reset();
  // Reported even if nobody was signed in.
  if (logged_out_) logged_out_();
}

void VkStandIn::ApiRequest(const std::string& method, std::function<void(ApiAnswer)> done) {
  if (!account_) {
    done({"5", R"({"error":{"error_code":5,"error_msg":"User authorization failed"}})"});
    return;
  }
  nlohmann::json answer;
  if (method.rfind("users.get", 0) == 0) {
    const auto [first, last] = SplitName(account_->name);
    nlohmann::json user = {{"first_name", first}};
    // VK's ids are numbers; a test id that is not one stays text.
    const bool numeric = !account_->id.empty() &&
                         account_->id.find_first_not_of("0123456789") == std::string::npos &&
                         account_->id.size() < 10;
    // At most nine digits count as a number, which keeps stoll far from overflow: "123456789" is
    // sent as a number, "1234567890" as text.
    if (numeric) {
      user["id"] = std::stoll(account_->id);
    } else {
      user["id"] = account_->id;
    }
    if (!last.empty()) user["last_name"] = last;
    if (!account_->picture_url.empty()) user["photo_100"] = account_->picture_url;
    // The user sits in an array of one, whereas the friend list below is an object with a count
    // and items.
    answer["response"] = nlohmann::json::array({user});
  } else if (method.rfind("apps.getFriendsList", 0) == 0) {
    answer["response"] = {{"count", account_->friend_ids.size()}, {"items", account_->friend_ids}};
  } else {
    done({"3", R"({"error":{"error_code":3,"error_msg":"Unknown method passed"}})"});
    return;
  }
  done({std::nullopt, answer.dump()});
}

void AppleStandIn::Update() {
  while (!pending_.empty()) {
    // Taken off the queue before it runs, because a callback may queue another request. Such a
    // request is answered in this same Update, as the loop goes on until the queue is empty.
    auto next = std::move(pending_.front());
    pending_.pop_front();
    next();
  }
}

void AppleStandIn::GetCredentialState(const std::string& user_id,
                                      std::function<void(std::optional<CredentialState>)> done) {
  // Decided at the time of the call: a login completed before the next Update does not change this
  // answer.
  const CredentialState state =
      signed_in_.count(user_id) != 0 ? CredentialState::Authorized : CredentialState::NotFound;
  pending_.push_back([done = std::move(done), state] { done(state); });
}

void AppleStandIn::QuickLogin(std::function<void(std::optional<Credential>)> done) {
  // Quick login offers no credential, even for an id that has signed in before.
  pending_.push_back([done = std::move(done)] { done(std::nullopt); });
}

void AppleStandIn::LoginWithAppleId(std::function<void(std::optional<Credential>)> done) {
  auto alive = alive_;
  prompt_("Apple", [this, alive, done = std::move(done)](std::optional<TestAccount> account) {
    if (!*alive) return;
    account = Usable(std::move(account));
    std::optional<Credential> credential;
    if (account) {
      Credential c;
      c.user_id = account->id;
      const auto [given, family] = SplitName(account->name);
      c.has_full_name = !account->name.empty();
      c.given_name = given;
      c.family_name = family;
      c.email = account->email;
      // Remembered so that GetCredentialState answers Authorized for this id from now on.
      signed_in_.insert(c.user_id);
      credential = std::move(c);
    }
    // The prompt's answer does not reach the caller directly either; it waits for Update like the
    // others.
    pending_.push_back([done, credential] { done(credential); });
  });
}

void PlayGamesStandIn::Authenticate(std::function<void(bool)> done) {
  auto alive = alive_;
  prompt_("Google Play Games",
          [this, alive, done = std::move(done)](std::optional<TestAccount> account) {
            if (!*alive) return;
            account_ = Usable(std::move(account));
            done(account_.has_value());
          });
}

accounts::SocialProviders SocialProviderStandIns(TestAccountPrompt prompt) {
  // Each provider is a separate object with its own copy of the prompt, so a login with one leaves
  // the others signed out.
  accounts::SocialProviders providers;
  providers.facebook = std::make_shared<FacebookStandIn>(prompt);
  providers.vk = std::make_shared<VkStandIn>(prompt);
  providers.apple = std::make_shared<AppleStandIn>(prompt);
  providers.play_games = std::make_shared<PlayGamesStandIn>(prompt);
  return providers;
}

}  // namespace app::stand_ins
