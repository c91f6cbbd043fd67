#pragma once
// The names of every sound of the client, and the audio sources that play them. Frame loop
// only.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace core {

enum class Sounds : std::int32_t {
  LogoSound = 0,
  ButtonClick = 1,
  IngameButtonClick = 2,
  FlatButtonClick = 3,
  ToggleClick = 4,
  CollectDailyReward = 5,
  CollectDailyBonus = 6,
  MusicGame = 7,
  MusicLobby = 8,
  Chips = 9,
  InitialSearch = 10,
  RollStart = 11,
  RollLoop = 12,
  RollComplete = 13,
  AvatarsSmash = 14,
  AvatarsClose = 15,
  BoneSelect = 16,
  BoneDraw = 17,
  BonePlace = 18,
  Skip = 19,
  FivesScore = 20,
  BoneyardOpen = 21,
  BoneRoundOver = 22,
  BoneDrawFinal = 23,
  BoneSweep = 24,
  GameWin = 25,
  GameLose = 26,
  TimerAlert = 27,
  PackArrival = 28,
  PackOpen = 29,
  Card1 = 30,
  Card2 = 31,
  Card3 = 32,
  CardCompete = 33,
  ChestArrival = 34,
  ChestOpening = 35,
  SpinStart = 36,
  Spin = 37,
  SpinStop = 38,
  SpinLights = 39,
  SpinNewShow = 40,
};

inline constexpr int kSoundCount = 41;

// MusicGame and MusicLobby are the music; every other name is a sound effect.
constexpr bool IsMusic(Sounds sound) {
  return sound == Sounds::MusicGame || sound == Sounds::MusicLobby;
}

// The name as written above ("BonePlace"); "" for a value outside the list.
std::string_view SoundName(Sounds sound);

// One audio source: a clip with its volume and looping. Starting it while it plays restarts
// it from the beginning; one source never plays two copies at once.
class ISoundSource {
 public:
  virtual ~ISoundSource() = default;
  virtual void Play() = 0;
  virtual void Stop() = 0;
  virtual bool IsPlaying() const = 0;
  virtual void SetMuted(bool muted) = 0;
  virtual bool IsMuted() const = 0;
};

struct SoundEntry {
  Sounds sound = Sounds::ButtonClick;
  std::shared_ptr<ISoundSource> source;  // may be missing
};

// The designer's table of sources.
struct SoundData {
  std::vector<SoundEntry> sounds;
  // The first entry of the sound, in table order; null when there is none.
  const SoundEntry* Find(Sounds sound) const;
};

}  // namespace core
