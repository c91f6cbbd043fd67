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

}  // namespace stand_in
