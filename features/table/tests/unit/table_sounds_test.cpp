// Which table event plays which sound, and when, on the virtual clock: the presenters over the
// real models with recording views and a recording sound player; and the table's own sounds
// reaching the client's player through the installer.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/timers/task_tracker.h"
#include "engine/container.h"
#include "engine/frame_loop.h"
#include "engine/reactive/subject.h"
#include "table/model/boneyard.h"
#include "table/model/players.h"
#include "table/model/room_data.h"
#include "table/model/task_identifiers.h"
#include "table/presenters/boneyard_presenter.h"
#include "table/presenters/desk_presenter.h"
#include "table/presenters/hand_presenters.h"
#include "table/presenters/player_info_presenter.h"
#include "table/presenters/table_chat_presenter.h"
#include "table/sound/table_sound_installer.h"
#include "table/testing/fake_desk_view.h"
#include "table/testing/fake_response_cache.h"
#include "table/testing/fake_table_views.h"
#include "wire/messaging/response_key.h"

namespace game {
namespace {

// Drives real presenters over real models and fake views, recording which sounds they ask for and
// at what virtual time. A case acts on a model, raises an event or calls a view delegate; the
// presenters react as the frame loop advances, and the recorder stamps their requests with the
// loop's time. The resulting list is compared with the expected one in order, so an extra, missing
// or early sound fails. The last test leaves the presenters out and follows the table's own sounds
// through a parent and a child container to the client's player.
constexpr int k66 = 27, k56 = 26;

struct Heard {
  std::string what;  // "play BonePlace", "stop TimerAlert"
  // Loop time in seconds, or 0 when the recorder has no loop.
  double at = 0.0;
};

class RecordingSounds final : public core::ISoundPlayer {
 public:
  explicit RecordingSounds(const engine::FrameLoop* loop) : loop_(loop) {}
  // Forwards to the other overload, so either call leaves exactly one entry; the flag is not
  // recorded.
  void Play(core::Sounds sound) override { Play(sound, false); }
  void Play(core::Sounds sound, bool) override { Add("play ", sound); }
  void Stop(core::Sounds sound) override { Add("stop ", sound); }
  std::vector<Heard> heard;

 private:
  void Add(const char* verb, core::Sounds sound) {
    heard.push_back({verb + std::string(core::SoundName(sound)), loop_ ? loop_->Now() : 0.0});
  }
  // Not owned: the loop must outlive any call that records a sound.
  const engine::FrameLoop* loop_;
};

// Empty intents let the hand presenter run by itself, so a sound heard on selection cannot depend
// on what an intent does.
struct NoIntents final : ILocalHandIntents {
  void TryPlacingBone(BoneOnHand) override {}
  void BoneSelected(BoneOnHand) override {}
  void BoneReleased(BoneOnHand, views::TablePoint) override {}
};

// Every presenter that plays a sound, over one table.
struct Table {
  // Frame length in seconds given to the clock; the timing tolerance below is derived from it.
  static constexpr double kFrame = 0.01;
  Table()
      : clock(loop, engine::Seconds(kFrame)),
        sounds(std::make_shared<RecordingSounds>(&loop)),
        desk_settings(std::make_shared<core::DeskSettings>()),
        boneyard_view(log),
        hand_view(log),
        me(log, "me"),
        left(log, "left"),
        desk_presenter({desk, turn, room, events, tasks, loop, desk_view, desk_settings, sounds}),
        boneyard_presenter(room, boneyard, boneyard_view, nullptr, sounds),
        hand_presenter({players.Local(), boneyard_view, hand_view, intents, tasks, loop,
                        std::make_shared<core::BoneyardSettings>(), sounds}),
        panel_presenter({players.Seat(0), panel, star, room, tasks, loop,
                         std::make_shared<core::PlayerInfoSettings>(), sounds}),
        chat_presenter({players,
                        me,
                        {&left, nullptr, nullptr},
                        messages.AsObservable(),
                        tasks,
                        loop,
                        nullptr,
                        3.0f,
                        sounds}) {
    // The seats get distinct ids before any presenter initialises.
    players.Local().SetID(1);
    players.Seat(0).SetID(2);
    desk_presenter.Initialize();
    boneyard_presenter.Initialize();
    hand_presenter.Initialize();
    panel_presenter.Initialize();
    chat_presenter.Initialize();
    // The panel stops the alert for the timer's opening value of 0; the cases start after it.
    EXPECT_EQ(sounds->heard.size(), 1u);
    sounds->heard.clear();
  }
  void Run(double seconds) { clock.Advance(engine::Seconds(seconds)); }

