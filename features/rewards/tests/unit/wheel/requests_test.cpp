// The wheel's three requests and the wheel-information handler: what each reply changes, and
// that silence, refusals and cancellations change nothing.

#include <gtest/gtest.h>

#include <optional>

#include "engine/task.h"
#include "wheel_fixture.h"

namespace rewards::wheel {
namespace {

using testing::Payload;
using testing::Value;
using testing::WheelWorld;

// Starts a task and keeps its outcome once it ends.
template <class T>
struct Started {
  // The tests count on Execute() having sent its message by now: they find it counted right after
  // this, before a frame has run.
  explicit Started(engine::Task<T> t) : task(std::move(t)) {}
  // Empty while the task still runs, so a comparison with true or false also proves that it has
  // ended.
  std::optional<T> Result() {
    return task.IsDone() ? std::optional<T>(task.Result()) : std::nullopt;
  }
  engine::Task<T> task;
};

// One reply and the free spin it must lead to: the time has to be zero or less and the advanced
// wheel unavailable, so {0, true} gives none although no time is left.
struct InfoCase {
  int seconds;
  bool advanced;
  bool has_free_spin;
};

TEST(RouletteInfoReply, BothModelsFollowEveryReplyAndTheFreeSpinNeedsNoOffer) {
  const InfoCase cases[] = {{0, false, true},
                            {-5, false, true},
                            {0, true, false},
                            {3600, false, false},
                            {3600, true, false}};
  for (const auto& c : cases) {
    WheelWorld w;
    int updates = 0;
    auto counting = w.common->Updated().Subscribe([&](engine::Unit) { ++updates; });
    HandleRouletteInfoCommand handler(w.cache, w.common, w.model);
    // The reply goes into the cache first: the handler takes no sender and no loop, and works on
    // what the cache holds when Execute() runs.
    w.Reply(core::ResponseKey::RouletteInfo(),
            Payload({{0, Value::Int(c.seconds)}, {1, Value::Bool(c.advanced)}}));
    handler.Execute();
    EXPECT_EQ(w.common->HasFreeSpin(), c.has_free_spin) << c.seconds << c.advanced;
    EXPECT_EQ(w.common->AdvancedWheelAvailable(), c.advanced);
    EXPECT_EQ(w.common->Cooldown(), std::max(c.seconds, 0));
    EXPECT_EQ(w.model->TimeToNextSpin(), std::max(c.seconds, 0));
    EXPECT_EQ(w.model->AdvancedWheelAvailable().Get(), c.advanced);
    // The reply carries two values, yet subscribers must be told once, not once per value.
    EXPECT_EQ(updates, 1);
  }
}

TEST(RouletteInfoRequest, SendsOneSeventyFiveAndReadsTheReplyOfAnyIntegerWidth) {
  WheelWorld w;
  RequestRouletteInfoCommand request(w.sender, w.cache, w.cache, w.loop, w.model, w.timings);
  Started<bool> run(request.Execute());
  EXPECT_EQ(w.Sent(75), 1);
  // A Short here, an Int in the handler's test: either must be read. The request ends inside
  // Reply(), as no frame runs before its result is checked.
  w.Reply(core::ResponseKey::RouletteInfo(),
          Payload({{0, Value::Short(120)}, {1, Value::Bool(true)}}));
  EXPECT_EQ(run.Result(), true);
  EXPECT_EQ(w.model->TimeToNextSpin(), 120);
  EXPECT_TRUE(w.model->AdvancedWheelAvailable().Get());
}

TEST(RouletteInfoRequest, NoReplyWithinFiveSecondsIsFalseAndChangesNothing) {
  WheelWorld w;
  w.model->SetTimeToNextSpin(50);
  RequestRouletteInfoCommand request(w.sender, w.cache, w.cache, w.loop, w.model, w.timings);
  Started<bool> run(request.Execute());
  // 4.9 s is 294 frames, still inside the wait; 0.2 s more makes 5.1 s and passes it, while the
  // countdown drops from 50 to 45.
  w.Advance(4.9);
  EXPECT_EQ(run.Result(), std::nullopt);
  w.Advance(0.2);
  EXPECT_EQ(run.Result(), false);
  EXPECT_EQ(w.model->TimeToNextSpin(), 45);  // its own countdown only
  w.Reply(core::ResponseKey::RouletteInfo(), Payload({{0, Value::Int(0)}, {1, Value::Bool(true)}}));
  EXPECT_FALSE(w.model->AdvancedWheelAvailable().Get());  // too late: nobody waits

  engine::CancellationSource cancel;
  // The same command runs again after a timeout. Cancelling must end this run as false at once,
  // without a frame.
  Started<bool> cancelled(request.Execute(cancel.Token()));
  cancel.Cancel();
  EXPECT_EQ(cancelled.Result(), false);
}

TEST(RouletteSpinInfoRequest, ARefusalKeepsTheIndicesAndPresentKeysSetTheirFields) {
  WheelWorld w;
  w.model->free_spin_index = 2;
  RequestRouletteSpinInfoCommand request(w.sender, w.cache, w.cache, w.loop, w.model, w.timings);

  Started<bool> refused(request.Execute());
  EXPECT_EQ(w.Sent(69), 1);
  // Key 0 is the verdict: when it is false, the 4 under key 1 must not replace the 2.
  w.Reply(core::ResponseKey::SpinRouletteWheel(),
          Payload({{0, Value::Bool(false)}, {1, Value::Int(4)}}));
  EXPECT_EQ(refused.Result(), false);
  EXPECT_EQ(w.model->free_spin_index, 2);

  // Key 1 is missing, so the index stays 2, while keys 2 and 3 still set the respin flag and the
  // advert index.
  Started<bool> partial(request.Execute());
  w.Reply(core::ResponseKey::SpinRouletteWheel(),
          Payload({{0, Value::Bool(true)}, {2, Value::Bool(true)}, {3, Value::Byte(6)}}));
  EXPECT_EQ(partial.Result(), true);
  EXPECT_EQ(w.model->free_spin_index, 2);
  EXPECT_TRUE(w.model->RespinForAdAvailable().Get());
  EXPECT_EQ(w.model->ad_spin_index, 6);

  Started<bool> full(request.Execute());
  w.Reply(core::ResponseKey::SpinRouletteWheel(), Payload({{0, Value::Bool(true)},
                                                           {1, Value::Int(5)},
                                                           {2, Value::Bool(false)},
                                                           {3, Value::Int(1)},
                                                           {4, Value::Int(7)}}));
  EXPECT_EQ(full.Result(), true);
  EXPECT_EQ(w.model->free_spin_index, 5);
  EXPECT_FALSE(w.model->RespinForAdAvailable().Get());
  EXPECT_EQ(w.model->bought_spin_index, 7);

  // Key 1 is valid and would turn 5 into 3, but the String under key 4 fails the whole reply, so
  // no field may be stored before all are read.
  Started<bool> wrong_kind(request.Execute());
  w.Reply(core::ResponseKey::SpinRouletteWheel(),
          Payload({{0, Value::Bool(true)}, {1, Value::Int(3)}, {4, Value::String("7")}}));
  EXPECT_EQ(wrong_kind.Result(), false);
  EXPECT_EQ(w.model->free_spin_index, 5);  // read whole, or not at all
}

TEST(RouletteCollectRequest, OnlyACreditedReplyIsTrue) {
  WheelWorld w;
  CollectRouletteRewardCommand collect(w.sender, w.cache, w.cache, w.loop, w.timings);
  // An empty payload counts as a refusal, because key 0 is missing.
  for (auto [payload, expected] :
       {std::pair{Payload({{0, Value::Bool(true)}}), true},
        std::pair{Payload({{0, Value::Bool(false)}}), false}, std::pair{Payload({}), false}}) {
    Started<bool> run(collect.Execute());
    w.Reply(core::ResponseKey::CollectRouletteReward(), payload);
    EXPECT_EQ(run.Result(), expected);
  }
  Started<bool> silent(collect.Execute());
  w.Advance(5.1);
  EXPECT_EQ(silent.Result(), false);
  // Three answered runs and the silent one: a request counts as sent whether or not a reply comes.
  EXPECT_EQ(w.Sent(71), 4);
}

}  // namespace
}  // namespace rewards::wheel
