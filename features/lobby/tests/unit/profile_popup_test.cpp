// The profile popup's presenter over the real player model, the statistics and the built-in
// frames: what it shows on opening and on changes, the frame or the default frame, a frame
// load outliving the popup, and the close press.

#include "lobby/profile/profile_popup.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/models/player_global_data.h"
#include "core/signals/app_signals.h"
#include "engine/frame_loop.h"
#include "kit/avatar_frames/avatar_frames.h"
#include "lobby/models/profile_statistics_data.h"

namespace lobby {
namespace {

using views::StatisticsBlock;

// Stands in for the popup's widget and keeps what the presenter pushed. Most setters overwrite, so
// a field holds the last value, while frames and refills keep a history so that an extra push
// shows up too.
struct FakeProfileView final : views::IProfileView {
  views::IProfileViewDelegate* delegate = nullptr;
  std::string name;
  std::string level;
  // Empty until SetProgress runs, so the opening test's comparison with 0.0 also proves that the
  // bar was set at all.
  std::optional<double> fraction;
  std::string progress;
  int refills = 0;
  // Starts as a text no test expects, so an avatar url of "" can only come from a SetAvatar call.
  std::string avatar_url = "(none)";
  std::map<StatisticsBlock, views::StatisticsTexts> statistics;
  std::vector<std::string> frames;

  void SetDelegate(views::IProfileViewDelegate* d) override { delegate = d; }
  void SetTexts(const views::ProfileTexts&) override {}
  void SetPlayerName(const std::string& value) override { name = value; }
  void SetLevelText(const std::string& value) override { level = value; }
  void SetProgress(double f, const std::string& text) override {
    fraction = f;
    progress = text;
    ++refills;
  }
  void SetAvatar(const std::string& url, const std::string&) override { avatar_url = url; }
  void SetStatistics(StatisticsBlock block, const views::StatisticsTexts& texts) override {
    statistics[block] = texts;
  }
  void SetAvatarFrame(
      std::shared_ptr<const core::avatar_frames::AvatarFrameSprite> frame) override {
    // A null sprite is how the presenter asks for the default frame; it is logged under a name of
    // its own to keep the order of frames readable.
    frames.push_back(frame ? frame->name : "(default)");
  }
};

struct ProfileTest : ::testing::Test {
  ProfileTest() {
    bus->DeclareSignal<core::HardwareBackPressSignal>();
    backs.Add(bus->Subscribe<core::HardwareBackPressSignal>(
        [this](core::HardwareBackPressSignal&) { ++back_presses; }));
  }
  // Ends the subscription while the counter its callback writes to still exists.
  ~ProfileTest() override { backs.Dispose(); }
  // Builds and initializes the presenter as two steps. What a test sets on the player before this
  // call is the opening state; what it sets afterwards must arrive as a change.
  void Open() {
    presenter = std::make_shared<ProfilePopupPresenter>(statistics, player, frames, view, bus);
    presenter->Initialize();
  }
  // Sets three separate properties, so the view may pass through mixed states such as new games
  // with the old rate. Check it only after this returns.
  void SetStatistics(IPlayerStatistics& block, int games, int wins) {
    block.Games().Set(games);
    block.Wins().Set(wins);
    block.WinRate().Set(WinRate(games, wins));
  }

