#pragma once
// The scene "Chest_Opening": one chest whose cards the server has decided (the cached answer
// of 60) drops in, waits for a tap, opens with a glow and deals its cards one by one; a last
// tap fires the close signal. Its own close command, which moves on to the inventory, runs only
// in the opening's context; on the daily chest's road that context stays inactive and the
// daily chest's wait on the same signal takes the player back. Frame loop only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/commands/runnable_command.h"
#include "core/presenters/disposable_presenter.h"
#include "engine/container.h"
#include "engine/initializable.h"
#include "engine/reactive/reactive_property.h"
#include "engine/reactive/subject.h"
#include "engine/reactive/unit.h"
#include "engine/signal_bus.h"
#include "kit/cards/card_from_pack.h"
#include "kit/cards/card_opening_area.h"
#include "rewards/views/chest_opening/open_chest_view.h"
#include "wire/messaging/response_cache.h"

namespace core {
class SceneTransitionController;
}  // namespace core

namespace rewards::chest_opening {

enum class ChestOpeningState : std::int32_t {
  Start = 0,
  Dropping = 1,
  WaitingForTap = 2,
  Opening = 3,
  ShowingPrizes = 4,
  End = 5,
};

inline constexpr const char* kDefaultChestAddress = "ChestPrefab/free";

class ChestOpening {
 public:
  engine::ReactiveProperty<std::string>& ChestAssetAddress() { return address_; }
  engine::ReactiveProperty<ChestOpeningState>& OpeningState() { return state_; }
  engine::ReactiveProperty<int>& CurrentPrizeIndex() { return index_; }
  const std::vector<std::shared_ptr<core::cards::ICardFromPack>>& Prizes() const { return prizes_; }
  void AddPrize(std::shared_ptr<core::cards::ICardFromPack> card);
  void ClearPrizes();
  engine::Observable<std::shared_ptr<core::cards::ICardFromPack>> PrizeAdded() const {
    return added_.AsObservable();
  }
  engine::Observable<engine::Unit> PrizesCleared() const { return cleared_.AsObservable(); }

 private:
  engine::ReactiveProperty<std::string> address_{std::string()};
  engine::ReactiveProperty<ChestOpeningState> state_{ChestOpeningState::Start};
  engine::ReactiveProperty<int> index_{-1};
  std::vector<std::shared_ptr<core::cards::ICardFromPack>> prizes_;
  engine::Subject<std::shared_ptr<core::cards::ICardFromPack>> added_;
  engine::Subject<engine::Unit> cleared_;
};

// The cards' side of the opening: the kit's card area in the client.
class IPrizeCards {
 public:
  virtual ~IPrizeCards() = default;
  virtual void AddCard(std::shared_ptr<core::cards::ICardFromPack> card) = 0;
  // Destroys every card made and forgets the cards.
  virtual void Reset() = 0;
  // One slot per card held.
  virtual void SetupSlots() = 0;
  // After a pause, card `index` flies into its slot; the end of its turn is reported.
  virtual void Animate(int index) = 0;
  // Lands the flying card at once.
  virtual void CompleteCurrent() = 0;
  virtual engine::Observable<engine::Unit> OnCardShown() const = 0;
};

struct PressWhenChestOpeningSignal {};
struct ChestDroppedSignal {};
struct ChestOpenedSignal {};
struct NextPrizeCardSignal {};

// Reads the cached answer of 60 into the model; refused (and nothing changes) when it is
// missing, unsuccessful or not opened.
class HandleOpenChestCommand final : public core::RunnableCommand {
 public:
  using Inject = engine::Inject<core::IResponseCache, ChestOpening>;
  HandleOpenChestCommand(std::shared_ptr<core::IResponseCache> responses,
                         std::shared_ptr<ChestOpening> model)
      : responses_(std::move(responses)), model_(std::move(model)) {}
  core::ExecutionResult Execute() override;
  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Any; }

 private:
  std::shared_ptr<core::IResponseCache> responses_;
  std::shared_ptr<ChestOpening> model_;
};

// Dropping -> WaitingForTap -> Opening; refused in any other state.
class PressWhenChestIsOpeningCommand final : public core::RunnableCommand {
 public:
  using Inject = engine::Inject<ChestOpening>;
  explicit PressWhenChestIsOpeningCommand(std::shared_ptr<ChestOpening> model)
      : model_(std::move(model)) {}
  core::ExecutionResult Execute() override;
  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Any; }

 private:
  std::shared_ptr<ChestOpening> model_;
};

