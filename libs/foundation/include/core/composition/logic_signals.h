#pragma once
// Signals that switch a named piece of logic on and off (LogicActivator). Frame loop only.

#include <string>
#include <utility>

namespace core {

class ActivateLogicSignal {
 public:
  explicit ActivateLogicSignal(std::string name) : name_(std::move(name)) {}
  static ActivateLogicSignal Named(std::string name) {
    return ActivateLogicSignal(std::move(name));
  }
  const std::string& Name() const { return name_; }

 private:
  std::string name_;
};

class DeactivateLogicSignal {
 public:
  explicit DeactivateLogicSignal(std::string name) : name_(std::move(name)) {}
  static DeactivateLogicSignal Named(std::string name) {
    return DeactivateLogicSignal(std::move(name));
  }
  const std::string& Name() const { return name_; }

 private:
  std::string name_;
};

}  // namespace core
