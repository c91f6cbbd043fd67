/*
 * Fills the bone sets from the collections reply, remembers the selected one and claims its
 * reward. A claim is applied locally first and then sent; the reply changes something only when it
 * refuses, and then the mark is taken back. The selection has to come before the claim, which
 * reads the stored index.
 */
#include "collections/bone_sets/bone_set_commands.h"

#include <stdexcept>

#include "collections/protocol/box/collections_reply.h"
#include "core/scenes/scene_names.h"
#include "wire/messaging/network_codes.h"
#include "wire/messaging/network_request_factory.h"

namespace collections {
namespace {

using core::ExecutionResult;
using core::FailureReason;
using core::SceneNames;

BoneSetPtr MakeSet(const protocol::BoneSetRecord& record) {
  auto set = std::make_shared<BoneSet>();
  set->id = record.id;
  set->preview_asset_address = record.preview;
  set->bone_prefab_asset_address = record.bone_graphics;
  set->pile_sprite_asset_address = record.pile_sprite;
  set->name_localization_key = record.name_term;
  set->completion_progress = record.completion;
  set->is_claimed = record.claimed;
  for (const auto& bone : record.bones) {
    set->bones.push_back({bone.stars, bone.background, bone.collected, bone.id});
  }
  // Cloned, so the set does not share its rewards with the record.
  for (const auto& reward : record.rewards) set->rewards.push_back(reward.Clone());
  return set;
}

}  // namespace

void HandleCollectionSetsCommand::Handle(const std::shared_ptr<ostrin::OstrinHashtable>& payload) {
  sets_->BoneSets().Clear();
  const protocol::BoneSetList list = protocol::ReadBoneSets(payload.get());
  for (const auto& record : list.sets) sets_->BoneSets().Add(MakeSet(record));
  // Thrown after the loop, so the sets read before the fault stay in the list.
  if (!list.error.empty()) throw std::runtime_error(list.error);
}

ExecutionResult SaveSelectedSetIndexCommand::Execute(int index) {
  sets_->SetSelectedSetIndex(index);
  return ExecutionResult::Success();
}

ExecutionResult RequestClaimBoneSetCommand::Execute() {
  const int index = sets_->SelectedSetIndex();
  auto& sets = sets_->BoneSets();
  // Selecting stores its index unchecked, so the range is tested here before the list is read.
  if (index < 0 || index >= static_cast<int>(sets.Count()) ||
      !sets[static_cast<std::size_t>(index)]->IsReadyForClaiming()) {
    return ExecutionResult::Failure(FailureReason::Unspecified);
  }
  const int id = sets[static_cast<std::size_t>(index)]->id;
  sets_->ClaimAt(index);
  sender_->OpCustomCommand(core::MasterCode::ClaimBoneSet,
                           core::NetworkRequestFactory::ClaimBoneSetRequestData(id));
  return ExecutionResult::Success();
}

void HandleClaimBoneSetCommand::Handle(const std::shared_ptr<ostrin::OstrinHashtable>& payload) {
  const auto reply = protocol::ReadClaimReply(payload.get());
  if (!reply) throw std::runtime_error("key 0 is not a flag");
  // Without an id a refusal cannot be matched to a set, so nothing is reverted.
  if (reply->accepted || !reply->set_id) return;
  const auto& sets = sets_->BoneSets();
  // The reply names the set by id, and the list may have been rebuilt since the request, so its
  // position is searched for again; an id no longer in the list changes nothing.
  for (std::size_t i = 0; i < sets.Count(); ++i) {
    if (sets[i]->id == *reply->set_id) {
      sets_->RevertClaimAt(static_cast<int>(i));
      return;
    }
  }
}

ExecutionResult MoveToCollectionBoxCommand::Execute() {
  scenes_->MakeTransition(SceneNames::CollectionBox, SceneNames::CollectionBoxContent);
  return ExecutionResult::Success();
}

ExecutionResult MoveToCollectionScreenCommand::Execute() {
  scenes_->MakeTransition(SceneNames::Collection, SceneNames::CollectionBoxContent);
  return ExecutionResult::Success();
}

}  // namespace collections
