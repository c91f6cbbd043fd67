/*
 * Checks a source that pushes values to its subscribers: the order of delivery, changes made while
 * a value is going round, completion, and how long a subscription lasts. Subscribers append to a
 * string or add to a sum, so one comparison shows who was called and with what.
 */
#include "engine/reactive/subject.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace engine {
namespace {

TEST(Subject, DeliversInSubscriptionOrderAndHonoursChangesDuringADelivery) {
  Subject<int> subject;
  std::string log;
  Disposable late;
  Disposable self;
  self = subject.Subscribe([&](int v) {
    log += "self" + std::to_string(v) + ' ';
    self.Dispose();  // unsubscribes itself mid-delivery
  });
  auto adder = subject.Subscribe([&](int v) {
    log += "adder" + std::to_string(v) + ' ';
    // This handler runs for both values. Without the guard, the second would replace the late
    // subscription with a new one.
    if (!late.IsActive())
      late = subject.Subscribe([&](int w) { log += "late" + std::to_string(w) + ' '; });
  });
  auto last = subject.Subscribe([&](int v) { log += "last" + std::to_string(v) + ' '; });

  subject.OnNext(1);
  EXPECT_EQ(log, "self1 adder1 last1 ");  // the late subscriber waits for the next value
  log.clear();
  subject.OnNext(2);
  EXPECT_EQ(log, "adder2 last2 late2 ");
  // The three are adder, last and late; self has left.
  EXPECT_EQ(subject.ObserverCount(), 3u);
}

TEST(Subject, CompletionEndsSubscribersNowAndLater) {
  std::string log;
  Observable<int> stream;
  Disposable kept;
  {
    Subject<int> subject;
    // The stream is used after its subject has gone, and a subscriber who comes then is completed
    // at once, without a value.
    stream = subject.AsObservable();
    kept = stream.Subscribe([&](int v) { log += std::to_string(v); }, [&] { log += "|done"; });
    subject.OnNext(1);
  }  // destroyed: completes
  EXPECT_EQ(log, "1|done");
  auto after = stream.Subscribe([&](int) { log += "never"; }, [&] { log += "|at once"; });
  EXPECT_EQ(log, "1|done|at once");

  Subject<int> completed;
  completed.OnCompleted();
  completed.OnNext(5);
  EXPECT_FALSE(completed.HasObservers());
}

TEST(Subject, SubscriptionEndsWithItsHandleAndOutlivesNothing) {
  auto subject = std::make_unique<Subject<int>>();
  int seen = 0;
  {
    auto handle = subject->Subscribe([&](int v) { seen += v; });
    subject->OnNext(1);
  }
  // The handle ended with its block, so the 10 is not added: the sum stays 1 and not 11.
  subject->OnNext(10);
  EXPECT_EQ(seen, 1);
  auto handle = subject->Subscribe([&](int v) { seen += v; });
  subject.reset();
  handle.Dispose();  // safe after the subject is gone
  EXPECT_EQ(seen, 1);
}

}  // namespace
}  // namespace engine
