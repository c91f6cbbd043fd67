/*
 * Answers the operation that tells a client whether a game for an advert is available.
 * InstallPlayForAd fixes one answer for everybody, while PlayForAdOffers looks the user up on each
 * request, so a later GrantGame shows in that user's next answer.
 */
#include "stand_in/play_for_ad.h"

namespace stand_in {

Map PlayForAdPayload(const PlayForAdAnswer& answer) {
  Map payload;
  payload.Set(0, Value::I32(answer.cooldown_seconds));
  payload.Set(1, answer.not_ready);
  payload.Set(2, answer.advert_game_available);
  return payload;
}

void InstallPlayForAd(RealtimeServer& server, PlayForAdAnswer answer) {
  OperationAnswer reply;
  reply.payload = PlayForAdPayload(answer);
  server.SetOperationAnswer(kPlayForAdOperation, std::move(reply));
}

void PlayForAdOffers::Install(RealtimeServer& server) {
  // The handler captures its own copy of the pointer to the granted users instead of `this`, so it
  // does not touch the PlayForAdOffers object.
  server.SetOperation(kPlayForAdOperation,
                      [granted = granted_](const OperationContext& context,
                                           const Value&) -> std::optional<OperationAnswer> {
                        PlayForAdAnswer answer;
                        answer.not_ready = false;
                        {
                          // Guards the set against a GrantGame call from another thread.
                          std::lock_guard lock(granted->mutex);
                          answer.advert_game_available = granted->users.count(context.user_id) > 0;
                        }
                        OperationAnswer reply;
                        reply.payload = PlayForAdPayload(answer);
                        return reply;
                      });
}

void PlayForAdOffers::GrantGame(const std::string& user_id) {
  std::lock_guard lock(granted_->mutex);
  granted_->users.insert(user_id);
}

}  // namespace stand_in
