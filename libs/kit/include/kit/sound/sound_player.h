#pragma once
// The one shared player of sounds and music, by name. Frame loop only.
//
// Effects play only while the sound switch is on; the music plays whatever that switch says,
// and the music switch mutes or unmutes the two music sources (at once when the player is
// made, then at every change, also while they play). Play(sound) does nothing while the sound
// plays; Play(sound, true) restarts it. Stop(sound) stops the source whatever the switches. A
// name without an entry, or an entry without a source, is silently neither played nor stopped.

#include <memory>

#include "core/commands/runnable_sound_player.h"
#include "core/settings/application_settings.h"
#include "engine/container.h"
#include "engine/disposable.h"
#include "kit/sound/sounds.h"

namespace core {

class ISoundPlayer {
 public:
  virtual ~ISoundPlayer() = default;
  virtual void Play(Sounds sound) = 0;
  virtual void Play(Sounds sound, bool overlap) = 0;
  virtual void Stop(Sounds sound) = 0;
};

// The command framework's sound link: a runnable that plays one sound.
using RunnableSoundPlayer = RunnableSoundPlayerOf<ISoundPlayer, Sounds>;

class SoundPlayer final : public ISoundPlayer {
 public:
  using Inject = engine::Inject<SoundData, ApplicationSettings>;
  SoundPlayer(std::shared_ptr<SoundData> data, std::shared_ptr<ApplicationSettings> settings);
  SoundPlayer(const SoundPlayer&) = delete;
  SoundPlayer& operator=(const SoundPlayer&) = delete;

  void Play(Sounds sound) override { Play(sound, false); }
  void Play(Sounds sound, bool overlap) override;
  void Stop(Sounds sound) override;

 private:
  std::shared_ptr<SoundData> data_;
  std::shared_ptr<ApplicationSettings> settings_;
  engine::Disposable music_subscription_;
};

// Plays its sound, restarting it, when clicked; nothing until a player is injected.
class PlaySoundComponent {
 public:
  explicit PlaySoundComponent(Sounds sound) : sound_(sound) {}
  void Construct(std::shared_ptr<ISoundPlayer> player) { player_ = std::move(player); }
  void OnClick() {
    if (player_) player_->Play(sound_, true);
  }
  Sounds Sound() const { return sound_; }

 private:
  std::shared_ptr<ISoundPlayer> player_;
  Sounds sound_;
};

// Registers the designer's SoundData, ISoundPlayer → SoundPlayer (one for the container and
// every scene below it) and the factory of RunnableSoundPlayer. The installer object is the
// sound_bindings of the project-wide installer.
class SoundInstaller {
 public:
  explicit SoundInstaller(std::shared_ptr<SoundData> sounds) : sounds_(std::move(sounds)) {}
  void operator()(engine::Container& container) const { InstallBindings(container); }
  void InstallBindings(engine::Container& container) const;

 private:
  std::shared_ptr<SoundData> sounds_;
};

}  // namespace core
