#pragma once
// The rules popup's model: which pages the scene "Rules_Popup" shows. Frame loop.

#include <cstdint>
#include <tuple>

namespace lobby {

// Only the collection box's page set is named by the screens that open the popup from the
// lobby; other values are kept as they are.
enum class RulesType : std::int32_t { Collection = 2 };

class IRules {
 public:
  virtual ~IRules() = default;
  virtual lobby::RulesType RulesType() const = 0;
  virtual void SetRulesType(lobby::RulesType type) = 0;
};

class Rules final : public IRules {
 public:
  using Interfaces = std::tuple<IRules>;
  lobby::RulesType RulesType() const override { return type_; }
  void SetRulesType(lobby::RulesType type) override { type_ = type; }

 private:
  lobby::RulesType type_ = static_cast<lobby::RulesType>(0);
};

}  // namespace lobby
