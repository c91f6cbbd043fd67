#pragma once
// The shell mini game's offer on the collection screen: the stars towards the game from the
// collections reply (49, key 2), and the two-phase opening: a tap loads "Mini Game" hidden and
// asks it to prepare; its ready signal hands the collection over to it. The offer stays
// preparing (spinner, no taps) until "Collection" shows again. Frame loop only.

#include <memory>
#include <string>
#include <tuple>

#include "collections/views/shell_game/gift_bar_view.h"
#include "core/commands/async_command.h"
#include "core/commands/runnable_command.h"
#include "core/presenters/disposable_presenter.h"
#include "core/scenes/scene_transition_controller.h"
#include "engine/container.h"
#include "engine/initializable.h"
#include "engine/reactive/reactive_property.h"
#include "engine/signal_bus.h"
#include "wire/messaging/handle_response_command.h"
#include "wire/messaging/response_cache.h"
#include "wire/messaging/sender.h"

namespace collections {

// The gift bar's button was tapped.
struct ShellGameClickedSignal {};

class IShellGameProgress {
 public:
  virtual ~IShellGameProgress() = default;
  virtual int Current() const = 0;
  virtual void SetCurrent(int stars) = 0;
  virtual int Total() const = 0;
  virtual void SetTotal(int stars) = 0;
  virtual void SetRewardAddress(std::string address) = 0;
  virtual void SetIsLoading(bool loading) = 0;
};

class ShellGameProgress final : public IShellGameProgress {
 public:
  using Interfaces = std::tuple<IShellGameProgress>;
  int Current() const override { return current_.Get(); }
  void SetCurrent(int stars) override { current_.Set(stars); }
  int Total() const override { return total_.Get(); }
  void SetTotal(int stars) override { total_.Set(stars); }
  void SetRewardAddress(std::string address) override { reward_address_.Set(std::move(address)); }
  void SetIsLoading(bool loading) override { waiting_.Set(loading); }

  const engine::IReadOnlyReactiveProperty<int>& CurrentReactive() const { return current_; }
  const engine::IReadOnlyReactiveProperty<int>& TotalReactive() const { return total_; }
  const engine::IReadOnlyReactiveProperty<std::string>& RewardAddress() const {
    return reward_address_;
  }
  const engine::IReadOnlyReactiveProperty<bool>& WaitingForGameToLoad() const { return waiting_; }

 private:
  engine::ReactiveProperty<int> current_{0};
  engine::ReactiveProperty<int> total_{0};
  engine::ReactiveProperty<std::string> reward_address_{std::string()};
  engine::ReactiveProperty<bool> waiting_{false};
};

// Sends operation 49 with the empty payload.
class RequestShellGameProgressCommand final : public core::RunnableCommand {
 public:
  using Inject = engine::Inject<core::ISender>;
  explicit RequestShellGameProgressCommand(std::shared_ptr<core::ISender> sender)
      : sender_(std::move(sender)) {}
  core::ExecutionResult Execute() override;
  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Any; }

 private:
  std::shared_ptr<core::ISender> sender_;
};

// Key 2 of every collections reply: the reward's address, the stars, the total, in that order
// (a faulty field leaves the ones after it as they were).
class HandleOfferProgressCommand final : public core::HandleResponseCommand {
 public:
  using Inject = engine::Inject<core::IResponseCache, IShellGameProgress>;
  HandleOfferProgressCommand(std::shared_ptr<core::IResponseCache> responses,
                             std::shared_ptr<IShellGameProgress> progress)
      : HandleResponseCommand(std::move(responses), core::ResponseKey::Collections()),
        progress_(std::move(progress)) {}
  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Any; }

 protected:
  void Handle(const std::shared_ptr<ostrin::OstrinHashtable>& payload) override;

 private:
  std::shared_ptr<IShellGameProgress> progress_;
};

