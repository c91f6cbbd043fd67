// Decoding costs memory in proportion to the bytes received, whatever the counts claim:
// hostile payloads within every limit (nested counts equal to the bytes left, runs of empty
// tables, arrays and strings) stay under a small constant number of bytes per input byte.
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

// Bytes held at the peak of a decode per byte of input, for any input: an empty table (one
// byte, `80`) is the dearest value: the table and its slot in the enclosing container.
constexpr std::size_t kBytesPerInputByte = 128;
constexpr std::size_t kInput = 256 * 1024;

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
ByteArray NestedClaims() {
  return InMessage([](ByteArray& out) {
    const std::size_t end = 2 + 63 * 5 + kInput;
    for (int level = 0; level < 63; ++level) {
      out.push_back(0xdd);
      Put32(out, end - out.size() - 4);
    }
    out.resize(end, 0xc0);
  });
}

// One array whose count is every byte that follows, filled with `element` (when the element
// takes more than one byte, the run is cut short by the end of the input).
ByteArray RunOf(ByteArray element) {
  return InMessage([&](ByteArray& out) {
    out.push_back(0xdd);
    const std::size_t count_at = out.size();
    Put32(out, 0);
    while (out.size() + element.size() <= 7 + kInput) {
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
ByteArray ClaimAroundARun() {
  return InMessage([](ByteArray& out) {
    out.push_back(0xdd);
    Put32(out, kInput);
    out.insert(out.end(), 100, 0x80);
    out.insert(out.end(), {0x81, 0x00, 0xdd});
    const std::size_t end = 2 + 5 + kInput;
    Put32(out, end - out.size() - 4);
    out.resize(end, 0x80);
  });
}

// A map of int keys to empty tables.
ByteArray MapOfEmptyTables() {
  return InMessage([](ByteArray& out) {
    const std::size_t n = kInput / 6;
    out.push_back(0xdf);
    Put32(out, n);
    for (std::size_t i = 0; i < n; ++i) {
      out.push_back(0xd2);
      Put32(out, i);
      out.push_back(0x80);
    }
  });
}

TEST(MemoryBound, HostilePayloadsCostAFewBytesPerInputByte) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer owns operator new; the meter measures nothing under it";
#endif
  const struct {
    const char* name;
    ByteArray input;
  } cases[] = {
      {"nested counts equal to the bytes left", NestedClaims()},
      {"array of empty tables", RunOf({0x80})},
      {"array of empty arrays", RunOf({0x90})},
      {"array of empty strings", RunOf({0xa0})},
      {"cut-short array of arrays of an empty table", RunOf({0x91, 0x80})},
      {"cut-short array of tables of an empty table", RunOf({0x81, 0x00, 0x80})},
      {"map of empty tables", MapOfEmptyTables()},
      {"claimed array around a run of empty tables", ClaimAroundARun()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    std::size_t peak = 0;
    {
      AllocationMeter meter;
      auto table = ValueReader::ReadTable(c.input, error);
      peak = meter.PeakBytes();
    }
    const double ratio = static_cast<double>(peak) / static_cast<double>(c.input.size());
    EXPECT_LE(peak, kBytesPerInputByte * c.input.size())
        << ratio << " bytes per input byte; " << error;
    RecordProperty(c.name, std::to_string(ratio));
    std::printf("%-40s %6.1f bytes per input byte\n", c.name, ratio);
  }
}

}  // namespace
}  // namespace ostrin
