#pragma once
// Readers of single wire values shared by the protocol's payload readers. Any thread (no
// state). Integers are read by numeric conversion, so any width the server writes is taken
// and nil reads as 0; each reader throws ProtocolError naming what was wrong.

#include <string>
#include <vector>

#include "ostrin/hashtable.h"
#include "ostrin/value.h"
#include "table/model/bones.h"

namespace game::protocol::wire {

// The value under byte key `key`; throws when the key is absent.
const ostrin::Value& Required(const ostrin::OstrinHashtable& table, std::uint8_t key);
int ToInt(const ostrin::Value& value, const std::string& what);
// An int within [low, high].
int ToIntIn(const ostrin::Value& value, int low, int high, const std::string& what);
int ToBoneId(const ostrin::Value& value, const std::string& what);
// A MessagePack array of any elements.
const ostrin::ValueArray& ToList(const ostrin::Value& value, const std::string& what);
const ostrin::OstrinHashtable& ToTable(const ostrin::Value& value, const std::string& what);
std::vector<int> ToIntList(const ostrin::Value& value, const std::string& what);
std::vector<BoneOnHand> ToBoneList(const ostrin::Value& value, const std::string& what);
// {0: bone id, 1: parent id}; key 1 must be present, and nil (or -1) is no parent.
Move ToMove(const ostrin::Value& value, const std::string& what);
Move ToMove(const ostrin::OstrinHashtable& table, const std::string& what);
std::vector<Move> ToMoveList(const ostrin::Value& value, const std::string& what);

}  // namespace game::protocol::wire
