// The sound player's rules on fake sources: effects against the sound switch, music against
// the music switch, overlap, stopping, missing entries and the first of two entries; and the
// installer's bindings (one player per container tree, the sound runnables of the commands).

#include "kit/sound/sound_player.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/settings/application_settings.h"
#include "core/testing/scene_flow_fixture.h"
#include "core/testing/scratch_folder.h"
#include "engine/container.h"
#include "engine/preferences.h"

namespace core {
namespace {

// A source whose clip never ends by itself: the test ends it.
struct FakeSource final : ISoundSource {
  void Play() override {
    // Counts each call, also one on a source that is already playing, which is how a restart shows
    // up.
    ++starts;
    playing = true;
  }
  void Stop() override {
    ++stops;
    playing = false;
  }
  bool IsPlaying() const override { return playing; }
  void SetMuted(bool value) override { muted = value; }
  bool IsMuted() const override { return muted; }
  int starts = 0;
  int stops = 0;
  bool playing = false;
  bool muted = false;
};

class SoundPlayerTest : public ::testing::Test {
 protected:
  // Entries keep the order of the calls, which decides between two entries for one sound. The data
  // is shared with the player, so an entry added after the player was made is found too.
  std::shared_ptr<FakeSource> Add(Sounds sound) {
    auto source = std::make_shared<FakeSource>();
    data_->sounds.push_back({sound, source});
    return source;
  }
  // Made on first use, so that a test can set the switches and add sources before the constructor
  // reads them.
  SoundPlayer& Player() {
    if (!player_) player_ = std::make_shared<SoundPlayer>(data_, settings_);
    return *player_;
  }

