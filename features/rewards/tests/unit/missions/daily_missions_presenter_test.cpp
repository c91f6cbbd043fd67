// The missions screen's presenter over a fake view: rows mirror the list through insertions,
// removals and resets (a second list shows only itself), a row's look and flags, its presses
// as signals, the reward flight's start, the reset timer while shown.

#include "rewards/missions/daily_missions_presenter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/feature_signals/navigation_signals.h"
#include "missions_fixture.h"
#include "rewards/missions/mission_commands.h"
#include "rewards/missions/missions_signals.h"

namespace rewards {
namespace {

using views::MissionRowStatus;

// Drives the missions presenter from both ends and checks what comes out at the other. Changes to
// the model's list, collect index and reset timer pass through the presenter into a fake view
// whose rows store the last values they were given. Presses go the other way, through the
// delegates the presenter installed, and arrive as bus signals that the fixture writes into one
// ordered list of texts. Removed rows keep their contents and are handed out again, which lets the
// tests tell a row that is no longer followed from one that is.
struct FakeRow final : views::IMissionRowView {
  void SetDelegate(views::IMissionRowDelegate* d) override { delegate = d; }
  void SetDescription(const std::string& text) override { description = text; }
  void SetPreviewImage(const std::string& address) override { preview = address; }
  void SetStatus(MissionRowStatus s) override {
    status = s;
    // Setting the status also decides the change button, so a SetChangeButtonShown call made
    // before SetStatus would be overwritten. The mission's own flag has to be applied after it.
    change_shown = s == MissionRowStatus::Active;  // as the look shows it
  }
  void SetProgress(const std::string& text, float f) override {
    progress = text;
    fraction = f;
  }
  void SetRewardValue(const std::string& text) override { reward = text; }
  void SetRewardIcon(views::MissionRewardIcon i) override { icon = i; }
  void SetChangeButtonShown(bool shown) override { change_shown = shown; }
  void SetCollecting(bool w) override { collecting = w; }
  void SetChanging(bool w) override { changing = w; }
  engine::Vec3 CollectIconPosition() const override { return position; }

  views::IMissionRowDelegate* delegate = nullptr;
  std::string description, preview, progress, reward;
  MissionRowStatus status = MissionRowStatus::Active;
  // No fraction expected in these tests is negative, so a row whose progress was never set cannot
  // pass for an empty bar.
  float fraction = -1;
  // Empty until an icon is set, so a row that never got one differs from a row showing coins.
  std::optional<views::MissionRewardIcon> icon;
  bool change_shown = false, collecting = false, changing = false;
  engine::Vec3 position{};
};

// Keeps every row it made; rows taken away wait for reuse, as the screen's pool does.
struct FakeView final : views::IDailyMissionsView {
  void SetDelegate(views::IDailyMissionsViewDelegate* d) override { delegate = d; }
  void SetTexts(const views::DailyMissionsTexts&) override {}
  void SetTimerText(const std::string& text) override { timer.push_back(text); }
  // The row taken away last is reused first, and it arrives with its old texts, icon and flags
  // still on it. An index equal to the number of shown rows appends.
  views::IMissionRowView& InsertRow(int index) override {
    FakeRow* row = nullptr;
    if (spare.empty()) {
      made.push_back(std::make_unique<FakeRow>());
      row = made.back().get();
    } else {
      row = spare.back();
      spare.pop_back();
    }
    shown.insert(shown.begin() + index, row);
    return *row;
  }
  void RemoveRow(int index) override {
    // The pointer is saved before the erase, which would otherwise lose it; the row itself lives
    // on in made.
    spare.push_back(shown[static_cast<std::size_t>(index)]);
    shown.erase(shown.begin() + index);
  }
  int RowCount() const override { return static_cast<int>(shown.size()); }
  // The checked access throws on a bad index instead of reading past the end.
  views::IMissionRowView& Row(int index) override { return *shown.at(index); }

  std::vector<std::string> Descriptions() const {
    std::vector<std::string> texts;
    for (const FakeRow* row : shown) texts.push_back(row->description);
    return texts;
  }

