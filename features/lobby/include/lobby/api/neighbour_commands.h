#pragma once
// What the lobby uses of features that are built on their own: the wheel and daily-chest
// popups, the paid-wheel check, the daily-chest progress, the rate-us popup, the lobby music,
// the pregame choice and the road back to the login screen. Each feature binds its implementation
// in the lobby's shared container or above it; LobbyMainInstaller binds the stand-in below for
// every interface nobody bound, so the lobby runs before those features exist. Frame loop only.

#include <memory>

#include "core/commands/execution_result.h"
#include "core/commands/next_commands.h"
#include "engine/container.h"
#include "lobby/models/rate_us_model.h"

namespace lobby {

// Shows the wheel-of-fortune popup; completes when it has closed.
class IShowRoulettePopupCommand : public core::next::IActionCommandAsync<> {};
// Shows the daily-chest popup; completes when it has closed.
class IShowDailyChestPopupCommand : public core::next::IActionCommandAsync<> {};
// Whether a bought wheel spin is still to be played.
class ICheckRoulettePaymentCommand : public core::next::ICommandAsync<bool> {};
// Animates the lobby's daily-chest widget to the current progress.
class IUpdateChestProgressCommand : public core::next::IActionCommandAsync<> {};

// Opens the rate-us popup through the command executor; a failure means it was not opened.
class IShowRateUsCommand {
 public:
  virtual ~IShowRateUsCommand() = default;
  virtual core::ExecutionResult Show() = 0;
};

// Plays the lobby music (does nothing when it is playing already).
class ILobbyMusic {
 public:
  virtual ~ILobbyMusic() = default;
  virtual void PlayLobbyMusic() = 0;
};

// Leaves for the login screen, which then signs in again (after a social account was linked).
class IMoveToLoginScreen {
 public:
  virtual ~IMoveToLoginScreen() = default;
  virtual void MoveToLoginScreen() = 0;
};

// The pregame's "with friends" choice, which the lobby clears before the quick-game screen.
class IQuickGameVsFriends {
 public:
  virtual ~IQuickGameVsFriends() = default;
  virtual void SetVsFriends(bool vs_friends) = 0;
};

// Stand-ins until the features land: popups that close at once, no bought spin, no progress
// to show, no music.
class PopupNotBuiltYet final : public IShowRoulettePopupCommand,
                               public IShowDailyChestPopupCommand {
 public:
  engine::Task<void> Execute(engine::CancellationToken) override {
    return engine::Task<void>::Completed();
  }
};
class NoBoughtWheelSpin final : public ICheckRoulettePaymentCommand {
 public:
  engine::Task<bool> Execute(engine::CancellationToken) override {
    return engine::Task<bool>::FromResult(false);
  }
};
class NoChestProgress final : public IUpdateChestProgressCommand {
 public:
  engine::Task<void> Execute(engine::CancellationToken) override {
    return engine::Task<void>::Completed();
  }
};
class NoLobbyMusic final : public ILobbyMusic {
 public:
  void PlayLobbyMusic() override {}
};
class NoQuickGamePregame final : public IQuickGameVsFriends {
 public:
  void SetVsFriends(bool) override {}
};

}  // namespace lobby
