/*
 * Turns the list of sound names into playable sources: ShouldBeSilent tells whether the process
 * should play at all, and MakeClientSoundData builds a QtSoundSource for each row of its table.
 * Silence is expressed by an empty table, not a null one, so callers need no null check.
 */
#include "root/sound_output.h"

#include <QAudioDevice>
#include <QGuiApplication>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>
#include <cstdlib>
#include <map>
#include <string_view>
#include <utility>

#include "core/log/debug.h"

namespace app::root {
namespace {

using core::Sounds;

class QtSoundSource final : public core::ISoundSource {
 public:
  // The clip is a bare file name inside the resource folder, and the volume is QSoundEffect's
  // linear 0.0 to 1.0. A looping clip plays until Stop, any other once per Play.
  QtSoundSource(const QString& clip, double volume, bool loop) {
    effect_.setSource(QUrl(QStringLiteral("qrc:/sounds/") + clip));
    effect_.setVolume(static_cast<float>(volume));
    effect_.setLoopCount(loop ? QSoundEffect::Infinite : 1);
  }
  void Play() override {
    // Restart from the beginning rather than play a second copy.
    if (effect_.isPlaying()) effect_.stop();
    effect_.play();
  }
  void Stop() override { effect_.stop(); }
  bool IsPlaying() const override { return effect_.isPlaying(); }
  void SetMuted(bool muted) override { effect_.setMuted(muted); }
  bool IsMuted() const override { return effect_.isMuted(); }

 private:
  QSoundEffect effect_;
};

struct Clip {
  const char* file;
  double volume;
  bool loop;
};

}  // namespace

bool ShouldBeSilent() {
  const char* silent = std::getenv("TESSORIA_SILENT");
  // Exactly "1" counts: with "true" or "0" the decision falls through to the platform name. That
  // name is known only once the QGuiApplication exists, so ask after creating it.
  if (silent && std::string_view(silent) == "1") return true;
  return QGuiApplication::platformName() == QStringLiteral("offscreen");
}

std::shared_ptr<core::SoundData> MakeClientSoundData(bool silent) {
  auto data = std::make_shared<core::SoundData>();
  // Checked ahead of the device query, so a silent call returns before touching QtMultimedia.
  if (silent) return data;
  // Without an output every effect would report the missing device on its own; say it once
  // and stay silent.
  if (QMediaDevices::audioOutputs().isEmpty()) {
    core::Debug::LogWarning("No audio device detected: the client plays no sound");
    return data;
  }
  const Clip click{"click.wav", 0.6, false};
  const Clip place{"bone_place.wav", 0.9, false};
  const Clip draw{"bone_draw.wav", 0.8, false};
  const Clip score{"score.wav", 0.8, false};
  // Names may share a clip but not a source: click.wav is used by five rows and so gets five
  // sources, four at volume 0.6 and BoneSelect's at 0.4.
  const std::pair<Sounds, Clip> table[] = {
      {Sounds::ButtonClick, click},
      {Sounds::IngameButtonClick, click},
      {Sounds::FlatButtonClick, click},
      {Sounds::ToggleClick, click},
      {Sounds::BoneSelect, {"click.wav", 0.4, false}},
      {Sounds::BonePlace, place},
      {Sounds::BoneDraw, draw},
      {Sounds::BoneDrawFinal, draw},
      {Sounds::BoneSweep, draw},
      {Sounds::FivesScore, score},
      {Sounds::CollectDailyReward, score},
      {Sounds::CollectDailyBonus, score},
      {Sounds::GameWin, score},
      {Sounds::TimerAlert, {"timer_alert.wav", 0.9, false}},
      {Sounds::MusicLobby, {"music_lobby.wav", 0.35, true}},
      {Sounds::MusicGame, {"music_game.wav", 0.35, true}},
  };
  // One source per clip and name: a name's restart never cuts another name's sound.
  for (const auto& [sound, clip] : table) {
    data->sounds.push_back({sound, std::make_shared<QtSoundSource>(QString::fromUtf8(clip.file),
                                                                   clip.volume, clip.loop)});
  }
  return data;
}

}  // namespace app::root
