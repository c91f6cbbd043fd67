/*
 * Runs the wheel popup from loading its scene to unloading it. A command loads the scene and runs
 * the sequence it provides; the sequence prepares the view, then loops over player actions, the
 * end of the countdown and pushed payments. Spins go through the model: the sequence sets the won
 * sector, the presenter animates it, and the view's finish callback brings the result state or the
 * next action. Presenter and sequence communicate through the model and the action source, so both
 * need the same instances.
 */
#include "rewards/wheel/roulette_popup.h"

#include <cmath>
#include <cstdio>
#include <exception>
#include <functional>
#include <stdexcept>

#include "core/localization/localization_manager.h"
#include "core/utils/timer_text.h"
#include "engine/log.h"
#include "engine/task_delays.h"

namespace rewards::wheel {
namespace {

const engine::Logger& Log() {
  static const engine::Logger log = engine::Log::Channel("wheel");
  return log;
}

const std::string kScene(kRoulettePopupScene);

}  // namespace

std::vector<views::RouletteSectorCells> SectorCells(const std::vector<Sector>& sectors) {
  std::vector<views::RouletteSectorCells> cells;
  for (const Sector& sector : sectors) {
    auto& out = cells.emplace_back();
    for (const core::Reward& reward : sector) {
      out.push_back({reward.Name(), std::to_string(reward.Value())});
    }
  }
  return cells;
}

void SetupRouletteViewCommand::Execute() {
  // A finished countdown wins over the offer: at 0 seconds the basic wheel is shown for the free
  // spin, at 3600 with an offer the advanced one, and at 3600 without an offer the basic one with
  // its spin button off.
  const bool advanced = model_->TimeToNextSpin() > 0 && model_->AdvancedWheelAvailable().Get();
  view_->SetRewards(SectorCells(advanced ? data_->advanced_rewards : data_->rewards));
  model_->Preset().Set(advanced ? RoulettePreset::Advanced : RoulettePreset::Basic);
  view_->ResetAllButtonsStates();
  // An index of -1 stands for no sector and makes the presenter reset the wheel.
  model_->SetWinSector(-1, false);
  view_->SetSpinState();
  view_->SetSpinButtonActive(model_->TimeToNextSpin() <= 0 ||
                             model_->AdvancedWheelAvailable().Get());
  model_->State().Set(RouletteState::Idle);
}

// Prepares the wheel for a spin already paid for. The choice by countdown is skipped and the spin
// controls are hidden, since the chain starts this spin itself.
void SetupRouletteViewCommand::ExecuteAsAdvanced() {
  view_->SetRewards(SectorCells(data_->advanced_rewards));
  model_->Preset().Set(RoulettePreset::Advanced);
  view_->ResetAllButtonsStates();
  model_->SetWinSector(-1, false);
  view_->DisableSpinState();
  view_->DisableResultState();
  model_->State().Set(RouletteState::Idle);
}

RouletteSequenceChain::RouletteSequenceChain(
    std::shared_ptr<core::next::IActionCommandAsync<std::string>> activate,
    std::shared_ptr<core::next::IActionCommandAsync<std::string>> deactivate,
    std::shared_ptr<RouletteActionSource> actions,
    std::shared_ptr<RequestRouletteInfoCommand> request_info,
    std::shared_ptr<RequestRouletteSpinInfoCommand> request_spin_info,
    std::shared_ptr<CollectRouletteRewardCommand> collect,
    std::shared_ptr<IShowRouletteRewards> show_rewards, std::shared_ptr<RouletteData> data,
    std::shared_ptr<RouletteModel> model, std::shared_ptr<BuyRouletteSpinCommand> buy,
    std::shared_ptr<SetupRouletteViewCommand> setup, std::shared_ptr<core::IShowRewardedAd> advert,
    std::shared_ptr<RouletteBoughtSectorCache> bought,
    std::shared_ptr<lobby::ICheckRoulettePaymentCommand> check_payment,
    std::shared_ptr<engine::FrameLoop> loop, std::shared_ptr<RouletteTimings> timings,
    std::shared_ptr<store::IPaymentPushNotificationModelReactive> push)
    : activate_(std::move(activate)),
      deactivate_(std::move(deactivate)),
      actions_(std::move(actions)),
      request_info_(std::move(request_info)),
      request_spin_info_(std::move(request_spin_info)),
      collect_(std::move(collect)),
      show_rewards_(std::move(show_rewards)),
      data_(std::move(data)),
      model_(std::move(model)),
      buy_(std::move(buy)),
      setup_(std::move(setup)),
      advert_(std::move(advert)),
      bought_(std::move(bought)),
      check_payment_(std::move(check_payment)),
      loop_(std::move(loop)),
      timings_(std::move(timings)),
      push_(std::move(push)) {}

// A delayed request still waiting uses the chain's own source, so it is ended here with the chain.
RouletteSequenceChain::~RouletteSequenceChain() {
  delayed_.Cancel();
}

// Works in three stages: information and payment are settled while the popup is still hidden, then
// the paid sector and the action loop run, then the popup is hidden again whatever happened in
// them. A failure before activation leaves nothing to hide.
engine::Task<void> RouletteSequenceChain::Execute(engine::CancellationToken token) {
  const bool informed = co_await request_info_->Execute(token);
  if (!informed) co_return;
  const bool has_bought_sector = co_await check_payment_->Execute(token);
  if (has_bought_sector) {
    setup_->ExecuteAsAdvanced();
  } else {
    setup_->Execute();
  }
  co_await activate_->Execute(kScene, token);

  // C++ does not allow co_await in a catch handler, so the exception is kept, the popup hidden,
  // and the exception thrown again at the end.
  std::exception_ptr failure;
  try {
    if (has_bought_sector) {
      const int sector = bought_->GetSector();
      SpinToIndex(sector, true);
      // This relies on SpinToIndex having already raised IsSpinning through the presenter; were it
      // still false, the wait would end at once.
      co_await WaitWhileSpinning(token);
      co_await ShowRewards(SectorOf(data_->advanced_rewards, sector), token);
      // Cleared after the rewards were shown: a cancellation or failure before this keeps the
      // stored spin for the next opening.
      bought_->Clear();
    }
    co_await ActionLoop(token);
  } catch (...) {
    failure = std::current_exception();
  }
  actions_->Dispose();
  // Hidden in every case, to its end: a cancelled caller's token would skip the hide.
  co_await deactivate_->Execute(kScene, engine::CancellationToken());
  model_->SetWinSector(-1, false);
  if (failure) std::rethrow_exception(failure);
}

// Each turn waits for the first of up to three events, handles it and starts anew with a fresh
// action and fresh waits. The loop ends when the player closes the popup or an exception passes
// through.
engine::Task<void> RouletteSequenceChain::ActionLoop(engine::CancellationToken token) {
  while (true) {
    co_await request_spin_info_->Execute(token);
    actions_->Initialize(token);
    auto action = actions_->Task();
    // Losing waits hang on this linked source, so a turn can end them without cancelling the
    // caller's token.
    engine::CancellationSource stop_timer = engine::CancellationSource::CreateLinked({token});
    auto time_up = model_->TimeToNextSpinIsUp().First(stop_timer.Token());
    // The order of insertion gives the winner's index its meaning: 0 is a player action, 1 the end
    // of the countdown, 2 a pushed payment. Without push_ there is no index 2.
    std::vector<engine::Task<RouletteActionType>> race;
    race.push_back(std::move(action));
    // WhenAny takes tasks of one type, so this wrapper returns a -1 that is never read. The task
    // is a parameter, not a capture: parameters live in the coroutine's frame, while captures
    // would go with the temporary lambda.
    race.push_back([](engine::Task<engine::Unit> up) -> engine::Task<RouletteActionType> {
      co_await std::move(up);
      co_return static_cast<RouletteActionType>(-1);
    }(std::move(time_up)));
    if (push_) {
      auto paid = push_->Success().First(stop_timer.Token());
      race.push_back([](engine::Task<engine::Unit> done) -> engine::Task<RouletteActionType> {
        co_await std::move(done);
        co_return static_cast<RouletteActionType>(-1);
      }(std::move(paid)));
    }
    const std::pair<std::size_t, RouletteActionType> first =
        co_await engine::WhenAny(std::move(race));
    stop_timer.Cancel();
    if (first.first == 2) {
      // A push purchase of the bought spin completed outside the application.
      actions_->Dispose();
      SpinBought();
      continue;
    }
    if (first.first == 1) {
      actions_->Dispose();
      // A spin in progress or a result not yet collected is left alone, because setup would clear
      // the won sector.
      if (model_->State().Get() == RouletteState::Idle) {
        co_await request_info_->Execute(token);
        setup_->Execute();
      }
      continue;
    }
    const bool close = co_await HandleAction(first.second, token);
    if (close) co_return;
  }
}

// True ends the loop, which just Close does; a declined purchase, an unfinished advert or a failed
// request gives false, and the loop waits for another action.
engine::Task<bool> RouletteSequenceChain::HandleAction(RouletteActionType action,
                                                       engine::CancellationToken token) {
  // Plain ifs with named results: GCC mis-compiles co_await inside switch cases and conditions.
  if (action == RouletteActionType::Close) co_return true;
  if (action == RouletteActionType::SpinForFree) {
    const bool drawn = co_await request_spin_info_->Execute(token);
    if (drawn) SpinToIndex(model_->free_spin_index, false);
  } else if (action == RouletteActionType::SpinForPay) {
    // Stored before paying, so the sector is known at the next opening if the payment is confirmed
    // after the application has gone.
    bought_->SetSector(model_->bought_spin_index);
    const bool paid = co_await buy_->Execute(data_->product_id, token);
    if (paid) SpinBought();
  } else if (action == RouletteActionType::Respin) {
    const core::AdStatus status = co_await advert_->Execute(kRespinPlacement, token);
    // Just an advert that ran to its end earns the spin, and its sector was already delivered with
    // earlier spin information.
    if (status == core::AdStatus::Ended) {
      SpinToIndex(model_->ad_spin_index, false);
      engine::FireAndForget(RequestSpinInfoWithDelay(), "Wheel spin information");
    }
  } else if (action == RouletteActionType::Collect) {
    const bool credited = co_await collect_->Execute(token);
    if (credited) {
      co_await ShowRewards(SectorOf(data_->rewards, model_->WinSectorReactive().Get().index),
                           token);
    }
  } else if (action == RouletteActionType::AdvancedCollect) {
    // No collect operation is sent for a paid spin; its rewards are only shown, taken from the
    // multiplied list.
    co_await ShowRewards(SectorOf(data_->advanced_rewards, model_->WinSectorReactive().Get().index),
                         token);
    bought_->Clear();
  }
  co_return false;
}

// The flag is set before the sector, because setting the sector starts the spin and OnSpinFinished
// reads the flag to choose what follows.
void RouletteSequenceChain::SpinToIndex(int index, bool spin_for_pay) {
  model_->spin_for_pay = spin_for_pay;
  model_->SetWinSector(index, true);
}

void RouletteSequenceChain::SpinBought() {
  SpinToIndex(model_->bought_spin_index, true);
  engine::FireAndForget(RequestSpinInfoWithDelay(), "Wheel spin information");
}

engine::Task<void> RouletteSequenceChain::RequestSpinInfoWithDelay() {
  // Not tied to the popup: the information is asked for even when it has closed meanwhile.
  auto request = request_spin_info_;
  co_await engine::Delay(*loop_, timings_->spin_info_delay, delayed_.Token());
  co_await request->Execute({});
}

// Takes the rewards by value, so a configuration replaced during the waits cannot change them.
// Information is refreshed first, so that setup chooses between the wheels by the new countdown.
engine::Task<void> RouletteSequenceChain::ShowRewards(std::vector<core::Reward> rewards,
                                                      engine::CancellationToken token) {
  co_await request_info_->Execute(token);
  co_await show_rewards_->Execute(std::move(rewards), token);
  setup_->Execute();
}

engine::Task<void> RouletteSequenceChain::WaitWhileSpinning(engine::CancellationToken token) {
  // A named condition: GCC 12 destroys a lambda made inside a co_await expression twice, which
  // released the model once too often.
  auto model = model_;
  const std::function<bool()> stopped = [model] { return !model->IsSpinning().Get(); };
  auto wait = engine::WaitUntil(*loop_, stopped, std::move(token));
  co_await std::move(wait);
}

std::vector<core::Reward> RouletteSequenceChain::SectorOf(const std::vector<Sector>& sectors,
                                                          int index) const {
  if (index < 0 || index >= static_cast<int>(sectors.size())) {
    // A sector the configuration does not hold: nothing to show rather than a crash.
    Log().Warn("Sector {} is not one of the wheel's {} sectors", index, sectors.size());
    return {};
  }
  return sectors[static_cast<std::size_t>(index)];
}

engine::Task<void> ShowRoulettePopupCommand::Execute(engine::CancellationToken token) {
  std::exception_ptr failure;
  try {
    co_await load_->Execute(kScene, token);
    auto chain = popup_->Get();
    if (!chain) throw std::logic_error("The wheel popup's scene provides no sequence");
    co_await chain->Execute(token);
  } catch (...) {
    failure = std::current_exception();
  }
  // Unloading takes an empty token and runs after a failed load too, so a cancelled caller does
  // not leave the scene behind.
  co_await unload_->Execute(kScene, engine::CancellationToken());
  if (failure) std::rethrow_exception(failure);
}

std::string FormatRoulettePrice(const RouletteData& data, const core::IClientInfo& client) {
  const std::string code = client.GetCurrencyCode();
  const auto it = data.prices.find(code);
  const double price = it == data.prices.end() ? 0.0 : it->second;
  char number[32];
  // Less than half a hundredth from a whole number counts as whole: 98.999 prints as 99, while
  // 149.5 prints as 149.50, or as 149,50 in roubles.
  const bool whole = std::fabs(price - std::round(price)) < 0.005;
  std::snprintf(number, sizeof number, whole ? "%.0f" : "%.2f", price);
  std::string text = number;
  if (code == "rub") {
    if (auto dot = text.find('.'); dot != std::string::npos) text[dot] = ',';
  }
  std::string format = client.GetCurrencyFormat();
  // The three characters of "{0}" give way to the number: "{0} RUB" becomes "149,50 RUB". A format
  // without them yields the bare number.
  if (const auto at = format.find("{0}"); at != std::string::npos) {
    format.replace(at, 3, text);
    return format;
  }
  return text;
}

void RoulettePresenter::Initialize() {
  view_->SetDelegate(this);
  auto t = [](std::string_view term) { return core::LocalizationManager::GetTranslation(term); };
  view_->SetTexts({t("roulette/title"), t("roulette/advanced_title"), t("roulette/collect_btn"),
                   t("roulette/respin_btn"), t("roulette/respin_unavailable"),
                   t("roulette/next_free_spin")});
  disposables_.Add(model_->Preset().Value().Subscribe([this](RoulettePreset preset) {
    view_->SetPreset(preset == RoulettePreset::Advanced ? views::RouletteLook::Advanced
                                                        : views::RouletteLook::Basic);
  }));
  disposables_.Add(model_->TimeToNextSpinReactive().Value().Subscribe(
      [this](int seconds) { ShowTimeToNextSpin(seconds); }));
  // The offer arrives with the countdown: the caption must not wait for the next tick.
  disposables_.Add(model_->AdvancedWheelAvailable().Changes().Subscribe(
      [this](bool) { ShowTimeToNextSpin(model_->TimeToNextSpin()); }));
  disposables_.Add(model_->RespinForAdAvailable().Value().Subscribe(
      [this](bool active) { view_->SetRespinForAdActive(active); }));
  disposables_.Add(model_->WinSectorReactive().Changes().Subscribe(
      [this](const WinSector& sector) { ShowWinSector(sector); }));
  // Controls are locked at the start of a spin, so the popup cannot be closed under a turning
  // wheel; the end is handled in OnSpinFinished.
  disposables_.Add(model_->IsSpinning().Changes().Subscribe([this](bool spinning) {
    if (!spinning) return;
    view_->SetCloseButtonActive(false);
    view_->DisableSpinState();
    view_->DisableResultState();
  }));
}

void RoulettePresenter::Dispose() {
  DisposablePresenter::Dispose();
  // The view was given a plain pointer to this presenter and must not call it once it is gone.
  view_->SetDelegate(nullptr);
}

void RoulettePresenter::OnSpinPressed() {
  actions_->TrySetResult(model_->TimeToNextSpin() <= 0 ? RouletteActionType::SpinForFree
                                                       : RouletteActionType::SpinForPay);
}

void RoulettePresenter::OnSpinFinished() {
  // Lowered first: the opening spin of a stored purchase waits on this value in WaitWhileSpinning.
  model_->IsSpinning().Set(false);
  // A paid spin goes straight to its rewards without a press; others show the result and wait for
  // the player.
  if (model_->spin_for_pay) {
    actions_->TrySetResult(RouletteActionType::AdvancedCollect);
    return;
  }
  view_->SetResultState();
  model_->State().Set(RouletteState::Result);
}

void RoulettePresenter::ShowTimeToNextSpin(int seconds) {
  view_->SetNextSpinCounter(core::utils::TimerTextFormatter(std::chrono::seconds(seconds)));
  view_->SetNextSpinCounterActive(seconds > 0);
  view_->SetSpinButtonCaption(
      seconds > 0 && model_->AdvancedWheelAvailable().Get()
          ? FormatRoulettePrice(*data_, *client_)
          : core::LocalizationManager::GetTranslation("roulette/spin_for_free_btn"));
}

void RoulettePresenter::ShowWinSector(const WinSector& sector) {
  if (sector.index < 0) {
    view_->ResetWheel();
    return;
  }
  if (sector.animate) {
    // Raised before the view starts, so the controls are locked first and a spin that ended at
    // once could not leave the value true.
    model_->IsSpinning().Set(true);
    model_->State().Set(RouletteState::Spinning);
    view_->SpinToIndex(sector.index);
    return;
  }
  view_->SetWinSector(sector.index);
  view_->SetResultState();
  model_->State().Set(RouletteState::Result);
}

void RouletteSceneInstaller::InstallBindings(engine::Container& container) {
  container.BindInterfacesTo<RoulettePresenter>().AsSingle();
  container.Bind<core::IRoulettePopupCommand, RouletteSequenceChain>().AsSingle();
  // Through this provider ShowRoulettePopupCommand, which is bound outside the scene, gets the
  // sequence.
  core::ContainerExtensions::RegisterSingletonResourceProvider<core::IRoulettePopupCommand>(
      container);
  container.Bind<RequestRouletteSpinInfoCommand>().AsSingle();
  container.Bind<CollectRouletteRewardCommand>().AsSingle();
  container.Bind<BuyRouletteSpinCommand>().AsSingle();
  container.Bind<SetupRouletteViewCommand>().AsSingle();
  container.Bind<RouletteActionSource>().AsSingle();
  // Without an advert network the respin is simply never granted.
  if (!container.HasBinding<core::IShowRewardedAd>()) {
    container.Bind<core::IShowRewardedAd, core::UnavailableRewardedAd>().AsSingle();
  }
}

}  // namespace rewards::wheel
