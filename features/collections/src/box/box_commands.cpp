/*
 * Holds the actions of the collection box: asking for its data, applying the reply to the model,
 * forgetting assets of earlier seasons, and opening the content scene or the rules popup. The two
 * reply handlers parse the same kind of payload independently of each other. Two stored flags keep
 * one-time help from coming back: one for the info popup, one for the pointer.
 */
#include "collections/box/box_commands.h"

#include <stdexcept>

#include "collections/box/box_signals.h"
#include "collections/box/season_cache.h"
#include "collections/protocol/box/collections_reply.h"
#include "core/feature_signals/effect_signals.h"
#include "core/scenes/scene_names.h"
#include "core/storage/persistent_storage_keys.h"
#include "wire/messaging/network_codes.h"
#include "wire/messaging/network_request_factory.h"

namespace collections {
namespace {

using core::ExecutionContext;
using core::ExecutionResult;
using core::FailureReason;
using core::PersistentStorageKeys;
using core::SceneNames;

}  // namespace

ExecutionResult RequestCollectionBoxCommand::Execute() {
  // Success means only that the request was passed to the sender; the command does not wait for a
  // reply.
  sender_->OpCustomCommand(core::MasterCode::GetCollections, core::NetworkRequestFactory::Empty());
  return ExecutionResult::Success();
}

void HandleCollectionBoxCommand::Handle(const std::shared_ptr<ostrin::OstrinHashtable>& payload) {
  const protocol::BoxRecord box = protocol::ReadBox(payload.get());
  if (box.kind == protocol::BoxRecord::Kind::Other) {
    // Zero seconds makes CollectionBoxPresenter disable the box. The other values stay as they
    // were.
    box_->SetEndsInSeconds(0);
    return;
  }
  // Each field is applied only if the reply has it, so a partial reply leaves the rest of the
  // model unchanged.
  if (box.address) box_->SetBoxAssetAddress(*box.address);
  if (box.completion) box_->SetCompletionProgress(*box.completion);
  if (box.rewards) {
    box_->Rewards().Clear();
    for (const auto& reward : *box.rewards) {
      // The parsed record is local to this call, so the model gets its own clone of each reward.
      box_->Rewards().Add(std::make_shared<const core::Reward>(reward.Clone()));
    }
  }
  if (box.seconds_left) box_->SetEndsInSeconds(*box.seconds_left);
  // Thrown last, so the fields that came along with the error have already been applied.
  if (!box.error.empty()) throw std::runtime_error(box.error);
}

void ClearPassedSeasonsCacheCommand::Handle(
    const std::shared_ptr<ostrin::OstrinHashtable>& payload) {
  const protocol::BoxRecord box = protocol::ReadBox(payload.get());
  if (box.kind == protocol::BoxRecord::Kind::Other) return;
  // Without an address the season cannot be worked out, so nothing is forgotten.
  if (!box.address) throw std::runtime_error(box.error);
  const auto addresses = PassedSeasonAddresses(*box.address);
  if (!addresses) throw std::runtime_error("the box's address names no season");
  for (const auto& address : *addresses) assets_->Forget(address);
}

ExecutionResult MoveToBoxContentCommand::Execute() {
  // Opening the box once ends the pointer hint: ShowCollectionBoxPointerHelperCommand fails from
  // then on.
  preferences_->SetInt(PersistentStorageKeys::CollectionBox_DidShowPointerHelper, 1);
  scenes_->MakeTransition(SceneNames::CollectionBoxContent, SceneNames::CollectionBox);
  return ExecutionResult::Success();
}

ExecutionResult ShowCollectionInfoCommand::Execute() {
  rules_->SetType(game::RulesType::Collection);
  contexts_->SetPreviousContext(ExecutionContext::CollectionBox);
  contexts_->DeactivateContext(ExecutionContext::CollectionBox);
  scenes_->LoadAndActivate(SceneNames::Popup_Rules);
  return ExecutionResult::Success();
}

ExecutionResult ShowCollectionInfoOnceCommand::Execute() {
  if (preferences_->GetInt(PersistentStorageKeys::CollectionBox_DidShowInfo) != 0) {
    return ExecutionResult::Failure(FailureReason::Unspecified);
  }
  // Stored before the signal is fired, so a nested or later run finds the flag set and does not
  // open the popup twice.
  preferences_->SetInt(PersistentStorageKeys::CollectionBox_DidShowInfo, 1);
  bus_->Fire<ShowCollectionInfoSignal>();
  return ExecutionResult::Success();
}

ExecutionResult ShowCollectionBoxPointerHelperCommand::Execute() {
  // This command only reads the flag. The hint therefore returns on each run until
  // MoveToBoxContentCommand has set it.
  if (preferences_->GetInt(PersistentStorageKeys::CollectionBox_DidShowPointerHelper) != 0) {
    return ExecutionResult::Failure(FailureReason::Unspecified);
  }
  bus_->Fire(core::AnimatePointerHelperSignal::CollectionBoxPointerHelper());
  return ExecutionResult::Success();
}

}  // namespace collections
