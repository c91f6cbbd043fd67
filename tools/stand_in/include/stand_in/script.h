#pragma once
// Scripted mode: a test states, in order, the requests it expects and what the server answers,
// for exact protocol tests. While a script is set, every request except pings is checked
// against the next step; a request that does not match is recorded as a failure, gets no
// answer, and the script stops there (later requests fail too).
//
//   Script script;
//   script.Expect(Role::kMaster, op::kAuthenticate).Answer(Reply::Ok(op::kAuthenticate));
//   script.Expect(Role::kMaster, 145).WithBytes(FromHex("82 d2 ...")).Answer(reply);
//   script.Expect(Role::kMaster, op::kJoinLobby).AnswerDefault();
//
// Built on the test's thread, then handed to the server, which owns it.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "stand_in/message.h"
#include "stand_in/protocol.h"
#include "stand_in/server_types.h"
#include "stand_in/value.h"

namespace stand_in {

struct ScriptStep {
  std::optional<Role> role;
  std::uint8_t op = 0;
  // Checks, all optional: parameters equal by value (maps in any order, integers of any width),
  // the exact MessagePack payload, or a predicate over the parameters.
  std::optional<Value> params;
  std::optional<std::vector<std::uint8_t>> payload;
  std::function<bool(const Value& params)> predicate;
  // What happens: these replies in order (none: no answer), or the normal server's answer.
  std::vector<Reply> answers;
  bool answer_default = false;
  std::chrono::milliseconds delay{0};
  // A fault after the answers (a reset, a malformed frame ...).
  std::optional<FaultAction> then;
  std::string label;
};

class Script {
 public:
  // Starts a step; the calls below refine the step last started.
  Script& Expect(Role role, std::uint8_t op, std::string label = {});
  Script& ExpectAnyRole(std::uint8_t op, std::string label = {});
  Script& WithParams(Value params);
  Script& WithBytes(std::vector<std::uint8_t> payload);
  Script& Where(std::function<bool(const Value& params)> predicate);
  Script& Answer(Reply reply);
  Script& AnswerDefault();
  Script& After(std::chrono::milliseconds delay);
  Script& Then(FaultAction fault);

  const std::vector<ScriptStep>& steps() const { return steps_; }

 private:
  ScriptStep& Last();
  std::vector<ScriptStep> steps_;
};

struct ScriptReport {
  bool active = false;
  std::size_t matched = 0;
  std::size_t total = 0;
  std::vector<std::string> failures;

  bool Done() const { return matched == total; }
  bool Passed() const { return Done() && failures.empty(); }
};

}  // namespace stand_in
