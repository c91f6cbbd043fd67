// Fuzzes frame reassembly: the input's first two bytes choose how the rest is cut into reads;
// the payloads delivered, and any violation, must be the same as for one read of everything.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "ostrin/log.h"
#include "ostrin/protocol.h"

namespace {

struct Outcome {
  std::vector<ostrin::ByteArray> payloads;
  std::string violation;
  bool operator==(const Outcome&) const = default;
};

template <class NextChunk>
Outcome Feed(const std::uint8_t* data, std::size_t size, NextChunk next_chunk) {
  ostrin::MessagePacker packer;
  ostrin::OstrinProtocol protocol(packer);
  Outcome outcome;
  protocol.SetMessageArrived([&](std::span<const std::uint8_t> payload) {
    outcome.payloads.emplace_back(payload.begin(), payload.end());
    // Decode as the peer would; a payload that is not a map ends the stream.
    if (!protocol.Deserialize(payload)) return ostrin::ReceiveResult::Violation("not a map");
    return ostrin::ReceiveResult::Ok();
  });
  std::size_t at = 0;
  while (at < size) {
    const std::size_t n = std::min(next_chunk(), size - at);
    const ostrin::ReceiveResult r = protocol.DataReceived({data + at, n});
    at += n;
    if (!r.IsOk()) {
      outcome.violation = r.Error();
      break;
    }
  }
  return outcome;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ostrin::SetLogSink([](ostrin::LogLevel, std::string_view) {});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  std::uint32_t state = (static_cast<std::uint32_t>(data[0]) << 8 | data[1]) | 1u;
  data += 2;
  size -= 2;
  const Outcome split = Feed(data, size, [&] {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<std::size_t>(1 + state % 40);
  });
  const Outcome whole = Feed(data, size, [&] { return size; });
  if (!(split == whole)) std::abort();
  return 0;
}
