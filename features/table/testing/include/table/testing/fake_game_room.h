/*
 * Answers the table's room queries from public fields and lets the test raise room events by hand.
 * Handlers registered through the On methods are kept in one slot list per event, and a raising
 * method calls those still live. Raising an event does not in general change what the queries
 * answer: only Join does that, and otherwise the test sets the fields itself.
 */
#pragma once
// A room the test sets up by hand, in the typed form the table reads, with the happenings
// raised by the test.

#include <functional>
#include <optional>
#include <vector>

#include "table/room/game_room.h"

namespace game::testing {

class FakeGameRoom final : public IGameRoom {
 public:
  bool in_room = true;
  int max_players = 4;
  int player_count = 1;
  RoomActor local{1, true, true, PlayerProperties{}};
  std::vector<RoomActor> others;
  std::optional<RoomProperties> room_properties = RoomProperties{};
  int ready_sets = 0;
  int sync_requests = 0;

  bool InRoom() const override { return in_room; }
  // Outside the room the count reads 0 whatever the field holds, so a test can leave the room by
  // clearing in_room alone.
  int MaxPlayers() const override { return in_room ? max_players : 0; }
  int PlayerCount() const override { return in_room ? player_count : 0; }
  std::optional<RoomActor> LocalActor() const override {
    if (!in_room) return std::nullopt;
    return local;
  }
  // This list does not depend on in_room.
  std::vector<RoomActor> OtherActors() const override { return others; }
  std::optional<RoomProperties> CurrentRoomProperties() const override {
    if (!in_room) return std::nullopt;
    return room_properties;
  }
  bool SetLocalPlayerReady() override {
    // Counted before the room is checked, so ready_sets includes calls that return false.
    ++ready_sets;
    return in_room;
  }
  bool RequestSync() override {
    ++sync_requests;
    return in_room;
  }

  engine::Disposable OnActorJoined(std::function<void(const RoomActor&)> h) override {
    return Keep(joined_, std::move(h));
  }
  engine::Disposable OnActorLeft(std::function<void(int)> h) override {
    return Keep(left_, std::move(h));
  }
  engine::Disposable OnActorSuspended(std::function<void(int)> h) override {
    return Keep(suspended_, std::move(h));
  }
  engine::Disposable OnPlayerPropertiesChanged(
      std::function<void(int, const PlayerProperties&)> h) override {
    return Keep(properties_, std::move(h));
  }
  engine::Disposable OnRoomPropertiesChanged(
      std::function<void(const RoomProperties&)> h) override {
    return Keep(room_changed_, std::move(h));
  }
  engine::Disposable OnPluginError(std::function<void(const PluginError&)> h) override {
    return Keep(plugin_errors_, std::move(h));
  }
  engine::Disposable OnLeftRoom(std::function<void()> h) override {
    return Keep(left_room_, std::move(h));
  }

  // The local player joins: it is now in the room with the others already listed.
  void JoinLocal() {
    // Only the event is raised; in_room and player_count are the test's to set beforehand.
    for (auto& h : Live(joined_)) h(local);
  }
  void Join(const RoomActor& actor) {
    // The state changes before the handlers run, so one that reads OtherActors or PlayerCount
    // already sees the new actor. From the default count of 1, the first Join makes it 2.
    others.push_back(actor);
    ++player_count;
    for (auto& h : Live(joined_)) h(actor);
  }
  void Leave(int actor) {
    // The actor stays in others and in player_count until the test removes it.
    for (auto& h : Live(left_)) h(actor);
  }
  // The leave reply: the local player is out of the room.
  void LeaveLocal() {
    for (auto& h : Live(left_room_)) h();
  }
  void Suspend(int actor) {
    for (auto& h : Live(suspended_)) h(actor);
  }
  void ChangeProperties(int actor, const PlayerProperties& p) {
    // The new properties reach the handlers only; the copy in local or others keeps its old
    // values.
    for (auto& h : Live(properties_)) h(actor, p);
  }
  void ChangeRoom(const RoomProperties& p) {
    // CurrentRoomProperties goes on answering from room_properties, so a test that needs both to
    // agree assigns that field too.
    for (auto& h : Live(room_changed_)) h(p);
  }

 private:
  template <class F>
  struct Slot {
    F handler;
    bool live = true;
  };
  template <class F>
  engine::Disposable Keep(std::vector<std::shared_ptr<Slot<F>>>& list, F handler) {
    // The list and the returned Disposable share the slot, so disposing it remains valid even
    // after the room is destroyed. Disposing only marks the slot dead; the list keeps the entry.
    auto slot = std::make_shared<Slot<F>>(Slot<F>{std::move(handler)});
    list.push_back(slot);
    return engine::Disposable([slot] { slot->live = false; });
  }
  template <class F>
  static std::vector<F> Live(const std::vector<std::shared_ptr<Slot<F>>>& list) {
    // Handlers are copied out before any is called, so one may subscribe or unsubscribe during an
    // event without disturbing the loop. One unsubscribed midway still receives the current event,
    // and one added midway waits for the next.
    std::vector<F> live;
    for (const auto& slot : list) {
      if (slot->live) live.push_back(slot->handler);
    }
    return live;
  }

  std::vector<std::shared_ptr<Slot<std::function<void(const RoomActor&)>>>> joined_;
  std::vector<std::shared_ptr<Slot<std::function<void(int)>>>> left_;
  std::vector<std::shared_ptr<Slot<std::function<void(int)>>>> suspended_;
  std::vector<std::shared_ptr<Slot<std::function<void(int, const PlayerProperties&)>>>> properties_;
  std::vector<std::shared_ptr<Slot<std::function<void(const RoomProperties&)>>>> room_changed_;
  std::vector<std::shared_ptr<Slot<std::function<void(const PluginError&)>>>> plugin_errors_;
  std::vector<std::shared_ptr<Slot<std::function<void()>>>> left_room_;
};

}  // namespace game::testing
