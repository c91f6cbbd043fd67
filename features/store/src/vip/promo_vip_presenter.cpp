/*
 * Drives the VIP popup: it shows offer tiles, benefits and subscription state, and turns the
 * view's events into signals or page openings. Initialize sets the static texts, then follows the
 * offer list, the running purchase, the VIP timer and the renewal state. Choosing a tile just
 * fires a selection signal; the tile is redrawn when the product's is_selected changes. The
 * purchase button depends on both VIP state and offers, so changes to either recompute it.
 */
#include "store/vip/promo_vip_presenter.h"

#include <vector>

#include "core/localization/localization_manager.h"
#include "core/signals/app_signals.h"
#include "kit/system_message/system_message_presets.h"
#include "store/vip/vip_commands.h"
#include "store/vip/vip_offer_texts.h"

namespace store {
namespace {

std::string T(std::string_view term) {
  return core::LocalizationManager::GetTranslation(term);
}

}  // namespace

PromoVipPresenter::~PromoVipPresenter() {
  // The view may outlive the presenter, so it must not keep a delegate pointer to a destroyed
  // object.
  view_->SetDelegate(nullptr);
}

void PromoVipPresenter::Initialize() {
  view_->SetDelegate(this);
  view_->SetTexts({T("vip/title"), T("vip/you_are_vip"), T("vip/continue"),
                   T("vip/subscription_info"), T("vip/privacy_policy"), T("vip/terms"),
                   T("vip/cancel_subscription")});
  std::vector<std::string> benefits;
  for (int row = 0; row < kVipBenefitRows; ++row) {
    const std::string term = "vip/adv_2.0_" + std::to_string(row);
    // Row 2 uses the term "vip/adv_2.0_2". A missing translation becomes an empty string, so later
    // benefits keep their row numbers.
    benefits.push_back(core::LocalizationManager::TryGetTranslation(term).value_or(""));
  }
  view_->SetBenefits(benefits);

  disposables_.Add(model_->IsPurchasing().Value().Subscribe(
      [this](const bool& purchasing) { view_->SetPurchaseRequesting(purchasing); }));
  auto& products = model_->Products();
  // Removes tiles left in the view before the current offers are drawn; offers that arrive later
  // come through the add event.
  view_->ClearTiles();
  for (const auto& product : products) ShowProduct(product);
  disposables_.Add(products.ObserveAdd().Subscribe(
      [this](const engine::CollectionAddEvent<std::shared_ptr<VipProduct>>& added) {
        ShowProduct(added.value);
        UpdatePurchaseEnabled();
      }));
  disposables_.Add(products.ObserveReset().Subscribe([this](const engine::Unit&) {
    // Dropping the tile subscriptions also frees their durations, so the offers added after a
    // reset can claim the tiles again.
    tiles_.clear();
    view_->ClearTiles();
    UpdatePurchaseEnabled();
  }));
  disposables_.Add(player_->IsVipTimerRunningReactive().Value().Subscribe([this](const bool& vip) {
    // Stored before UpdatePurchaseEnabled, which reads vip_.
    vip_ = vip;
    view_->SetVipActive(vip);
    UpdatePurchaseEnabled();
  }));
  disposables_.Add(model_->SubscriptionWillRenew().Value().Subscribe(
      [this](const bool& renews) { view_->SetCancelSubscriptionShown(renews); }));
}

void PromoVipPresenter::Dispose() {
  // The tile subscriptions are held in their own map, so they are released here before the base
  // class disposes of the rest.
  tiles_.clear();
  core::DisposablePresenter::Dispose();
}

void PromoVipPresenter::ShowProduct(const std::shared_ptr<VipProduct>& product) {
  const VipDurationType duration = product->duration;
  view_->ShowTile(
      duration, TileTexts(duration, product->localized_price, product->extra, product->free_trial));
  // The first offer of a length owns its tile.
  if (tiles_.contains(static_cast<int>(duration))) return;
  // The map holds one subscription for each duration, and that product alone drives the tile's
  // selected mark.
  tiles_[static_cast<int>(duration)] = product->is_selected.Value().Subscribe(
      [this, duration](const bool& selected) { view_->SetTileSelected(duration, selected); });
}

void PromoVipPresenter::UpdatePurchaseEnabled() {
  // A VIP's button closes the popup; otherwise it needs an offer to buy.
  view_->SetPurchaseEnabled(vip_ || !model_->Products().Empty());
}

void PromoVipPresenter::OnBack() {
  // The view's back button takes the same signal route as a hardware back press.
  core::HardwareBackPressSignal press;
  signal_bus_->Fire(press);
}

void PromoVipPresenter::OnPurchase() {
  // Sends no product: the press carries no data, so its handler has to know the selected offer
  // from elsewhere.
  PressContinueSignal press;
  signal_bus_->Fire(press);
}

// Requests a confirmation message; nothing is cancelled in this method itself.
void PromoVipPresenter::OnCancelSubscription() {
  signal_bus_->Fire(core::system_message::Request(
      core::system_message::SystemMessagePresets::VipCancelConfirmation()));
}

void PromoVipPresenter::OnTileClicked(VipDurationType duration) {
  // The click sound plays when the tile was not selected yet. The selection signal is fired in
  // both cases, so its handlers must accept a repeat of the current choice.
  bool selected = false;
  for (const auto& product : model_->Products()) {
    if (product->duration == duration && product->is_selected.Get()) selected = true;
  }
  if (!selected && sounds_) sounds_->Play(core::Sounds::IngameButtonClick, true);
  SelectVipSubscriptonSignal select{duration};
  signal_bus_->Fire(select);
}

void PromoVipPresenter::OnPrivacyPolicy() {
  // The host comes from the pages settings and the path is fixed, so the host must be set for the
  // address to be complete.
  open_url_->Run(pages_->policy_host + VipPageAddresses::kPolicyPath);
}

void PromoVipPresenter::OnTerms() {
  open_url_->Run(pages_->terms_host + VipPageAddresses::kTermsPath);
}

}  // namespace store
