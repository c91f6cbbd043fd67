#pragma once
// The rules popup's content: which rules to show and their pages. One model, made by the
// lobby's shared models so that the openers (the collection box, the tournaments screen) set
// it before they load "Rules_Popup". Frame loop only.

#include <string>

#include "engine/reactive/reactive_collection.h"
#include "engine/reactive/reactive_property.h"

namespace game {

enum class RulesType { None = 0, QuickGame = 1, Collection = 2, Tournament = 3 };

struct RulePage {
  std::string title;        // a localisation term
  std::string description;  // a localisation term
  std::string preview_address;
  friend bool operator==(const RulePage&, const RulePage&) = default;
};

class IRules {
 public:
  virtual ~IRules() = default;
  virtual RulesType Type() const = 0;
  virtual void SetType(RulesType type) = 0;
  virtual engine::ReactiveCollection<RulePage>& Pages() = 0;
};

class IRulesReactive {
 public:
  virtual ~IRulesReactive() = default;
  virtual const engine::IReadOnlyReactiveProperty<RulesType>& TypeReactive() const = 0;
  virtual const engine::IReadOnlyReactiveCollection<RulePage>& PagesReactive() const = 0;
};

class Rules final : public IRules, public IRulesReactive {
 public:
  RulesType Type() const override { return type_.Get(); }
  void SetType(RulesType type) override { type_.Set(type); }
  engine::ReactiveCollection<RulePage>& Pages() override { return pages_; }
  const engine::IReadOnlyReactiveProperty<RulesType>& TypeReactive() const override {
    return type_;
  }
  const engine::IReadOnlyReactiveCollection<RulePage>& PagesReactive() const override {
    return pages_;
  }

 private:
  engine::ReactiveProperty<RulesType> type_{RulesType::None};
  engine::ReactiveCollection<RulePage> pages_;
};

// Appends the collection rules' five pages.
void SetCollectionInfo(IRules& rules);
// Appends the tournament rules' four pages (their terms are numbered 1, 3, 4 and 5).
void SetTournamentInfo(IRules& rules);
// By the model's type: the tournament or the collection pages; any other type adds nothing.
void DispatchRules(IRules& rules);

}  // namespace game
