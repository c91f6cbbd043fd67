// Decoding costs memory in proportion to the bytes received, whatever the counts claim:
// hostile payloads within every limit (nested counts equal to the bytes left, runs of empty
// tables, arrays and strings, flat maps, runs of fixints) never hold more than the reader's
// budget per input byte; those whose values would need more fail instead.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

#include "allocation_meter.h"
#include "ostrin/value_reader.h"

namespace ostrin {
namespace {

using testing::AllocationMeter;

constexpr std::size_t kBytesPerInputByte = ValueReader::kMaxBytesPerInputByte;
// The budget's fixed allowance, and beside the budget the error text.
constexpr std::size_t kAllowance = ValueReader::kBudgetAllowance + 1024;
constexpr std::size_t kMiB = 1024 * 1024;

void Put32(ByteArray& out, std::size_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// A map {0: value} around a body, as a message would be.
ByteArray InMessage(const std::function<void(ByteArray&)>& body) {
  ByteArray out = {0x81, 0x00};
  body(out);
  return out;
}

// Arrays 63 deep, each claiming every byte that follows it; the innermost really holds them.
ByteArray NestedClaims(std::size_t size) {
  return InMessage([&](ByteArray& out) {
    const std::size_t end = 2 + 63 * 5 + size;
    for (int level = 0; level < 63; ++level) {
      out.push_back(0xdd);
      Put32(out, end - out.size() - 4);
    }
    out.resize(end, 0xc0);
  });
}

// One array whose count is every byte that follows, filled with `element` (when the element
// takes more than one byte, the run is cut short by the end of the input).
ByteArray RunOf(std::size_t size, ByteArray element) {
  return InMessage([&](ByteArray& out) {
    out.push_back(0xdd);
    const std::size_t count_at = out.size();
    Put32(out, 0);
    while (out.size() + element.size() <= 7 + size) {
      out.insert(out.end(), element.begin(), element.end());
    }
    ByteArray count;
    Put32(count, out.size() - count_at - 4);
    std::copy(count.begin(), count.end(), out.begin() + static_cast<std::ptrdiff_t>(count_at));
  });
}

// An array claiming every byte that follows, whose first elements are empty tables and whose
// next is {0: an array of empty tables to the end}: the outer slots reserved ahead and the
// inner run are paid for by the same bytes.
ByteArray ClaimAroundARun(std::size_t size) {
  return InMessage([&](ByteArray& out) {
    out.push_back(0xdd);
    Put32(out, size);
    out.insert(out.end(), 100, 0x80);
    out.insert(out.end(), {0x81, 0x00, 0xdd});
    const std::size_t end = 2 + 5 + size;
    Put32(out, end - out.size() - 4);
    out.resize(end, 0x80);
  });
}

// A map of int keys to one-byte values (an empty table, a fixint).
ByteArray MapOf(std::size_t size, std::uint8_t value) {
  return InMessage([&](ByteArray& out) {
    const std::size_t n = size / 6;
    out.push_back(0xdf);
    Put32(out, n);
    for (std::size_t i = 0; i < n; ++i) {
      out.push_back(0xd2);
      Put32(out, i);
      out.push_back(value);
    }
  });
}

// A map whose two keys are the same long array of fixints: the error names the key, and must
// not spell the whole of it out to do so.
ByteArray RepeatedLongKey(std::size_t size) {
  ByteArray key = {0xdd};
  Put32(key, size / 2);
  key.resize(5 + size / 2, 0x01);
  ByteArray out;
  out.reserve(2 * key.size() + 3);
  out.push_back(0x82);
  for (const std::uint8_t value : {0x01, 0x02}) {
    for (const std::uint8_t byte : key) out.push_back(byte);
    out.push_back(value);
  }
  return out;
}

TEST(MemoryBound, HostilePayloadsStayWithinTheBudget) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer owns operator new; the meter measures nothing under it";
#endif
  using Shape = std::function<ByteArray(std::size_t)>;
  const struct {
    const char* name;
    Shape make;
    bool decodes;  // within the budget: the values are read, else the decode fails
  } shapes[] = {
      {"nested counts equal to the bytes left", NestedClaims, false},
      {"array of empty tables", [](std::size_t n) { return RunOf(n, {0x80}); }, false},
      {"array of empty arrays", [](std::size_t n) { return RunOf(n, {0x90}); }, true},
      {"array of empty strings", [](std::size_t n) { return RunOf(n, {0xa0}); }, true},
      {"array of fixints", [](std::size_t n) { return RunOf(n, {0x01}); }, true},
      {"array of arrays of an empty table",
       [](std::size_t n) {
         return RunOf(n, {0x91, 0x80});
       },
       false},
      {"array of tables of an empty table",
       [](std::size_t n) {
         return RunOf(n, {0x81, 0x00, 0x80});
       },
       false},
      {"flat map of empty tables", [](std::size_t n) { return MapOf(n, 0x80); }, true},
      {"flat map of fixints", [](std::size_t n) { return MapOf(n, 0x01); }, true},
      {"claimed array around a run of empty tables", ClaimAroundARun, false},
      {"repeated long key", RepeatedLongKey, false},
  };
  for (const std::size_t size : {1 * kMiB, 16 * kMiB}) {
    for (const auto& shape : shapes) {
      SCOPED_TRACE(std::string(shape.name) + " at " + std::to_string(size / kMiB) + " MiB");
      const ByteArray input = shape.make(size);
      std::string error;
      std::size_t peak = 0;
      bool decoded = false;
      {
        AllocationMeter meter;
        decoded = ValueReader::ReadTable(input, error).has_value();
        peak = meter.PeakBytes();
      }
      const double ratio = static_cast<double>(peak) / static_cast<double>(input.size());
      EXPECT_LE(peak, kBytesPerInputByte * input.size() + kAllowance)
          << ratio << " bytes per input byte; " << error;
      EXPECT_EQ(decoded, shape.decodes) << error;
      std::printf("%2zu MiB %-44s %5.1f bytes per input byte%s\n", size / kMiB, shape.name, ratio,
                  decoded ? "" : ", refused");
    }
  }
}

// A run of the dearest value is refused by the budget, not by a later check.
TEST(MemoryBound, OverBudgetSaysSo) {
  std::string error;
  EXPECT_FALSE(ValueReader::ReadTable(RunOf(64 * 1024, {0x80}), error));
  EXPECT_NE(error.find("more than 32 bytes per input byte"), std::string::npos) << error;
}

}  // namespace
}  // namespace ostrin
