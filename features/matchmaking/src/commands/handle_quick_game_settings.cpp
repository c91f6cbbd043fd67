/*
 * Turns the server's Settings reply into the choices on the pregame screen. Execute finds and
 * parses the settings text, Apply compares its hash with the one stored last time, and
 * RestoreOrReset fills the pregame model either with the player's stored choices or with defaults.
 * The parsed data stays in settings_, which has to be set before RestoreOrReset runs.
 */
#include "matchmaking/commands/handle_quick_game_settings.h"

#include <algorithm>

#include "core/log/debug.h"
#include "core/records/game_creation.h"
#include "matchmaking/commands/choice_commands.h"
#include "matchmaking/models/pregame_storage.h"
#include "matchmaking/protocol/settings_reply.h"
#include "wire/messaging/response_key.h"

namespace matchmaking {

namespace {

bool IsKnownMode(const std::string& mode) {
  return VariantFromModeName(mode).has_value();
}

template <class T>
std::optional<T> At(const std::optional<std::vector<T>>& list, std::size_t i) {
  // An absent list and one shorter than the stakes both give nullopt, so a card can lack a title
  // or a logo.
  if (!list || i >= list->size()) return std::nullopt;
  return (*list)[i];
}

// The cards offered: the friends' stakes for a game with friends, else the quick game's; the
// titles, logos, rewards and advert flags by the card's index. The advert flags follow the
// quick-game stakes, also for a game with friends.
std::vector<BetOffer> MakeBetOffers(const QuickGameSettingResponseData& settings, bool vs_friends) {
  const auto& stakes = vs_friends ? settings.bets_vs_friends : settings.bets;
  std::vector<BetOffer> offers(stakes.size());
  for (std::size_t i = 0; i < offers.size(); ++i) {
    auto& offer = offers[i];
    offer.stake = stakes[i];
    // With bets 100 and 500 and an advert list of 500, the card at index 1 is flagged. Friends'
    // cards beyond the end of the quick-game list stay unflagged.
    offer.for_ads =
        settings.bets_for_ads && i < settings.bets.size() &&
        std::ranges::find(*settings.bets_for_ads, settings.bets[i]) != settings.bets_for_ads->end();
    offer.title = At(settings.titles, i);
    offer.logo = At(settings.logo, i);
    if (i < settings.rewards.size()) {
      for (const auto& reward : settings.rewards[i]) {
        auto copy = reward.Clone();
        // The settings are const here, so the suffix goes on a clone.
        if (copy.RewardType() == core::RewardType::Packs) copy.SetName(copy.Name() + "_s");
        offer.server_rewards.push_back(std::move(copy));
      }
    }
  }
  return offers;
}

}  // namespace

core::ExecutionResult HandleQuickGameSettingsCommand::Execute() {
  const auto failure = core::ExecutionResult::Failure(core::FailureReason::Unspecified);
  const auto reply = responses_->GetEventResponse(core::ResponseKey::Settings());
  // The checks all come before Apply, so a bad reply leaves the model and the stored hash as they
  // were.
  if (!reply || !reply->IsSuccessful()) return failure;
  const auto text = protocol::QuickGameSettingsText(reply->Value().get());
  if (!text) {
    core::Debug::LogWarning("Quick game settings: the Settings reply holds no settings text");
    return failure;
  }
  auto data = ParseQuickGameSettings(*text);
  if (!data) {
    core::Debug::LogErrorForVesperReport("Quick game settings: the settings text is not valid");
    return failure;
  }
  Apply(*text, std::move(*data));
  pregame_->OnUpdated();
  return core::ExecutionResult::Success();
}

void HandleQuickGameSettingsCommand::Apply(const std::string& text,
                                           QuickGameSettingResponseData data) {
  // An index of -1 means no stake is chosen, and both the funds check and the game creation update
  // refuse it. RestoreOrReset sets a real index once the new offers are in place.
  pregame_->SetCurrentBetIndex(-1);
  const int new_hash = SettingsTextHash(text);
  // With no stored hash this reads 0, so a first run normally takes the reset path.
  const int old_hash = preferences_->GetInt(PregameStorageKeys::kServerDataHash, 0);
  settings_ = std::move(data);
  const auto& settings = *settings_;

  pregame_->SetFinalScoresData(settings.final_score);
  RestoreOrReset(new_hash == old_hash);
  // Written after the comparison, so the next reply with the same text restores the stored
  // choices.
  preferences_->SetInt(PregameStorageKeys::kServerDataHash, new_hash);
  preferences_->Save();

  select_mode_.mode = ModeName(pregame_->Variant());
  select_mode_.reset_final_score = false;
  signal_bus_->Fire(select_mode_);
}

void HandleQuickGameSettingsCommand::RestoreOrReset(bool restore) {
  const auto& settings = *settings_;
  const bool vs_friends = pregame_->VsFriends();
  // The count also picks which stored game creation is read below, since they are kept per player
  // count.
  const int players =
      vs_friends ? pregame_->PlayersCount() : preferences_->GetInt(PregameStorageKeys::kPlayers, 2);

  std::string mode(core::ModeNames::Draw);
  int wanted_score = -1;
  int wanted_bet = -1;
  if (restore) {
    const auto stored = ReadStoredGameCreation(*preferences_, players);
    // An unknown stored mode drops the stored score and bet with it, and the defaults apply.
    if (stored && IsKnownMode(stored->Mode())) {
      mode = stored->Mode();
      wanted_score = stored->FinalScore();
      wanted_bet = stored->Bet();
    }
  } else {
    // The choices stored for 2 and 4 players belong to the earlier settings text.
    preferences_->DeleteKey(PregameStorageKeys::GameCreationKey(2));
    preferences_->DeleteKey(PregameStorageKeys::GameCreationKey(4));
  }

  pregame_->SetVariant(VariantFromModeName(mode).value_or(GameVariant::Draw));

  auto& scores = pregame_->FinalScores();
  scores.Clear();
  pregame_->SetCurrentFinalScoreIndex(0);
  if (const auto it = settings.final_score.find(mode); it != settings.final_score.end()) {
    for (std::size_t i = 0; i < it->second.size(); ++i) {
      const int value = it->second[i];
      // With nothing stored the first score is selected. With 201 stored and a list of 101 and
      // 201, the index becomes 1.
      const bool selected = wanted_score == -1 ? i == 0 : value == wanted_score;
      scores.Add(std::make_shared<FinalScore>(static_cast<int>(i), value, selected));
      if (selected) pregame_->SetCurrentFinalScoreIndex(static_cast<int>(i));
    }
  }

  auto& offers = pregame_->BetOffers();
  offers = MakeBetOffers(settings, vs_friends);
  // A stake that is not offered leaves the first card chosen; if two cards share the wanted stake,
  // the later one wins.
  int chosen = 0;
  for (std::size_t i = 0; i < offers.size(); ++i) {
    if (offers[i].stake == wanted_bet) chosen = static_cast<int>(i);
  }
  pregame_->SetBetCurrency(vs_friends ? settings.vs_friends_currency : settings.currency);
  // MakeBetOffers fills just server_rewards, so the rewards to show have to be built before a card
  // is chosen.
  update_rewards_->Execute();
  pregame_->SetCurrentBetIndex(chosen);

  pregame_->SetPlayersCount(players);
}

}  // namespace matchmaking
