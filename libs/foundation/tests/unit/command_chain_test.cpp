// Results, chains and continuations: what runs after what, and what the caller is told.

#include "core/commands/command_chain.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace core {
namespace {

// A runnable that records its runs in a shared journal and reports a fixed result.
class Step final : public IRunnable {
 public:
  // The journal is kept by reference and must outlive the step; the steps of one test share it to
  // record their common order.
  Step(std::string name, std::vector<std::string>& journal, ExecutionResult result)
      : name_(std::move(name)), journal_(journal), result_(result) {}

 protected:
  // The name is recorded before the callback, because the callback may start the next step within
  // the same call; the other way round, the journal would list later steps first. A run without a
  // callback is allowed.
  void DoRun(RunCallback on_run) override {
    journal_.push_back(name_);
    if (on_run) on_run(result_);
  }

 private:
  std::string name_;
  std::vector<std::string>& journal_;
  ExecutionResult result_;
};

// A runnable that keeps its callback so a test can complete it later.
class PendingStep final : public IRunnable {
 public:
  // Holds only the callback of the latest run. A test that needs an earlier one must copy it
  // before running again.
  RunCallback pending;

 protected:
  void DoRun(RunCallback on_run) override { pending = std::move(on_run); }
};

const ExecutionResult kOk = ExecutionResult::Success();
const ExecutionResult kFail = ExecutionResult::Failure(FailureReason::InsufficientFunds);

// Tests that start from a default ExecutionResult can't tell it from a reported Success, so they
// check a specific failure reason or start from a Failure.
TEST(ExecutionResultTest, DefaultIsSuccessWithUnspecifiedReason) {
  ExecutionResult result;
  EXPECT_EQ(result.Status(), ExecutionStatus::Success);
  EXPECT_EQ(result.FailureReason(), FailureReason::Unspecified);
  EXPECT_EQ(result, ExecutionResult::Success());
}

// A value without a name, such as 99, is printed as its number instead of failing.
TEST(ExecutionResultTest, TextFormNamesStatusOrReason) {
  EXPECT_EQ(ExecutionResult::Success().ToString(), "Success");
  EXPECT_EQ(kFail.ToString(), "Failure. Reason: InsufficientFunds");
  EXPECT_EQ(ExecutionResult::Failure(FailureReason::ContextRestriction).ToString(),
            "Failure. Reason: ContextRestriction");
  EXPECT_EQ(ExecutionResult::Failure(static_cast<FailureReason>(99)).ToString(),
            "Failure. Reason: 99");
}

// Pins the number behind each reason, so inserting or reordering enumerators fails here. A new
// reason goes at the end, and needs its own row because its absence isn't noticed.
TEST(ExecutionResultTest, EveryReasonHasItsValue) {
  const std::vector<std::pair<FailureReason, std::uint32_t>> pinned = {
      {FailureReason::Unspecified, 0},
      {FailureReason::ModelState, 1},
      {FailureReason::InvalidDesk, 2},
      {FailureReason::CommandWasNotInitialized, 3},
      {FailureReason::ActionIsNotPossible, 4},
      {FailureReason::ContextRestriction, 5},
      {FailureReason::NotAnActivePlayer, 6},
      {FailureReason::GameHasNotYetStarted, 7},
      {FailureReason::InsufficientFunds, 8},
      {FailureReason::InsufficientLevel, 9},
      {FailureReason::OnlyOneRunningInstanceAllowed, 10},
      {FailureReason::UnavailableMove, 11},
      {FailureReason::BoneNotFound, 12},
      {FailureReason::AmbiguousMove, 13},
      {FailureReason::BoneOnHandIsEmpty, 14},
      {FailureReason::BoneOnDeskIsEmpty, 15},
      {FailureReason::CannotLeaveWhenRoomIsFull, 16},
      {FailureReason::DisconnectedWhileShowingAds, 17},
      {FailureReason::CommandCancelled, 18},
  };
  for (auto [reason, value] : pinned) {
    EXPECT_EQ(static_cast<std::uint32_t>(reason), value) << ToString(reason);
  }
}

// Names the call used to attach the continuation. Then takes one runnable for both outcomes, while
// Either takes one for success and another for failure.
enum class Tail { None, Then, OnSuccess, OnFailure, Either };

// One row: the result of the first step, how the tail is attached, and the names expected in the
// journal in running order.
struct ChainCase {
  const char* name;
  ExecutionResult first;
  Tail tail;
  std::vector<std::string> expected;
};

class ChainRunTest : public testing::TestWithParam<ChainCase> {};

// The caller hears Success exactly once in each case, even when the first step fails: a chain
// reports that it finished, not how its links fared.
TEST_P(ChainRunTest, RunsTheDeclaredTailAndAlwaysReportsSuccess) {
  const ChainCase& c = GetParam();
  std::vector<std::string> journal;
  // All three steps are built for each case, though some are never attached. They write to the
  // same journal, so a step that ran by mistake would show up there.
  auto first = std::make_shared<Step>("first", journal, c.first);
  auto next = std::make_shared<Step>("next", journal, kOk);
  auto other = std::make_shared<Step>("other", journal, kOk);
  CommandChain chain(first);
  switch (c.tail) {
    case Tail::None:
      break;
    case Tail::Then:
      chain.Then(next);
      break;
    case Tail::OnSuccess:
      chain.ThenOnSuccess(next);
      break;
    case Tail::OnFailure:
      chain.ThenOnFailure(next);
      break;
    case Tail::Either:
      chain.Then(next, other);
      break;
  }
  std::vector<ExecutionResult> reported;
  chain.Run([&](ExecutionResult r) { reported.push_back(r); });
  EXPECT_EQ(journal, c.expected);
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_EQ(reported[0], kOk);
}

// The rows pair each kind of tail with both outcomes. For EitherFail the first step returns kFail,
// so other runs and next doesn't, giving first, other. The closing lambda turns the row name into
// the test name, so names must be unique and made of characters valid in a test name.
INSTANTIATE_TEST_SUITE_P(
    Tails, ChainRunTest,
    testing::Values(ChainCase{"NoTailOk", kOk, Tail::None, {"first"}},
                    ChainCase{"NoTailFail", kFail, Tail::None, {"first"}},
                    ChainCase{"ThenOk", kOk, Tail::Then, {"first", "next"}},
                    ChainCase{"ThenFail", kFail, Tail::Then, {"first", "next"}},
                    ChainCase{"OnSuccessOk", kOk, Tail::OnSuccess, {"first", "next"}},
                    ChainCase{"OnSuccessFail", kFail, Tail::OnSuccess, {"first"}},
                    ChainCase{"OnFailureOk", kOk, Tail::OnFailure, {"first"}},
                    ChainCase{"OnFailureFail", kFail, Tail::OnFailure, {"first", "next"}},
                    ChainCase{"EitherOk", kOk, Tail::Either, {"first", "next"}},
                    ChainCase{"EitherFail", kFail, Tail::Either, {"first", "other"}}),
    [](const testing::TestParamInfo<ChainCase>& info) { return std::string(info.param.name); });

// A chain has one continuation slot. ThenOnFailure replaces the earlier ThenOnSuccess, and as the
// first step succeeds, neither of the two runs. To handle both outcomes, use the two-argument
// Then.
TEST(CommandChainTest, LastContinuationWins) {
  std::vector<std::string> journal;
  auto chain = ToChain(std::make_shared<Step>("first", journal, kOk));
  chain->ThenOnSuccess(std::make_shared<Step>("on-success", journal, kOk))
      .ThenOnFailure(std::make_shared<Step>("on-failure", journal, kOk));
  chain->Run();
  EXPECT_EQ(journal, (std::vector<std::string>{"first"}));
}

TEST(CommandChainTest, NestedChainsRunDepthFirstAndInnerOutcomesStayInside) {
  // first -> (second fails -> on success: third) ; outer reports Success once.
  std::vector<std::string> journal;
  // A chain is itself a runnable, so it can be the continuation of another. Here second fails, so
  // third is skipped, yet the inner chain still reports Success to the outer one.
  auto inner = std::make_shared<CommandChain>(std::make_shared<Step>("second", journal, kFail));
  inner->ThenOnSuccess(std::make_shared<Step>("third", journal, kOk));
  CommandChain outer(std::make_shared<Step>("first", journal, kOk));
  outer.ThenOnSuccess(inner);
  int reports = 0;
  outer.Run([&](ExecutionResult r) {
    ++reports;
    EXPECT_TRUE(r.IsSuccess());
  });
  EXPECT_EQ(journal, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(reports, 1);
}

// Both chains are run again with a new continuation, which shows that a chain is reusable and that
// its continuation can be replaced between runs.
TEST(CommandChainTest, ActionContinuationsCallTheMatchingFunction) {
  std::vector<std::string> journal;
  std::vector<std::string> calls;
  CommandChain ok(std::make_shared<Step>("a", journal, kOk));
  ok.Then(std::make_shared<ActionRunner>([&] { calls.push_back("success"); },
                                         [&] { calls.push_back("failure"); }));
  ok.Run();
  CommandChain failing(std::make_shared<Step>("b", journal, kFail));
  // A null success function is accepted; only the function for the actual outcome matters here.
  failing.Then(std::make_shared<ActionRunner>(nullptr, [&] { calls.push_back("failure"); }));
  failing.Run();
  // The first step of this chain still fails, so ActionOnSuccess stays silent and adds nothing to
  // calls.
  failing.Then(std::make_shared<ActionOnSuccess>([&] { calls.push_back("never"); }));
  failing.Run();
  ok.Then(std::make_shared<ActionOnSuccess>([&] { calls.push_back("on-success"); }));
  ok.Run();
  EXPECT_EQ(calls, (std::vector<std::string>{"success", "failure", "on-success"}));
}

// The chain keeps one callback, that of the latest Run(). Completing the first run therefore
// reports to the second run's callback, and the first callback is never called.
TEST(CommandChainTest, AsyncLinkReportsToTheLatestRunsCallback) {
  auto link = std::make_shared<PendingStep>();
  std::vector<std::string> journal;
  CommandChain chain(link);
  chain.Then(std::make_shared<Step>("tail", journal, kOk));
  std::vector<std::string> reports;
  chain.Run([&](ExecutionResult) { reports.push_back("first run"); });
  // Copied now because the next run overwrites link->pending.
  RunCallback first_completion = link->pending;
  chain.Run([&](ExecutionResult) { reports.push_back("second run"); });
  first_completion(kFail);
  EXPECT_EQ(reports, (std::vector<std::string>{"second run"}));
  EXPECT_EQ(journal, (std::vector<std::string>{"tail"}));
}

// The link outlives the chain and still holds a completion callback. Calling it must neither touch
// the destroyed chain nor start the tail or the report, so an owner may drop a chain while a link
// is waiting.
TEST(CommandChainTest, CompletionAfterTheChainIsGoneIsDropped) {
  auto link = std::make_shared<PendingStep>();
  std::vector<std::string> journal;
  int reports = 0;
  {
    CommandChain chain(link);
    chain.Then(std::make_shared<Step>("tail", journal, kOk));
    chain.Run([&](ExecutionResult) { ++reports; });
  }
  link->pending(kOk);
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(reports, 0);
}

}  // namespace
}  // namespace core
