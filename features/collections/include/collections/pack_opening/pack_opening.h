#pragma once
// The scene "Pack_Opening": the pack whose cards the server has decided (the cached answer of
// 53) falls in, waits for a tap, opens and deals its cards one by one, then one extra card face
// down that a rewarded advert ("_packs") reveals; a tap at the end goes back to the inventory.
// Frame loop only.

#include <memory>
#include <string>

#include "collections/views/pack_opening/open_pack_view.h"
#include "core/commands/runnable_command.h"
#include "engine/container.h"
#include "engine/reactive/reactive_property.h"
#include "engine/signal_bus.h"
#include "engine/tween/sequence.h"
#include "kit/cards/additional_card.h"
#include "kit/cards/box_opening.h"
#include "kit/cards/card_from_pack.h"
#include "kit/cards/card_opening_area.h"
#include "wire/messaging/response_cache.h"

namespace core {
class SceneTransitionController;
}  // namespace core

namespace collections {

using PackOpeningState = core::cards::BoxOpeningState;

inline constexpr const char* kDefaultPackAddress = "PacksPrefab/free";
inline constexpr const char* kPacksAdvertPlacement = "_packs";

using PackCard = core::cards::BoxCard;

// The pack's cards and, dealt after them, the extra card (the index past the cards).
class PackOpening final : public core::cards::BoxOpening {
 public:
  PackOpening() : BoxOpening(1) {}
  engine::ReactiveProperty<bool>& IsAnimating() { return animating_; }
  engine::ReactiveProperty<bool>& IsRequestingExtraCard() { return requesting_; }
  // The extra card once its advert has finished.
  engine::ReactiveProperty<PackCard>& ExtraCard() { return extra_; }

 private:
  engine::ReactiveProperty<bool> animating_{false};
  engine::ReactiveProperty<bool> requesting_{false};
  engine::ReactiveProperty<PackCard> extra_{PackCard()};
};

// The cards' side of the opening: the kit's card area and the extra card in the client. The
// slots take one more for the extra card; an index past the cards deals the extra card face
// down with its watch button.
class IPackCards : public core::cards::IBoxCards {
 public:
  // The extra card's face (none: empty).
  virtual void SetExtraCard(const core::cards::ICardFromPack* card) = 0;
  // Turns the extra card over, then plays its additional animation.
  virtual void RevealExtraCard() = 0;
  // The watch button: waiting for the advert's result, or offered again.
  virtual void SetExtraWaiting(bool waiting) = 0;
  virtual engine::Observable<engine::Unit> OnWatchExtraCard() const = 0;
};

struct GetExtraCardSignal {};
struct ClosePackOpeningSignal {};

// Reads the cached answer of 53 into the model; refused (and nothing changes) when it is
// missing or not opened. The cards up to the first faulty record are kept.
class HandleOpenPackCommand final : public core::RunnableCommand {
 public:
  using Inject = engine::Inject<core::IResponseCache, PackOpening>;
  HandleOpenPackCommand(std::shared_ptr<core::IResponseCache> responses,
                        std::shared_ptr<PackOpening> model)
      : responses_(std::move(responses)), model_(std::move(model)) {}
  core::ExecutionResult Execute() override;
  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Any; }

 private:
  std::shared_ptr<core::IResponseCache> responses_;
  std::shared_ptr<PackOpening> model_;
};

// WaitingForTap -> Opening; refused in any other state.
class PressWhenPackIsOpeningCommand final : public core::RunnableCommand {
 public:
  using Inject = engine::Inject<PackOpening>;
  explicit PressWhenPackIsOpeningCommand(std::shared_ptr<PackOpening> model)
      : model_(std::move(model)) {}
  core::ExecutionResult Execute() override;
  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Any; }

 private:
  std::shared_ptr<PackOpening> model_;
};

// Asks for the "_packs" rewarded advert.
class GetExtraCardCommand final : public core::RunnableCommand {
 public:
  using Inject = engine::Inject<PackOpening, engine::SignalBus>;
  GetExtraCardCommand(std::shared_ptr<PackOpening> model, std::shared_ptr<engine::SignalBus> bus)
      : model_(std::move(model)), bus_(std::move(bus)) {}
  core::ExecutionResult Execute() override;
  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Any; }

 private:
  std::shared_ptr<PackOpening> model_;
  std::shared_ptr<engine::SignalBus> bus_;
};

