/*
 * Puts together server replies from small nested pieces, so that a test names only the values it
 * cares about. The entry builders return values that fit inside arrays, InfoReply joins them into
 * the complete list reply, and the claim and leaderboard replies are put together in the tests
 * from the same pieces. Fixed numbers in the builders, such as the score 340 or the 1200 players,
 * are what the reply tests expect, so changing one here means changing it there.
 */
#pragma once
// Builders of the tournaments replies as the server writes them: byte keys, small integers as
// bytes, rewards as {0: type, 1: name, 2: value}.

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "ostrin/hashtable.h"
#include "ostrin/value.h"

namespace tournaments::testing {

using ostrin::ObjectArray;
using ostrin::OstrinHashtable;
using ostrin::Value;

// Keys are plain integers for short calls and are narrowed to a byte, so they must lie in 0 to
// 255: 256 would turn into key 0. The result is a bare table, the form in which a whole reply is
// cached.
inline OstrinHashtable Keyed(std::initializer_list<std::pair<int, Value>> fields) {
  OstrinHashtable table;
  for (const auto& [key, value] : fields)
    table.Set(Value::Byte(static_cast<std::uint8_t>(key)), value);
  return table;
}
// Wraps the table as a value, which is what nesting it inside an array or another table needs.
inline Value T(std::initializer_list<std::pair<int, Value>> fields) {
  return Value::Table(Keyed(fields));
}
inline Value A(std::initializer_list<Value> items) {
  return Value::Array(ObjectArray(items));
}

// The type is narrowed to a byte, while the amount is a full integer and may be large.
inline Value RewardEntry(int type, const std::string& name, int value) {
  return T({{0, Value::Byte(static_cast<std::uint8_t>(type))}, {1, name}, {2, Value::Int(value)}});
}

// Fields 4 and 5 are derived from the name, "spring" giving "icon/spring" and "internal_spring",
// so a test can tell that two fields were not swapped.
inline Value Ended(int id, const std::string& name, int rank = 2) {
  return T({{0, Value::Int(id)},
            {1, name},
            {2, Value::Short(340)},
            {3, Value::Byte(static_cast<std::uint8_t>(rank))},
            {4, "icon/" + name},
            {5, "internal_" + name}});
}

// The bet is a list of reward entries and may be empty.
inline Value Boost(float multiplier, std::initializer_list<Value> bet) {
  return T({{0, Value::Float(multiplier)}, {1, A(bet)}});
}

// Name and icon carry different prefixes before the same key, so mixed-up fields show. The rewards
// table has a single row: place term, its arguments, rewards and the least score, 50. Tests that
// need a bad entry build this one and then change a key in it.
inline Value Ongoing(const std::string& key, std::initializer_list<Value> boosts = {},
                     int time_left = 3600) {
  return T({{0, "name_" + key},
            {1, key},
            {2, "block"},
            {3, Value::Byte(2)},
            {4, Value::Byte(101)},
            {5, A(boosts)},
            {6, A({T({{0, "tourn_place"},
                      {1, A({Value::Byte(1)})},
                      {2, A({RewardEntry(0, "", 500)})},
                      {3, Value::Byte(50)}})})},
            {7, Value::Int(time_left)},
            {8, Value::Short(1200)},
            {9, T({{0, Value::Short(420)}, {1, Value::Byte(7)}, {2, A({})}})},
            {10, "icon/" + key}});
}

// Key 1 is left out, so the fields after the name start at 2 and a reader must not demand an
// unbroken run of keys.
inline Value Upcoming(const std::string& name, int countdown = 7200) {
  return T({{0, name},
            {2, "draw"},
            {3, Value::Byte(151)},
            {4, Value::Int(countdown)},
            {5, "icon/" + name}});
}

// Checkpoints are written as reward entries, with the points needed as the value.
inline Value Progress(int timer, int points, std::initializer_list<Value> checkpoints = {}) {
  return T({{0, Value::Int(timer)}, {1, Value::Int(points)}, {2, A(checkpoints)}});
}

// Progress has a default so that key 3 is present even when a test is about the lists alone; a
// test that wants it missing removes the key afterwards.
inline std::shared_ptr<OstrinHashtable> InfoReply(std::initializer_list<Value> ended,
                                                  std::initializer_list<Value> ongoing,
                                                  std::initializer_list<Value> upcoming,
                                                  Value progress = Progress(0, 0)) {
  return std::make_shared<OstrinHashtable>(
      Keyed({{0, A(ended)}, {1, A(ongoing)}, {2, A(upcoming)}, {3, std::move(progress)}}));
}

// The place travels as a byte, so it must fit in 0 to 255, while the score is a full integer.
inline Value Row(const std::string& name, int score, int place) {
  return T({{0, name},
            {1, "avatar/" + name},
            {2, Value::Int(score)},
            {3, Value::Byte(static_cast<std::uint8_t>(place))}});
}

}  // namespace tournaments::testing
