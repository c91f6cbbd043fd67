#pragma once
// The VIP popup's presenter: the offers' tiles follow the model (a tile per offer, its
// selection from the offer), the purchase button follows the purchase flow's loader and is
// off while there is nothing to buy, the popup turns to "you are VIP" as the player's VIP time
// runs; the player's presses become the popup's signals, the sound of a newly picked tile and
// the policy and terms pages. Frame loop only.

#include <memory>
#include <string>
#include <unordered_map>

#include "core/commands/open_url_command.h"
#include "core/models/player_global_data.h"
#include "core/presenters/disposable_presenter.h"
#include "core/web_service/web_service_client.h"
#include "engine/initializable.h"
#include "kit/sound/sound_player.h"
#include "store/views/promo_vip_view.h"
#include "store/vip/vip_subscription.h"

namespace store {

// The policy and terms pages' addresses: each host (scheme, host and port) and the page's
// path on it.
struct VipPageAddresses {
  std::string policy_host;
  std::string terms_host;
  static constexpr const char* kPolicyPath = "/tessoria/policy.html";
  static constexpr const char* kTermsPath = "/tessoria/tos.html";
};

// The benefit rows the popup has, each looked up as "vip/adv_2.0_{row}".
inline constexpr int kVipBenefitRows = 5;

class PromoVipPresenter final : public core::DisposablePresenter,
                                public engine::IInitializable,
                                public views::IPromoVipViewDelegate {
 public:
  using Inject = engine::Inject<IVipSubscription, core::IReactivePlayerGlobalData,
                                views::IPromoVipView, engine::SignalBus, core::OpenURLCommand,
                                engine::Optional<core::ISoundPlayer>, VipPageAddresses>;
  PromoVipPresenter(std::shared_ptr<IVipSubscription> model,
                    std::shared_ptr<core::IReactivePlayerGlobalData> player,
                    std::shared_ptr<views::IPromoVipView> view,
                    std::shared_ptr<engine::SignalBus> bus,
                    std::shared_ptr<core::OpenURLCommand> open_url,
                    std::shared_ptr<core::ISoundPlayer> sounds,
                    std::shared_ptr<VipPageAddresses> pages)
      : core::DisposablePresenter(std::move(bus)),
        model_(std::move(model)),
        player_(std::move(player)),
        view_(std::move(view)),
        open_url_(std::move(open_url)),
        sounds_(std::move(sounds)),
        pages_(std::move(pages)) {}
  ~PromoVipPresenter() override;

  void Initialize() override;
  void Dispose() override;

  void OnBack() override;
  void OnPurchase() override;
  void OnCancelSubscription() override;
  void OnTileClicked(VipDurationType duration) override;
  void OnPrivacyPolicy() override;
  void OnTerms() override;

 private:
  void ShowProduct(const std::shared_ptr<VipProduct>& product);
  void UpdatePurchaseEnabled();

  std::shared_ptr<IVipSubscription> model_;
  std::shared_ptr<core::IReactivePlayerGlobalData> player_;
  std::shared_ptr<views::IPromoVipView> view_;
  std::shared_ptr<core::OpenURLCommand> open_url_;
  std::shared_ptr<core::ISoundPlayer> sounds_;
  std::shared_ptr<VipPageAddresses> pages_;
  // The selection follows of the offers shown now, by length.
  std::unordered_map<int, engine::Disposable> tiles_;
  bool vip_ = false;
};

}  // namespace store