  // Declared first because the clock and the frames provider both refer to it without owning it;
  // members are destroyed in reverse order, so the loop goes last.
  engine::FrameLoop loop;
  engine::VirtualClock clock{loop};
  std::shared_ptr<engine::SignalBus> bus = std::make_shared<engine::SignalBus>();
  std::shared_ptr<ProfileStatisticsData> statistics = std::make_shared<ProfileStatisticsData>();
  std::shared_ptr<core::PlayerGlobalData> player = std::make_shared<core::PlayerGlobalData>();
  std::shared_ptr<core::avatar_frames::AvatarFramesProvider> frames =
      std::make_shared<core::avatar_frames::AvatarFramesProvider>(
          engine::NonOwning(loop), std::make_shared<core::avatar_frames::BuiltInAvatarFrames>());
  std::shared_ptr<FakeProfileView> view = std::make_shared<FakeProfileView>();
  std::shared_ptr<ProfilePopupPresenter> presenter;
  engine::CompositeDisposable backs;
  int back_presses = 0;
};

TEST_F(ProfileTest, OpensWithTheNameLevelEmptyBarAndNoGames) {
  player->SetUsername("Mira Kowalska-Wiśniewska the Third");
  player->SetLevel(12);
  player->SetExpOnLevel(0);
  // With 0 needed for the next level there is nothing to divide by; the bar must read as empty,
  // 0.0 with "0/0".
  player->SetExpToNextLevel(0);
  Open();
  EXPECT_EQ(view->name, "Mira Kowalska-Wiśniewska the Third");
  EXPECT_EQ(view->level, "Level 12");
  EXPECT_EQ(view->fraction, 0.0);
  EXPECT_EQ(view->progress, "0/0");
  EXPECT_EQ(view->statistics[StatisticsBlock::QuickGames].win_rate, "0%");
  EXPECT_EQ(view->statistics[StatisticsBlock::Tournaments].games, "0");
  EXPECT_EQ(view->avatar_url, "");
  // No loop frame has run yet, so without a frame name the default is shown during opening itself,
  // and exactly once.
  EXPECT_EQ(view->frames, std::vector<std::string>{"(default)"});
}

TEST_F(ProfileTest, ChangesReachTheOpenPopup) {
  Open();
  struct Case {
    int games, wins;
    const char* rate;
  };
  // The rate rounds up: 1 win of 3 is 33.3 percent and shows as "34%". 7 of 7 stays at "100%", and
  // 0 of 0 gives "0%" instead of a division by zero, also when the block falls back from earlier
  // values.
  for (const Case c : {Case{3, 1, "34%"}, Case{7, 7, "100%"}, Case{0, 0, "0%"}}) {
    SetStatistics(statistics->QuickGameStatistics(), c.games, c.wins);
    EXPECT_EQ(view->statistics[StatisticsBlock::QuickGames].games, std::to_string(c.games));
    EXPECT_EQ(view->statistics[StatisticsBlock::QuickGames].wins, std::to_string(c.wins));
    EXPECT_EQ(view->statistics[StatisticsBlock::QuickGames].win_rate, c.rate);
  }
  SetStatistics(statistics->TournamentStatistics(), 4, 1);
  EXPECT_EQ(view->statistics[StatisticsBlock::Tournaments].win_rate, "25%");

  player->SetExpToNextLevel(2000);
  // Taken after the level's goal is set, since that change may refill the bar as well; only the
  // next change is counted.
  const int refills = view->refills;
  player->SetExpOnLevel(1500);
  EXPECT_EQ(view->refills, refills + 1);
  // 1500 of 2000 is 0.75, and the text shortens both numbers to thousands.
  EXPECT_DOUBLE_EQ(*view->fraction, 0.75);
  EXPECT_EQ(view->progress, "1.5K/2K");
  player->SetLevel(13);
  EXPECT_EQ(view->level, "Level 13");
  player->SetAvatarUrl("https://pictures.test/a.png");
  EXPECT_EQ(view->avatar_url, "https://pictures.test/a.png");
}

TEST_F(ProfileTest, AFrameShowsItsSpriteAndNoFrameTheDefault) {
  const std::string gold = core::avatar_frames::BuiltInAvatarFrames::All().front().name;
  player->SetAvatarFrameName(gold);
  Open();
  // A named frame is loaded through the frame loop, so unlike the default it needs frames to run
  // before it appears.
  clock.Frames(2);
  EXPECT_EQ(view->frames, std::vector<std::string>{gold});
  player->SetAvatarFrameName("");
  clock.Frames(2);
  // The whole history is compared: the default must not flash up before the gold frame, and
  // neither may be pushed twice.
  EXPECT_EQ(view->frames, (std::vector<std::string>{gold, "(default)"}));
}

TEST_F(ProfileTest, AFrameLoadStillRunningWhenThePopupGoesLeavesTheViewAlone) {
  player->SetAvatarFrameName("frame_from_a_later_build");  // never loads: ends at its limit
  Open();
  // Disposed before any frame has run, so the load is still pending at this point.
  presenter->Dispose();
  clock.Advance(engine::Seconds(9));
  // Neither a sprite nor the fallback to the default may arrive after the dispose. It also shows
  // that opening with a named frame pushes nothing while the load is pending.
  EXPECT_TRUE(view->frames.empty());
  // The presenter takes itself off the view, so a late press has nobody to call.
  EXPECT_EQ(view->delegate, nullptr);
}

TEST_F(ProfileTest, CloseIsABackPress) {
  Open();
  ASSERT_NE(view->delegate, nullptr);
  // The presenter only fires the signal that the hardware back button uses; the test listens on
  // the bus, with no scene to close.
  view->delegate->OnClosePressed();
  EXPECT_EQ(back_presses, 1);
}

}  // namespace
}  // namespace lobby
