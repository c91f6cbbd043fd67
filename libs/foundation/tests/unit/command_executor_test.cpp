// The executor and the context guard: refusals, single-instance IDs, the scene-name table.

#include "core/commands/command_executor.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "core/commands/execution_guard.h"
#include "core/commands/runnable_command.h"
#include "core/execution/scene_contexts.h"
#include "core/log/debug.h"

namespace core {
namespace {

// A command whose behaviour each test sets through body, while runs tells whether the executor let
// it through. A run is counted before body is called, so one that throws counts too.
class FakeCommand : public RunnableCommand {
 public:
  explicit FakeCommand(ExecutionContext context) : context_(context) {}
  std::function<ExecutionResult()> body = [] { return ExecutionResult::Success(); };
  int runs = 0;

  ExecutionResult Execute() override {
    ++runs;
    return body();
  }
  ExecutionContext GetAllowedContext() const override { return context_; }

 private:
  ExecutionContext context_;
};

// The inherited constructor lets Make() build this type from a context, just like its base. Its ID
// is the same for all instances.
class SingleCommand final : public FakeCommand, public ISingleSimultaneousExecute {
 public:
  using FakeCommand::FakeCommand;
  std::string ID() const override { return "single"; }
};

// The argument is stored only inside Execute(), so an empty seen after a run means the command was
// refused.
class ParamCommand final : public RunnableCommandWith<std::string> {
 public:
  std::string seen;
  ExecutionResult Execute(std::string param) override {
    seen = std::move(param);
    return ExecutionResult::Success();
  }
  ExecutionContext GetAllowedContext() const override { return ExecutionContext::Shop; }
};

// The guard is shared with the executor, so a context activated through the fixture affects
// commands run afterwards.
class ExecutorTest : public testing::Test {
 protected:
  std::shared_ptr<ExecutionGuard> guard = std::make_shared<ExecutionGuard>();
  std::shared_ptr<CommandExecutor> executor = std::make_shared<CommandExecutor>(guard);

