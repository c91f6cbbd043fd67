// Asynchronous commands through the executor: refusals at once, single-instance IDs held while
// the task runs and released however it ends, failures logged and never reported as results,
// a cancellation reported as a CommandCancelled failure.

#include "core/commands/async_command.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/commands/command_chain.h"
#include "core/commands/command_executor.h"
#include "core/log/debug.h"
#include "engine/completion_source.h"

namespace core {
namespace {

// Awaits a completion source the test controls; Execute() may also throw before awaiting.
class PendingCommand : public RunnableAsyncCommand {
 public:
  // Any passes the context check even with no context active, so the default suits tests that
  // aren't about refusal.
  explicit PendingCommand(ExecutionContext context = ExecutionContext::Any) : context_(context) {}

  // Empty until Execute() gets past its early throw, so a test may dereference it only after a run
  // that started and didn't throw. A later run replaces it, so it completes only the latest start.
  std::optional<engine::TaskCompletionSource<ExecutionResult>> source;
  bool throw_at_once = false;
  int starts = 0;

  // Not a coroutine itself: the early throw leaves the call directly instead of being stored in a
  // returned task. The start is counted before the throw, so a failed start still counts.
  engine::Task<ExecutionResult> Execute() override {
    ++starts;
    if (throw_at_once) throw std::runtime_error("failed before awaiting");
    source.emplace();
    return Await(source->Task());
  }
  ExecutionContext GetAllowedContext() const override { return context_; }

 private:
  // Takes the task by value so that the coroutine frame owns it across the suspension. Awaiting
  // passes on a result, an exception or a cancellation to the task that Execute() returned.
  static engine::Task<ExecutionResult> Await(engine::Task<ExecutionResult> task) {
    co_return co_await std::move(task);
  }
  ExecutionContext context_;
};

// The interface is what makes the executor hold an ID during the run. Instances share the one ID,
// so two objects of this type exclude each other on the same executor.
class SinglePendingCommand final : public PendingCommand, public ISingleSimultaneousExecute {
 public:
  std::string ID() const override { return "pending"; }
};

class AsyncExecutorTest : public testing::Test {
 protected:
  // Declared before the executor because members are initialised in declaration order and the
  // executor takes the guard.
  std::shared_ptr<ExecutionGuard> guard = std::make_shared<ExecutionGuard>();
  std::shared_ptr<CommandExecutor> executor = std::make_shared<CommandExecutor>(guard);
  std::vector<ExecutionResult> results;
  // The callback holds a plain pointer to the fixture and appends to results, so entries stand in
  // order of completion, not of start.
  RunCallback Record() {
    return [this](ExecutionResult r) { results.push_back(r); };
  }
};

// The refusal is reported while the first run still waits, so it lands in results[0] and the first
// run's own outcome in results[1]. The third run starts, which shows that a Failure result also
// frees the ID.
TEST_F(AsyncExecutorTest, SecondRunOfARunningSingleInstanceCompletesAtOnce) {
  SinglePendingCommand command;
  command.SetExecutor(executor);
  command.Run(Record());
  EXPECT_TRUE(results.empty());  // still awaiting
  command.Run(Record());
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0], ExecutionResult::Failure(FailureReason::OnlyOneRunningInstanceAllowed));
  EXPECT_EQ(command.starts, 1);
  // The waiter resumes inside this call, so the callback has already run when the next line checks
  // the results.
  command.source->SetResult(ExecutionResult::Failure(FailureReason::InsufficientLevel));
  ASSERT_EQ(results.size(), 2u);
  EXPECT_EQ(results[1], ExecutionResult::Failure(FailureReason::InsufficientLevel));
  EXPECT_TRUE(executor->ActiveSingletons().empty());
  command.Run(Record());
  EXPECT_EQ(command.starts, 2);
}

// No context is active in the guard, so a command that needs Shop is refused. Zero starts show
// that the check comes before Execute().
TEST_F(AsyncExecutorTest, RefusedContextIsReportedAtOnce) {
  PendingCommand command(ExecutionContext::Shop);
  command.SetExecutor(executor);
  command.Run(Record());
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].FailureReason(), FailureReason::ContextRestriction);
  EXPECT_EQ(command.starts, 0);
}

