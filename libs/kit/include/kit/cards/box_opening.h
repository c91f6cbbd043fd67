#pragma once
// The opening of a box of cards (a pack, a chest): the box whose cards the server has decided
// drops in while the model stays at Start, waits for a tap, opens, and its cards are dealt one
// by one through the kit's card area; a tap at the end closes. The model, the view that draws
// the box, the cards' side, the presenter and the flow's bindings are shared here; each opening
// gives how it reads its answer, which taps it takes, its trailing cards (dealt after the box's
// own, such as a pack's extra card), its close and its own extra steps. Frame loop only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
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

namespace core::cards {

enum class BoxOpeningState : std::int32_t {
  Start = 0,
  Dropping = 1,
  WaitingForTap = 2,
  Opening = 3,
  ShowingCards = 4,
  End = 5,
};

using BoxCard = std::shared_ptr<ICardFromPack>;

class BoxOpening {
 public:
  // `trailing_cards` are dealt after the box's own cards (they count on the counter too).
  explicit BoxOpening(int trailing_cards = 0) : trailing_(trailing_cards) {}
  virtual ~BoxOpening() = default;

  engine::ReactiveProperty<std::string>& AssetAddress() { return address_; }
  engine::ReactiveProperty<BoxOpeningState>& OpeningState() { return state_; }
  // The card being dealt (-1 before the first).
  engine::ReactiveProperty<int>& CurrentCardIndex() { return index_; }
  const std::vector<BoxCard>& Cards() const { return cards_; }
  int CardCount() const { return static_cast<int>(cards_.size()); }
  int TrailingCards() const { return trailing_; }
  void AddCard(BoxCard card);
  void ClearCards();
  engine::Observable<BoxCard> CardAdded() const { return added_.AsObservable(); }
  engine::Observable<engine::Unit> CardsCleared() const { return cleared_.AsObservable(); }

  // A new opening of these cards: before the first card at Start, then the cards (the box shows
  // at once and its drop counts them), then the box's look, set even when it equals the last
  // one so the same box twice loads again.
  void Begin(std::vector<std::shared_ptr<CardFromPack>> cards, const std::string& address);
  // The next card, or the end after the last (trailing ones included).
  void ShowNext();

 private:
  int trailing_;
  engine::ReactiveProperty<std::string> address_{std::string()};
  engine::ReactiveProperty<BoxOpeningState> state_{BoxOpeningState::Start};
  engine::ReactiveProperty<int> index_{-1};
  std::vector<BoxCard> cards_;
  engine::Subject<BoxCard> added_;
  engine::Subject<engine::Unit> cleared_;
};

class IBoxOpeningViewDelegate {
 public:
  virtual ~IBoxOpeningViewDelegate() = default;
  // A tap anywhere on the screen.
  virtual void OnPressed() = 0;
  // The drop has ended (also when skipped).
  virtual void OnBoxDropped() = 0;
  // The box stands open.
  virtual void OnBoxOpened() = 0;
};

// The box's screen, passive: the box that drops in, waits for a tap and opens; the text under
// it, the count of cards still to come and the loader. Texts arrive formatted. Main thread.
class IBoxOpeningView {
 public:
  virtual ~IBoxOpeningView() = default;
  virtual void SetDelegate(IBoxOpeningViewDelegate* delegate) = 0;
  virtual void ShowLoader(bool shown) = 0;
  // Shows the box of that address, closed and out of sight; false when there is no such box.
  virtual bool SetBox(const std::string& address) = 0;
  virtual void SetBottomText(const std::string& text) = 0;
  virtual void ShowCounter(bool shown) = 0;
  virtual void SetCounter(const std::string& text) = 0;
  // After a short delay the box drops in.
  virtual void StartDropAnimation() = 0;
  // Ends a running drop at once; nothing otherwise.
  virtual void SkipDropAnimation() = 0;
  virtual void StartOpenAnimation() = 0;
  // The box back at its start, closed; the text emptied.
  virtual void ResetView() = 0;
};

// The cards' side of the opening: the kit's card area in the client.
class IBoxCards {
 public:
  virtual ~IBoxCards() = default;
  virtual void AddCard(BoxCard card) = 0;
  // Destroys every card made and forgets the cards.
  virtual void Reset() = 0;
  // One slot per card held (and per trailing card).
  virtual void SetupSlots() = 0;
  // After a pause, card `index` flies into its slot; the end of its turn is reported.
  virtual void Animate(int index) = 0;
  // Lands the flying card at once.
  virtual void CompleteCurrent() = 0;
  virtual engine::Observable<engine::Unit> OnCardShown() const = 0;
};

// The box's deal through the kit's card area: a 0.2 s pause, the card from 0.55 of its size to
// the first stop and the show place, a hold, then into its slot, under its final parent 0.1 s
// in; its additional animation 0.4 s in (or never); above 15 slots the grid shrinks and every
// sixth card takes an extra slot.
CardOpeningAreaSettings BoxCardOpeningSettings(bool additional_animation);

// The box's own cards straight through the area.
class CardAreaBoxCards final : public IBoxCards {
 public:
  // The area outlives this object.
  explicit CardAreaBoxCards(CardOpeningArea& area) : area_(area) {}
  void AddCard(BoxCard card) override { area_.AddCard(std::move(card)); }
  void Reset() override {
    area_.Reset();
    area_.ClearCards();
  }
  void SetupSlots() override { area_.SetupSlots(); }
  void Animate(int index) override { area_.Animate(index); }
  void CompleteCurrent() override { area_.CompleteCurrent(); }
  engine::Observable<engine::Unit> OnCardShown() const override { return area_.OnCardShown(); }

