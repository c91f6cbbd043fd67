// The kit's buttons play their click through the process's sound player when pressed.

#include <gtest/gtest.h>

#include <QTest>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "kit/ui/testing/view_harness.h"
#include "kit/ui/widgets/close_button.h"
#include "kit/ui/widgets/game_button.h"
#include "kit/ui/widgets/press_sound.h"
#include "kit/ui/widgets/tab_button.h"
#include "kit/ui/widgets/toggle_switch.h"

namespace kit::ui {
namespace {

// Installs a recording player in the process-wide PressSound slot, taps real buttons with
// synthetic mouse clicks and compares what was recorded. The fixture sets the player before each
// test body and clears it afterwards, and the tests may swap it in between. Each recorded entry
// keeps the sound together with its overlap flag, so both are checked.
struct RecordingSounds final : core::ISoundPlayer {
  // Recorded with the flag false, so a button that used this overload would fail the comparison
  // with a true flag below.
  void Play(core::Sounds sound) override { Play(sound, false); }
  void Play(core::Sounds sound, bool overlap) override { played.emplace_back(sound, overlap); }
  void Stop(core::Sounds) override {}
  std::vector<std::pair<core::Sounds, bool>> played;
};

class PressSoundTest : public ::testing::Test {
 protected:
  PressSoundTest() {
    testing::EnsureApplication();
    PressSound::SetPlayer(sounds_);
  }
  // The slot outlives the fixture, so it is emptied here to keep this recorder out of later tests.
  ~PressSoundTest() override { PressSound::SetPlayer(nullptr); }

  // Lays the button out and taps its centre.
  static void Tap(QAbstractButton& button) {
    // Gives the button its size first, since mouseClick without a position aims at the middle of
    // the widget.
    testing::Render(button, {120, 60});
    QTest::mouseClick(&button, Qt::LeftButton);
  }

  // Initialised before the constructor body runs, so SetPlayer there receives a real object.
  std::shared_ptr<RecordingSounds> sounds_ = std::make_shared<RecordingSounds>();
};

TEST_F(PressSoundTest, EachKitButtonPlaysItsClickOncePerPress) {
  struct Case {
    const char* name;
    // A factory, so each button is made inside the loop, when the player is already installed.
    std::function<std::unique_ptr<QAbstractButton>()> make;
    core::Sounds sound;
  };
  const Case cases[] = {
      {"game", [] { return std::make_unique<GameButton>(ButtonKind::Green, "OK"); },
       core::Sounds::ButtonClick},
      {"close", [] { return std::make_unique<CloseButton>(); }, core::Sounds::ButtonClick},
      {"tab", [] { return std::make_unique<TabButton>("Shop"); }, core::Sounds::FlatButtonClick},
      {"toggle", [] { return std::make_unique<ToggleSwitch>(); }, core::Sounds::ToggleClick},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The recorder is shared by all cases, so entries from the previous button must go first.
    sounds_->played.clear();
    const auto button = c.make();
    Tap(*button);
    Tap(*button);
    const std::pair<core::Sounds, bool> restart{c.sound, true};
    // Comparing the whole list catches a missing, extra or wrong sound: two taps on the tab must
    // leave exactly two FlatButtonClick entries, both flagged true.
    EXPECT_EQ(sounds_->played, (std::vector{restart, restart}));
  }
}

TEST_F(PressSoundTest, DisabledButtonsAndAMissingPlayerStaySilent) {
  GameButton button(ButtonKind::Red, "Back");
  button.setEnabled(false);
  Tap(button);
  EXPECT_TRUE(sounds_->played.empty());

  button.setEnabled(true);
  // The player is taken away after the button was made, so a button holding on to the player of
  // its construction would still record the next tap and fail the check.
  PressSound::SetPlayer(nullptr);
  Tap(button);  // nothing to play through, and no crash
  PressSound::SetPlayer(sounds_);
  EXPECT_TRUE(sounds_->played.empty());
  Tap(button);
  EXPECT_EQ(sounds_->played.size(), 1u) << "the player of the moment, not of construction";
}

}  // namespace
}  // namespace kit::ui
