/*
 * Exercises cancellation with no event loop: a source hands out tokens, callbacks are registered
 * on a token, and Cancel runs them before it returns, so the tests read plain flags and strings
 * right afterwards. Linked sources pass on a parent's cancel, and TokenOf turns the end of a
 * Lifetime into the same signal. A registration handle removes its callback when disposed.
 */
#include "engine/cancellation.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/task.h"

namespace engine {
namespace {

TEST(Cancellation, DefaultTokenIsNeverCancelledAndIgnoresRegistrations) {
  CancellationToken token;
  bool ran = false;
  auto registration = token.Register([&] { ran = true; });
  EXPECT_FALSE(token.IsCancelled());
  EXPECT_FALSE(token.CanBeCancelled());
  EXPECT_FALSE(registration.IsActive());
  EXPECT_NO_THROW(token.ThrowIfCancelled());
  EXPECT_FALSE(ran);
}

TEST(Cancellation, CancelRunsCallbacksOnceInRegistrationOrder) {
  CancellationSource source;
  const auto token = source.Token();
  std::string order;
  auto a = token.Register([&] { order += 'a'; });
  auto b = token.Register([&] { order += 'b'; });
  auto c = token.Register([&] { order += 'c'; });
  // With b unregistered first, the cancel leaves "ac"; the second Cancel adds nothing.
  b.Dispose();
  source.Cancel();
  source.Cancel();
  EXPECT_EQ(order, "ac");
  EXPECT_TRUE(token.IsCancelled());
  EXPECT_THROW(token.ThrowIfCancelled(), TaskCancelled);

  auto late = token.Register([&] { order += 'L'; });  // runs at once
  EXPECT_EQ(order, "acL");
  EXPECT_FALSE(late.IsActive());
}

TEST(Cancellation, CallbacksMayUnregisterOthersAndThemselvesWhileCancelling) {
  CancellationSource source;
  std::string order;
  // Both handles stand before the callbacks because the first one captures them by reference and
  // disposes its own registration while it runs.
  Disposable second;
  Disposable first = source.Token().Register([&] {
    order += '1';
    first.Dispose();
    second.Dispose();
  });
  second = source.Token().Register([&] { order += '2'; });
  // This throw must stay inside Cancel, or the fourth callback would be skipped and the result
  // would be "1" instead of "14".
  auto third = source.Token().Register([&] { throw std::runtime_error("logged, not fatal"); });
  auto fourth = source.Token().Register([&] { order += '4'; });
  source.Cancel();
  EXPECT_EQ(order, "14");
}

TEST(Cancellation, LinkedSourceFollowsAnyParentAndStopsListeningWhenDestroyed) {
  CancellationSource a;
  CancellationSource b;
  auto linked = CancellationSource::CreateLinked({a.Token(), b.Token()});
  b.Cancel();
  EXPECT_TRUE(linked.IsCancelled());
  EXPECT_FALSE(a.IsCancelled());

  CancellationSource parent;
  bool ran = false;
  {
    auto short_lived = CancellationSource::CreateLinked({parent.Token()});
    auto registration = short_lived.Token().Register([&] { ran = true; });
    registration.Release();
  }
  // The linked source has gone with its block, so the parent has nothing left to notify.
  parent.Cancel();
  EXPECT_FALSE(ran);

  // A parent that is already cancelled makes the linked source start out cancelled.
  auto from_cancelled = CancellationSource::CreateLinked({CancellationToken::Cancelled()});
  EXPECT_TRUE(from_cancelled.IsCancelled());
}

TEST(Cancellation, TokenOfLifetimeIsCancelledWhenItEnds) {
  Lifetime lifetime;
  const auto token = TokenOf(lifetime);
  EXPECT_FALSE(token.IsCancelled());
  lifetime.End();
  EXPECT_TRUE(token.IsCancelled());
  EXPECT_TRUE(TokenOf(lifetime).IsCancelled());
}

}  // namespace
}  // namespace engine
