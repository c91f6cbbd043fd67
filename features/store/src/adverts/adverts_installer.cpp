/*
 * Registers the adverts feature with the container: default settings, signals, controllers and
 * commands, and finally the links that run a command when a signal fires. The bindings let signals
 * drive the feature: load and show signals reach the managers through commands, and finished
 * Yandex adverts and receipt replies reach the receipt commands.
 */
#include "store/adverts/adverts_installer.h"

#include "core/feature_signals/advert_signals.h"
#include "store/adverts/ad_commands.h"
#include "store/adverts/ad_managers.h"
#include "store/adverts/ads_callback_listener.h"
#include "store/adverts/advert_reward_receipts.h"
#include "store/adverts/rewarded_ads_watcher.h"
#include "store/adverts/ump_manager.h"

namespace store {
namespace {

// The check lets another installer declare the signal first; its options then stand and the ones
// given here are ignored.
template <class Signal>
void Declare(engine::Container& c, engine::SignalOptions options = {}) {
  if (!c.Signals().IsDeclared<Signal>()) c.DeclareSignal<Signal>(options);
}

// The signal's contents are not passed on, so this suits commands whose Run needs no input. The
// word template before ToMethod is required because the type it is called on depends on Signal;
// without it the angle bracket would parse as less-than.
template <class Signal, class Command>
void RunOn(engine::Container& c) {
  c.BindSignal<Signal>()
      .template ToMethod<Command>([](Command& command, Signal&) { command.Run(); })
      .FromResolve();
}

// Like RunOn, but for signals that carry parameters. These must be set before Run, which takes no
// argument and would otherwise work with whatever the command held before.
template <class Signal, class Command>
void RunWithPlacement(engine::Container& c) {
  c.BindSignal<Signal>()
      .template ToMethod<Command>([](Command& command, Signal& signal) {
        command.SetParameters(signal.parameters);
        command.Run();
      })
      .FromResolve();
}

}  // namespace

void InstallAdverts(engine::Container& c) {
  // Defaults are bound only when nothing is there yet, so a host that wants its own settings must
  // bind them before calling InstallAdverts.
  if (!c.TryResolve<AdvertsConfig>()) c.BindInstance(std::make_shared<AdvertsConfig>());
  if (!c.TryResolve<ReceiptSettings>()) c.BindInstance(std::make_shared<ReceiptSettings>());

  // Declared ahead of the BindSignal calls below that refer to them. Two loaded signals get the
  // answer option; the others keep the default options.
  Declare<core::LoadInterstitialSignal>(c);
  Declare<core::ShowInterstitialSignal>(c);
  Declare<core::InterstitialResultSignal>(c);
  Declare<core::LoadRewardedAdType1Signal>(c);
  Declare<core::ShowRewardedAdType1Signal>(c);
  // An advert's "loaded" answer: nobody may be listening (no advert card on screen).
  const engine::SignalOptions answer{.may_have_no_subscriber = true};
  Declare<core::RewardedAdType1IsLoadedSignal>(c, answer);
  Declare<core::RewardedAdType1FinishedSignal>(c);
  Declare<core::LoadRewardedAdType2Signal>(c);
  Declare<core::ShowRewardedAdType2Signal>(c);
  Declare<core::RewardedAdType2IsLoadedSignal>(c, answer);
  Declare<core::RewardedAdType2SkippedSignal>(c);
  Declare<core::RewardedAdType2FinishedSignal>(c);
  Declare<core::RewardedAdYandexFinishedSignal>(c);
  Declare<core::RewardedAdReceiptResponseSignal>(c);
  Declare<RewardedAdType2FailedSignal>(c);

  c.BindInterfacesAndSelfTo<UmpManager>().AsSingle();
  c.BindInterfacesAndSelfTo<NewAdMobRewardedAdType1Controller>().NonLazy();
  c.BindInterfacesAndSelfTo<NewAdMobRewardedAdType2Controller>().NonLazy();
  c.BindInterfacesAndSelfTo<NewAdMobInterstitialController>().AsSingle();
  c.BindInterfacesAndSelfTo<YandexInterstitialController>().NonLazy();
  c.BindInterfacesAndSelfTo<YandexRewardedAdController>().NonLazy();
  c.BindInterfacesAndSelfTo<AppLovinInitializer>().NonLazy();
  c.BindInterfacesAndSelfTo<ApplovinRewarded>().NonLazy();
  c.BindInterfacesAndSelfTo<ApplovinInterstitial>().NonLazy();
  c.BindInterfacesAndSelfTo<InterstitialManager>().NonLazy();
  c.BindInterfacesAndSelfTo<RewardedAdManager>().NonLazy();
  c.BindInterfacesAndSelfTo<RewardedAdType2Manager>().NonLazy();
  // Nothing calls the listener or the watcher directly for its work; they subscribe and fire
  // signals by themselves, so they are bound NonLazy instead of waiting for someone to resolve
  // them.
  c.BindInterfacesAndSelfTo<AdsCallbackListener>().NonLazy();
  c.BindInterfacesAndSelfTo<RewardedAdsWatcher>().NonLazy();
  c.Bind<RewardedAdsReceiptsData>().AsSingle();
  c.Bind<RewardedAdsReceiptWebRequest>().AsSingle();
  c.BindInterfacesAndSelfTo<RewardedAdsReceiptWatcher>().NonLazy();

  c.Bind<LoadInterstitialCommand>().AsSingle();
  c.Bind<ShowInterstitialCommand>().AsSingle();
  // One template serves both advert types, told apart by the manager and the loaded signal. The
  // RunOn calls below must name the same pair, or they would ask for a type that is not bound.
  c.Bind<LoadRewardedAdCommand<RewardedAdManager, core::RewardedAdType1IsLoadedSignal>>()
      .AsSingle();
  c.Bind<LoadRewardedAdCommand<RewardedAdType2Manager, core::RewardedAdType2IsLoadedSignal>>()
      .AsSingle();
  c.Bind<ShowRewardedAdType1Command>().AsSingle();
  c.Bind<ShowRewardedAdType2Command>().AsSingle();
  c.BindInterfacesAndSelfTo<ShowRewardedAdCommand, core::IShowRewardedAd>().AsSingle();
  c.Bind<HandleRewardedAdFinishedCommand>().AsSingle();
  c.Bind<HandleRewardedAdReceiptValidationCommand>().AsSingle();

  RunOn<core::LoadInterstitialSignal, LoadInterstitialCommand>(c);
  RunOn<core::ShowInterstitialSignal, ShowInterstitialCommand>(c);
  RunOn<core::LoadRewardedAdType1Signal,
        LoadRewardedAdCommand<RewardedAdManager, core::RewardedAdType1IsLoadedSignal>>(c);
  RunOn<core::LoadRewardedAdType2Signal,
        LoadRewardedAdCommand<RewardedAdType2Manager, core::RewardedAdType2IsLoadedSignal>>(c);
  RunWithPlacement<core::ShowRewardedAdType1Signal, ShowRewardedAdType1Command>(c);
  RunWithPlacement<core::ShowRewardedAdType2Signal, ShowRewardedAdType2Command>(c);
  // AdsCallbackListener fires this for a finished Yandex advert, and the command queues a receipt
  // for its placement.
  c.BindSignal<core::RewardedAdYandexFinishedSignal>()
      .ToMethod<HandleRewardedAdFinishedCommand>(
          [](HandleRewardedAdFinishedCommand& command,
             core::RewardedAdYandexFinishedSignal& signal) { command.Run(signal.placement); })
      .FromResolve();
  // Fired with the body of a successful receipt post; the command then decides whether the receipt
  // leaves the queue.
  c.BindSignal<core::RewardedAdReceiptResponseSignal>()
      .ToMethod<HandleRewardedAdReceiptValidationCommand>(
          [](HandleRewardedAdReceiptValidationCommand& command,
             core::RewardedAdReceiptResponseSignal& signal) { command.Run(signal.response); })
      .FromResolve();
}

}  // namespace store