  // The order of these members matters: the preferences need the folder, the settings need the
  // preferences and the theme, and the player goes first on destruction.
  testing_support::ScratchFolder folder_{"sound"};
  engine::Preferences preferences_{folder_.Path() / "preferences.json"};
  testing_support::FakeThemeManager theme_;
  std::shared_ptr<ApplicationSettings> settings_ =
      std::make_shared<ApplicationSettings>(preferences_, theme_);
  std::shared_ptr<SoundData> data_ = std::make_shared<SoundData>();
  std::shared_ptr<SoundPlayer> player_;
};

TEST_F(SoundPlayerTest, AnEffectPlaysOnceUntilOverlapRestartsIt) {
  auto click = Add(Sounds::ButtonClick);
  Player().Play(Sounds::ButtonClick);
  Player().Play(Sounds::ButtonClick);
  EXPECT_EQ(click->starts, 1);  // still playing: nothing
  // Passing false behaves like leaving the argument out: the running clip is left alone.
  Player().Play(Sounds::ButtonClick, false);
  EXPECT_EQ(click->starts, 1);
  Player().Play(Sounds::ButtonClick, true);
  EXPECT_EQ(click->starts, 2);  // restarted from the beginning
  click->playing = false;       // the clip has ended
  Player().Play(Sounds::ButtonClick);
  EXPECT_EQ(click->starts, 3);
}

TEST_F(SoundPlayerTest, TheSoundSwitchSilencesEffectsButNotMusic) {
  auto place = Add(Sounds::BonePlace);
  auto lobby = Add(Sounds::MusicLobby);
  auto game = Add(Sounds::MusicGame);
  Player().Play(Sounds::BonePlace);
  settings_->SetSoundsOn(false);
  EXPECT_TRUE(place->playing) << "switching off does not stop a playing effect";
  place->playing = false;
  // Asking for overlap does not get round the switch, so the count stays at 1 from the first play.
  Player().Play(Sounds::BonePlace, true);
  EXPECT_EQ(place->starts, 1);
  Player().Play(Sounds::MusicLobby);
  Player().Play(Sounds::MusicGame);
  // Starting one track does not stop the other; a caller that wants a single track has to stop the
  // old one itself.
  EXPECT_TRUE(lobby->playing && game->playing);
  Player().Stop(Sounds::MusicLobby);  // stopping ignores the switches
  EXPECT_FALSE(lobby->playing);
}

TEST_F(SoundPlayerTest, TheMusicSwitchMutesOnlyTheMusicAlsoWhileItPlays) {
  // No change is announced to a player that does not exist yet, so its constructor has to apply
  // the current value of the switch.
  settings_->SetMusicOn(false);  // before the player exists
  auto lobby = Add(Sounds::MusicLobby);
  auto game = Add(Sounds::MusicGame);
  auto click = Add(Sounds::ButtonClick);
  // Called only to construct the player; the muting is expected without any Play.
  Player();
  EXPECT_TRUE(lobby->muted && game->muted);
  EXPECT_FALSE(click->muted);
  settings_->SetMusicOn(true);
  Player().Play(Sounds::MusicGame);
  settings_->SetMusicOn(false);
  EXPECT_TRUE(game->playing) << "muted, not stopped: heard again from where it has reached";
  EXPECT_TRUE(game->muted);
  EXPECT_EQ(game->starts, 1);
  settings_->SetMusicOn(true);
  EXPECT_FALSE(game->muted);
  // Unmuting starts nothing anew: the track has been running silently since its single start.
  EXPECT_EQ(game->starts, 1);
}

TEST_F(SoundPlayerTest, MissingEntriesAndSourcesAreSilentAndTheFirstEntryWins) {
  // An entry without a source, whereas GameWin below has no entry at all. Play and Stop must do
  // nothing in both cases.
  data_->sounds.push_back({Sounds::TimerAlert, nullptr});
  Player().Play(Sounds::TimerAlert);
  Player().Stop(Sounds::TimerAlert);
  Player().Play(Sounds::GameWin);
  Player().Stop(Sounds::GameWin);

  auto first = Add(Sounds::FivesScore);
  auto second = Add(Sounds::FivesScore);
  Player().Play(Sounds::FivesScore);
  Player().Stop(Sounds::FivesScore);
  EXPECT_EQ(first->starts, 1);
  EXPECT_EQ(first->stops, 1);
  // Neither counter can go below zero, so a sum of zero means that the second source was neither
  // started nor stopped.
  EXPECT_EQ(second->starts + second->stops, 0);
}

TEST_F(SoundPlayerTest, TheInstallerSharesOnePlayerAndFeedsTheCommandsAndComponents) {
  auto click = Add(Sounds::ButtonClick);
  engine::Container project;
  project.BindInstance(settings_);
  SoundInstaller{data_}.InstallBindings(project);
  project.Start();
  auto scene = project.CreateChild();
  scene->Start();
  // The child container hands out the parent's instance, so a scene and the project share one
  // player and its view of the switches.
  EXPECT_EQ(scene->Resolve<ISoundPlayer>(), project.Resolve<ISoundPlayer>());

  auto runnable = (*project.Resolve<RunnableSoundPlayer::Factory>())(Sounds::ButtonClick);
  bool succeeded = false;
  // The callback runs before Run returns, as the flag is checked on the next line without any
  // frame passing.
  runnable->Run([&](ExecutionResult result) { succeeded = result.IsSuccess(); });
  EXPECT_TRUE(succeeded);
  EXPECT_EQ(click->starts, 1);

  PlaySoundComponent component(Sounds::ButtonClick);
  // The component is built without a player and gets one later through Construct, so a click in
  // between must be harmless.
  component.OnClick();  // no player yet: nothing
  EXPECT_EQ(click->starts, 1);
  component.Construct(scene->Resolve<ISoundPlayer>());
  component.OnClick();
  EXPECT_EQ(click->starts, 2);  // with overlap, although it still plays
}

TEST(SoundsTest, FortyOneNamesWithTwoMusicTracks) {
  int music = 0;
  // The valid values run from 0 to 40, and 41 is the first one past the end, which has an empty
  // name. Adding a sound means changing that literal as well.
  for (int i = 0; i < kSoundCount; ++i) {
    EXPECT_FALSE(SoundName(static_cast<Sounds>(i)).empty()) << i;
    music += IsMusic(static_cast<Sounds>(i));
  }
  EXPECT_EQ(music, 2);
  EXPECT_EQ(SoundName(Sounds::TimerAlert), "TimerAlert");
  EXPECT_EQ(SoundName(Sounds::SpinNewShow), "SpinNewShow");
  EXPECT_TRUE(SoundName(static_cast<Sounds>(41)).empty());
}

}  // namespace
}  // namespace core
