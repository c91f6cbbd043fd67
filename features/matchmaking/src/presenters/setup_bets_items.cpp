/*
 * Turns the pregame's bet offers into the parallel lists of a BetItemsSetup, in one pass that
 * keeps the offers' order. Coins, xp, rewards, stakes and ad flags get one entry per offer, so an
 * index means the same offer in each of those lists, while titles and logos grow only for offers
 * that carry them.
 */
#include "matchmaking/presenters/setup_bets_items.h"

#include "core/localization/localization_manager.h"

namespace matchmaking {

BetItemsSetup MakeBetItemsSetup(IQuickGamePregameReactive& pregame) {
  BetItemsSetup setup;
  for (const auto& offer : pregame.BetOfferList()) {
    // Titles and logos are given for the first cards or none: the setup's lists stay prefixes.
    if (offer.title) {
      setup.titles.push_back(
          core::LocalizationManager::GetTranslation("quick_game/" + *offer.title));
    }
    if (offer.logo) {
      // "logo_0" becomes an empty string that still takes its place in the list; "logo_3" would
      // become "Pregame/logo_3".
      setup.logos.push_back(*offer.logo == "logo_0" ? std::string() : "Pregame/" + *offer.logo);
    }
    std::optional<core::Reward> coins;
    std::optional<core::Reward> xp;
    std::vector<core::Reward> rest;
    for (const auto& reward : offer.rewards) {
      if (reward.RewardType() == core::RewardType::Coins) {
        // Only the first coin reward counts; a second one is dropped and does not move to the
        // rest.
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
    setup.bets.push_back(offer.stake);
    setup.bets_for_ads.push_back(offer.for_ads);
  }
  setup.available_play_for_ad = pregame.AvailablePlayForAdReactive().Get();
  return setup;
}

}  // namespace matchmaking
