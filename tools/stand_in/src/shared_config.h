#pragma once
// What tests set and the loop reads: handlers, pushes, plug-ins, faults and the script.
//
// Any thread. One lock guards everything here; the loop copies out what it needs and calls
// handlers only after releasing it, so a handler may call back into the server.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "stand_in/room_plugin.h"
#include "stand_in/script.h"
#include "stand_in/server_types.h"

namespace stand_in {

class SharedConfig {
 public:
  SharedConfig();

  void SetAuthHandler(AuthHandler handler);
  AuthHandler GetAuthHandler() const;

  void SetOperation(std::uint8_t code, OperationHandler handler);
  void RemoveOperation(std::uint8_t code);
  OperationHandler FindOperation(std::uint8_t code) const;

  int AddPush(Push push);
  void RemovePush(int id);
  std::vector<Push> PushesFor(PushTrigger trigger, Role role) const;

  void RegisterPlugin(std::string name, RoomPluginFactory factory);
  RoomPluginFactory FindPlugin(const std::string& name) const;

  void SetSilent(bool silent, std::optional<Role> role);
  bool Silent(Role role) const;
  void SetAnswerDelay(std::chrono::milliseconds delay);
  std::chrono::milliseconds AnswerDelay() const;
  void AddFaultRule(FaultRule rule);
  void ClearFaultRules();
  // Takes one use of the first rule that matches; the action to apply, if any.
  std::optional<FaultAction> TakeFault(Role role, std::uint8_t op);

  // Scripted mode.
  void SetScript(Script script);
  void ClearScript();
  bool ScriptActive() const;
  // The step the next request must match; empty when the script ended or failed (with the
  // reason in *why).
  std::optional<ScriptStep> NextStep(std::string* why) const;
  void StepMatched();
  void StepFailed(std::string failure);
  ScriptReport Report() const;
  ScriptReport WaitForScript(std::chrono::milliseconds timeout) const;

 private:
  mutable std::mutex mutex_;
  mutable std::condition_variable script_changed_;
  AuthHandler auth_;
  std::map<std::uint8_t, OperationHandler> operations_;
  std::map<int, Push> pushes_;
  int next_push_id_ = 1;
  std::map<std::string, RoomPluginFactory> plugins_;
  bool silent_master_ = false;
  bool silent_game_ = false;
  std::chrono::milliseconds answer_delay_{0};
  std::vector<FaultRule> fault_rules_;
  std::optional<Script> script_;
  std::size_t script_position_ = 0;
  bool script_failed_ = false;
  std::vector<std::string> script_failures_;
};

}  // namespace stand_in
