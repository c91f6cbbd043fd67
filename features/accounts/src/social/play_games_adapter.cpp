/*
 * Signs the player in through Google Play Games and reports the profile after a delay. The
 * platform's completion goes through a mutex-guarded queue to Tick, which then runs OnSignInDone.
 * That starts the delayed report, which a newer successful sign-in or the destructor cancels.
 */
#include "accounts/social/provider_adapters.h"
#include "engine/task_delays.h"

namespace accounts {

GooglePlayGamesController::GooglePlayGamesController(std::shared_ptr<IPlayGames> platform,
                                                     std::shared_ptr<engine::FrameLoop> loop,
                                                     PlayGamesTimings timings)
    : platform_(std::move(platform)), loop_(std::move(loop)), timings_(timings) {}

// The pending report holds a plain pointer to this adapter, so it must be cancelled before the
// adapter goes away.
GooglePlayGamesController::~GooglePlayGamesController() {
  pending_report_.Cancel();
}

void GooglePlayGamesController::EnsureActive() const {
  if (!platform_->IsActivePlatform()) platform_->Activate();
}

bool GooglePlayGamesController::IsLoggedIn() const {
  EnsureActive();
  return platform_->IsAuthenticated();
}

void GooglePlayGamesController::Enqueue(std::function<void()> action) {
  std::lock_guard<std::mutex> lock(*queue_mutex_);
  queue_->push_back(std::move(action));
}

void GooglePlayGamesController::Tick(const engine::FrameTime&) {
  std::function<void()> action;
  {
    std::lock_guard<std::mutex> lock(*queue_mutex_);
    if (queue_->empty()) return;
    action = std::move(queue_->front());
    queue_->pop_front();
  }
  // One action runs per Tick, outside the lock: an action that calls Enqueue would otherwise lock
  // the same non-recursive mutex twice.
  action();
}

void GooglePlayGamesController::Login() {
  EnsureActive();
  if (platform_->IsAuthenticated()) {
    OnSignInDone();
    return;
  }
  // The completion may come from the platform's thread: it only queues; the queued action
  // runs on the frame loop, where the adapter lives (the queue outlives a destroyed adapter,
  // whose Tick then never runs it).
  auto queue = queue_;
  auto mutex = queue_mutex_;
  // The bool is ignored; OnSignInDone asks the platform itself whether the player is
  // authenticated.
  platform_->Authenticate([this, queue, mutex](bool) {
    std::lock_guard<std::mutex> lock(*mutex);
    queue->push_back([this] { OnSignInDone(); });
  });
}

void GooglePlayGamesController::OnSignInDone() {
  if (!platform_->IsAuthenticated()) {
    RaiseGetUserInfoFailed();
    return;
  }
  SocialProfile profile{platform_->UserId(), platform_->UserName(), platform_->UserImageUrl(),
                        AuthType::GPGS, ""};
  // A second sign-in within the delay replaces the first report, so the profile is not raised
  // twice.
  pending_report_.Cancel();
  pending_report_ = engine::CancellationSource();
  // Captures nothing: the coroutine outlives this lambda object, so what it needs is passed as
  // parameters, which live in the coroutine's own frame.
  auto report = [](GooglePlayGamesController* self, SocialProfile profile, engine::FrameLoop& loop,
                   engine::Seconds delay, engine::CancellationToken token) -> engine::Task<void> {
    co_await engine::Delay(loop, delay, token);
    // Covers a cancelled delay that returns normally, before self is touched.
    if (token.IsCancelled()) co_return;
    self->RaiseGotUserInfo(profile);
  };
  engine::FireAndForget(
      report(this, std::move(profile), *loop_, timings_.report_delay, pending_report_.Token()),
      "Google Play Games profile report");
}

}  // namespace accounts