 private:
  CardOpeningArea& area_;
};

// A tap before the cards are dealt, for the opening's own tap command.
struct BoxTappedSignal {};
struct BoxDroppedSignal {};
struct BoxOpenedSignal {};
struct NextBoxCardSignal {};

class SetBoxOpeningStateCommand final : public core::RunnableCommand {
 public:
  using Inject = engine::Inject<BoxOpening>;
  explicit SetBoxOpeningStateCommand(std::shared_ptr<BoxOpening> model)
      : model_(std::move(model)) {}
  core::ExecutionResult Execute() override;
  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Any; }

  BoxOpeningState state = BoxOpeningState::Start;

 private:
  std::shared_ptr<BoxOpening> model_;
};

class ShowNextBoxCardCommand final : public core::RunnableCommand {
 public:
  using Inject = engine::Inject<BoxOpening>;
  explicit ShowNextBoxCardCommand(std::shared_ptr<BoxOpening> model) : model_(std::move(model)) {}
  core::ExecutionResult Execute() override;
  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Any; }

 private:
  std::shared_ptr<BoxOpening> model_;
};

// The model into the view and the cards, the view's events and taps into signals.
class BoxOpeningPresenter : public core::DisposablePresenter,
                            public engine::IInitializable,
                            public IBoxOpeningViewDelegate {
 public:
  void Initialize() override;
  void Dispose() override;

  void OnPressed() override;
  void OnBoxDropped() override { signal_bus_->Fire<BoxDroppedSignal>(); }
  void OnBoxOpened() override { signal_bus_->Fire<BoxOpenedSignal>(); }

 protected:
  // A box that is missing falls back to `default_address` once.
  BoxOpeningPresenter(std::shared_ptr<BoxOpening> model, std::shared_ptr<IBoxOpeningView> view,
                      std::shared_ptr<IBoxCards> cards, std::shared_ptr<engine::SignalBus> signals,
                      std::string default_address);

  // The tap at the end, before the view resets: the opening's own close signal.
  virtual void FireClose() = 0;
  // The loader has just shown for a new box.
  virtual void OnLoading() {}
  // The box has loaded, just before it drops.
  virtual void OnLoaded() {}
  virtual void OnState(BoxOpeningState state);

  BoxOpening& Model() const { return *model_; }

 private:
  void SetBox(const std::string& address);
  void OnIndex(int index);
  void SetCounter(int n);

  std::shared_ptr<BoxOpening> model_;
  std::shared_ptr<IBoxOpeningView> view_;
  std::shared_ptr<IBoxCards> cards_;
  std::string default_address_;
};

// The flow's bindings on the scene's container, for a model bound as BoxOpening: the shared
// commands and signals; the activation of `scene` runs `read` (the opening's answer into the
// model), a tap before the cards runs `tap`; the drop waits for the tap, the open deals the
// first card and each card shown the next.
void InstallBoxOpeningFlow(engine::Container& container, std::string_view scene,
                           std::function<void()> read, std::function<void()> tap);

template <class ReadCommand, class TapCommand>
void InstallBoxOpeningFlow(engine::Container& container, std::string_view scene) {
  InstallBoxOpeningFlow(
      container, scene, [&container] { container.Resolve<ReadCommand>()->Run(); },
      [&container] { container.Resolve<TapCommand>()->Run(); });
}

// Runs the command on every signal of that type.
template <class Signal, class Command>
void RunOnSignal(engine::Container& container) {
  container.BindSignal<Signal>().ToFunction(
      [&container](Signal&) { container.Resolve<Command>()->Run(); });
}

}  // namespace core::cards
