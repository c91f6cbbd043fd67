/*
 * Sends the wheel's operations and handles its replies, turning both into changes of the shared
 * models. A command that asks waits for its reply and writes what it needs, while the handlers run
 * on arriving replies, whoever asked, so one information reply can reach the popup's model by both
 * ways with the same values. A reply that cannot be read leaves the models as they were, apart
 * from the configuration, which is then emptied.
 */
#include "rewards/wheel/roulette_requests.h"

#include "engine/log.h"
#include "reply_exchange.h"
#include "wire/messaging/hashtable_keys.h"

namespace rewards::wheel {
namespace {

const engine::Logger& Log() {
  static const engine::Logger log = engine::Log::Channel("wheel");
  return log;
}

}  // namespace

// Decides by the cached player info: with an unlock level of 5, level 5 shows the wheel and level
// 4 hides it. An unlock level of 0, or no successful info yet, hides it too; an info reply without
// a readable level changes nothing.
void SetupRouletteAvailabilityCommand::Execute() {
  if (data_->unlocks_at_level > 0) {
    const auto info = responses_->GetEventResponse(core::ResponseKey::Info());
    if (info && info->IsSuccessful()) {
      const auto level = protocol::ReadPlayerLevel(info->Value().get());
      if (!level) {
        Log().Warn("The player info holds no level; the wheel's availability is kept");
        return;
      }
      model_->SetAvailable(*level >= data_->unlocks_at_level);
      return;
    }
  }
  model_->SetAvailable(false);
}

void ApplyRouletteInfo(const protocol::RouletteInfo& info, RouletteCommonModel& common,
                       RouletteModel& popup) {
  common.SetCooldown(info.seconds_to_free_spin);
  common.SetAdvancedWheelAvailable(info.advanced_available);
  // A free spin is reported just when no offer stands: 0 seconds without an offer gives true, 0
  // seconds with one gives false.
  common.SetHasFreeSpin(info.seconds_to_free_spin <= 0 && !info.advanced_available);
  // Comes after the setters, so a listener to this notice reads three values of the same reply.
  common.OnUpdated();
  popup.SetTimeToNextSpin(info.seconds_to_free_spin);
  popup.AdvancedWheelAvailable().Set(info.advanced_available);
}

engine::Task<bool> RequestRouletteInfoCommand::Execute(engine::CancellationToken token) {
  // A named exchange: a braced temporary inside co_await is destroyed twice by GCC.
  ReplyExchange exchange{*sender_, *responses_, events_, *loop_, timings_->reply_timeout};
  const auto reply = co_await RequestReply(std::move(exchange), core::MasterCode::RouletteInfo,
                                           core::ResponseKey::RouletteInfo(), std::move(token));
  if (!reply) co_return false;
  const auto info = protocol::ReadRouletteInfo(reply->Value().get());
  if (!info) co_return false;
  // Only the popup's model is written here; the lobby's is filled by HandleRouletteInfoCommand
  // from the same reply.
  model_->SetTimeToNextSpin(info->seconds_to_free_spin);
  model_->AdvancedWheelAvailable().Set(info->advanced_available);
  co_return true;
}

engine::Task<bool> RequestRouletteSpinInfoCommand::Execute(engine::CancellationToken token) {
  // The exchange refers to objects behind the command's pointers, so they have to outlive the
  // request.
  ReplyExchange exchange{*sender_, *responses_, events_, *loop_, timings_->reply_timeout};
  const auto reply =
      co_await RequestReply(std::move(exchange), core::MasterCode::SpinRouletteWheel,
                            core::ResponseKey::SpinRouletteWheel(), std::move(token));
  if (!reply) co_return false;
  const auto info = protocol::ReadSpinInfo(reply->Value().get());
  if (!info) co_return false;
  // Values missing from the reply leave the earlier ones in the model, so true means that the
  // reply was read, not that each index is new.
  if (info->free_spin_index) model_->free_spin_index = *info->free_spin_index;
  if (info->respin_for_ad_available)
    model_->RespinForAdAvailable().Set(*info->respin_for_ad_available);
  if (info->ad_spin_index) model_->ad_spin_index = *info->ad_spin_index;
  if (info->bought_spin_index) model_->bought_spin_index = *info->bought_spin_index;
  co_return true;
}

engine::Task<bool> CollectRouletteRewardCommand::Execute(engine::CancellationToken token) {
  ReplyExchange exchange{*sender_, *responses_, events_, *loop_, timings_->reply_timeout};
  const auto reply =
      co_await RequestReply(std::move(exchange), core::MasterCode::CollectRouletteReward,
                            core::ResponseKey::CollectRouletteReward(), std::move(token));
  if (!reply) co_return false;
  // An unreadable answer counts as not credited.
  co_return protocol::ReadCollectReply(reply->Value().get()).value_or(false);
}

HandleRouletteSettingsCommand::HandleRouletteSettingsCommand(
    std::shared_ptr<core::IResponseCache> responses, std::shared_ptr<RouletteData> data,
    std::shared_ptr<SetupRouletteAvailabilityCommand> availability)
    : HandleResponseCommand(std::move(responses), core::ResponseKey::RouletteConfig()),
      data_(std::move(data)),
      availability_(std::move(availability)) {}

void HandleRouletteSettingsCommand::Handle(
    const std::shared_ptr<ostrin::OstrinHashtable>& payload) {
  const ostrin::Value* json = payload ? payload->Find(core::HashtableKeys::Byte0) : nullptr;
  const ostrin::Text* text = json ? json->AsString() : nullptr;
  // A missing text and a parse error meet in one catch. Parsing builds a separate object, so a
  // refused configuration does not leave the shared one half filled.
  try {
    if (text == nullptr) throw RouletteDataError("the reply holds no configuration text");
    *data_ = ParseRouletteData(text->View());
  } catch (const RouletteDataError& error) {
    Log().Error("The wheel's configuration is refused, the wheel is hidden: {}", error.what());
    *data_ = RouletteData{};
  }
  // Runs in both cases, because availability depends on the unlock level just written.
  availability_->Execute();
}

HandleRouletteAvailabilitySetupCommand::HandleRouletteAvailabilitySetupCommand(
    std::shared_ptr<core::IResponseCache> responses,
    std::shared_ptr<SetupRouletteAvailabilityCommand> availability)
    : HandleResponseCommand(std::move(responses), core::ResponseKey::Info()),
      availability_(std::move(availability)) {}

// The payload is ignored because the availability command reads the same reply from the cache
// itself.
void HandleRouletteAvailabilitySetupCommand::Handle(
    const std::shared_ptr<ostrin::OstrinHashtable>&) {
  availability_->Execute();
}

HandleRouletteInfoCommand::HandleRouletteInfoCommand(
    std::shared_ptr<core::IResponseCache> responses, std::shared_ptr<RouletteCommonModel> common,
    std::shared_ptr<RouletteModel> popup)
    : HandleResponseCommand(std::move(responses), core::ResponseKey::RouletteInfo()),
      common_(std::move(common)),
      popup_(std::move(popup)) {}

void HandleRouletteInfoCommand::Handle(const std::shared_ptr<ostrin::OstrinHashtable>& payload) {
  if (const auto info = protocol::ReadRouletteInfo(payload.get())) {
    ApplyRouletteInfo(*info, *common_, *popup_);
  }
}

}  // namespace rewards::wheel