  // Sets the executor as well as building the command. T must be constructible from a context and
  // have SetExecutor().
  template <class T>
  std::shared_ptr<T> Make(ExecutionContext context) {
    auto command = std::make_shared<T>(context);
    command->SetExecutor(executor);
    return command;
  }
};

// A command runs when its allowed context is among the active ones, not necessarily the top one.
// Any needs no active context.
TEST_F(ExecutorTest, ContextDecidesWhetherACommandRuns) {
  struct Case {
    ExecutionContext allowed;
    std::vector<ExecutionContext> active;
    bool runs;
  };
  // None is no wildcard: it is refused with nothing active and runs only when None itself was
  // activated.
  const Case cases[] = {
      {ExecutionContext::Any, {}, true},
      {ExecutionContext::Lobby, {}, false},
      {ExecutionContext::Lobby, {ExecutionContext::Shop}, false},
      {ExecutionContext::Lobby, {ExecutionContext::Shop, ExecutionContext::Lobby}, true},
      {ExecutionContext::None, {}, false},
      {ExecutionContext::None, {ExecutionContext::None}, true},
  };
  for (const Case& c : cases) {
    // A guard for each row, so contexts activated by one row can't let a later one through.
    ExecutionGuard local_guard;
    for (auto context : c.active) local_guard.ActivateContext(context);
    // The guard lives on the stack, so the shared pointer gets a deleter that does nothing; a
    // normal one would delete a local variable. It works because the executor and the command are
    // declared later and so destroyed first.
    auto local_executor = std::make_shared<CommandExecutor>(
        std::shared_ptr<IExecutionGuard>(&local_guard, [](auto*) {}));
    FakeCommand command(c.allowed);
    command.SetExecutor(local_executor);
    // Starts as a Failure that no row expects, so a callback that was never called can't pass for
    // a Success.
    ExecutionResult reported = ExecutionResult::Failure(FailureReason::ModelState);
    command.Run([&](ExecutionResult r) { reported = r; });
    EXPECT_EQ(command.runs, c.runs ? 1 : 0) << ToString(c.allowed);
    EXPECT_EQ(reported, c.runs ? ExecutionResult::Success()
                               : ExecutionResult::Failure(FailureReason::ContextRestriction));
  }
}

// The first run has no callback, and its refusal shows only in seen staying empty. Once Shop is
// active, the same command object runs, so a refusal leaves no lasting mark.
TEST_F(ExecutorTest, ParamCommandPassesItsArgumentThroughTheGuard) {
  ParamCommand command;
  command.SetExecutor(executor);
  command.Run("refused");
  EXPECT_EQ(command.seen, "");
  guard->ActivateContext(ExecutionContext::Shop);
  ExecutionResult reported = ExecutionResult::Failure(FailureReason::ModelState);
  command.Run("coins", [&](ExecutionResult r) { reported = r; });
  EXPECT_EQ(command.seen, "coins");
  EXPECT_TRUE(reported.IsSuccess());
}

// The outer run holds the ID while body tries again, so the inner attempt is refused without
// reaching Execute(). That leaves two counted runs: the outer one and the later one.
TEST_F(ExecutorTest, SingleInstanceRefusesReentryAndReleasesAfterward) {
  auto command = Make<SingleCommand>(ExecutionContext::Any);
  ExecutionResult inner;
  command->body = [&] {
    inner = executor->Execute(*command);  // re-entry while running
    return ExecutionResult::Success();
  };
  EXPECT_TRUE(executor->Execute(*command).IsSuccess());
  EXPECT_EQ(inner, ExecutionResult::Failure(FailureReason::OnlyOneRunningInstanceAllowed));
  EXPECT_TRUE(executor->ActiveSingletons().empty());
  // The old body would try to re-enter again, so it is replaced before checking that the ID is
  // free.
  command->body = [] { return ExecutionResult::Success(); };
  EXPECT_TRUE(executor->Execute(*command).IsSuccess());
  EXPECT_EQ(command->runs, 2);
}

// The ID has to be freed on each way out, including an exception. Otherwise one failure would
// block the command for as long as the executor lives.
TEST_F(ExecutorTest, SingleInstanceIdIsReleasedAfterFailureAndException) {
  auto command = Make<SingleCommand>(ExecutionContext::Any);
  command->body = [] { return ExecutionResult::Failure(FailureReason::ModelState); };
  EXPECT_EQ(executor->Execute(*command).FailureReason(), FailureReason::ModelState);
  command->body = []() -> ExecutionResult { throw std::runtime_error("boom"); };
  // A synchronous command's exception passes through the executor to the caller, so the release
  // must happen while the stack unwinds.
  EXPECT_THROW(executor->Execute(*command), std::runtime_error);
  EXPECT_TRUE(executor->ActiveSingletons().empty());
  command->body = [] { return ExecutionResult::Success(); };
  EXPECT_TRUE(executor->Execute(*command).IsSuccess());
}

// A run refused for its context must leave no ID behind, since no later completion would remove
// it.
TEST_F(ExecutorTest, RefusedSingleInstanceDoesNotTakeItsId) {
  auto command = Make<SingleCommand>(ExecutionContext::Lobby);
  EXPECT_EQ(executor->Execute(*command).FailureReason(), FailureReason::ContextRestriction);
  EXPECT_TRUE(executor->ActiveSingletons().empty());
}

// Even Any doesn't help without an executor. The callback is still called, so a caller waiting for
// an answer gets one.
TEST(RunnableCommandTest, WithoutExecutorIsRefusedAndLogged) {
  DebugCapture log;
  FakeCommand command(ExecutionContext::Any);
  ExecutionResult reported;
  command.Run([&](ExecutionResult r) { reported = r; });
  EXPECT_EQ(command.runs, 0);
  EXPECT_EQ(reported.FailureReason(), FailureReason::CommandWasNotInitialized);
  EXPECT_EQ(log.Count(LogLevel::Error, "Command run without an executor"), 1u);
}

// The top context is the most recently activated one that is still active, and falls back to the
// one before when it is removed. Activation isn't counted, so one deactivation undoes repeated
// activations.
TEST(ExecutionGuardTest, KeepsActivationOrderWithoutDuplicates) {
  ExecutionGuard guard;
  EXPECT_EQ(guard.TopContext(), ExecutionContext::None);
  guard.ActivateContext(ExecutionContext::Lobby);
  guard.ActivateContext(ExecutionContext::Shop);
  EXPECT_EQ(guard.TopContext(), ExecutionContext::Shop);
  guard.ActivateContext(ExecutionContext::Lobby);  // already active: order unchanged
  EXPECT_EQ(guard.ContextToString(), "Lobby, Shop");
  guard.DeactivateContext(ExecutionContext::Shop);
  EXPECT_EQ(guard.TopContext(), ExecutionContext::Lobby);
  guard.DeactivateContext(ExecutionContext::Lobby);
  EXPECT_FALSE(guard.IsActive(ExecutionContext::Lobby));  // twice activated, once deactivated
  guard.DeactivateContext(ExecutionContext::Game);        // not active: nothing
  EXPECT_TRUE(guard.ActiveContexts().empty());
  // The previous context is set by the caller and kept apart from the active list, which is empty
  // here.
  guard.SetPreviousContext(ExecutionContext::Mail);
  EXPECT_EQ(guard.PreviousContext(), ExecutionContext::Mail);
}

// Scene names are matched whole and with case: lobby_main and the partial name Game find nothing.
// Several scenes may share a context, as the two search scenes do. Adding or removing a table row
// means changing the size here.
TEST(SceneContextsTest, TableMapsExactNamesOnly) {
  EXPECT_EQ(SceneContextTable().size(), 35u);
  EXPECT_EQ(ContextForScene("Lobby_Main"), ExecutionContext::Lobby);
  EXPECT_EQ(ContextForScene("Search Opponents"), ExecutionContext::GameSearch);
  EXPECT_EQ(ContextForScene("Search Opponents Private"), ExecutionContext::GameSearch);
  EXPECT_EQ(ContextForScene("ChestInfo_Popup"), ExecutionContext::Popup_ChestInfo);
  EXPECT_EQ(ContextForScene("lobby_main"), std::nullopt);
  EXPECT_EQ(ContextForScene("Game"), std::nullopt);
  EXPECT_EQ(ContextForScene(""), std::nullopt);
}

}  // namespace
}  // namespace core
