// A decoded message lives in one arena: its parts must stay valid however long each is kept,
// wherever it is dropped, and however the tables are changed afterwards (run under ASan and
// TSan, these fail on a use after free or a race on the arena).
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "ostrin/hashtable.h"
#include "ostrin/value_reader.h"
#include "ostrin/value_writer.h"

namespace ostrin {
namespace {

// {0: {"name": "a name longer than fifteen", 1: [tables...]}, 1: "text"}
OstrinHashtable Sample(int row_count = 12) {
  ObjectArray rows;
  for (int i = 0; i < row_count; ++i) {
    rows.emplace_back(OstrinHashtable{{Value::Byte(0), Value::Int(i)},
                                      {Value::Byte(1), "row " + std::to_string(i)}});
  }
  OstrinHashtable inner{{"name", "a name longer than fifteen"},
                        {Value::Byte(1), Value::Array(std::move(rows))}};
  return {{Value::Byte(0), std::move(inner)}, {Value::Byte(1), "text"}};
}

OstrinHashtable Decode(const OstrinHashtable& table) {
  ByteArray bytes;
  std::string error;
  EXPECT_TRUE(ValueWriter::WriteTable(table, bytes, error)) << error;
  auto decoded = ValueReader::ReadTable(bytes, error);
  EXPECT_TRUE(decoded.has_value()) << error;
  return decoded.value_or(OstrinHashtable());
}

TEST(DecodedLifetime, PartsOutliveTheirMessageAndEachOther) {
  Value inner;
  Value name;
  Value rows;
  {
    OstrinHashtable message = Decode(Sample());
    inner = message.Get(Value::Byte(0));
    name = inner.AsTable()->Get("name");
    rows = inner.AsTable()->Get(Value::Byte(1));
  }
  EXPECT_EQ(*name.AsString(), "a name longer than fifteen");
  inner = Value();
  ASSERT_NE(rows.AsArray(), nullptr);
  ASSERT_EQ(rows.AsArray()->size(), 12u);
  EXPECT_EQ(*rows.AsArray()->back().AsTable()->Get(Value::Byte(1)).AsString(), "row 11");
}

TEST(DecodedLifetime, DecodedTablesChangeLikeAnyOther) {
  const OstrinHashtable original = Sample();
  OstrinHashtable message = Decode(original);
  OstrinHashtable copy = message;  // a copy, then the copy assigned over a decoded table
  OstrinHashtable assigned = Decode(original);
  assigned = message;
  EXPECT_EQ(copy, original);
  EXPECT_EQ(assigned, original);

  // Growing a decoded table (top level and nested) far past what was read.
  OstrinHashtable* inner = message.Get(Value::Byte(0)).AsTable();
  ASSERT_NE(inner, nullptr);
  for (int i = 0; i < 40; ++i) {
    message.Set(Value::Int(100 + i), Value::Int(i));
    inner->Add(Value::Int(100 + i), "added " + std::to_string(i));
  }
  message.Set(Value::Byte(1), "replaced");
  EXPECT_TRUE(message.Remove(Value::Int(100)));
  EXPECT_EQ(message.Size(), 2u + 39u);
  EXPECT_EQ(inner->Size(), 2u + 40u);
  EXPECT_EQ(*inner->Get(Value::Int(139)).AsString(), "added 39");
  EXPECT_EQ(*message.Get(Value::Byte(1)).AsString(), "replaced");
  EXPECT_EQ(*inner->Get("name").AsString(), "a name longer than fifteen");
  OstrinHashtable reserved = Decode(original);
  reserved.Reserve(100);
  EXPECT_EQ(reserved, original);
  // The copy taken before keeps its own entries (nested tables are shared, as always).
  EXPECT_EQ(copy.Size(), 2u);
  EXPECT_EQ(*copy.Get(Value::Byte(1)).AsString(), "text");
}

TEST(DecodedLifetime, PartsOfOneMessageDroppedOnSeveralThreads) {
  for (int round = 0; round < 20; ++round) {
    OstrinHashtable message = Decode(Sample());
    const ValueArray* rows = message.Get(Value::Byte(0)).AsTable()->Find(Value::Byte(1))->AsArray();
    ASSERT_NE(rows, nullptr);
    std::vector<std::thread> threads;
    for (const Value& row : *rows) {
      threads.emplace_back([row] {
        OstrinHashtable mine = *row.AsTable();
        mine.Set(Value::Byte(2), Value::Int(2));
        EXPECT_TRUE(row.AsTable()->Get(Value::Byte(1)).AsString() != nullptr);
      });
    }
    message.Clear();
    for (std::thread& t : threads) t.join();
  }
}

// Freed arenas give their memory to later messages of about their size: messages of sizes
// just above and below one another, decoded here and dropped on another thread, each get
// memory of their own while earlier ones are still held.
TEST(DecodedLifetime, MemoryOfFreedMessagesServesLaterOnesApart) {
  const int row_counts[] = {12, 13, 11, 40, 41, 1, 12, 200, 199, 12};
  std::vector<OstrinHashtable> originals;
  for (int rows : row_counts) originals.push_back(Sample(rows));
  std::vector<OstrinHashtable> kept;
  for (int round = 0; round < 3; ++round) {
    for (const OstrinHashtable& original : originals) {
      OstrinHashtable dropped = Decode(original);
      kept.push_back(Decode(original));
      EXPECT_EQ(dropped, original);
      std::thread([gone = std::move(dropped)] {}).join();
    }
    if (round == 1) kept.erase(kept.begin(), kept.begin() + 5);
  }
  for (std::size_t i = 0; i < kept.size(); ++i) {
    EXPECT_EQ(kept[i], originals[(i + 5) % originals.size()]) << i;
  }
}

// Decoded strings and arrays keep their bytes in the arena, built ones on the heap: the two
// must be interchangeable as values, as keys and as strings.
TEST(DecodedLifetime, DecodedTextsAndArraysMatchBuiltOnes) {
  ObjectArray many;  // a count the input left cannot back: read on the heap, then moved
  for (int i = 0; i < 100; ++i) many.emplace_back(i % 3 ? Value::Byte(i) : Value("s"));
  ObjectArray texts;  // more short texts than the arena's first block holds
  for (int i = 0; i < 1000; ++i) texts.emplace_back("text " + std::to_string(i));
  std::vector<Value> cases = {
      Value(""),
      Value("short"),
      Value("a text of more than sixteen characters"),
      Value(std::string(300, 'x')),
      Value::Array({}),
      Value::Array({Value::Byte(1), Value("two"), Value::Array({Value::Int(3)})}),
      Value::Array(std::move(many)),
      Value::Array(std::move(texts)),
  };
  // Each length the reader's short copy moves differently, of distinct characters (a wrong
  // overlap shows).
  for (std::size_t n : {1, 2, 3, 4, 7, 8, 9, 15, 16, 17}) {
    cases.emplace_back(std::string("abcdefghijklmnopq").substr(0, n));
  }
  for (const Value& built : cases) {
    SCOPED_TRACE(built.ToString().substr(0, 60));
    const OstrinHashtable decoded = Decode({{built, built}});
    ASSERT_EQ(decoded.Size(), 1u);
    const auto& [key, value] = *decoded.begin();
    EXPECT_EQ(value, built);
    EXPECT_EQ(key.Hash(), built.Hash());
    EXPECT_NE(decoded.Find(built), nullptr);
    if (const Text* text = built.AsString()) {
      ASSERT_NE(value.AsString(), nullptr);
      const std::string as_string = *value.AsString();
      EXPECT_EQ(as_string, text->View());
      EXPECT_TRUE(*value.AsString() == as_string && as_string == *value.AsString());
      EXPECT_TRUE(*value.AsString() == as_string.c_str());
      EXPECT_EQ(value.AsString()->size(), as_string.size());
    } else {
      ASSERT_NE(value.AsArray(), nullptr);
      EXPECT_EQ(value.AsArray()->ToVector(), built.AsArray()->ToVector());
    }
  }
}

// Copies of decoded texts and arrays, taken and dropped on other threads after the message is
// gone, keep their bytes.
TEST(DecodedLifetime, CopiesOfTextsAndArraysOutliveTheMessage) {
  Text name;
  ValueArray rows;
  {
    OstrinHashtable message = Decode(Sample());
    OstrinHashtable* inner = message.Get(Value::Byte(0)).AsTable();
    name = *inner->Get("name").AsString();
    rows = *inner->Get(Value::Byte(1)).AsArray();
  }
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([name, rows] {
      const Text again = name;
      EXPECT_EQ(again, "a name longer than fifteen");
      EXPECT_EQ(*rows[3].AsTable()->Get(Value::Byte(1)).AsString(), "row 3");
    });
  }
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(rows.size(), 12u);
  EXPECT_EQ(name.View(), "a name longer than fifteen");
}

}  // namespace
}  // namespace ostrin
