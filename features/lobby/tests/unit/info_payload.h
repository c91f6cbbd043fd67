/*
 * Builds the payload that the info tests start from and then adjust or spoil. Each GoodInfo call
 * returns a new table, so changes made by one test don't reach another. The tests repeat its
 * numbers as expectations, such as 1500 coins and player id 777, so the two must change together.
 */
#pragma once
// A well-formed player-info payload, every value in its wire type, for the tests that need the
// event to arrive.

#include <cstdint>
#include <memory>

#include "ostrin/hashtable.h"
#include "ostrin/value.h"

namespace lobby::testing {

using ostrin::OstrinHashtable;
using ostrin::Value;

// The cast keeps only the low eight bits, so keys must lie within 0 to 255; 256 would turn into
// key 0.
inline Value B(int key) {
  return Value::Byte(static_cast<std::uint8_t>(key));
}

// Each array is {games, wins}, quick games under key 0 and tournaments under key 1: {9, 7} means 7
// wins in 9 games.
inline OstrinHashtable Statistics(ostrin::IntArray quick, ostrin::IntArray tournaments) {
  OstrinHashtable table;
  table.Set(B(0), Value::Ints(std::move(quick)));
  table.Set(B(1), Value::Ints(std::move(tournaments)));
  return table;
}

// A well-formed event, every value in its wire type.
inline std::shared_ptr<OstrinHashtable> GoodInfo() {
  auto t = std::make_shared<OstrinHashtable>();
  t->Set(B(1), Value::Int(1500));
  t->Set(B(2), Value::Int(42));
  t->Set(B(3), Value::Ints({7, 1240, 2000}));
  t->Set(B(4), Value::String("Mira"));
  t->Set(B(5), Value::String("https://example.org/a.png"));
  t->Set(B(6), Value::Int(2));
  t->Set(B(7), Value::Int(100));
  t->Set(B(8), Value::Int(0));
  t->Set(B(9), Value::Int(2));
  t->Set(B(10), Value::Int(300));
  OstrinHashtable items;
  items.Set(B(0), Value::String("bones_a"));
  items.Set(B(1), Value::String("table_b"));
  items.Set(B(2), Value::String("frame_c"));
  t->Set(B(11), Value::Table(std::move(items)));
  t->Set(B(12), Value::Int(0));
  t->Set(B(13), Value::Table(Statistics({9, 7}, {3, 1})));
  t->Set(B(14), Value::Int(777));
  t->Set(B(15), Value::Bool(true));
  OstrinHashtable badges;
  badges.Set(B(0), Value::Int(3));
  badges.Set(B(1), Value::Int(4));
  t->Set(B(16), Value::Table(std::move(badges)));
  t->Set(B(17), Value::Bool(true));
  t->Set(B(18), Value::Bool(false));
  t->Set(B(20), Value::String("RU"));
  t->Set(B(21), Value::Int(50));
  return t;
}

}  // namespace lobby::testing
