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
  using core::ModeNames;
  return mode == ModeNames::Draw || mode == ModeNames::AllFives || mode == ModeNames::Block ||
         mode == ModeNames::Kozel || mode == ModeNames::KozelPairs;
}

}  // namespace

core::ExecutionResult HandleQuickGameSettingsCommand::Execute() {
  const auto failure = core::ExecutionResult::Failure(core::FailureReason::Unspecified);
  const auto reply = responses_->GetEventResponse(core::ResponseKey::Settings());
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
  pregame_->SetCurrentBetIndex(-1);
  const int new_hash = SettingsTextHash(text);
  const int old_hash = preferences_->GetInt(PregameStorageKeys::kServerDataHash, 0);
  settings_ = std::move(data);
  const auto& settings = *settings_;

  pregame_->SetFinalScoresData(settings.final_score);
  auto& cache = pregame_->RewardsDataCache();
  cache = settings.rewards;
  for (auto& rewards : cache) {
    for (auto& reward : rewards) {
      if (reward.RewardType() == core::RewardType::Packs) reward.SetName(reward.Name() + "_s");
    }
  }

  pregame_->BetTitles().Clear();
  pregame_->BetLogo().Clear();
  if (settings.titles) {
    for (const auto& title : *settings.titles) pregame_->BetTitles().Add(title);
  }
  if (settings.logo) {
    for (const auto& logo : *settings.logo) pregame_->BetLogo().Add(logo);
  }

  // The advert flags follow the quick-game stakes, also for a game with friends.
  auto& for_ads = pregame_->BetsForAds();
  for_ads.assign(settings.bets.size(), false);
  if (settings.bets_for_ads) {
    for (std::size_t i = 0; i < settings.bets.size(); ++i) {
      for_ads[i] = std::ranges::find(*settings.bets_for_ads, settings.bets[i]) !=
                   settings.bets_for_ads->end();
    }
  }

  RestoreOrReset(new_hash == old_hash);
  preferences_->SetInt(PregameStorageKeys::kServerDataHash, new_hash);
  preferences_->Save();

  select_mode_.mode = pregame_->Mode();
  select_mode_.reset_final_score = false;
  signal_bus_->Fire(select_mode_);
}

void HandleQuickGameSettingsCommand::RestoreOrReset(bool restore) {
  const auto& settings = *settings_;
  const bool vs_friends = pregame_->VsFriends();
  const int players =
      vs_friends ? pregame_->PlayersCount() : preferences_->GetInt(PregameStorageKeys::kPlayers, 2);

  std::string mode(core::ModeNames::Draw);
  int wanted_score = -1;
  int wanted_bet = -1;
  if (restore) {
    const auto stored = ReadStoredGameCreation(*preferences_, players);
    if (stored && IsKnownMode(stored->Mode())) {
      mode = stored->Mode();
      wanted_score = stored->FinalScore();
      wanted_bet = stored->Bet();
    }
  } else {
    preferences_->DeleteKey(PregameStorageKeys::GameCreationKey(2));
    preferences_->DeleteKey(PregameStorageKeys::GameCreationKey(4));
  }

  ApplyModeFlags(*pregame_, mode);
  pregame_->SetPairs(mode == core::ModeNames::KozelPairs);

  auto& scores = pregame_->FinalScores();
  scores.Clear();
  pregame_->SetCurrentFinalScoreIndex(0);
  if (const auto it = settings.final_score.find(mode); it != settings.final_score.end()) {
    for (std::size_t i = 0; i < it->second.size(); ++i) {
      const int value = it->second[i];
      const bool selected = wanted_score == -1 ? i == 0 : value == wanted_score;
      scores.Add(std::make_shared<FinalScore>(static_cast<int>(i), value, selected));
      if (selected) pregame_->SetCurrentFinalScoreIndex(static_cast<int>(i));
    }
  }

  auto& bets = pregame_->Bets();
  bets.Clear();
  const auto& offered = vs_friends ? settings.bets_vs_friends : settings.bets;
  int chosen = 0;
  for (std::size_t i = 0; i < offered.size(); ++i) {
    bets.Add(offered[i]);
    if (offered[i] == wanted_bet) chosen = static_cast<int>(i);
  }
  pregame_->SetBetCurrency(vs_friends ? settings.vs_friends_currency : settings.currency);
  update_rewards_->Execute();
  pregame_->SetCurrentBetIndex(chosen);

  pregame_->SetPlayersCount(players);
}

}  // namespace matchmaking
