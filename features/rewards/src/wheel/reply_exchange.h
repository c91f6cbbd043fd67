#pragma once
// One request and its reply: listen for the key, send the operation, wait at most `timeout`
// of frame time. The cached reply when it came and is marked successful; null on a time-out,
// a cancellation or an unsuccessful reply. Never raises. Frame loop only.

#include <memory>

#include "engine/cancellation.h"
#include "engine/frame_loop.h"
#include "engine/task.h"
#include "wire/messaging/network_codes.h"
#include "wire/messaging/response_cache.h"
#include "wire/messaging/response_key.h"
#include "wire/messaging/sender.h"

namespace rewards::wheel {

struct ReplyExchange {
  core::ISender& sender;
  core::IResponseCache& responses;
  std::shared_ptr<core::INetworkEventsHub> events;
  engine::FrameLoop& loop;
  engine::Seconds timeout;
};

engine::Task<std::shared_ptr<core::ResponseWrapper>> RequestReply(ReplyExchange exchange,
                                                                  core::MasterCode code,
                                                                  core::ResponseKey key,
                                                                  engine::CancellationToken token);

}  // namespace rewards::wheel
