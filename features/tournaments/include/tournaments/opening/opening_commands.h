/*
 * Moves one shared opening model from a claim's cards to the return to the list.
 * HandleOpenChestCommand fills the model, and the presenter answers Start by asking for a card.
 * Each landed card asks for another, so ShowPrizeCardCommand runs once per card and once more to
 * reach End, after which the screen's button leads to the close. The commands pass nothing to each
 * other directly and meet only in ICardsOpening.
 */
#pragma once
// The commands of the reward cards opening. Frame loop only.
//
//   command                         allowed       effect
//   HandleOpenChestCommand          any           from the cached successful claim reply: index
//                                                 -1, the reply's cards, state Start
//   ShowPrizeCardCommand            any           the next card (ShowingPrizes), or End when none
//                                                 is left
//   SetOpeningStateCommand          any           writes its state
//   CloseChestOpeningSceneCommand   CardsOpening  cards emptied; back to "Tournaments" with the
//                                                 list's bars

#include <memory>

#include "core/commands/runnable_command.h"
#include "core/scenes/scene_transition_controller.h"
#include "engine/container.h"
#include "engine/signal_bus.h"
#include "tournaments/opening/cards_opening.h"
#include "wire/messaging/response_cache.h"

namespace tournaments::opening {

class HandleOpenChestCommand final : public core::RunnableCommand {
 public:
  using Inject = engine::Inject<core::IResponseCache, ICardsOpening>;
  HandleOpenChestCommand(std::shared_ptr<core::IResponseCache> responses,
                         std::shared_ptr<ICardsOpening> opening)
      : responses_(std::move(responses)), opening_(std::move(opening)) {}
  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Any; }
  // The index has to go back to -1 because the scene stays loaded between openings: a position
  // left from the last claim would make the new one start past its first card.
  core::ExecutionResult Execute() override;

 private:
  std::shared_ptr<core::IResponseCache> responses_;
  std::shared_ptr<ICardsOpening> opening_;
};

class ShowPrizeCardCommand final : public core::RunnableCommand {
 public:
  using Inject = engine::Inject<ICardsOpening>;
  explicit ShowPrizeCardCommand(std::shared_ptr<ICardsOpening> opening)
      : opening_(std::move(opening)) {}
  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Any; }
  // With three cards the index goes from -1 to 0, 1 and 2, and the fourth run sets End. With no
  // cards the first run already does.
  core::ExecutionResult Execute() override;

 private:
  std::shared_ptr<ICardsOpening> opening_;
};

class SetOpeningStateCommand final : public core::RunnableCommand {
 public:
  using Inject = engine::Inject<ICardsOpening>;
  explicit SetOpeningStateCommand(std::shared_ptr<ICardsOpening> opening)
      : opening_(std::move(opening)) {}
  core::ExecutionContext GetAllowedContext() const override { return core::ExecutionContext::Any; }
  // Only stores the state in the command; the model changes when Execute() runs. Without this call
  // the command carries Start.
  void SetState(CardsOpeningState state) { state_ = state; }
  core::ExecutionResult Execute() override;

 private:
  std::shared_ptr<ICardsOpening> opening_;
  CardsOpeningState state_ = CardsOpeningState::Start;
};

class CloseChestOpeningSceneCommand final : public core::RunnableCommand {
 public:
  using Inject = engine::Inject<ICardsOpening, core::SceneTransitionController, engine::SignalBus>;
  CloseChestOpeningSceneCommand(std::shared_ptr<ICardsOpening> opening,
                                std::shared_ptr<core::SceneTransitionController> scenes,
                                std::shared_ptr<engine::SignalBus> signal_bus)
      : opening_(std::move(opening)),
        scenes_(std::move(scenes)),
        signal_bus_(std::move(signal_bus)) {}
  core::ExecutionContext GetAllowedContext() const override {
    // Leaving is the one step tied to a context, while the other commands here accept any.
    return core::ExecutionContext::CardsOpening;
  }
  // The hidden scene keeps its model, so cards not emptied here would stay in it until the next
  // claim.
  core::ExecutionResult Execute() override;

 private:
  std::shared_ptr<ICardsOpening> opening_;
  std::shared_ptr<core::SceneTransitionController> scenes_;
  std::shared_ptr<engine::SignalBus> signal_bus_;
};

}  // namespace tournaments::opening
