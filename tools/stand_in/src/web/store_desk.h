#pragma once
// The store's side of the web service: store receipts, advert-reward receipts, dynamic links
// and account deletions, with what was granted. Each decision is a pure function of the body
// and the desk's state. Any thread: one lock guards the state.

#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "stand_in/web_types.h"
#include "web/web_reply.h"

namespace stand_in::web {

class StoreDesk {
 public:
  using PlayerIdOf = std::function<std::optional<int>(const std::string& uid)>;
  using OnReward = std::function<void(const std::string& uid, const std::string& placement)>;
  using OnGrant = std::function<void(const WebGrant&)>;
  explicit StoreDesk(PlayerIdOf player_id_of, OnReward on_reward = {}, OnGrant on_grant = {})
      : player_id_of_(std::move(player_id_of)),
        on_reward_(std::move(on_reward)),
        on_grant_(std::move(on_grant)) {}

  WebReply StoreReceipt(const std::string& body);
  // `now` decides whether a timestamp is too old or too far ahead.
  WebReply AdReward(const std::string& body, std::chrono::system_clock::time_point now);
  // A network's reward call: {"network", "user_id"} with the tagged user id.
  WebReply NetworkReward(const std::string& body);
  WebReply DynamicLink(const std::string& body);
  WebReply AccountDeletion(const std::string& body);

  void SetUnavailable(bool unavailable);
  std::vector<WebGrant> Grants() const;
  std::vector<DynamicLinkRecord> Links() const;
  std::vector<AccountDeletionRecord> Deletions() const;

 private:
  PlayerIdOf player_id_of_;
  OnReward on_reward_;
  OnGrant on_grant_;
  mutable std::mutex mutex_;
  bool unavailable_ = false;
  std::vector<WebGrant> grants_;
  std::set<std::string> granted_;  // kind + ":" + id
  std::vector<DynamicLinkRecord> links_;
  std::set<std::string> seen_links_;
  std::vector<AccountDeletionRecord> deletions_;
};

}  // namespace stand_in::web
