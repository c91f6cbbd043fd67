// The web-shop dialog: confirm answers true and close false, a cancelled caller and a hidden
// scene end the wait; in every case the popup is hidden and unloaded before the caller hears,
// and a cancellation while it is being shown reaches the caller with nothing else done.

#include "store/web_shop/web_shop_dialog.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/testing/recording_scene_steps.h"
#include "engine/cancellation.h"
#include "engine/task.h"

namespace store {
namespace {

using core::testing::RecordingSceneStep;
using core::testing::SceneStepJournal;

class FakeDialogView final : public views::IWebShopDialogView {
 public:
  views::IWebShopDialogViewDelegate* delegate = nullptr;
  views::WebShopDialogTexts texts;
  void SetDelegate(views::IWebShopDialogViewDelegate* d) override { delegate = d; }
  void SetTexts(const views::WebShopDialogTexts& t) override { texts = t; }
};

struct DialogWorld {
  DialogWorld() {
    presenter.Initialize();
    scope->Initialize();  // the shown scene's scope
  }
  // Runs the command; what it ended with and what the journal held at that moment.
  void Run(engine::CancellationToken token = {}) {
    task.emplace([](DialogWorld& w, engine::CancellationToken t) -> engine::Task<void> {
      try {
        auto run = w.command.Execute(std::move(t));
        w.answer = co_await run;
      } catch (const engine::TaskCancelled&) {
        w.cancelled = true;
      }
      w.journal_at_end = w.journal.lines;
    }(*this, std::move(token)));
  }

  SceneStepJournal journal;
  std::shared_ptr<FakeDialogView> view = std::make_shared<FakeDialogView>();
  std::shared_ptr<WebShopDialogAnswer> source = std::make_shared<WebShopDialogAnswer>();
  std::shared_ptr<core::SceneScopeCancellationSource> scope =
      std::make_shared<core::SceneScopeCancellationSource>();
  WebShopDialogPresenter presenter{view, source};
  ShowWebShopDialogCommand command{std::make_shared<RecordingSceneStep>(journal, "show"),
                                   std::make_shared<RecordingSceneStep>(journal, "hide"),
                                   std::make_shared<RecordingSceneStep>(journal, "unload"), scope,
                                   source};
  std::optional<engine::Task<void>> task;
  std::optional<bool> answer;
  bool cancelled = false;
  std::vector<std::string> journal_at_end;
};

const std::vector<std::string> kWholeRun = {"show WebShop Popup", "hide WebShop Popup",
                                            "unload WebShop Popup"};

TEST(WebShopDialog, EachWayOutHidesAndUnloadsBeforeTheCallerHears) {
  struct Case {
    const char* name;
    std::optional<bool> answer;
    bool cancelled;
  };
  for (const Case c :
       {Case{"confirm", true, false}, Case{"close", false, false},
        Case{"caller cancels", std::nullopt, true}, Case{"scene hidden", std::nullopt, true}}) {
    SCOPED_TRACE(c.name);
    DialogWorld w;
    engine::CancellationSource caller;
    w.Run(caller.Token());
    EXPECT_EQ(w.journal.lines, (std::vector<std::string>{"show WebShop Popup"}));
    const std::string name = c.name;
    if (name == "confirm") w.view->delegate->OnConfirm();
    if (name == "close") w.view->delegate->OnClose();
    if (name == "caller cancels") caller.Cancel();
    if (name == "scene hidden") w.scope->Dispose();
    EXPECT_EQ(w.answer, c.answer);
    EXPECT_EQ(w.cancelled, c.cancelled);
    EXPECT_EQ(w.journal_at_end, kWholeRun);
    // A press after the end answers nothing more.
    w.view->delegate->OnConfirm();
    EXPECT_EQ(w.answer, c.answer);
  }
}

TEST(WebShopDialog, ACancellationWhileShowingEndsAtOnce) {
  DialogWorld w;
  engine::CancellationSource caller;
  caller.Cancel();
  w.Run(caller.Token());
  EXPECT_TRUE(w.cancelled);
  EXPECT_TRUE(w.journal_at_end.empty());
}

// The unload takes the dialog's own container down, which ends the unload's wait as cancelled.
class UnloadEndingItself final : public core::next::IActionCommandAsync<std::string> {
 public:
  explicit UnloadEndingItself(SceneStepJournal& journal) : journal_(journal) {}
  engine::Task<void> Execute(std::string scene, engine::CancellationToken) override {
    journal_.Add("unload " + scene);
    throw engine::TaskCancelled();
    co_return;
  }

 private:
  SceneStepJournal& journal_;
};

TEST(WebShopDialog, AnUnloadThatEndsTheDialogsOwnSceneStillAnswers) {
  DialogWorld w;
  w.command =
      ShowWebShopDialogCommand(std::make_shared<RecordingSceneStep>(w.journal, "show"),
                               std::make_shared<RecordingSceneStep>(w.journal, "hide"),
                               std::make_shared<UnloadEndingItself>(w.journal), w.scope, w.source);
  w.Run();
  w.view->delegate->OnClose();
  EXPECT_EQ(w.answer, false);
  EXPECT_FALSE(w.cancelled);
  EXPECT_EQ(w.journal_at_end, kWholeRun);
}

}  // namespace
}  // namespace store