// Loads "Mini Game" hidden (a loaded one reports at once), marks the offer preparing and asks
// the game to prepare its data and assets. One preparation per visit: taps while one is under
// way or the offer is preparing start nothing.
class PrepareShellGameCommand final : public core::RunnableAsyncCommand {
 public:
  using Inject =
      engine::Inject<core::SceneTransitionController, engine::SignalBus, IShellGameProgress>;
  PrepareShellGameCommand(std::shared_ptr<core::SceneTransitionController> scenes,
                          std::shared_ptr<engine::SignalBus> bus,
                          std::shared_ptr<IShellGameProgress> progress)
      : scenes_(std::move(scenes)), bus_(std::move(bus)), progress_(std::move(progress)) {}
  engine::Task<core::ExecutionResult> Execute() override;
  core::ExecutionContext GetAllowedContext() const override {
    return core::ExecutionContext::Collection;
  }
  void Construct(engine::Container& container) {
    RunnableAsyncCommand::Construct(container);
    scope_ = container.ScopeToken();
  }

 private:
  std::shared_ptr<core::SceneTransitionController> scenes_;
  std::shared_ptr<engine::SignalBus> bus_;
  std::shared_ptr<IShellGameProgress> progress_;
  engine::CancellationToken scope_;
  bool preparing_ = false;
};

// "Collection" hands over to "Mini Game"; refused outside the collection's context.
class MoveToShellGameCommand final : public core::RunnableCommand {
 public:
  using Inject = engine::Inject<core::SceneTransitionController>;
  explicit MoveToShellGameCommand(std::shared_ptr<core::SceneTransitionController> scenes)
      : scenes_(std::move(scenes)) {}
  core::ExecutionResult Execute() override;
  core::ExecutionContext GetAllowedContext() const override {
    return core::ExecutionContext::Collection;
  }

 private:
  std::shared_ptr<core::SceneTransitionController> scenes_;
};

// The offer is ready again once "Collection" has shown.
class ResetLoadingStateCommand final : public core::RunnableCommand {
 public:
  using Inject = engine::Inject<IShellGameProgress>;
  explicit ResetLoadingStateCommand(std::shared_ptr<IShellGameProgress> progress)
      : progress_(std::move(progress)) {}
  core::ExecutionResult Execute() override;
  core::ExecutionContext GetAllowedContext() const override {
    return core::ExecutionContext::Collection;
  }

 private:
  std::shared_ptr<IShellGameProgress> progress_;
};

class ShellGameOfferPresenter final : public core::DisposablePresenter,
                                      public engine::IInitializable,
                                      public views::IGiftBarViewDelegate {
 public:
  using Interfaces = std::tuple<engine::IInitializable, engine::IDisposable>;
  using Inject = engine::Inject<engine::SignalBus, views::IGiftBarView, ShellGameProgress>;
  ShellGameOfferPresenter(std::shared_ptr<engine::SignalBus> bus,
                          std::shared_ptr<views::IGiftBarView> view,
                          std::shared_ptr<ShellGameProgress> progress)
      : DisposablePresenter(std::move(bus)),
        view_(std::move(view)),
        progress_(std::move(progress)) {}
  ~ShellGameOfferPresenter() override { view_->SetDelegate(nullptr); }

  void Initialize() override;
  void OnGiftBarPressed() override { signal_bus_->Fire(ShellGameClickedSignal{}); }

 private:
  std::shared_ptr<views::IGiftBarView> view_;
  std::shared_ptr<ShellGameProgress> progress_;
};

// The offer's bindings in the "Collection" scene; `bind_view` binds views::IGiftBarView (the
// presenter comes with it), none in headless scenes.
class ShellGameOfferInstaller {
 public:
  explicit ShellGameOfferInstaller(std::function<void(engine::Container&)> bind_view = {})
      : bind_view_(std::move(bind_view)) {}
  void InstallBindings(engine::Container& container) const;

 private:
  std::function<void(engine::Container&)> bind_view_;
};

}  // namespace collections
