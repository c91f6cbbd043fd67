// The daily-chest popup's sequence and the chest opening's road: without information the popup
// never shows but is hidden all the same; with it, the progress runs, the flag clears and the
// player's close ends it; the opening hides the lobby and the popup, waits for the close signal
// and brings them back in order.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chest_fixture.h"
#include "core/feature_signals/navigation_signals.h"
#include "engine/signal_bus.h"
#include "rewards/daily_chest/daily_chest_popup.h"

namespace rewards::daily_chest {
namespace {

using testing::ChestWorld;
using testing::InfoReply;
using testing::RecordingPanel;
using testing::Started;

// Scene steps as lines ("show X", "hide X", "load X", "unload X"), done at once.
struct SceneJournal final : core::next::IActionCommandAsync<std::string> {
  // The verb is fixed for each instance, so several scene commands can share one journal and their
  // lines stay in the order of the calls.
  SceneJournal(std::vector<std::string>* journal, std::string verb)
      : journal(journal), verb(std::move(verb)) {}
  engine::Task<void> Execute(std::string name, engine::CancellationToken) override {
    journal->push_back(verb + " " + name);
    return engine::Task<void>::Completed();
  }
  std::vector<std::string>* journal;
  std::string verb;
};
// Loading needs a type of its own because its command returns a bool. It reports success each
// time, so the road after a failed load is not played here.
struct LoadJournal final : core::next::ICommandAsync<std::string, bool> {
  explicit LoadJournal(std::vector<std::string>* journal) : journal(journal) {}
  engine::Task<bool> Execute(std::string name, engine::CancellationToken) override {
    journal->push_back("load " + name);
    return engine::Task<bool>::FromResult(true);
  }
  std::vector<std::string>* journal;
};

// Completes without a scene or a signal, so the progress run would not stop at an opening if a
// claim were accepted.
struct NoOpening final : IShowChestOpeningCommand {
  engine::Task<void> Execute(engine::CancellationToken) override {
    return engine::Task<void>::Completed();
  }
};

// Drops all it is given except the progress panel, which the real view needs in order to draw the
// bar. HintRow answers that no hint is open.
struct PopupWidget final : views::IDailyChestPopupView {
  void SetDelegate(views::IDailyChestPopupViewDelegate*) override {}
  void SetTexts(const views::DailyChestPopupTexts&) override {}
  views::IChestProgressPanel& Progress() override { return panel; }
  void SetRows(const std::vector<views::ChestRowViewData>&) override {}
  void SetClaimRequesting(int, bool) override {}
  void ShowHint(int, const std::vector<views::ChestHintLine>&) override {}
  void HideHint() override {}
  int HintRow() const override { return -1; }
  RecordingPanel panel;
};

// Only the scenes, the widget and the opening are doubles; the view, the claim and the progress
// run are the real ones and take their time from the world, which is why the tests advance it. The
// chain is declared last because it is built from everything above it.
struct Sequence {
  ChestWorld w;
  std::vector<std::string> journal;
  std::shared_ptr<SceneJournal> show = std::make_shared<SceneJournal>(&journal, "show");
  std::shared_ptr<SceneJournal> hide = std::make_shared<SceneJournal>(&journal, "hide");
  std::shared_ptr<DailyChestActionSource> actions = std::make_shared<DailyChestActionSource>();
  PopupWidget widget;
  std::shared_ptr<DailyChestView> view = std::make_shared<DailyChestView>(widget, w.tweens);
  std::shared_ptr<ClaimDailyChestRewardCommand> claim =
      std::make_shared<ClaimDailyChestRewardCommand>(w.sender, w.cache, w.cache, w.loop, view,
                                                     w.timings);
  std::shared_ptr<UpdateProgressCommand> progress = std::make_shared<UpdateProgressCommand>(
      w.model, w.scores, claim, std::make_shared<NoOpening>());
  DailyChestSequenceChain chain{show, hide, actions, w.request, progress, claim, w.model, view};
};

// The request is left unanswered, and 5.1 seconds are enough for the chain to give up. The
// animating flag is raised as soon as the chain starts and has to be lowered on this road too, or
// it would stay raised after the popup has gone.
TEST(DailyChestSequence, WithoutInformationThePopupNeverShowsAndIsHiddenAllTheSame) {
  Sequence s;
  Started<void> run(s.chain.Execute({}));
  EXPECT_TRUE(s.w.model->IsAnimating());
  s.w.Advance(5.1);
  EXPECT_TRUE(run.task.IsDone());
  // The full journal is compared, so a popup shown and then hidden would fail as well.
  EXPECT_EQ(s.journal, std::vector<std::string>{"hide Daily Chest Popup"});
  EXPECT_FALSE(s.w.model->IsAnimating());
}

// The chain first waits for the information, then shows the popup, runs the progress and serves
// one action after another. Only a close ends it, and each action is handed over once the chain is
// waiting for it.
TEST(DailyChestSequence, ShowsAnimatesThenServesActionsUntilAClose) {
  Sequence s;
  Started<void> run(s.chain.Execute({}));
  // The reply holds one locked chest of 100, no cooldown and a score of 30, so the progress run
  // has a bar to move but nothing to claim.
  s.w.Reply(core::ResponseKey::DailyChestInfo(), InfoReply({{100, false, false}}, 0, 30, 100));
  EXPECT_EQ(s.journal, std::vector<std::string>{"show Daily Chest Popup"});
  s.w.Advance(1.1);  // the bar's animation
  EXPECT_FALSE(s.w.model->IsAnimating());
  // The score is cached by the end of the animation, so the next run can start from 30.
  EXPECT_EQ(s.w.scores->PopupScore(0), 30);
  s.actions->TrySetResult({DailyChestActionType::Claim, 0});
  EXPECT_EQ(s.w.Sent(73), 1);  // answered by nobody: given up after the budget
  s.w.Advance(5.1);
  // A claim that failed must not end the popup: the chain goes back to waiting, and the same
  // action source takes the close that follows.
  EXPECT_FALSE(run.task.IsDone());
  s.actions->TrySetResult({DailyChestActionType::Close, -1});
  EXPECT_TRUE(run.task.IsDone());
  EXPECT_EQ(s.journal.back(), "hide Daily Chest Popup");
}

// The opening is loaded before anything is hidden and shown only after the lobby and the popup are
// gone. On the way back it is hidden first, the rest is shown again, and the unload comes last.
TEST(ShowChestOpening, HidesTheLobbyAndThePopupUntilTheCloseSignalThenBringsThemBack) {
  std::vector<std::string> journal;
  auto bus = std::make_shared<engine::SignalBus>();
  // The signal is declared before the command waits on it and before the test fires it.
  bus->DeclareSignal<core::CloseChestOpeningSignal>();
  ShowChestOpeningCommand command(std::make_shared<LoadJournal>(&journal),
                                  std::make_shared<SceneJournal>(&journal, "unload"),
                                  std::make_shared<SceneJournal>(&journal, "show"),
                                  std::make_shared<SceneJournal>(&journal, "hide"),
                                  std::make_shared<WaitForCloseChestOpeningCommand>(bus));
  auto run = command.Execute({});
  EXPECT_EQ(journal,
            (std::vector<std::string>{"load Chest_Opening", "hide Lobby_Bars", "hide Lobby_Main",
                                      "hide Daily Chest Popup", "show Chest_Opening"}));
  // Everything up to the show runs inside Execute; the task then stays open until the close
  // signal.
  EXPECT_FALSE(run.IsDone());
  // The way back runs inside Fire, so the complete journal can be checked on the next lines
  // without advancing a clock.
  bus->Fire<core::CloseChestOpeningSignal>();
  EXPECT_TRUE(run.IsDone());
  EXPECT_EQ(journal,
            (std::vector<std::string>{"load Chest_Opening", "hide Lobby_Bars", "hide Lobby_Main",
                                      "hide Daily Chest Popup", "show Chest_Opening",
                                      "hide Chest_Opening", "show Lobby_Bars", "show Lobby_Main",
                                      "show Daily Chest Popup", "unload Chest_Opening"}));
}

}  // namespace
}  // namespace rewards::daily_chest
