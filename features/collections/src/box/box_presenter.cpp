/*
 * Shows the collection box model in its view: asset address, remaining time, completion and
 * rewards. Subscriptions made in Initialize push each change to the view, with numbers turned into
 * localized text on the way. Presses travel the other way, as signals on the bus. CompletionText
 * and RewardAmountText are free functions, and the bone sets presenter also uses the latter.
 */
#include "collections/box/box_presenter.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <optional>
#include <vector>

#include "collections/box/box_signals.h"
#include "core/format/composite_format.h"
#include "core/localization/localization_manager.h"
#include "core/utils/timer_text.h"

namespace collections {
namespace {

using core::LocalizationManager;

std::string TimerText(int seconds) {
  return core::utils::TimerTextFormatter(std::chrono::seconds(seconds));
}

bool IsCurrency(core::RewardType type) {
  return type == core::RewardType::Coins || type == core::RewardType::Tickets;
}

}  // namespace

// Turns a fraction into a percentage: 0.125 gives "12.5%", or "12,5%" in Russian.
std::string CompletionText(float fraction) {
  char number[32];
  // Seven significant digits hide the float's rounding noise: 0.1f times 100 is about 10.00000015
  // as a double and prints as "10". Trailing zeros are dropped too.
  std::snprintf(number, sizeof number, "%.7g", static_cast<double>(fraction) * 100.0);
  std::string text(number);
  if (LocalizationManager::CurrentLanguage() == LocalizationManager::kRussian) {
    for (char& c : text) {
      if (c == '.') c = ',';
    }
  }
  return text + "%";
}

std::string RewardAmountText(int value) {
  const std::string format = LocalizationManager::GetTranslation("collection_box/amount");
  const std::array<std::string, 1> args{std::to_string(value)};
  // If the translated format cannot be applied, the bare number is shown.
  return core::TryFormatComposite(format, args).value_or(args[0]);
}

CollectionBoxPresenter::CollectionBoxPresenter(std::shared_ptr<ICollectionsBoxReactive> model,
                                               std::shared_ptr<views::ICollectionBoxView> view,
                                               std::shared_ptr<engine::SignalBus> bus)
    : DisposablePresenter(std::move(bus)), model_(std::move(model)), view_(std::move(view)) {}

CollectionBoxPresenter::~CollectionBoxPresenter() {
  // The view is shared and may outlive the presenter, so it must not keep a pointer to it.
  if (view_) view_->SetDelegate(nullptr);
}

void CollectionBoxPresenter::Initialize() {
  const auto t = [](std::string_view term) { return LocalizationManager::GetTranslation(term); };
  view_->SetDelegate(this);
  view_->SetTexts({t("collection_box/title"), t("collection_box/progress"),
                   t("collection_box/ends_in"), t("collection_box/rewards"),
                   t("collection_box/season_over"), t("collection_box/open"),
                   t("collection_box/info")});
  view_->SetTimerText(TimerText(0));
  disposables_.Add(model_->BoxAssetAddress().Value().Subscribe(
      [this](const std::string& address) { view_->SetBoxAddress(address); }));
  // Holds the last enabled state across calls of the subscription. It starts empty, which differs
  // from both true and false, so the first value always reaches SetBoxEnabled.
  auto running = std::make_shared<std::optional<bool>>();
  disposables_.Add(model_->EndsInSeconds().Value().Subscribe([this, running](const int& seconds) {
    view_->SetTimerText(TimerText(seconds));
    const bool now = seconds > 0;
    // The countdown changes the text on each value but the box only when it crosses zero: 2, 1, 0
    // enables at 2, does nothing at 1 and disables at 0.
    if (*running != now) {
      *running = now;
      view_->SetBoxEnabled(now);
    }
  }));
  disposables_.Add(model_->CompletionProgress().Value().Subscribe(
      [this](const float& fraction) { view_->SetProgress(fraction, CompletionText(fraction)); }));
  const auto& rewards = model_->RewardsReactive();
  // Any change rebuilds the whole reward list, so tiles need no matching to single events.
  disposables_.Add(rewards.ObserveAdd().Subscribe([this](const auto&) { ShowRewards(); }));
  disposables_.Add(rewards.ObserveReset().Subscribe([this](const auto&) { ShowRewards(); }));
  ShowRewards();
}

void CollectionBoxPresenter::ShowRewards() {
  std::vector<views::BoxRewardViewData> tiles;
  for (const auto& reward : model_->RewardsReactive()) {
    const bool currency = IsCurrency(reward->RewardType());
    tiles.push_back({static_cast<int>(reward->RewardType()), currency, reward->Name(),
                     currency ? RewardAmountText(reward->Value()) : std::string()});
  }
  view_->SetRewards(tiles);
}

void CollectionBoxPresenter::OnBoxPressed() {
  signal_bus_->Fire<MoveToBoxContentSignal>();
}

void CollectionBoxPresenter::OnInfoPressed() {
  signal_bus_->Fire<ShowCollectionInfoSignal>();
}

}  // namespace collections