// A finished advert: the extra card of the cached answer, when it reads.
class HandleExtraCardCommand final : public core::RunnableCommand {
 public:
  using Inject = engine::Inject<core::IResponseCache, PackOpening>;
  HandleExtraCardCommand(std::shared_ptr<core::IResponseCache> responses,
                         std::shared_ptr<PackOpening> model)
      : responses_(std::move(responses)), model_(std::move(model)) {}
  core::ExecutionResult Execute() override;
  core::ExecutionContext GetAllowedContext() const override {
    return core::ExecutionContext::PackOpening;
  }

 private:
  std::shared_ptr<core::IResponseCache> responses_;
  std::shared_ptr<PackOpening> model_;
};

// A skipped advert only clears the request.
class SkippedRewardedVideoCommand final : public core::RunnableCommand {
 public:
  using Inject = engine::Inject<PackOpening>;
  explicit SkippedRewardedVideoCommand(std::shared_ptr<PackOpening> model)
      : model_(std::move(model)) {}
  core::ExecutionResult Execute() override;
  core::ExecutionContext GetAllowedContext() const override {
    return core::ExecutionContext::PackOpening;
  }

 private:
  std::shared_ptr<PackOpening> model_;
};

// Clears the model and moves from this scene to "Inventory".
class ClosePackOpeningSceneCommand final : public core::RunnableCommand {
 public:
  using Inject = engine::Inject<PackOpening, engine::Optional<core::SceneTransitionController>>;
  ClosePackOpeningSceneCommand(std::shared_ptr<PackOpening> model,
                               std::shared_ptr<core::SceneTransitionController> scenes)
      : model_(std::move(model)), scenes_(std::move(scenes)) {}
  core::ExecutionResult Execute() override;
  core::ExecutionContext GetAllowedContext() const override {
    return core::ExecutionContext::PackOpening;
  }

 private:
  std::shared_ptr<PackOpening> model_;
  std::shared_ptr<core::SceneTransitionController> scenes_;
};

// The box opening's presenter with the extra card: its face, its reveal and its watch button.
class PackOpeningPresenter final : public core::cards::BoxOpeningPresenter {
 public:
  using Inject = engine::Inject<PackOpening, views::IOpenPackView, IPackCards, engine::SignalBus>;
  PackOpeningPresenter(std::shared_ptr<PackOpening> model,
                       std::shared_ptr<views::IOpenPackView> view,
                       std::shared_ptr<IPackCards> cards,
                       std::shared_ptr<engine::SignalBus> signals)
      : BoxOpeningPresenter(model, std::move(view), cards, std::move(signals), kDefaultPackAddress),
        model_(std::move(model)),
        cards_(std::move(cards)) {}
  void Initialize() override;

 private:
  void FireClose() override { signal_bus_->Fire<ClosePackOpeningSignal>(); }
  void OnLoaded() override { cards_->SetExtraCard(nullptr); }
  void OnExtraCard(const PackCard& card);

  std::shared_ptr<PackOpening> model_;
  std::shared_ptr<IPackCards> cards_;
};

// The pack's deal through the kit's card area, the card's additional animation included.
inline core::cards::CardOpeningAreaSettings PackCardOpeningSettings() {
  return core::cards::BoxCardOpeningSettings(true);
}

class CardAreaPackCards final : public IPackCards {
 public:
  // Everything given outlives this object; `extra_flying` moves the extra card's view and
  // `hide_extra` takes it off the screen.
  CardAreaPackCards(engine::TweenManager& tweens, core::cards::CardOpeningArea& area,
                    core::cards::AdditionalCardView& extra,
                    core::cards::IFlyingCardView& extra_flying, std::function<void()> hide_extra);
  ~CardAreaPackCards() override;
  void AddCard(PackCard card) override { area_.AddCard(std::move(card)); }
  void Reset() override;
  void SetupSlots() override { area_.SetupSlots(1); }
  void Animate(int index) override;
  void CompleteCurrent() override { area_.CompleteCurrent(); }
  engine::Observable<engine::Unit> OnCardShown() const override { return area_.OnCardShown(); }
  void SetExtraCard(const core::cards::ICardFromPack* card) override { extra_.SetupCard(card); }
  void RevealExtraCard() override;
  void SetExtraWaiting(bool waiting) override;
  engine::Observable<engine::Unit> OnWatchExtraCard() const override { return extra_.OnClick(); }

 private:
  engine::TweenManager& tweens_;
  core::cards::CardOpeningArea& area_;
  core::cards::AdditionalCardView& extra_;
  core::cards::IFlyingCardView& extra_flying_;
  std::function<void()> hide_extra_;
  engine::Sequence swipe_;
};

// The scene's bindings; the scene binds views::IOpenPackView and IPackCards first.
struct PackOpeningInstaller {
  static void InstallBindings(engine::Container& container);
};

}  // namespace collections
