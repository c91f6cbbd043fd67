// Cross-checks our coder against msgpack-cxx, an independent implementation: our bytes decode
// there to the same values, and its shortest forms decode here to the kinds they name.
#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <msgpack.hpp>
#include <string>

#include "ostrin/packer.h"

namespace ostrin {
namespace {

::testing::AssertionResult Matches(const msgpack::object& o, const Value& v,
                                   const std::string& at) {
  // Each failure carries the path to the value, such as message.key0 for the first key, so that a
  // mismatch deep in a nested table can be located.
  auto fail = [&](const std::string& why) {
    return ::testing::AssertionFailure() << at << ": " << why << " for " << v;
  };
  // The library sorts integers by sign and not by the format they were written in: the int 1,
  // packed as d2 00 00 00 01, arrives as a positive integer. This therefore checks the number
  // alone; the written width is not seen here. The sign also decides which union member holds the
  // value, u64 or i64.
  auto integer = [&](auto expected) -> ::testing::AssertionResult {
    if (expected >= 0) {
      if (o.type != msgpack::type::POSITIVE_INTEGER) return fail("not a positive integer");
      if (o.via.u64 != static_cast<std::uint64_t>(expected)) return fail("other number");
    } else {
      if (o.type != msgpack::type::NEGATIVE_INTEGER) return fail("not a negative integer");
      if (o.via.i64 != static_cast<std::int64_t>(expected)) return fail("other number");
    }
    return ::testing::AssertionSuccess();
  };
  switch (v.Kind()) {
    case ValueKind::Null:
      return o.type == msgpack::type::NIL ? ::testing::AssertionSuccess() : fail("not nil");
    case ValueKind::Bool:
      if (o.type != msgpack::type::BOOLEAN || o.via.boolean != *v.AsBool()) return fail("bool");
      return ::testing::AssertionSuccess();
    case ValueKind::Char:
      // A char travels as a plain integer, so 0x20ac is expected as 8364.
      return integer(static_cast<int>(*v.AsChar()));
    case ValueKind::SByte:
      return integer(*v.AsSByte());
    case ValueKind::Byte:
      return integer(*v.AsByte());
    case ValueKind::Short:
      return integer(*v.AsShort());
    case ValueKind::UShort:
      return integer(*v.AsUShort());
    case ValueKind::Int:
      return integer(*v.AsInt());
    case ValueKind::UInt:
      return integer(*v.AsUInt());
    case ValueKind::Long:
      return integer(*v.AsLong());
    case ValueKind::ULong:
      return integer(*v.AsULong());
    case ValueKind::Float:
      // The library keeps a 32-bit float widened to a double in f64. Widening is exact, so the
      // comparison needs no tolerance.
      if (o.type != msgpack::type::FLOAT32 || o.via.f64 != *v.AsFloat()) return fail("float");
      return ::testing::AssertionSuccess();
    case ValueKind::Double:
      if (o.type != msgpack::type::FLOAT64 || o.via.f64 != *v.AsDouble()) return fail("double");
      return ::testing::AssertionSuccess();
    case ValueKind::DateTime:
      // Type -1 is the MessagePack timestamp extension. The conversion to timespec takes its 4, 8
      // and 12 byte forms, and the message below holds one of each.
      if (o.type != msgpack::type::EXT || o.via.ext.type() != -1) return fail("not a timestamp");
      if (const auto ts = o.as<timespec>();
          ts.tv_sec != v.AsTime()->seconds || ts.tv_nsec != v.AsTime()->nanoseconds) {
        return fail("other time");
      }
      return ::testing::AssertionSuccess();
    case ValueKind::String:
      if (o.type != msgpack::type::STR || o.as<std::string>() != *v.AsString()) return fail("str");
      return ::testing::AssertionSuccess();
    case ValueKind::ByteArray: {
      if (o.type != msgpack::type::BIN) return fail("not bin");
      const ByteArray& b = *v.AsBytes();
      // The sizes are compared first so that memcmp stays within both buffers. It is skipped for
      // empty arrays, whose data pointer may be null.
      if (o.via.bin.size != b.size() ||
          (!b.empty() && std::memcmp(o.via.bin.ptr, b.data(), b.size()) != 0)) {
        return fail("other bytes");
      }
      return ::testing::AssertionSuccess();
    }
    case ValueKind::ObjectArray:
    case ValueKind::IntArray:
    case ValueKind::BoolArray: {
      // Int and bool arrays are written as ordinary arrays, so all three kinds are brought to one
      // list of values and compared by the same loop.
      ObjectArray items;
      if (const auto* a = v.AsArray()) items = *a;
      if (const auto* a = v.AsIntArray()) items.assign(a->begin(), a->end());
      if (const auto* a = v.AsBoolArray()) {
        for (bool b : *a) items.emplace_back(b);
      }
      // Equal sizes are a precondition of the loop, which indexes both sides with the same i.
      if (o.type != msgpack::type::ARRAY || o.via.array.size != items.size()) {
        return fail("array size");
      }
      for (std::size_t i = 0; i < items.size(); ++i) {
        auto r = Matches(o.via.array.ptr[i], items[i], at + "[" + std::to_string(i) + "]");
        if (!r) return r;
      }
      return ::testing::AssertionSuccess();
    }
    case ValueKind::Hashtable: {
      const OstrinHashtable& t = *v.AsTable();
      if (o.type != msgpack::type::MAP || o.via.map.size != t.Size()) return fail("map size");
      std::size_t i = 0;
      // A decoded map is a list of pairs in wire order, so entry i is matched by position without
      // a lookup. This requires the packer to write entries in the order the table iterates them.
      for (const auto& [key, value] : t) {
        const auto& kv = o.via.map.ptr[i];
        auto r = Matches(kv.key, key, at + ".key" + std::to_string(i));
        if (!r) return r;
        r = Matches(kv.val, value, at + "." + key.ToString());
        if (!r) return r;
        ++i;
      }
      return ::testing::AssertionSuccess();
    }
  }
  // Every case above returns, so this is reached just for a kind that has no case. A new kind
  // fails here until it gets one.
  return fail("unknown kind");
}

TEST(MsgpackOracle, OurBytesDecodeToTheSameValues) {
  // Sixteen elements are one more than the short array header can count, which forces the 16-bit
  // header.
  ObjectArray sixteen(16, Value::Short(-1));
  // The numbers favour the ends of their ranges, such as -128, -32768 and 4294967295, where a
  // wrong width or sign shows. The strings of 31, 32 and 70000 bytes need three different headers,
  // and the inner table's 23 entries exceed the 15 of the short map header.
  const OstrinHashtable message{
      {Value::Int(0), Value::Byte(39)},
      {Value::Int(1),
       OstrinHashtable{
           {Value::Byte(0), Value()},
           {Value::Byte(1), true},
           {Value::Byte(2), Value::Char(0x20ac)},
           {Value::Byte(3), Value::SByte(-128)},
           {Value::Byte(4), Value::Short(-32768)},
           {Value::Byte(5), Value::UShort(65535)},
           {Value::Byte(6), Value::Int(-2147483647 - 1)},
           {Value::Byte(7), Value::UInt(4294967295u)},
           {Value::Byte(8), Value::Long(-9'000'000'000'000'000'000LL)},
           {Value::Byte(9), Value::ULong(18'000'000'000'000'000'000ULL)},
           {Value::Byte(10), Value::Float(-2.75f)},
           {Value::Byte(11), Value::Double(1e300)},
           {Value::Byte(12), Value::Time({1'700'000'000, 999'999'999})},
           {Value::Byte(13), Value::Time({1, 0})},
           {Value::Byte(14), Value::Time({-5, 1})},
           {Value::Byte(15), std::string(31, 'a')},
           {Value::Byte(16), std::string(32, 'b')},
           {Value::Byte(17), std::string(70000, 'c')},
           {Value::Byte(18), Value::Bytes(ByteArray(300, 0xab))},
           {Value::Byte(19), Value::Array(sixteen)},
           {Value::Byte(20), Value::Ints({1, -1, 1 << 30})},
           {Value::Byte(21), Value::Bools({true, false})},
           {"nested", Value::Array({OstrinHashtable{{"k", Value::Array({})}}})},
       }},
  };
  MessagePacker packer;
  auto bytes = packer.Serialize(message);
  ASSERT_TRUE(bytes);
  std::size_t offset = 0;
  // The handle owns the memory behind the decoded objects and has to live until Matches is done
  // with them.
  msgpack::object_handle handle =
      msgpack::unpack(reinterpret_cast<const char*>(bytes->data()), bytes->size(), offset);
  // The library stops after one complete object and reports where. Without this check, stray bytes
  // after the message would go unnoticed.
  EXPECT_EQ(offset, bytes->size());
  EXPECT_TRUE(Matches(handle.get(), Value(message), "message"));
}

TEST(MsgpackOracle, ShortestFormsReadAsTheKindTheyName) {
  msgpack::sbuffer buffer;
  msgpack::packer<msgpack::sbuffer> pk(buffer);
  // This writes just the header. Exactly 14 key and value pairs have to follow, so adding a pair
  // below means raising this count. The keys 0 to 13 are packed in one byte each and come back as
  // byte keys.
  pk.pack_map(14);
  pk.pack(0);
  pk.pack(5);  // fixint: byte
  pk.pack(1);
  pk.pack(-5);  // negative fixint: sbyte
  pk.pack(2);
  pk.pack(200);  // uint8: byte
  pk.pack(3);
  pk.pack(-100);  // int8: sbyte
  pk.pack(4);
  pk.pack(300);  // uint16: ushort
  pk.pack(5);
  pk.pack(-300);  // int16: short
  pk.pack(6);
  // The library picks the smallest format for the number whatever its C++ type, and an unsigned
  // one for non-negative values, so this int becomes a uint.
  pk.pack(70000);  // uint32: uint
  pk.pack(7);
  pk.pack(-70000);  // int32: int
  pk.pack(8);
  pk.pack(5'000'000'000ULL);  // uint64: ulong
  pk.pack(9);
  pk.pack(-5'000'000'000LL);  // int64: long
  pk.pack(10);
  pk.pack(std::string("text"));
  pk.pack(11);
  // Each element gets its own width, so one array yields a byte and a ushort.
  pk.pack(std::vector<int>{1, 300});
  pk.pack(12);
  // Type 42 is our extension for an int, lowest byte first, so 07 00 00 00 reads as 7. The length
  // is passed explicitly because the literal contains zero bytes.
  pk.pack_ext(4, 42);
  pk.pack_ext_body("\x07\x00\x00\x00", 4);
  pk.pack(13);
  pk.pack(std::map<std::string, double>{{"x", 0.5}});

  MessagePacker packer;
  auto table = packer.Deserialize(
      std::span(reinterpret_cast<const std::uint8_t*>(buffer.data()), buffer.size()));
  ASSERT_TRUE(table);
  // The kinds matter as much as the numbers: 5 went in as a C++ int, but its one-byte form names a
  // byte, and that is what must come out.
  const OstrinHashtable expected{
      {Value::Byte(0), Value::Byte(5)},
      {Value::Byte(1), Value::SByte(-5)},
      {Value::Byte(2), Value::Byte(200)},
      {Value::Byte(3), Value::SByte(-100)},
      {Value::Byte(4), Value::UShort(300)},
      {Value::Byte(5), Value::Short(-300)},
      {Value::Byte(6), Value::UInt(70000)},
      {Value::Byte(7), Value::Int(-70000)},
      {Value::Byte(8), Value::ULong(5'000'000'000ULL)},
      {Value::Byte(9), Value::Long(-5'000'000'000LL)},
      {Value::Byte(10), "text"},
      {Value::Byte(11), Value::Array({Value::Byte(1), Value::UShort(300)})},
      {Value::Byte(12), Value::Int(7)},
      {Value::Byte(13), OstrinHashtable{{"x", Value::Double(0.5)}}},
  };
  EXPECT_EQ(*table, expected) << Value(*table);
}

}  // namespace
}  // namespace ostrin
