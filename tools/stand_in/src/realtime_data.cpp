/*
 * Sets up a RealtimeServer from JSON: `operations` gives the answers per code, and `pushes` the
 * messages sent on a trigger. LoadRealtimeData parses a file and passes the result to
 * ApplyRealtimeData, which uses ReadAnswer for the part that both kinds of entry share. Entries
 * take effect as they are read, so a failure midway leaves the earlier ones in force.
 */
#include "stand_in/realtime_data.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "stand_in/json_value.h"

namespace stand_in {
namespace {

// Returns false so that a caller can report and leave in one statement.
bool Fail(std::string* error, std::string message) {
  if (error != nullptr) *error = std::move(message);
  return false;
}

// A missing payload leaves answer->payload as it was, and a missing return code becomes 200. A
// field of the wrong type throws, which ApplyRealtimeData catches.
bool ReadAnswer(const nlohmann::json& item, OperationAnswer* answer, std::string* error) {
  if (item.contains("payload")) {
    std::string why;
    std::optional<Value> payload = ValueFromJson(item["payload"], &why);
    if (!payload || !payload->IsMap()) return Fail(error, "payload is not a map: " + why);
    answer->payload = *payload->AsMap();
  }
  answer->return_code = item.value("return_code", static_cast<std::int16_t>(200));
  answer->debug_message = item.value("debug", std::string());
  return true;
}

std::optional<PushTrigger> ParseTrigger(const std::string& text) {
  if (text == "authenticated") return PushTrigger::kAuthenticated;
  if (text == "lobby_joined") return PushTrigger::kLobbyJoined;
  if (text == "room_joined") return PushTrigger::kRoomJoined;
  return std::nullopt;
}

}  // namespace

bool ApplyRealtimeData(RealtimeServer& server, const nlohmann::json& data, std::string* error) {
  if (!data.is_object()) return Fail(error, "the data is not a JSON object");
  try {
    // A missing array counts as an empty one, so data may hold operations, pushes, both or
    // neither.
    for (const auto& item : data.value("operations", nlohmann::json::array())) {
      const int code = item.at("code").get<int>();
      if (code < 0 || code > 255) return Fail(error, "operation code out of range");
      // Registers a handler that returns an empty optional; any payload or return code in the same
      // entry is ignored.
      if (item.value("no_answer", false)) {
        server.SetOperation(
            static_cast<std::uint8_t>(code),
            [](const OperationContext&, const Value&) { return std::optional<OperationAnswer>(); });
        continue;
      }
      OperationAnswer answer;
      if (!ReadAnswer(item, &answer, error)) return false;
      server.SetOperationAnswer(static_cast<std::uint8_t>(code), std::move(answer));
    }
    for (const auto& item : data.value("pushes", nlohmann::json::array())) {
      const int code = item.at("code").get<int>();
      if (code < 0 || code > 255) return Fail(error, "push code out of range");
      // There is no default trigger: a push that names none is refused as unknown.
      std::optional<PushTrigger> trigger = ParseTrigger(item.value("trigger", std::string()));
      if (!trigger) return Fail(error, "unknown push trigger");
      OperationAnswer answer;
      if (!ReadAnswer(item, &answer, error)) return false;
      Push push = Push::Fixed(*trigger, static_cast<std::uint8_t>(code), std::move(answer));
      push.delay = std::chrono::milliseconds(item.value("delay_ms", 0));
      server.AddPush(std::move(push));
    }
  } catch (const nlohmann::json::exception& e) {
    // Reached when `code` is missing or a field has the wrong type, since at(), get() and value()
    // throw then.
    return Fail(error, e.what());
  }
  return true;
}

bool LoadRealtimeData(RealtimeServer& server, const std::filesystem::path& file,
                      std::string* error) {
  std::ifstream in(file);
  if (!in) return Fail(error, "cannot read " + file.string());
  // The last argument turns parse exceptions off, so bad syntax comes back as a discarded value.
  nlohmann::json data = nlohmann::json::parse(in, nullptr, false);
  if (data.is_discarded()) return Fail(error, file.string() + " is not valid JSON");
  return ApplyRealtimeData(server, data, error);
}

}  // namespace stand_in
