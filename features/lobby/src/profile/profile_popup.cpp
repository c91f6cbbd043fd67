/*
 * Fills the profile popup with the player's data and game statistics and keeps it current while it
 * is open. The presenter subscribes to the values in Initialize and lets go of them in Dispose.
 * Closing is indirect: the presenter fires a back-press signal, which the installer routes to the
 * command that closes the popup, so other sources of that signal close it the same way.
 */
#include "lobby/profile/profile_popup.h"

#include <string>

#include "core/commands/execution_guard.h"
#include "core/localization/localization_manager.h"
#include "core/scenes/close_popup_commands.h"
#include "core/scenes/scene_names.h"
#include "core/signals/app_signals.h"
#include "lobby/presenters/main_presenters.h"

namespace lobby {

// The texts are matched to the fields of ProfileTexts by position, so a reordering on either side
// must be made on both.
views::ProfileTexts ProfileTextsInLanguage() {
  auto t = [](std::string_view term) { return core::LocalizationManager::GetTranslation(term); };
  return {t("profile/title"), t("profile/quick_games"), t("profile/tournament_games"),
          t("profile/games"), t("profile/wins"),        t("profile/win_rate"),
          t("profile/close")};
}

ProfilePopupPresenter::ProfilePopupPresenter(
    std::shared_ptr<IProfileStatisticsData> statistics,
    std::shared_ptr<core::IReactivePlayerGlobalData> player,
    std::shared_ptr<core::avatar_frames::IAvatarFramesProvider> frames,
    std::shared_ptr<views::IProfileView> view, std::shared_ptr<engine::SignalBus> bus)
    : core::DisposablePresenter(std::move(bus)),
      statistics_(std::move(statistics)),
      player_(std::move(player)),
      frames_(std::move(frames)),
      view_(std::move(view)) {}

void ProfilePopupPresenter::Initialize() {
  view_->SetTexts(ProfileTextsInLanguage());
  disposables_.Add(player_->UsernameReactive().Value().Subscribe(
      [this](const std::string& name) { view_->SetPlayerName(name); }));
  disposables_.Add(
      player_->ExpOnLevelReactive().Value().Subscribe([this](const int&) { SetProgress(); }));
  disposables_.Add(player_->LevelReactive().Value().Subscribe(
      [this](const int& level) { view_->SetLevelText(LevelText(std::to_string(level))); }));
  disposables_.Add(player_->AvatarUrlReactive().Value().Subscribe([this](const std::string& url) {
    view_->SetAvatar(url, player_->UsernameReactive().Get());
  }));
  // The token belongs to frame_loads_, which gives Dispose a way to cancel loads started by this
  // binding.
  disposables_.Add(core::avatar_frames::FramePresenter::BindFrame(*view_, *player_, *frames_,
                                                                  frame_loads_.Token()));
  BindStatistics(views::StatisticsBlock::QuickGames, statistics_->QuickGameStatistics());
  BindStatistics(views::StatisticsBlock::Tournaments, statistics_->TournamentStatistics());
  // Set last, so that a press can reach the presenter only after the view has its texts and
  // bindings.
  view_->SetDelegate(this);
}

// The delegate is cleared first: the view holds a plain pointer to this presenter and must not
// call it during or after teardown.
void ProfilePopupPresenter::Dispose() {
  view_->SetDelegate(nullptr);
  core::DisposablePresenter::Dispose();
  // A frame load still running must not reach the view once the container goes.
  frame_loads_.Cancel();
}

void ProfilePopupPresenter::OnClosePressed() {
  signal_bus_->Fire(core::HardwareBackPressSignal::Instance());
}

// A figure below 0 (none arrived yet) counts as no experience.
void ProfilePopupPresenter::SetProgress() {
  // Only the first figure needs the clamp: -1 of 100 becomes 0 of 100, with the fraction 0.0. A
  // next-level figure of 0 or less is dealt with inside MakeExperienceProgress.
  const ExperienceProgress progress = MakeExperienceProgress(
      std::max(0, player_->ExpOnLevelReactive().Get()), player_->ExpToNextLevelReactive().Get());
  view_->SetProgress(progress.fraction, progress.text);
}

// A change in one of the three figures redraws the whole block, because show ignores its argument
// and reads them all again. The statistics object is captured by reference and must outlive the
// subscriptions; the presenter holds statistics_, which it comes from.
void ProfilePopupPresenter::BindStatistics(views::StatisticsBlock block,
                                           IPlayerStatistics& statistics) {
  auto show = [this, block, &statistics](const int&) {
    view_->SetStatistics(
        block, {std::to_string(statistics.Games().Get()), std::to_string(statistics.Wins().Get()),
                std::to_string(statistics.WinRate().Get()) + "%"});
  };
  disposables_.Add(statistics.Games().Changes().Subscribe(show));
  disposables_.Add(statistics.Wins().Changes().Subscribe(show));
  disposables_.Add(statistics.WinRate().Changes().Subscribe(show));
  // Draws the block once by hand, so it is filled before a first change arrives. The 0 is only
  // there to match the lambda's signature.
  show(0);
}

void ProfilePopupInstaller::InstallBindings(engine::Container& container) {
  // Nothing in this installer asks for the presenter, so NonLazy has the container create it
  // without waiting for a request.
  container.BindInterfacesAndSelfTo<ProfilePopupPresenter>().AsSingle().NonLazy();
  // The command is generic; these arguments tie this instance to the profile popup's context and
  // scene.
  container.Bind<core::ClosePopupCommand>().AsSingle().WithArguments(
      core::ExecutionContext::Popup_Profile, std::string(core::SceneNames::Popup_Profile));
  container.BindSignal<core::HardwareBackPressSignal>()
      .ToMethod<core::ClosePopupCommand>(
          [](core::ClosePopupCommand& c, core::HardwareBackPressSignal&) { c.Run(); })
      .FromResolve();
}

}  // namespace lobby
