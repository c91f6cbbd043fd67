#include "matchmaking/presenters/setup_bets_items.h"

#include "core/localization/localization_manager.h"

namespace matchmaking {

BetItemsSetup MakeBetItemsSetup(IQuickGamePregameReactive& pregame) {
  BetItemsSetup setup;
  for (const auto& title : pregame.BetTitlesReactive()) {
    setup.titles.push_back(core::LocalizationManager::GetTranslation("quick_game/" + title));
  }
  for (const auto& logo : pregame.BetLogoReactive()) {
    setup.logos.push_back(logo == "logo_0" ? std::string() : "Pregame/" + logo);
  }
  for (const auto& rewards : pregame.RewardsDataList()) {
    std::optional<core::Reward> coins;
    std::optional<core::Reward> xp;
    std::vector<core::Reward> rest;
    for (const auto& reward : rewards) {
      if (reward.RewardType() == core::RewardType::Coins) {
        if (!coins) coins = reward.Clone();
      } else if (reward.RewardType() == core::RewardType::Xp) {
        if (!xp) xp = reward.Clone();
      } else {
        rest.push_back(reward.Clone());
      }
    }
    setup.coins.push_back(std::move(coins));
    setup.xp.push_back(std::move(xp));
    setup.rewards.push_back(std::move(rest));
  }
  setup.bets = pregame.BetsReactive().Items();
  setup.bets_for_ads = pregame.BetsForAdsList();
  setup.available_play_for_ad = pregame.AvailablePlayForAdReactive().Get();
  return setup;
}

}  // namespace matchmaking
