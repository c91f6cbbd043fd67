/*
 * Connects the lobby's main screen to the player's data and the lobby actions. The presenters
 * claim their buttons in Initialize and map a button to an action in ActionOf, and a press runs
 * that action through OnMainButtonPressed. Player values and countdowns reach the view through
 * subscriptions kept in disposables_. The free helpers format the level, the experience and the
 * avatar initials.
 */
#include "lobby/presenters/main_presenters.h"

#include <array>
#include <cctype>
#include <chrono>
#include <sstream>

#include "core/format/composite_format.h"
#include "core/localization/localization_manager.h"
#include "core/utils/number_text.h"
#include "core/utils/timer_text.h"

namespace lobby {
namespace {

using views::MainButton;
using Action = std::function<engine::Task<void>(engine::CancellationToken)>;

// Member is a compile-time pointer to a gate method, so one template serves actions of the same
// signature. The lambda holds its own shared_ptr, which keeps the gate alive as long as the action
// exists.
template <auto Member>
Action GateAction(const std::shared_ptr<ILobbyActions>& gate) {
  return [gate](engine::CancellationToken token) { return ((*gate).*Member)(std::move(token)); };
}

// Turns a Task<bool> into a Task<void>: the caller still waits for the end but gets no value. The
// task is taken by value so that the coroutine frame owns it; a reference could dangle once the
// call expression is over.
engine::Task<void> Ignore(engine::Task<bool> task) {
  co_await std::move(task);
}

// The two actions with a result: the buttons ignore it.
template <auto Member>
Action GateActionIgnoringResult(const std::shared_ptr<ILobbyActions>& gate) {
  return [gate](engine::CancellationToken token) -> engine::Task<void> {
    // The lambda hands back Ignore's task and does not await here. With co_await in its body it
    // would become a coroutine that reads the captured gate from the lambda object, which may be
    // gone by the time it resumes.
    return Ignore(((*gate).*Member)(std::move(token)));
  };
}

}  // namespace

// For 250 of 1000 the fraction is 0.25. A next-level figure of 0 or less gives 0.0 and so avoids a
// division by zero, while the text still shows both figures.
ExperienceProgress MakeExperienceProgress(int exp_on_level, int exp_to_next_level) {
  ExperienceProgress progress;
  progress.fraction = exp_to_next_level > 0 ? static_cast<double>(exp_on_level) /
                                                  static_cast<double>(exp_to_next_level)
                                            : 0.0;
  progress.text =
      core::utils::KMBMaker(exp_on_level) + "/" + core::utils::KMBMaker(exp_to_next_level);
  return progress;
}

// Takes the first letter of each word until the result holds two bytes. "ann lee" gives "AL" and
// "ann" gives "A". The limit counts bytes, not letters, so a name that opens with a two-byte
// letter yields that letter alone. An empty or blank name gives "?".
std::string AvatarInitials(const std::string& name) {
  std::istringstream words(name);
  std::string word;
  std::string initials;
  while (initials.size() < 2 && words >> word) {
    // Whole UTF-8 characters: a lead byte and its continuation bytes.
    std::size_t length = 1;
    while (length < word.size() && (static_cast<unsigned char>(word[length]) & 0xC0) == 0x80) {
      ++length;
    }
    std::string letter = word.substr(0, length);
    // std::toupper works on single bytes, so a multi-byte letter keeps its case. The cast to
    // unsigned char is needed because a negative argument is undefined behaviour.
    if (length == 1)
      letter[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(letter[0])));
    initials += letter;
    if (initials.size() >= 2 && length > 1) break;
  }
  return initials.empty() ? "?" : initials;
}

// ActionOf returns an empty action for a button the presenter does not handle, and the press then
// does nothing. Otherwise the action is run together with the view's button it came from.
void MainButtonsPresenter::OnMainButtonPressed(MainButton button) {
  Action action = ActionOf(button);
  if (!action) return;
  action_.ExecuteAction<void>(view_->Button(button), std::move(action));
}

// The texts fill MainTexts by position, so their order must follow the order of its fields.
views::MainTexts MainTextsInLanguage() {
  auto t = [](std::string_view term) { return core::LocalizationManager::GetTranslation(term); };
  return {t("lobby/play"),        t("lobby/play_caption"), t("lobby/tournament"),
          t("lobby/daily_chest"), t("lobby/wheel"),        t("lobby/friends"),
          t("lobby/mail"),        t("lobby/settings"),     t("lobby/free_rewards"),
          t("lobby/missions"),    t("lobby/vip")};
}

// Takes the level as text so that ResetLevelAndProgress can pass "-" as well as a number. If the
// translated format cannot be filled in, it is shown as it stands.
std::string LevelText(const std::string& level) {
  const std::string format = core::LocalizationManager::GetTranslation("level_value");
  return core::TryFormatComposite(format, std::array<std::string, 1>{level}).value_or(format);
}

void LobbyMainContentPresenter::Initialize() {
  view_->SetTexts(MainTextsInLanguage());
  for (MainButton button :
       {MainButton::Duel, MainButton::Tournament, MainButton::DailyChest, MainButton::Roulette}) {
    Claim(button);
  }
}