class SetOpeningStateCommand final : public core::RunnableCommand {
 public:
  using Inject = engine::Inject<ChestOpening>;
  explicit SetOpeningStateCommand(std::shared_ptr<ChestOpening> model) : model_(std::move(model)) {}
  core::ExecutionResult Execute() override;
  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Any; }

  ChestOpeningState state = ChestOpeningState::Start;

 private:
  std::shared_ptr<ChestOpening> model_;
};

// The next card, or the end after the last.
class ShowPrizeCardCommand final : public core::RunnableCommand {
 public:
  using Inject = engine::Inject<ChestOpening>;
  explicit ShowPrizeCardCommand(std::shared_ptr<ChestOpening> model) : model_(std::move(model)) {}
  core::ExecutionResult Execute() override;
  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Any; }

 private:
  std::shared_ptr<ChestOpening> model_;
};

// The inventory's road out: clears the model and moves from this scene to "Inventory".
class CloseChestOpeningSceneCommand final : public core::RunnableCommand {
 public:
  using Inject = engine::Inject<ChestOpening, engine::Optional<core::SceneTransitionController>>;
  CloseChestOpeningSceneCommand(std::shared_ptr<ChestOpening> model,
                                std::shared_ptr<core::SceneTransitionController> scenes)
      : model_(std::move(model)), scenes_(std::move(scenes)) {}
  core::ExecutionResult Execute() override;
  core::ExecutionContext GetAllowedContext() const override {
    return core::ExecutionContext::ChestOpening;
  }

 private:
  std::shared_ptr<ChestOpening> model_;
  std::shared_ptr<core::SceneTransitionController> scenes_;
};

// The model into the view and the cards, the view's events and taps into signals.
class ChestOpeningPresenter final : public core::DisposablePresenter,
                                    public engine::IInitializable,
                                    public views::IOpenChestViewDelegate {
 public:
  using Inject =
      engine::Inject<ChestOpening, views::IOpenChestView, IPrizeCards, engine::SignalBus>;
  ChestOpeningPresenter(std::shared_ptr<ChestOpening> model,
                        std::shared_ptr<views::IOpenChestView> view,
                        std::shared_ptr<IPrizeCards> cards,
                        std::shared_ptr<engine::SignalBus> signals)
      : DisposablePresenter(signals),
        model_(std::move(model)),
        view_(std::move(view)),
        cards_(std::move(cards)),
        signals_(std::move(signals)) {}
  void Initialize() override;
  void Dispose() override;

  void OnPressed() override;
  void OnChestDropped() override { signals_->Fire<ChestDroppedSignal>(); }
  void OnChestOpened() override { signals_->Fire<ChestOpenedSignal>(); }

 private:
  void SetChest(const std::string& address);
  void OnState(ChestOpeningState state);
  void SetCounter(int n);

  std::shared_ptr<ChestOpening> model_;
  std::shared_ptr<views::IOpenChestView> view_;
  std::shared_ptr<IPrizeCards> cards_;
  std::shared_ptr<engine::SignalBus> signals_;
};

// The chest's deal through the kit's card area: a 0.2 s pause, the card from 0.55 of its size
// to the first stop and the show place, a hold, then into its slot; above 15 cards the grid
// shrinks and every sixth card takes an extra slot.
core::cards::CardOpeningAreaSettings ChestCardOpeningSettings();

class CardAreaPrizeCards final : public IPrizeCards {
 public:
  // The area outlives this object.
  explicit CardAreaPrizeCards(core::cards::CardOpeningArea& area) : area_(area) {}
  void AddCard(std::shared_ptr<core::cards::ICardFromPack> card) override {
    area_.AddCard(std::move(card));
  }
  void Reset() override {
    area_.Reset();
    area_.ClearCards();
  }
  void SetupSlots() override { area_.SetupSlots(); }
  void Animate(int index) override { area_.Animate(index); }
  void CompleteCurrent() override { area_.CompleteCurrent(); }
  engine::Observable<engine::Unit> OnCardShown() const override { return area_.OnCardShown(); }

 private:
  core::cards::CardOpeningArea& area_;
};

// The scene's bindings; the scene binds views::IOpenChestView and IPrizeCards first.
struct ChestOpeningInstaller {
  static void InstallBindings(engine::Container& container);
};

}  // namespace rewards::chest_opening