// Walks through three ways a run can end without a result. Both exception cases leave the callback
// uncalled, while the cancellation calls it once with a Failure.
TEST_F(AsyncExecutorTest, FailuresAreLoggedNotReportedCancellationIsReportedAndTheIdReleased) {
  struct Case {
    const char* name;
    bool throw_at_once;
    bool fail_later;    // the task fails after awaiting
    bool cancel_later;  // the task is cancelled after awaiting
    // Expected number of Exception log entries: one for a thrown error, whether early or late, and
    // none for a cancellation.
    std::size_t reportable;
    std::vector<ExecutionResult> reported;
  };
  const Case cases[] = {
      {"throws at once", true, false, false, 1, {}},
      {"fails later", false, true, false, 1, {}},
      {"cancelled",
       false,
       false,
       true,
       0,
       {ExecutionResult::Failure(FailureReason::CommandCancelled)}},
  };
  for (const Case& c : cases) {
    results.clear();
    DebugCapture log;
    // Each case has its own command but shares the fixture's executor, so an ID left behind by one
    // case would also block the next.
    SinglePendingCommand command;
    command.SetExecutor(executor);
    command.throw_at_once = c.throw_at_once;
    command.Run(Record());
    // The source exists only when Execute() reached the await, so it is touched only in the cases
    // that don't throw at once.
    if (c.fail_later) {
      command.source->SetException(std::make_exception_ptr(std::runtime_error("later")));
    }
    if (c.cancel_later) command.source->SetCanceled();
    EXPECT_EQ(results, c.reported) << c.name;
    EXPECT_EQ(log.Count(LogLevel::Exception), c.reportable) << c.name;
    EXPECT_TRUE(executor->ActiveSingletons().empty()) << c.name;
  }
}

// The link's Failure picks the second function of the ActionRunner, and only after the link
// completes. Until then the journal stays empty, because Run() returns while the link is waiting.
TEST_F(AsyncExecutorTest, ChainContinuesWhenItsAsyncLinkCompletes) {
  auto command = std::make_shared<PendingCommand>();
  command->SetExecutor(executor);
  std::vector<std::string> journal;
  CommandChain chain(command);
  chain.Then(std::make_shared<ActionRunner>([&] { journal.push_back("success"); },
                                            [&] { journal.push_back("failure"); }));
  chain.Run(Record());
  EXPECT_TRUE(journal.empty());
  command->source->SetResult(ExecutionResult::Failure(FailureReason::ModelState));
  EXPECT_EQ(journal, (std::vector<std::string>{"failure"}));
  ASSERT_EQ(results.size(), 1u);
  EXPECT_TRUE(results[0].IsSuccess());  // the chain reports Success whatever its link returned
}

// A cancellation reaches the chain as a Failure result, so the continuation runs. If it were
// dropped like an exception, the chain would never report and its owner would wait for good.
TEST_F(AsyncExecutorTest, ACancelledAsyncFirstLinkEndsItsChainThroughTheFailurePath) {
  auto command = std::make_shared<PendingCommand>();
  command->SetExecutor(executor);
  std::vector<std::string> journal;
  CommandChain chain(command);
  chain.Then(std::make_shared<ActionRunner>([&] { journal.push_back("success"); },
                                            [&] { journal.push_back("failure"); }));
  chain.Run(Record());
  command->source->SetCanceled();
  EXPECT_EQ(journal, (std::vector<std::string>{"failure"}));
  EXPECT_EQ(results.size(), 1u);  // the chain has ended: its owner can drop it
}

// A default result has the reason Unspecified, so finding CommandWasNotInitialized proves that the
// callback was called. The refusal happens before Execute(), hence no starts.
TEST(AsyncCommandTest, WithoutExecutorIsRefused) {
  DebugCapture log;
  PendingCommand command;
  ExecutionResult reported;
  command.Run([&](ExecutionResult r) { reported = r; });
  EXPECT_EQ(reported.FailureReason(), FailureReason::CommandWasNotInitialized);
  EXPECT_EQ(command.starts, 0);
}

}  // namespace
}  // namespace core