// Keep this in step with the buttons claimed in Initialize: a claimed button without a case here
// gets an empty action, and pressing it has no effect.
Action LobbyMainContentPresenter::ActionOf(MainButton button) {
  switch (button) {
    case MainButton::Duel:
      return GateAction<&ILobbyActions::QuickGame>(gate_);
    case MainButton::Tournament:
      return GateAction<&ILobbyActions::Tournament>(gate_);
    case MainButton::DailyChest:
      return GateActionIgnoringResult<&ILobbyActions::ShowDailyChestPopup>(gate_);
    case MainButton::Roulette:
      return GateActionIgnoringResult<&ILobbyActions::ShowRoulettePopup>(gate_);
    default:
      return {};
  }
}

// Source supplies what differs between countdowns: the button, the view item, the action and how
// to reach the seconds and the running flag in the model. The class itself knows nothing of a
// particular countdown.
template <class Source>
void CountdownButtonPresenter<Source>::Initialize() {
  Claim(Source::kButton);
  disposables_.Add(Source::Seconds(*model_).Value().Subscribe([this](const int& seconds) {
    view_->SetTimerText(Source::kItem,
                        core::utils::TimerTextFormatter(std::chrono::seconds(seconds)));
  }));
  disposables_.Add(Source::Running(*model_).Value().Subscribe(
      [this](const bool& running) { view_->SetTimerEnabled(Source::kItem, running); }));
}

// The argument is ignored because Initialize claims just the one button.
template <class Source>
Action CountdownButtonPresenter<Source>::ActionOf(MainButton) {
  return GateAction<Source::kAction>(gate_);
}

// The members are defined in this .cpp, so a Source needs an explicit instantiation here; a new
// one without it fails at link time when used from another file.
template class CountdownButtonPresenter<FreeRewardsCountdown>;
template class CountdownButtonPresenter<DailyMissionsCountdown>;
template class CountdownButtonPresenter<VipCountdown>;

void ProfilePresenter::Initialize() {
  // A new name redraws the avatar too, since the initials are made from it.
  disposables_.Add(player_->UsernameReactive().Value().Subscribe([this](const std::string& name) {
    view_->SetPlayerName(name);
    ShowAvatar();
  }));
  // ShowProgress also reads the experience needed for the next level, but a change of that figure
  // alone does not trigger a redraw.
  disposables_.Add(
      player_->ExpOnLevelReactive().Value().Subscribe([this](const int&) { ShowProgress(); }));
  disposables_.Add(player_->LevelReactive().Value().Subscribe(
      [this](const int& level) { view_->SetLevelText(LevelText(std::to_string(level))); }));
  disposables_.Add(
      player_->AvatarUrlReactive().Value().Subscribe([this](const std::string&) { ShowAvatar(); }));
  for (MainButton button : {MainButton::Profile, MainButton::Friends, MainButton::Mail,
                            MainButton::Settings, MainButton::MoreCoins, MainButton::MoreTickets}) {
    Claim(button);
  }
  disposables_.Add(player_->CoinsBalanceReactive().Value().Subscribe(
      [this](const int& coins) { view_->SetCoins(coins, false); }));
  disposables_.Add(player_->TicketsBalanceReactive().Value().Subscribe(
      [this](const int& tickets) { view_->SetTickets(tickets, false); }));
}

void ProfilePresenter::ShowProgress() {
  const ExperienceProgress progress = MakeExperienceProgress(
      player_->ExpOnLevelReactive().Get(), player_->ExpToNextLevelReactive().Get());
  view_->SetProgress(progress.fraction, true);
  view_->SetProgressText(progress.text);
}

// Rebuilds the avatar from the current values instead of the one that changed, so the name and the
// picture address may arrive in either order.
void ProfilePresenter::ShowAvatar() {
  const std::string name = player_->UsernameReactive().Get();
  view_->SetAvatar({player_->AvatarUrlReactive().Get(), AvatarInitials(name),
                    player_->AvatarFrameNameReactive().Get(), name});
}

// Writes placeholders straight to the view and leaves the player's data alone, so the next level
// or experience update replaces them.
void ProfilePresenter::ResetLevelAndProgress() {
  view_->SetLevelText(LevelText("-"));
  view_->SetProgressText("-/-");
  view_->SetProgress(0.0, false);
}

Action ProfilePresenter::ActionOf(MainButton button) {
  switch (button) {
    case MainButton::Profile:
      return GateAction<&ILobbyActions::Profile>(gate_);
    case MainButton::Friends:
      return GateAction<&ILobbyActions::Friends>(gate_);
    case MainButton::Mail:
      return GateAction<&ILobbyActions::Mail>(gate_);
    case MainButton::Settings:
      return GateAction<&ILobbyActions::Settings>(gate_);
    case MainButton::MoreCoins:
    case MainButton::MoreTickets:
      return GateAction<&ILobbyActions::Shop>(gate_);
    default:
      return {};
  }
}

}  // namespace lobby