  views::IDailyMissionsViewDelegate* delegate = nullptr;
  std::vector<std::string> timer;
  // Owns the rows, while shown and spare point into it. Holding them by unique_ptr keeps those
  // pointers valid when this vector grows.
  std::vector<std::unique_ptr<FakeRow>> made;
  std::vector<FakeRow*> shown;
  std::vector<FakeRow*> spare;
};

// The reward is 100 times the id, so mission 1 shows "100". The change button starts on for an
// active mission and off for the other states.
std::shared_ptr<DailyMission> Mission(std::int32_t id, std::string name, int current = 0,
                                      int required = 4,
                                      DailyMissionState state = DailyMissionState::Active) {
  auto mission = std::make_shared<DailyMission>();
  mission->id = id;
  mission->name = std::move(name);
  mission->preview = "star";
  mission->current_progress = current;
  mission->required_progress = required;
  mission->state = state;
  mission->reward_value = 100 * id;
  mission->is_change_button_active.Set(state == DailyMissionState::Active);
  return mission;
}

struct MissionsScreen : testing::MissionsFixture {
  // The signals are declared before anything subscribes, and the presenter is initialized last,
  // when the listeners are in place and the list has not been filled by a test.
  MissionsScreen() {
    bus->DeclareSignal<CollectDailyMissionRewardSignal>();
    bus->DeclareSignal<PopupChangeDailyMissionSignal>();
    bus->DeclareSignal<core::PromoVipSignal>();
    bus->DeclareSignal<core::HomeSignal>();
    subscriptions.push_back(
        bus->Subscribe<CollectDailyMissionRewardSignal>([this](CollectDailyMissionRewardSignal& s) {
          fired.push_back("collect " + std::to_string(s.id));
        }));
    subscriptions.push_back(
        bus->Subscribe<PopupChangeDailyMissionSignal>([this](PopupChangeDailyMissionSignal& s) {
          fired.push_back("change " + std::to_string(s.id));
        }));
    subscriptions.push_back(bus->Subscribe<core::PromoVipSignal>(
        [this](core::PromoVipSignal&) { fired.push_back("vip"); }));
    subscriptions.push_back(
        bus->Subscribe<core::HomeSignal>([this](core::HomeSignal&) { fired.push_back("home"); }));
    presenter->Initialize();
  }
  // A list reply with these records, as the screen's entry brings it.
  void ListArrives(std::vector<testing::Record> records) {
    std::vector<ostrin::OstrinHashtable> tables;
    for (const auto& r : records) tables.push_back(testing::RecordTable(r));
    // The handler takes its reply from the cache, so the push has to come before Execute.
    cache->Push(core::ResponseKey::GetDailyMissions(), testing::ListReply(std::move(tables)));
    ASSERT_TRUE(list_handler.Execute().IsSuccess());
  }
  FakeRow& RowAt(int i) { return *view->shown.at(static_cast<std::size_t>(i)); }

