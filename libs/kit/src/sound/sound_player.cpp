/*
 * Plays and stops sounds by enum value, finding each one in a shared SoundData table and driving
 * the source attached to it. The sound setting is checked when an effect is played, whereas music
 * is muted and unmuted by a subscription to the music setting. SoundInstaller binds the table, a
 * single player and the factory that wraps that player.
 */
#include "kit/sound/sound_player.h"

#include <stdexcept>
#include <utility>

namespace core {
namespace {

// Indexed by the enum's integer value, so the order must match Sounds. A missing last name would
// compile and give an empty view.
constexpr std::string_view kNames[kSoundCount] = {"LogoSound",
                                                  "ButtonClick",
                                                  "IngameButtonClick",
                                                  "FlatButtonClick",
                                                  "ToggleClick",
                                                  "CollectDailyReward",
                                                  "CollectDailyBonus",
                                                  "MusicGame",
                                                  "MusicLobby",
                                                  "Chips",
                                                  "InitialSearch",
                                                  "RollStart",
                                                  "RollLoop",
                                                  "RollComplete",
                                                  "AvatarsSmash",
                                                  "AvatarsClose",
                                                  "BoneSelect",
                                                  "BoneDraw",
                                                  "BonePlace",
                                                  "Skip",
                                                  "FivesScore",
                                                  "BoneyardOpen",
                                                  "BoneRoundOver",
                                                  "BoneDrawFinal",
                                                  "BoneSweep",
                                                  "GameWin",
                                                  "GameLose",
                                                  "TimerAlert",
                                                  "PackArrival",
                                                  "PackOpen",
                                                  "Card1",
                                                  "Card2",
                                                  "Card3",
                                                  "CardCompete",
                                                  "ChestArrival",
                                                  "ChestOpening",
                                                  "SpinStart",
                                                  "Spin",
                                                  "SpinStop",
                                                  "SpinLights",
                                                  "SpinNewShow"};

}  // namespace

std::string_view SoundName(Sounds sound) {
  // A value cast from a number outside the enum yields an empty view instead of reading past the
  // table.
  const auto index = static_cast<int>(sound);
  return index >= 0 && index < kSoundCount ? kNames[index] : std::string_view();
}

const SoundEntry* SoundData::Find(Sounds sound) const {
  // The first match wins if a sound is listed twice. The result points into sounds, so do not keep
  // it across changes to that list.
  for (const SoundEntry& entry : sounds) {
    if (entry.sound == sound) return &entry;
  }
  return nullptr;
}

SoundPlayer::SoundPlayer(std::shared_ptr<SoundData> data,
                         std::shared_ptr<ApplicationSettings> settings)
    : data_(std::move(data)), settings_(std::move(settings)) {
  // Tests the members because the parameters have been moved from, and does so before settings_ is
  // used below.
  if (!data_ || !settings_)
    throw std::invalid_argument("SoundPlayer needs its sounds and settings");
  // The callback holds its own share of the data and does not capture this, so it touches nothing
  // of the player itself.
  music_subscription_ = settings_->MusicReactive().Value().Subscribe([data = data_](bool on) {
    for (const SoundEntry& entry : data->sounds) {
      if (IsMusic(entry.sound) && entry.source) entry.source->SetMuted(!on);
    }
  });
}

void SoundPlayer::Play(Sounds sound, bool overlap) {
  // Music passes even when its setting is off; the mute flag decides whether it is heard, so
  // turning the setting on can bring back a track already playing.
  if (!IsMusic(sound) && !settings_->SoundsOn()) return;
  const SoundEntry* entry = data_->Find(sound);
  if (!entry || !entry->source) return;
  // Without overlap, a sound still playing is left to finish and is not restarted.
  if (!overlap && entry->source->IsPlaying()) return;
  entry->source->Play();
}

void SoundPlayer::Stop(Sounds sound) {
  const SoundEntry* entry = data_->Find(sound);
  // No setting is consulted, so an effect started before sounds were switched off can still be
  // stopped.
  if (entry && entry->source) entry->source->Stop();
}

void SoundInstaller::InstallBindings(engine::Container& container) const {
  // SoundPlayer throws on null data, so an empty table stands in; Play then finds no entry and
  // returns.
  container.BindInstance(sounds_ ? sounds_ : std::make_shared<SoundData>());
  container.Bind<ISoundPlayer, SoundPlayer>().AsSingle();
  container.Bind<RunnableSoundPlayer::Factory>().AsSingle().FromMethod([](engine::Container& c) {
    return std::make_shared<RunnableSoundPlayer::Factory>(
        RunnableSoundPlayer::MakeFactory(c.Resolve<ISoundPlayer>()));
  });
}

}  // namespace core
