/*
 * Adds the pages one at a time to the rules object's list, choosing the set by its type; the None
 * and QuickGame types add nothing.
 */
#include "table/rules/rules_model.h"

namespace game {

void SetCollectionInfo(IRules& rules) {
  for (int page = 1; page <= 5; ++page) {
    const std::string n = std::to_string(page);
    rules.Pages().Add({"rules/c_t" + n, "rules/c_d" + n, "Info/c" + n});
  }
}

void SetTournamentInfo(IRules& rules) {
  // Number 2 is skipped, so this set has four pages, the last built from rules/trn_t5,
  // rules/trn_d5 and Info/t5.
  for (int page : {1, 3, 4, 5}) {
    const std::string n = std::to_string(page);
    rules.Pages().Add({"rules/trn_t" + n, "rules/trn_d" + n, "Info/t" + n});
  }
}

void DispatchRules(IRules& rules) {
  switch (rules.Type()) {
    case RulesType::Tournament:
      SetTournamentInfo(rules);
      break;
    case RulesType::Collection:
      SetCollectionInfo(rules);
      break;
    case RulesType::None:
    case RulesType::QuickGame:
      break;
  }
}

}  // namespace game
