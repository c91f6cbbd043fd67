/*
 * Turns a quest progress network event into a ShowTaskProgressSignal. Handle reads the payload
 * table by numeric keys, has GetMissionInfo build the translated header from the nested mission
 * table, and fires the signal on the bus. Missing required keys and wrong types throw, while a
 * missing translation only leaves text empty.
 */
#include "kit/task_progress/quest_progress.h"

#include <array>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "core/format/composite_format.h"
#include "core/localization/localization_manager.h"
#include "core/records/game_creation.h"
#include "kit/task_progress/task_progress.h"
#include "wire/messaging/network_event_runner.h"

namespace core::task_progress {
namespace {

ostrin::Value Key(std::uint8_t key) {
  return ostrin::Value(key);
}

// The returned reference points into the table, so the table has to outlive its use. A key that is
// present with a null value passes here and is left to the caller's type check.
const ostrin::Value& Required(const ostrin::OstrinHashtable& table, std::uint8_t key) {
  const ostrin::Value* value = table.Find(Key(key));
  if (value == nullptr) throw std::runtime_error("missing key " + std::to_string(key));
  return *value;
}

std::int32_t Int32(const ostrin::Value& value, std::string_view what) {
  if (auto number = value.TryGetInt()) return *number;
  throw std::runtime_error(std::string(what) + " is not a 32-bit integer");
}

// Absent or null text is the empty text; any other type is an error.
std::string Text(const ostrin::OstrinHashtable& table, std::uint8_t key) {
  const ostrin::Value* value = table.Find(Key(key));
  if (value == nullptr || value->IsNull()) return {};
  if (const auto* text = value->AsString()) return *text;
  throw std::runtime_error("key " + std::to_string(key) + " is not a text");
}

}  // namespace

std::string MissionModeName(int mode) {
  // The mission texts name the muggins mode "fives"; the pairs kozel has no number of its own.
  static constexpr std::array<std::string_view, 4> kModes = {ModeNames::Draw, ModeNames::Block,
                                                             "fives", ModeNames::Kozel};
  // The mode number is an index into kModes: 2 gives "fives". A number outside 0 to 3 becomes its
  // own digits, so 7 gives "7".
  if (mode < 0 || mode >= static_cast<int>(kModes.size())) return std::to_string(mode);
  return std::string(kModes[static_cast<std::size_t>(mode)]);
}

std::string GetMissionInfo(const std::string& mission_key, const ostrin::OstrinHashtable& args) {
  std::vector<std::string> arguments;
  // The order of these blocks sets the placeholder numbers. An absent key adds nothing and later
  // arguments move up: with keys 0 and 2 only, the bet is argument 1 instead of 2.
  if (const auto* target = args.Find(Key(0))) {
    arguments.push_back(std::to_string(Int32(*target, "the mission's target")));
  }
  if (const auto* mode = args.Find(Key(1))) {
    // A mode without a translation (an unknown number) fills its place with the empty text.
    arguments.push_back(
        LocalizationManager::TryGetTranslation(MissionModeName(Int32(*mode, "the mission's mode")))
            .value_or(std::string()));
  }
  if (const auto* bet = args.Find(Key(2))) {
    arguments.push_back(std::to_string(Int32(*bet, "the mission's bet")));
  }
  const auto format = LocalizationManager::TryGetTranslation("missions/" + mission_key);
  // An absent or empty translation gives an empty header, as does a format that cannot be filled.
  if (!format || format->empty()) return {};
  return TryFormatComposite(*format, arguments).value_or(std::string());
}

void HandleGameQuestProgressCommand::Handle(
    const std::shared_ptr<ostrin::OstrinHashtable>& payload) {
  if (!payload) throw std::runtime_error("no payload");
  // The mission table sits under key 1 and its key 0 is the target. That key is optional in
  // GetMissionInfo but required here, because it is also the total of the progress.
  const auto mission = Required(*payload, 1).TableRef();
  if (!mission) throw std::runtime_error("the mission's arguments are not a table");
  const int total = Int32(Required(*mission, 0), "the mission's target");
  std::string header = GetMissionInfo(Text(*payload, 0), *mission);
  // Key 4 holds the earlier progress and key 3 the current one. All values are read before Fire,
  // so a malformed payload throws without a half-filled signal going out.
  const int previous = Int32(Required(*payload, 4), "the previous progress");
  const int current = Int32(Required(*payload, 3), "the current progress");
  ShowTaskProgressSignal signal(std::move(header), previous, current, total, Text(*payload, 2),
                                false);
  bus_->Fire(signal);
}

void QuestProgressInstaller::InstallBindings(engine::Container& container) {
  container.Bind<HandleGameQuestProgressCommand>().AsSingle();
  using Runner = OnNetworkEventRunnerOf<HandleGameQuestProgressCommand>;
  // The runner is built by hand from the events hub and the single command bound above.
  container.BindInterfacesTo<Runner>().FromMethod([](engine::Container& c) {
    return std::make_shared<Runner>(c.Resolve<INetworkEventsHub>(),
                                    c.Resolve<HandleGameQuestProgressCommand>());
  });
}

}  // namespace core::task_progress
