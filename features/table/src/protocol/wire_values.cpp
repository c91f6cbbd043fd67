/*
 * Converts single wire values into ints, lists, tables, bones and moves, with the larger readers
 * built from the smaller ones. ToIntIn adds a range to ToInt, ToBoneId fixes that range, and the
 * list readers apply these to each element. One bad element therefore throws out of the whole
 * read. The `what` text is handed down, and in places extended, so that the error names the part
 * that failed.
 */
#include "wire_values.h"

#include "engine/log_mask.h"
#include "table/model/game_extensions.h"
#include "table/protocol/read_result.h"
#include "wire/messaging/hashtable_keys.h"
#include "wire/values/safe_extract.h"

namespace game::protocol::wire {

// The reference points into the table and is good only while the table lives. A key that holds nil
// counts as present, which ToMove relies on to read a move without a parent.
const ostrin::Value& Required(const ostrin::OstrinHashtable& table, std::uint8_t key) {
  if (const ostrin::Value* value = table.Find(core::HashtableKeys::Key(key))) return *value;
  throw ProtocolError("missing key " + std::to_string(key));
}

int ToInt(const ostrin::Value& value, const std::string& what) {
  if (auto number = core::utils::ConvertToInt32(value)) return *number;
  // The value came over the wire and may be long, so its text goes through ClipForLog before it
  // joins the message.
  throw ProtocolError(what + ": not an integer: " + engine::ClipForLog(value.ToString()));
}

// Both ends are allowed values: with 0 and 12, both 0 and 12 pass and 13 throws.
int ToIntIn(const ostrin::Value& value, int low, int high, const std::string& what) {
  const int number = ToInt(value, what);
  if (number < low || number > high) {
    throw ProtocolError(what + ": " + std::to_string(number) + " outside " + std::to_string(low) +
                        ".." + std::to_string(high));
  }
  return number;
}

int ToBoneId(const ostrin::Value& value, const std::string& what) {
  return ToIntIn(value, 0, kBoneCount - 1, what);
}

const ostrin::ValueArray& ToList(const ostrin::Value& value, const std::string& what) {
  if (const ostrin::ValueArray* list = value.AsArray()) return *list;
  throw ProtocolError(what + ": not a list: " + std::string(ostrin::ToString(value.Kind())));
}

const ostrin::OstrinHashtable& ToTable(const ostrin::Value& value, const std::string& what) {
  if (const ostrin::OstrinHashtable* table = value.AsTable()) return *table;
  throw ProtocolError(what + ": not a table: " + std::string(ostrin::ToString(value.Kind())));
}

std::vector<int> ToIntList(const ostrin::Value& value, const std::string& what) {
  // An integer array is a kind of its own that ToList does not look for, so it has to be tried
  // first. Any other list is converted element by element.
  if (const ostrin::IntArray* ints = value.AsIntArray()) return {ints->begin(), ints->end()};
  std::vector<int> numbers;
  for (const ostrin::Value& entry : ToList(value, what)) numbers.push_back(ToInt(entry, what));
  return numbers;
}

std::vector<BoneOnHand> ToBoneList(const ostrin::Value& value, const std::string& what) {
  std::vector<BoneOnHand> bones;
  for (const ostrin::Value& entry : ToList(value, what)) {
    bones.emplace_back(ToBoneId(entry, what + " bone"));
  }
  return bones;
}

Move ToMove(const ostrin::Value& value, const std::string& what) {
  return ToMove(ToTable(value, what), what);
}

Move ToMove(const ostrin::OstrinHashtable& table, const std::string& what) {
  const int bone = ToBoneId(Required(table, 0), what + " bone");
  const ostrin::Value& parent = Required(table, 1);
  // This test must come before the numeric read: nil would convert to 0, which is a valid bone id,
  // and the move would hang on bone 0. So {0: 5, 1: nil} gives bone 5 without a parent, and {0: 5,
  // 1: 3} gives bone 5 on bone 3.
  if (parent.IsNull()) return Move(bone, BoneOnDesk::EmptyParentID);
  // The range starts at EmptyParentID, so "no parent" written as a number is accepted as well as
  // nil.
  return Move(bone, ToIntIn(parent, BoneOnDesk::EmptyParentID, kBoneCount - 1, what + " parent"));
}

std::vector<Move> ToMoveList(const ostrin::Value& value, const std::string& what) {
  std::vector<Move> moves;
  for (const ostrin::Value& entry : ToList(value, what)) moves.push_back(ToMove(entry, what));
  return moves;
}

}  // namespace game::protocol::wire
