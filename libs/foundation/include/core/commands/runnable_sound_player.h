#pragma once
// A runnable that plays one sound: a chain link for a click or a fanfare. Frame loop only.
//
// The sound player and the sound list belong to the presentation kit; this template takes any
// player with Play(sound), so the kit names it: using RunnableSoundPlayer =
// core::RunnableSoundPlayerOf<ISoundPlayer, Sounds>. Its factory makes one per sound with the
// player from the container.

#include <functional>
#include <memory>
#include <utility>

#include "core/commands/command.h"

namespace core {

template <class TSoundPlayer, class TSound>
class RunnableSoundPlayerOf final : public IRunnable {
 public:
  // The container's factory: a sound in, a new runnable out.
  using Factory = std::function<std::shared_ptr<RunnableSoundPlayerOf>(TSound)>;

  RunnableSoundPlayerOf(std::shared_ptr<TSoundPlayer> sound_player, TSound sound)
      : sound_player_(std::move(sound_player)), sound_(sound) {}

  static Factory MakeFactory(std::shared_ptr<TSoundPlayer> sound_player) {
    return [sound_player](TSound sound) {
      return std::make_shared<RunnableSoundPlayerOf>(sound_player, sound);
    };
  }

  TSound Sound() const { return sound_; }

 protected:
  // Starts the sound, then reports Success at once.
  void DoRun(RunCallback on_run) override {
    if (sound_player_) sound_player_->Play(sound_);
    if (on_run) on_run(ExecutionResult::Success());
  }

 private:
  std::shared_ptr<TSoundPlayer> sound_player_;
  TSound sound_;
};

}  // namespace core