  // Members are built in declaration order, whatever the initialiser list says: the loop must
  // precede the clock and the recorder that point to it.
  engine::FrameLoop loop;
  engine::VirtualClock clock;
  std::shared_ptr<RecordingSounds> sounds;
  std::shared_ptr<core::DeskSettings> desk_settings;
  testing::CallLog log;
  Desk desk;
  ActiveTurn turn;
  RoomData room;
  Boneyard boneyard;
  Players players;
  testing::FakeResponseCache events;
  core::TaskTracker tasks;
  testing::FakeDeskView desk_view;
  testing::FakeBoneyardView boneyard_view;
  testing::FakeLocalHandView hand_view;
  testing::FakePanelView panel;
  testing::FakeStar star;
  testing::FakeBubble me, left;
  engine::Subject<TableChatMessage> messages;
  NoIntents intents;
  // The presenters stay last because they take the members above; they are also destroyed first,
  // while those members still exist.
  DeskPresenter desk_presenter;
  BoneyardPresenter boneyard_presenter;
  LocalHandPresenter hand_presenter;
  PlayerInfoPresenter panel_presenter;
  TableChatPresenter chat_presenter;
};

TEST(TableSounds, EachEventPlaysItsSoundAtItsMoment) {
  struct Case {
    const char* event;
    std::function<void(Table&)> act;
    std::vector<Heard> expected;
  };
  // Times count from a new table's zero. An action may advance the clock itself, and the common
  // run then continues from there.
  const std::vector<Case> cases = {
      {"a played bone sounds half way through its flight",
       [](Table& t) {
         // Set after the presenter was initialised: both share this settings object, so the new
         // value counts for the flight. Half of 0.4 s gives 0.2 s.
         t.desk_settings->bone_on_hand_to_desk_movement_duration = 0.4f;
         t.desk.PlaceBone(k66, BoneOnDesk::EmptyParentID);
       },
       {{"play BonePlace", 0.2}}},
      {"a synchronised desk is laid without flights, silently",
       [](Table& t) {
         t.desk_settings->bone_on_hand_to_desk_movement_duration = 0.0f;
         t.desk.PlaceBone(k66, BoneOnDesk::EmptyParentID);
         t.desk.PlaceBone(k56, k66);
       },
       {}},
      {"a scoring move sounds when its labels appear, after the flight",
       [](Table& t) {
         t.desk_settings->bone_on_hand_to_desk_movement_duration = 0.5f;
         t.desk.PlaceBone(k66, BoneOnDesk::EmptyParentID);
         // With a 0.5 s flight the bone sounds at 0.25 s, and the score waits for the landing at
         // 0.5 s.
         t.turn.ShowMugginsScoreAtTheEndOfTurn({BranchMugginsScore(k66, 6, 10)});
       },
       {{"play BonePlace", 0.25}, {"play FivesScore", 0.5}}},
      {"the round's end sweeps once the last flight has landed",
       [](Table& t) {
         // The tracked task stands in for a flight: the round ends at 0 s while it runs, so the
         // sweep must wait until it stops at 1 s. No bone is placed, which keeps the sweep the
         // only sound.
         t.tasks.StartTask(TaskIdentifiers::BoneToDeskMovement);
         t.events.Raise(core::ResponseKey::EndRound());
         t.Run(1.0);
         t.tasks.StopTask(TaskIdentifiers::BoneToDeskMovement);
       },
       {{"play BoneSweep", 1.0}}},
      {"the boneyard sounds when it opens, not when it closes",
       [](Table& t) {
         t.boneyard.SetIsOpen(true);
         // Closing at 1 s, apart from the opening, would show up as a second entry if it made a
         // sound.
         t.Run(1.0);
         t.boneyard.SetIsOpen(false);
       },
       {{"play BoneyardOpen", 0.0}}},
      {"a bone picked in the hand",
       [](Table& t) { t.hand_view.delegate->OnBoneSelected(k66); },
       {{"play BoneSelect", 0.0}}},
      {"a 10 s turn warns 3 s before its end; the timer's end stops the alert",
       [](Table& t) {
         // The alert is due at 10 - 3 = 7 s. Setting the timer to 0 at 8 s produces the stop,
         // before the 10 s are up.
         t.players.Seat(0).StartTimer(10);
         t.Run(8.0);
         t.players.Seat(0).StartTimer(0);
       },
       {{"play TimerAlert", 7.0}, {"stop TimerAlert", 8.0}}},
      {"a 2 s turn warns at once",
       [](Table& t) { t.players.Seat(0).StartTimer(2); },
       {{"play TimerAlert", 0.0}}},
      {"passes sound as each notice comes up in turn",
       [](Table& t) {
         // Both passes happen at 0 s, but the second notice waits for the first, so its sound
         // comes at 2 s.
         t.players.Seat(0).Pass();
         t.players.Local().Pass();
       },
       {{"play Skip", 0.0}, {"play Skip", 2.0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.event);
    // A new table per case restarts the clock at 0 and keeps settings, running tasks and heard
    // sounds from leaking into the next case.
    auto table = std::make_unique<Table>();
    c.act(*table);
    // Runs well past the last expected sound, so a late, unwanted one is caught too.
    table->Run(5.0);
    const auto& heard = table->sounds->heard;
    // A wrong count ends the whole test here, which keeps the indexing below within both lists.
    ASSERT_EQ(heard.size(), c.expected.size());
    for (std::size_t i = 0; i < heard.size(); ++i) {
      EXPECT_EQ(heard[i].what, c.expected[i].what);
      // Sounds fall on frames, so two frames, 0.02 s, of difference are allowed.
      EXPECT_NEAR(heard[i].at, c.expected[i].at, 2 * Table::kFrame) << heard[i].what;
    }
  }
}

TEST(TableSounds, DisposedPresentersFallSilent) {
  Table t;
  t.desk_settings->bone_on_hand_to_desk_movement_duration = 0.4f;
  t.desk.PlaceBone(k66, BoneOnDesk::EmptyParentID);
  t.players.Seat(0).StartTimer(10);
  // Disposed with sounds still pending: the bone was due at 0.2 s and the alert at 7 s, both
  // within the 10 s run.
  t.desk_presenter.Dispose();
  t.panel_presenter.Dispose();
  t.Run(10.0);
  EXPECT_TRUE(t.sounds->heard.empty());
}

TEST(TableSounds, TheTablesOwnSoundsReachTheClientsPlayerByNumber) {
  // No frame loop here: only the names and their order matter, and the times stay 0.
  auto sounds = std::make_shared<RecordingSounds>(nullptr);
  engine::Container project;
  project.BindInstance<core::ISoundPlayer>(sounds);
  project.Start();
  // The player is bound in the parent only, so the installer's binding in the child has to reach
  // it through the parent.
  auto scene = project.CreateChild();
  TableSoundInstaller{}.InstallBindings(*scene);
  scene->Start();
  auto table = scene->Resolve<ITableSoundPlayer>();
  table->Play(TableSound::BoneDraw);
  table->Play(TableSound::BoneDrawFinal);
  table->Play(TableSound::MusicGame);
  ASSERT_EQ(sounds->heard.size(), 3u);
  EXPECT_EQ(sounds->heard[0].what, "play BoneDraw");
  EXPECT_EQ(sounds->heard[1].what, "play BoneDrawFinal");
  EXPECT_EQ(sounds->heard[2].what, "play MusicGame");

  // A client without sound: the table still gets a player, a silent one.
  engine::Container silent;
  // This container has no parent and no client player bound, so resolving must still yield a
  // usable object.
  TableSoundInstaller{}.InstallBindings(silent);
  silent.Start();
  EXPECT_NO_THROW(silent.Resolve<ITableSoundPlayer>()->Play(TableSound::BoneDraw));
}

}  // namespace
}  // namespace game
