#pragma once
// The scene "Pack_Opening": the pack whose cards the server has decided (the cached answer of
// 53) falls in, waits for a tap, opens and deals its cards one by one, then one extra card face
// down that a rewarded advert ("_packs") reveals; a tap at the end goes back to the inventory.
// Frame loop only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "collections/views/pack_opening/open_pack_view.h"
#include "core/commands/runnable_command.h"
#include "core/presenters/disposable_presenter.h"
#include "engine/container.h"
#include "engine/initializable.h"
#include "engine/reactive/reactive_property.h"
#include "engine/reactive/subject.h"
#include "engine/reactive/unit.h"
#include "engine/signal_bus.h"
#include "engine/tween/sequence.h"
#include "kit/cards/additional_card.h"
#include "kit/cards/card_from_pack.h"
#include "kit/cards/card_opening_area.h"
#include "wire/messaging/response_cache.h"

namespace core {
class SceneTransitionController;
}  // namespace core

namespace collections {

enum class PackOpeningState : std::int32_t {
  Start = 0,
  Dropping = 1,
  WaitingForTap = 2,
  Opening = 3,
  ShowingCards = 4,
  End = 5,
};

inline constexpr const char* kDefaultPackAddress = "PacksPrefab/free";
inline constexpr const char* kPacksAdvertPlacement = "_packs";

using PackCard = std::shared_ptr<core::cards::ICardFromPack>;

class PackOpening {
 public:
  engine::ReactiveProperty<std::string>& PackAssetAddress() { return address_; }
  engine::ReactiveProperty<bool>& IsAnimating() { return animating_; }
  engine::ReactiveProperty<bool>& IsRequestingExtraCard() { return requesting_; }
  engine::ReactiveProperty<PackOpeningState>& OpeningState() { return state_; }
  // The card being dealt; the number of cards for the extra card.
  engine::ReactiveProperty<int>& CurrentCardIndex() { return index_; }
  const std::vector<PackCard>& Cards() const { return cards_; }
  void AddCard(PackCard card);
  void ClearCards();
  engine::Observable<PackCard> CardAdded() const { return added_.AsObservable(); }
  engine::Observable<engine::Unit> CardsCleared() const { return cleared_.AsObservable(); }
  // The extra card once its advert has finished.
  engine::ReactiveProperty<PackCard>& ExtraCard() { return extra_; }

 private:
  engine::ReactiveProperty<std::string> address_{std::string()};
  engine::ReactiveProperty<bool> animating_{false};
  engine::ReactiveProperty<bool> requesting_{false};
  engine::ReactiveProperty<PackOpeningState> state_{PackOpeningState::Start};
  engine::ReactiveProperty<int> index_{-1};
  std::vector<PackCard> cards_;
  engine::Subject<PackCard> added_;
  engine::Subject<engine::Unit> cleared_;
  engine::ReactiveProperty<PackCard> extra_{PackCard()};
};

// The cards' side of the opening: the kit's card area and the extra card in the client.
class IPackCards {
 public:
  virtual ~IPackCards() = default;
  virtual void AddCard(PackCard card) = 0;
  // Destroys every card made and forgets the cards; the extra card locked and hidden.
  virtual void Reset() = 0;
  // One slot per card held and one for the extra card.
  virtual void SetupSlots() = 0;
  // After a pause, card `index` flies into its slot; an index past the cards deals the extra
  // card face down with its watch button. The end of each turn is reported.
  virtual void Animate(int index) = 0;
  // Lands the flying card at once.
  virtual void CompleteCurrent() = 0;
  virtual engine::Observable<engine::Unit> OnCardShown() const = 0;
  // The extra card's face (none: empty).
  virtual void SetExtraCard(const core::cards::ICardFromPack* card) = 0;
  // Turns the extra card over, then plays its additional animation.
  virtual void RevealExtraCard() = 0;
  // The watch button: waiting for the advert's result, or offered again.
  virtual void SetExtraWaiting(bool waiting) = 0;
  virtual engine::Observable<engine::Unit> OnWatchExtraCard() const = 0;
};

struct PressWhenPackIsOpeningSignal {};
struct PackDroppedSignal {};
struct PackOpenedSignal {};
struct NextBoneSignal {};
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

class SetPackOpeningStateCommand final : public core::RunnableCommand {
 public:
  using Inject = engine::Inject<PackOpening>;
  explicit SetPackOpeningStateCommand(std::shared_ptr<PackOpening> model)
      : model_(std::move(model)) {}
  core::ExecutionResult Execute() override;
  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Any; }

  PackOpeningState state = PackOpeningState::Start;

 private:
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

// The next card (the extra card after the last), or the end after the extra card.
class ShowBoneCommand final : public core::RunnableCommand {
 public:
  using Inject = engine::Inject<PackOpening>;
  explicit ShowBoneCommand(std::shared_ptr<PackOpening> model) : model_(std::move(model)) {}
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

// The model into the view and the cards, the view's events and taps into signals.
class PackOpeningPresenter final : public core::DisposablePresenter,
                                   public engine::IInitializable,
                                   public views::IOpenPackViewDelegate {
 public:
  using Inject = engine::Inject<PackOpening, views::IOpenPackView, IPackCards, engine::SignalBus>;
  PackOpeningPresenter(std::shared_ptr<PackOpening> model,
                       std::shared_ptr<views::IOpenPackView> view,
                       std::shared_ptr<IPackCards> cards,
                       std::shared_ptr<engine::SignalBus> signals)
      : DisposablePresenter(signals),
        model_(std::move(model)),
        view_(std::move(view)),
        cards_(std::move(cards)),
        signals_(std::move(signals)) {}
  void Initialize() override;
  void Dispose() override;

  void OnPressed() override;
  void OnPackDropped() override { signals_->Fire<PackDroppedSignal>(); }
  void OnPackOpened() override { signals_->Fire<PackOpenedSignal>(); }

 private:
  void SetPack(const std::string& address);
  void OnState(PackOpeningState state);
  void OnIndex(int index);
  void OnExtraCard(const PackCard& card);
  void SetCounter(int n);
  int CardCount() const { return static_cast<int>(model_->Cards().size()); }

  std::shared_ptr<PackOpening> model_;
  std::shared_ptr<views::IOpenPackView> view_;
  std::shared_ptr<IPackCards> cards_;
  std::shared_ptr<engine::SignalBus> signals_;
};

// The pack's deal through the kit's card area: a 0.2 s pause, the card from 0.55 of its size
// to the first stop and the show place, a hold, then into its slot; its additional animation
// 0.4 s in; above 15 slots the grid shrinks and every sixth card takes an extra slot.
core::cards::CardOpeningAreaSettings PackCardOpeningSettings();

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