  std::shared_ptr<FakeView> view = std::make_shared<FakeView>();
  std::shared_ptr<core::overlay_animation::OverlayAnimationData> overlay =
      std::make_shared<core::overlay_animation::OverlayAnimationData>();
  // Takes the view, model, overlay and bus, so the view and the overlay have to be declared above
  // it.
  std::shared_ptr<DailyMissionsPresenter> presenter =
      std::make_shared<DailyMissionsPresenter>(view, model, overlay, bus);
  HandleDailyMissionsInfoCommand list_handler{cache, model, player};
  std::vector<std::string> fired;
};

TEST_F(MissionsScreen, RowsMirrorInsertionsRemovalsAndResetsReusingTheirViews) {
  auto& missions = model->Missions();
  missions.Add(Mission(1, "a"));
  missions.Add(Mission(2, "b"));
  // Inserting at 1 puts "c" between "a" and "b", which shows that the row index follows the list
  // index and rows are not just appended.
  missions.Insert(1, Mission(3, "c"));
  EXPECT_EQ(view->Descriptions(), (std::vector<std::string>{"a", "c", "b"}));
  missions.RemoveAt(0);
  EXPECT_EQ(view->Descriptions(), (std::vector<std::string>{"c", "b"}));
  missions.Clear();
  EXPECT_TRUE(view->shown.empty());
  // Three rows were made before the first removal. Taking "a" away and then clearing leaves all
  // three spare, so "d" needs no new one.
  missions.Add(Mission(4, "d"));
  EXPECT_EQ(view->Descriptions(), (std::vector<std::string>{"d"}));
  EXPECT_EQ(view->made.size(), 3u);  // the fourth row reused one taken away
  // A row taken away no longer reports presses or follows its old mission.
  for (const auto& row : view->made) {
    if (row.get() != view->shown[0]) {
      EXPECT_EQ(row->delegate, nullptr);
    }
  }
}

// The second reply replaces the list, so the rows of missions 1 and 2 must go and mission 7 stands
// alone, with progress 1 of 2.
TEST_F(MissionsScreen, EnteringTwiceShowsOnlyTheSecondList) {
  ListArrives({{.id = 1, .value = 3}, {.id = 2, .value = 5}});
  ListArrives({{.id = 7, .value = 2, .progress = 1}});
  ASSERT_EQ(view->shown.size(), 1u);
  EXPECT_EQ(RowAt(0).description, "Play 2 games");
  EXPECT_EQ(RowAt(0).progress, "1/2");
}

TEST_F(MissionsScreen, ARowShowsItsMissionsLookProgressRewardAndFlags) {
  auto active = Mission(1, "active", 1, 4);
  auto done = Mission(2, "done", 4, 4, DailyMissionState::Completed);
  // Set before the mission is added, because this is a plain field, unlike the flags changed
  // through Set further down.
  done->reward_type = core::RewardType::Tickets;
  auto locked = Mission(3, "locked", 0, 0, DailyMissionState::Locked);
  model->Missions().Add(active);
  model->Missions().Add(done);
  model->Missions().Add(locked);
  EXPECT_EQ(RowAt(0).status, MissionRowStatus::Active);
  EXPECT_EQ(RowAt(0).progress, "1/4");
  // Progress 1 of 4 gives a bar of 0.25 beside the text "1/4".
  EXPECT_FLOAT_EQ(RowAt(0).fraction, 0.25f);
  EXPECT_EQ(RowAt(0).reward, "100");
  EXPECT_EQ(RowAt(0).icon, views::MissionRewardIcon::Coins);
  EXPECT_TRUE(RowAt(0).change_shown);
  EXPECT_EQ(RowAt(1).status, MissionRowStatus::Completed);
  EXPECT_EQ(RowAt(1).icon, views::MissionRewardIcon::Tickets);
  EXPECT_EQ(RowAt(2).status, MissionRowStatus::Locked);
  // Nothing required: an empty bar, never a division by zero.
  EXPECT_FLOAT_EQ(RowAt(2).fraction, 0.0f);

  // The flags follow the mission while the row shows it.
  active->is_collecting.Set(true);
  active->is_changing.Set(true);
  active->is_change_button_active.Set(false);
  EXPECT_TRUE(RowAt(0).collecting);
  EXPECT_TRUE(RowAt(0).changing);
  EXPECT_FALSE(RowAt(0).change_shown);
  model->Missions().RemoveAt(0);
  // The reference outlives the removal because the view still owns the row, and the same row is
  // checked again after its reuse.
  FakeRow& spare = *view->spare.back();
  active->is_collecting.Set(false);
  // The mission's flag is false by now, so true here is the value from before the removal and
  // proves the row was unhooked.
  EXPECT_TRUE(spare.collecting);  // no longer followed

  // A reward of another kind keeps the icon the reused row showed before.
  auto chest = Mission(4, "chest");
  chest->reward_type = core::RewardType::Chest;
  model->Missions().Add(chest);
  // The same row object came back, so the coin icon expected next is the one left from mission 1.
  EXPECT_EQ(view->shown.back(), &spare);
  EXPECT_EQ(spare.icon, views::MissionRewardIcon::Coins);
}

TEST_F(MissionsScreen, PressesFireTheScreensSignalsAndTheCollectedRowStartsTheFlight) {
  model->Missions().Add(Mission(5, "a"));
  model->Missions().Add(Mission(6, "b"));
  // The position is set before the collect index changes, since the flight's start is read from
  // the row at that moment.
  RowAt(1).position = {3, 4, 0};
  // The delegates carry no id; the presenter supplies it from the row's mission, hence 5 for the
  // first row and 6 for the second.
  RowAt(0).delegate->OnCollect();
  RowAt(1).delegate->OnChange();
  RowAt(1).delegate->OnMoreInfo();
  view->delegate->OnBack();
  EXPECT_EQ(fired, (std::vector<std::string>{"collect 5", "change 6", "vip", "home"}));

  model->SetCollectMissionIndex(1);
  EXPECT_EQ(overlay->StartPosition.x, 3.0f);
  EXPECT_EQ(overlay->StartPosition.y, 4.0f);
  // Row 0 is moved away from the recorded start, so falling back to the first row for a bad index
  // would show up as 9.
  RowAt(0).position = {9, 9, 0};
  model->SetCollectMissionIndex(7);  // not listed: the start stays
  model->SetCollectMissionIndex(-1);
  EXPECT_EQ(overlay->StartPosition.x, 3.0f);
}

// The model's timer is set once before binding, once while bound and once after unbinding.
TEST_F(MissionsScreen, TheTimerTextFollowsTheResetOnlyWhileBound) {
  core::LocalizationManager::LoadJson(
      R"({"hm_time": {"English": "{0}h {1}m"}, "ms_time": {"English": "{0}m {1}s"}})");
  model->SetTimerToReset(2 * 3600 + 5 * 60);
  EXPECT_TRUE(view->timer.empty());
  // Binding writes the current value at once: 7500 seconds become "2h 5m" without another change
  // of the model.
  presenter->BindTimer();
  model->SetTimerToReset(3 * 3600 + 61);
  presenter->UnbindTimer();
  model->SetTimerToReset(30);
  // 3 * 3600 + 61 seconds is 3 hours, 1 minute and 1 second, and the hour format drops the second.
  // The 30 set after unbinding adds no entry.
  EXPECT_EQ(view->timer, (std::vector<std::string>{"2h 5m", "3h 1m"}));
}

}  // namespace
}  // namespace rewards
