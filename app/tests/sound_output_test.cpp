// The client's generated sounds: every clip the sound table names is built into the program
// as a playable WAV, and a test run stays silent.

#include "root/sound_output.h"

#include <gtest/gtest.h>

#include <QFile>
#include <cstdint>
#include <cstring>

#include "kit/ui/testing/view_harness.h"

namespace app {
namespace {

TEST(SoundOutput, EveryGeneratedClipIsAWaveOfSound) {
  kit::ui::testing::EnsureApplication();
  for (const char* clip :
       {"click", "bone_place", "bone_draw", "score", "timer_alert", "music_lobby", "music_game"}) {
    SCOPED_TRACE(clip);
    QFile file(QStringLiteral(":/sounds/%1.wav").arg(clip));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    ASSERT_GT(bytes.size(), 44 + 1000);
    EXPECT_EQ(bytes.left(4), "RIFF");
    EXPECT_EQ(bytes.mid(8, 8), "WAVEfmt ");
    // Not silence: some sample reaches a quarter of full scale.
    int peak = 0;
    for (qsizetype i = 44; i + 1 < bytes.size(); i += 2) {
      std::int16_t sample;
      std::memcpy(&sample, bytes.constData() + i, 2);
      peak = std::max(peak, std::abs(static_cast<int>(sample)));
    }
    EXPECT_GT(peak, 8000);
  }
}

TEST(SoundOutput, TestsAreSilent) {
  kit::ui::testing::EnsureApplication();
  EXPECT_TRUE(root::ShouldBeSilent());
  EXPECT_TRUE(root::MakeClientSoundData(true)->sounds.empty());
}

}  // namespace
}  // namespace app
