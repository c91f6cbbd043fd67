#pragma once
// A test-side player of the game rooms over a raw socket: plays the first legal move, draws
// from the lowest filled slot, says Ready after each round, and checks the server's side of
// the contract as it goes (events from sender 0 with 200, StartTurn before the moves, its own
// moves and draws never echoed). Runs on one thread of its own or the test thread.

#include <chrono>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "server_fixture.h"
#include "stand_in/game_wire.h"

namespace stand_in {
// Readable values in test failures.
inline void PrintTo(const Value& value, std::ostream* out) {
  *out << ToString(value);
}
}  // namespace stand_in

namespace stand_in::testing {

inline Value GameAction(int action, Map data) {
  return ClientParams({{0, Value::I16(static_cast<std::int16_t>(action))}, {1, std::move(data)}});
}

inline Map RaiseEvent(std::uint8_t code, Value content) {
  return ClientParams({{0, Value::U8(code)}, {1, std::move(content)}, {2, Array{Value::I16(-1)}}});
}

class TableClient {
 public:
  TableClient(std::uint16_t game_port, std::string uid)
      : client_(game_port), uid_(std::move(uid)) {}

  RawClient& raw() { return client_; }
  int actor() const { return actor_; }
  const std::vector<std::string>& errors() const { return errors_; }
  std::optional<int> result() const { return result_; }
  int rounds() const { return rounds_; }
  const Map& own_properties() const { return own_properties_; }
  const std::vector<Value>& chat() const { return chat_; }

  // Signs in, creates or joins the room and says it is ready (with `own` player properties
  // besides); false when refused.
  bool Sit(const std::string& room, bool create, int players, const Map& properties, Map own = {},
           const std::string& plugin = "tessoria") {
    client_.Request(op::kAuthenticate, Map{{"game", "tessoria"}, {"uid", uid_}});
    if (!client_.NextOf(op::kAuthenticate)) return false;
    const std::uint8_t code = create ? op::kCreateGame : op::kJoinGame;
    client_.Request(code, create ? CreateRequest(room, players, plugin, properties)
                                 : JoinRequest(room, JoinType::kJoinOnly));
    std::optional<Value> reply = client_.NextOf(code);
    if (!reply || ReturnCodeOf(*reply) != 200) return false;
    actor_ = static_cast<int>(ParamsOf(*reply).Find(1)->AsInt().value_or(0));
    players_ = players;
    own.Set("ready", true);
    client_.Request(op::kSetPlayerProperties, std::move(own));
    return true;
  }

  // After a game over: forgets that game's result and says it is ready for the next game in
  // the same room.
  void Rematch() {
    result_.reset();
    game_over = Map{};
    client_.Request(op::kSetPlayerProperties, Map{{"ready", true}});
  }

  void Send(int action, Map data) {
    client_.Request(op::kRaiseEvent, RaiseEvent(game_wire::kGameEvent, GameAction(action, data)));
  }

  // Plays until the game is over or the time is up; true at a game over.
  bool PlayToGameOver(std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!result_) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      if (left <= std::chrono::milliseconds::zero()) return false;
      std::optional<Value> message = client_.Next(left);
      if (!message) return false;
      Handle(*message);
    }
    return true;
  }

  // Handles one message; the game events it saw go to `seen` (action codes, 12 for a sync).
  void Handle(const Value& message) {
    const std::optional<std::int64_t> code =
        message.Get(0) ? message.Get(0)->AsInt() : std::nullopt;
    if (code == op::kSetPlayerProperties) {
      const Value* who = message.Get(4);
      if (who != nullptr && who->AsInt() == actor_) {
        for (const MapEntry& entry : ParamsOf(message)) own_properties_.Set(entry.key, entry.value);
      }
      return;
    }
    if (code != op::kRaiseEvent) return;
    if (ReturnCodeOf(message) != 200) {
      errors_.push_back("a refusal: " + ToString(message));
      return;
    }
    const Map event = ParamsOf(message);
    const std::optional<std::int64_t> event_code = IntegerAt(event, 0);
    const Value* content = event.Find(1);
    const Value* sender = message.Get(4);
    if (event_code == game_wire::kChat) {
      chat_.push_back(message);
      return;
    }
    if (sender == nullptr || sender->AsInt() != 0) errors_.push_back("a game event not from 0");
    if (event_code == game_wire::kSync) {
      seen.push_back(12);
      return;
    }
    if (event_code != game_wire::kGameEvent || content == nullptr || !content->IsMap()) return;
    const int action = static_cast<int>(IntegerAt(*content->AsMap(), 0).value_or(-1));
    const Value* data_value = content->AsMap()->Find(1);
    const Map data = data_value && data_value->IsMap() ? *data_value->AsMap() : Map{};
    seen.push_back(action);
    namespace a = game_wire::action;
    switch (action) {
      case a::kStartGame: {
        hand_.clear();
        for (const Value& bone : *data.Find(0)->AsArray())
          hand_.push_back(static_cast<int>(*bone.AsInt()));
        slots_.clear();
        for (int slot = 0; slot < 28 - players_ * static_cast<int>(hand_.size()); ++slot)
          slots_.insert(slot);
        turn_of_ = 0;
        break;
      }
      case a::kStartTurn:
        turn_of_ = static_cast<int>(IntegerAt(data, 0).value_or(0));
        break;
      case a::kAvailableMoves: {
        if (turn_of_ != actor_) errors_.push_back("legal moves before my StartTurn");
        const Array& moves = *data.Find(0)->AsArray();
        if (moves.empty() || !play) break;
        const Map& move = *moves.front().AsMap();
        const int bone = static_cast<int>(*IntegerAt(move, 0));
        const Value* parent = move.Find(1);
        const int parent_id = parent->IsNil() ? -1 : static_cast<int>(*parent->AsInt());
        hand_.erase(std::find(hand_.begin(), hand_.end(), bone));
        Send(a::kMove, ClientParams({{0, Value::I32(bone)}, {1, Value::I32(parent_id)}}));
        break;
      }
      case a::kMove:
        if (turn_of_ == actor_) errors_.push_back("my own move came back");
        break;
      case a::kOpenBoneyard: {
        if (turn_of_ != actor_) errors_.push_back("boneyard opened out of my turn");
        for (const Value& bone : *data.Find(0)->AsArray()) {
          if (!play || slots_.empty()) break;
          const int slot = *slots_.begin();
          slots_.erase(slots_.begin());
          hand_.push_back(static_cast<int>(*bone.AsInt()));
          Send(a::kTake, ClientParams({{0, Value::I32(slot)}}));
        }
        break;
      }
      case a::kTake:
        if (turn_of_ == actor_) errors_.push_back("my own take came back");
        slots_.erase(static_cast<int>(IntegerAt(data, 0).value_or(-1)));
        break;
      case a::kEndRound:
        ++rounds_;
        if (!data.Contains(4)) errors_.push_back("EndRound without hands");
        Send(a::kReady, Map{});
        break;
      case a::kGameOver:
        result_ = static_cast<int>(IntegerAt(data, 0).value_or(-1));
        game_over = data;
        break;
      default:
        break;
    }
  }

  std::vector<int> seen;
  Map game_over;
  bool play = true;

 private:
  RawClient client_;
  std::string uid_;
  int actor_ = 0;
  int players_ = 2;
  int turn_of_ = 0;
  std::vector<int> hand_;
  std::set<int> slots_;
  int rounds_ = 0;
  std::optional<int> result_;
  std::vector<std::string> errors_;
  Map own_properties_;
  std::vector<Value> chat_;
};

}  // namespace stand_in::testing
