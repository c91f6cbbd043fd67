#pragma once
// Fills the real-time server's custom-operation table and pushes from a JSON data file:
//
//   {
//     "operations": [
//       {"code": 145, "payload": {"0": "..."}},                       // a fixed answer
//       {"code": 51, "no_answer": true},                              // swallowed
//       {"code": 60, "payload": {}, "return_code": 5008, "debug": "NOT_ENOUGH_MONEY"}
//     ],
//     "pushes": [
//       {"trigger": "lobby_joined", "code": 130, "delay_ms": 0, "payload": {"0": 1}}
//     ]
//   }
//
// Payloads are written as described in json_value.h. Triggers: "authenticated",
// "lobby_joined", "room_joined". Any thread (it only calls the server's thread-safe setters).

#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "stand_in/realtime_server.h"

namespace stand_in {

bool ApplyRealtimeData(RealtimeServer& server, const nlohmann::json& data, std::string* error);
bool LoadRealtimeData(RealtimeServer& server, const std::filesystem::path& file,
                      std::string* error);

}  // namespace stand_in
