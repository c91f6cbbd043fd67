/*
 * Picks a reward's icon by searching its lower-cased asset name for known words, with the coin as
 * the fallback. The first match wins, so the order of the tests matters: "expert_chest" gets the
 * star because it contains "exp".
 */
#include "kit/ui/look/reward_icons.h"

#include <algorithm>
#include <cctype>

namespace kit::ui {
namespace {

bool Has(const std::string& name, const char* part) {
  return name.find(part) != std::string::npos;
}

}  // namespace

QString RewardIconPath(const std::string& asset_name) {
  std::string name = asset_name;
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (Has(name, "ticket")) return ":/kit/icons/ticket.svg";
  if (Has(name, "xp") || Has(name, "exp") || Has(name, "star")) return ":/kit/icons/star.svg";
  if (Has(name, "chest") || Has(name, "wooden")) return ":/kit/icons/chest.svg";
  if (Has(name, "pack") || Has(name, "card")) return ":/kit/icons/pack.svg";
  return ":/kit/icons/coin.svg";
}

}  // namespace kit::ui
