/*
 * Answers the server's questions about settings that another thread may be changing at that
 * moment. Lookups hand out copies, so a handler or push already fetched stays usable after its
 * entry is replaced or removed. A script advances through NextStep followed by StepMatched or
 * StepFailed, and each script change wakes WaitForScript to test its condition again.
 */
#include "shared_config.h"

namespace stand_in {

SharedConfig::SharedConfig() {
  // Present before any registration; RegisterPlugin under the same name replaces it.
  plugins_["default"] = [](const RoomSetup&) { return std::make_unique<RelayPlugin>(); };
}

void SharedConfig::SetAuthHandler(AuthHandler handler) {
  std::lock_guard lock(mutex_);
  auth_ = std::move(handler);
}

AuthHandler SharedConfig::GetAuthHandler() const {
  std::lock_guard lock(mutex_);
  return auth_;
}

void SharedConfig::SetOperation(std::uint8_t code, OperationHandler handler) {
  std::lock_guard lock(mutex_);
  operations_[code] = std::move(handler);
}

void SharedConfig::RemoveOperation(std::uint8_t code) {
  std::lock_guard lock(mutex_);
  operations_.erase(code);
}

OperationHandler SharedConfig::FindOperation(std::uint8_t code) const {
  std::lock_guard lock(mutex_);
  auto it = operations_.find(code);
  // An unknown code gives an empty handler, which the caller has to test for before calling.
  return it == operations_.end() ? OperationHandler{} : it->second;
}

int SharedConfig::AddPush(Push push) {
  std::lock_guard lock(mutex_);
  // Ids count up from 1 and are not reused, so removing an old id twice cannot drop a newer push.
  const int id = next_push_id_++;
  pushes_.emplace(id, std::move(push));
  return id;
}

void SharedConfig::RemovePush(int id) {
  std::lock_guard lock(mutex_);
  pushes_.erase(id);
}

std::vector<Push> SharedConfig::PushesFor(PushTrigger trigger, Role role) const {
  std::lock_guard lock(mutex_);
  std::vector<Push> result;
  // The map is ordered by id, so pushes come out in the order they were added. A push without a
  // role fits both servers.
  for (const auto& [id, push] : pushes_) {
    if (push.trigger == trigger && (!push.role || *push.role == role)) result.push_back(push);
  }
  return result;
}

void SharedConfig::RegisterPlugin(std::string name, RoomPluginFactory factory) {
  std::lock_guard lock(mutex_);
  plugins_[std::move(name)] = std::move(factory);
}

RoomPluginFactory SharedConfig::FindPlugin(const std::string& name) const {
  std::lock_guard lock(mutex_);
  auto it = plugins_.find(name);
  return it == plugins_.end() ? RoomPluginFactory{} : it->second;
}

void SharedConfig::SetSilent(bool silent, std::optional<Role> role) {
  std::lock_guard lock(mutex_);
  if (!role || *role == Role::kMaster) silent_master_ = silent;
  if (!role || *role == Role::kGame) silent_game_ = silent;
}

bool SharedConfig::Silent(Role role) const {
  std::lock_guard lock(mutex_);
  return role == Role::kMaster ? silent_master_ : silent_game_;
}

void SharedConfig::SetAnswerDelay(std::chrono::milliseconds delay) {
  std::lock_guard lock(mutex_);
  answer_delay_ =
      delay < std::chrono::milliseconds::zero() ? std::chrono::milliseconds::zero() : delay;
}

std::chrono::milliseconds SharedConfig::AnswerDelay() const {
  std::lock_guard lock(mutex_);
  return answer_delay_;
}

void SharedConfig::AddFaultRule(FaultRule rule) {
  std::lock_guard lock(mutex_);
  fault_rules_.push_back(std::move(rule));
}

void SharedConfig::ClearFaultRules() {
  std::lock_guard lock(mutex_);
  fault_rules_.clear();
}

std::optional<FaultAction> SharedConfig::TakeFault(Role role, std::uint8_t op) {
  std::lock_guard lock(mutex_);
  for (auto it = fault_rules_.begin(); it != fault_rules_.end(); ++it) {
    if (it->role && *it->role != role) continue;
    if (it->op && *it->op != op) continue;
    // A zero count never fires, a negative one never runs out. With a count of 2, the first match
    // leaves 1, the second reaches 0 and erases the rule, and a third falls through to later
    // rules.
    if (it->times == 0) continue;
    // Copied first, because erasing the rule invalidates the iterator.
    const FaultAction action = it->action;
    if (it->times > 0 && --it->times == 0) fault_rules_.erase(it);
    return action;
  }
  return std::nullopt;
}

void SharedConfig::SetScript(Script script) {
  {
    // Position and failures are reset together with the script, so the previous run cannot count
    // towards the new one. The lock ends before the notify, so a woken waiter does not block on
    // it.
    std::lock_guard lock(mutex_);
    script_ = std::move(script);
    script_position_ = 0;
    script_failed_ = false;
    script_failures_.clear();
  }
  script_changed_.notify_all();
}

void SharedConfig::ClearScript() {
  {
    std::lock_guard lock(mutex_);
    script_.reset();
  }
  script_changed_.notify_all();
}

bool SharedConfig::ScriptActive() const {
  std::lock_guard lock(mutex_);
  return script_.has_value();
}

std::optional<ScriptStep> SharedConfig::NextStep(std::string* why) const {
  std::lock_guard lock(mutex_);
  // Without a script *why is left untouched, which sets this case apart from a failed or finished
  // script.
  if (!script_) return std::nullopt;
  if (script_failed_) {
    *why = "the script already failed";
    return std::nullopt;
  }
  if (script_position_ >= script_->steps().size()) {
    *why = "the script had ended";
    return std::nullopt;
  }
  return script_->steps()[script_position_];
}

void SharedConfig::StepMatched() {
  {
    std::lock_guard lock(mutex_);
    ++script_position_;
  }
  script_changed_.notify_all();
}

void SharedConfig::StepFailed(std::string failure) {
  {
    std::lock_guard lock(mutex_);
    // A failure is final until SetScript; the position stays at the step that did not match.
    script_failed_ = true;
    script_failures_.push_back(std::move(failure));
  }
  script_changed_.notify_all();
}

ScriptReport SharedConfig::Report() const {
  std::lock_guard lock(mutex_);
  ScriptReport report;
  report.active = script_.has_value();
  report.matched = script_position_;
  report.total = script_ ? script_->steps().size() : 0;
  report.failures = script_failures_;
  return report;
}

ScriptReport SharedConfig::WaitForScript(std::chrono::milliseconds timeout) const {
  std::unique_lock lock(mutex_);
  // Waiting ends when the script is absent, failed or fully matched, and otherwise at the timeout.
  // The condition is tested before sleeping, so a finished script returns at once.
  script_changed_.wait_for(lock, timeout, [&] {
    return !script_ || script_failed_ || script_position_ >= script_->steps().size();
  });
  // Report takes the same non-recursive mutex, so holding it here would deadlock.
  lock.unlock();
  return Report();
}

}  // namespace stand_in
