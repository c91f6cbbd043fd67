/*
 * Builds a list of expected requests through chained calls. Expect and ExpectAnyRole append a
 * step, and the other calls refine the newest one through Last, so a chain must start with an
 * expectation.
 */
#include "stand_in/script.h"

#include <stdexcept>

namespace stand_in {

Script& Script::Expect(Role role, std::uint8_t op, std::string label) {
  ScriptStep step;
  step.role = role;
  step.op = op;
  step.label = std::move(label);
  steps_.push_back(std::move(step));
  return *this;
}

// Leaves the step's role at its default instead of setting one.
Script& Script::ExpectAnyRole(std::uint8_t op, std::string label) {
  ScriptStep step;
  step.op = op;
  step.label = std::move(label);
  steps_.push_back(std::move(step));
  return *this;
}

// Throws when no step exists yet. The reference is used at once, since a later push_back may move
// the steps.
ScriptStep& Script::Last() {
  if (steps_.empty()) throw std::logic_error("Script: Expect a request first");
  return steps_.back();
}

Script& Script::WithParams(Value params) {
  Last().params = std::move(params);
  return *this;
}

Script& Script::WithBytes(std::vector<std::uint8_t> payload) {
  Last().payload = std::move(payload);
  return *this;
}

Script& Script::Where(std::function<bool(const Value& params)> predicate) {
  Last().predicate = std::move(predicate);
  return *this;
}

Script& Script::Answer(Reply reply) {
  // Appends, so repeated calls give one step several answers in call order.
  Last().answers.push_back(std::move(reply));
  return *this;
}

Script& Script::AnswerDefault() {
  Last().answer_default = true;
  return *this;
}

Script& Script::After(std::chrono::milliseconds delay) {
  Last().delay = delay;
  return *this;
}

Script& Script::Then(FaultAction fault) {
  Last().then = fault;
  return *this;
}

}  // namespace stand_in
