// Encode and decode speed of our MessagePack coder against msgpack-cxx on three payloads the
// client handles: a move event, a four-player sync, a 40-entry lobby reply. msgpack-cxx packs
// the same tree (as its object) into a buffer and unpacks the same bytes into its object.
// After the run, prints ours/theirs for each pair (the best of the repetitions, if any:
// --benchmark_repetitions=5).
//
// `codec_bench --count=N CASE` (CASE as the benchmark's name, decode/lobby/ours say) instead runs
// that one case N times in RunCounted and nothing else, so an instruction counter gives a figure
// that does not depend on the machine's load:
//   valgrind --tool=callgrind --toggle-collect='*RunCounted*' codec_bench --count=1000 CASE
// and the Ir collected / N is the case's instructions per operation.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <msgpack.hpp>
#include <string>
#include <string_view>

#include "ostrin/packer.h"

namespace {

using ostrin::ObjectArray;
using ostrin::OstrinHashtable;
using ostrin::Value;

// The cast keeps the low eight bits: 253 stays 253, while 300 would become 44, so codes and keys
// passed here must lie in 0..255.
Value B(int v) {
  return Value::Byte(static_cast<std::uint8_t>(v));
}

// Wraps the parameters in an outer table of two entries, the code under key 0 and the parameters
// under key 1. These outer keys are Int values, while the payloads' own numeric keys are Byte
// values.
OstrinHashtable Operation(int code, OstrinHashtable parameters) {
  return {{Value::Int(0), B(code)}, {Value::Int(1), std::move(parameters)}};
}

// The smallest payload, mostly one-byte values in nested tables. Its Long is too large for 32
// bits, so the coder also has to handle a full 64-bit integer.
OstrinHashtable MoveEvent() {
  return Operation(253, {{B(244), B(10)},
                         {B(245), OstrinHashtable{{B(0), B(1)},
                                                  {B(1), Value::Int(13)},
                                                  {B(2), B(1)},
                                                  {B(3), Value::Int(2)},
                                                  {B(4), Value::Long(1'700'000'000'123)}}},
                         {B(247), B(1)}});
}

// A payload of arrays of tables, with short integer arrays nested inside the players. All values
// come from the loop counters, so every run measures the same content.
OstrinHashtable SyncEvent() {
  ObjectArray players;
  for (int p = 0; p < 4; ++p) {
    // Declared inside the loop because both arrays are moved into the player's table below; each
    // player needs fresh ones.
    ObjectArray hand, scores;
    // Gives each player seven numbers of their own: player 0 holds 0..6 and player 3 holds 21..27,
    // so the four hands cover 0..27 without a repeat.
    for (int b = 0; b < 7; ++b) hand.emplace_back(Value::Int(p * 7 + b));
    for (int r = 0; r < 6; ++r) scores.emplace_back(Value::Int(r * 10 + p));
    players.emplace_back(OstrinHashtable{{B(0), Value::Int(p + 1)},
                                         {B(1), "Player " + std::to_string(p + 1)},
                                         {B(2), Value::Array(std::move(hand))},
                                         {B(3), Value::Array(std::move(scores))},
                                         {B(4), Value::Int(150 + p)},
                                         {B(5), p == 0}});
  }
  ObjectArray desk;
  for (int b = 0; b < 28; ++b) {
    // The first Short runs from -500 (b = 0) to 580 (b = 27) and turns positive at b = 13, so
    // negative and positive integers are both covered; the Float takes 0, 90, 180 or 270.
    desk.emplace_back(OstrinHashtable{{B(0), Value::Int(b)},
                                      {B(1), B(b % 4)},
                                      {B(2), Value::Short(static_cast<std::int16_t>(b * 40 - 500))},
                                      {B(3), Value::Short(static_cast<std::int16_t>(b * 7))},
                                      {B(4), Value::Float(90.0f * (b % 4))}});
  }
  return Operation(253, {{B(244), B(12)},
                         {B(245), OstrinHashtable{{B(0), B(5)},
                                                  {B(1), Value::Array(std::move(players))},
                                                  {B(2), Value::Array(std::move(desk))},
                                                  {B(3), Value::Int(3)},
                                                  {B(4), "muggins"},
                                                  {B(5), Value::Int(250)}}}});
}

// The payload with the most text: each room has strings of its own and an inner table keyed by
// strings instead of bytes.
OstrinHashtable LobbyReply() {
  ObjectArray rooms;
  for (int i = 0; i < 40; ++i) {
    // For i = 3 this gives "room-100003", 3, 4, 400, "draw", false, 1700000003 and the inner table
    // of "Player number 3".
    rooms.emplace_back(
        OstrinHashtable{{B(0), "room-" + std::to_string(100000 + i)},
                        {B(1), B(i % 4)},
                        {B(2), B(4)},
                        {B(3), Value::Int(100 * (i + 1))},
                        {B(4), i % 2 ? "draw" : "block"},
                        {B(5), i % 3 != 0},
                        {B(6), Value::Long(1'700'000'000 + i)},
                        {B(7), OstrinHashtable{{"name", "Player number " + std::to_string(i)},
                                               {"level", Value::Int(i)},
                                               {"frame", Value::Int(i % 5)}}}});
  }
  return Operation(230, {{B(0), Value::Array(std::move(rooms))}, {B(1), Value::Int(40)}});
}

// One message in three forms: the table feeds our encoder, the bytes feed both decoders, and the
// msgpack-cxx object feeds its encoder. The handle owns the memory its object points into, so it
// must live as long as that object is used.
struct Payload {
  const char* name;
  OstrinHashtable table;
  ostrin::ByteArray bytes;
  msgpack::object_handle theirs;
};

// Builds all payloads on the first call and returns the same map afterwards. Callers fetch their
// payload before their measured loop, which keeps this work out of the figures, and their
// references stay valid because nothing is added later.
std::map<std::string, Payload>& Payloads() {
  static std::map<std::string, Payload> payloads = [] {
    std::map<std::string, Payload> m;
    auto add = [&](const char* name, OstrinHashtable t) {
      Payload p{name, std::move(t), {}, {}};
      // Must come before the unpack below, which reads these bytes; that way both sides work on
      // the same message.
      p.bytes = *ostrin::MessagePacker().Serialize(p.table);
      p.theirs = msgpack::unpack(reinterpret_cast<const char*>(p.bytes.data()), p.bytes.size());
      m.emplace(name, std::move(p));
    };
    // These keys must match the payload names in main and PrintRatios; a name registered without
    // an entry here makes at() throw when its benchmark starts.
    add("move", MoveEvent());
    add("sync", SyncEvent());
    add("lobby", LobbyReply());
    return m;
  }();
  return payloads;
}

// The packer is made once, outside the timing, but each result is created and destroyed inside the
// loop, so releasing it counts too.
void EncodeOurs(benchmark::State& state, const std::string& name) {
  const Payload& p = Payloads().at(name);
  ostrin::MessagePacker packer;
  for (auto _ : state) {
    auto bytes = packer.Serialize(p.table);
    benchmark::DoNotOptimize(bytes);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * p.bytes.size()));
}

void EncodeTheirs(benchmark::State& state, const std::string& name) {
  const Payload& p = Payloads().at(name);
  for (auto _ : state) {
    // Being local to the loop, the buffer has its allocation, growth and release measured in every
    // iteration.
    msgpack::sbuffer buffer;
    msgpack::pack(buffer, p.theirs.get());
    benchmark::DoNotOptimize(buffer.data());
  }
  // Uses the size of our encoding, not of the buffer just written, so both sides' bytes per second
  // rest on the same count.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * p.bytes.size()));
}

void DecodeOurs(benchmark::State& state, const std::string& name) {
  const Payload& p = Payloads().at(name);
  ostrin::MessagePacker packer;
  for (auto _ : state) {
    auto table = packer.Deserialize(p.bytes);
    benchmark::DoNotOptimize(table);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * p.bytes.size()));
}

void DecodeTheirs(benchmark::State& state, const std::string& name) {
  const Payload& p = Payloads().at(name);
  for (auto _ : state) {
    // The handle is destroyed at the end of each iteration, so freeing the decoded tree is part of
    // the time, as it is for our table.
    msgpack::object_handle handle =
        msgpack::unpack(reinterpret_cast<const char*>(p.bytes.data()), p.bytes.size());
    benchmark::DoNotOptimize(handle.get());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * p.bytes.size()));
}

// One case's body, run `count` times; kept out of line so that callgrind can collect it alone.
template <class Body>
[[gnu::noinline]] void RunCounted(long count, const Body& body) {
  for (long i = 0; i < count; ++i) body();
}

// Splits the name at its first and last slash: in "decode/lobby/ours" they are at 6 and 12, so the
// payload is the 5 characters from 7. Returns 1 without running anything if a part is unknown.
int RunCase(long count, const std::string& name) {
  const auto slash = name.find('/');
  const auto last = name.rfind('/');
  // With a single slash both positions are equal, and the unsigned length last - slash - 1 below
  // would wrap around.
  if (slash == std::string::npos || last == slash) return 1;
  const std::string op = name.substr(0, slash);
  const std::string side = name.substr(last + 1);
  const auto found = Payloads().find(name.substr(slash + 1, last - slash - 1));
  if (found == Payloads().end()) return 1;
  const Payload& p = found->second;
  ostrin::MessagePacker packer;
  if (op == "encode" && side == "ours") {
    // The four bodies repeat the loops of the benchmark functions above; change both together, or
    // the instruction counts and the times describe different work.
    RunCounted(count, [&] {
      auto bytes = packer.Serialize(p.table);
      benchmark::DoNotOptimize(bytes);
    });
  } else if (op == "encode" && side == "msgpack-cxx") {
    RunCounted(count, [&] {
      msgpack::sbuffer buffer;
      msgpack::pack(buffer, p.theirs.get());
      benchmark::DoNotOptimize(buffer.data());
    });
  } else if (op == "decode" && side == "ours") {
    RunCounted(count, [&] {
      auto table = packer.Deserialize(p.bytes);
      benchmark::DoNotOptimize(table);
    });
  } else if (op == "decode" && side == "msgpack-cxx") {
    RunCounted(count, [&] {
      msgpack::object_handle handle =
          msgpack::unpack(reinterpret_cast<const char*>(p.bytes.data()), p.bytes.size());
      benchmark::DoNotOptimize(handle.get());
    });
  } else {
    return 1;
  }
  return 0;
}

// Keeps each run's time per iteration so the ratios can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      // Repetitions also produce aggregate runs such as mean and median; those must not enter the
      // minimum, nor must failed runs.
      if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
        // With repetitions, the best run: the least disturbed by other work on the machine.
        auto [it, added] = times_.emplace(run.run_name.str(), run.GetAdjustedRealTime());
        // emplace leaves an existing entry alone, so later repetitions only lower it: 120, 110,
        // 130 ends as 110.
        if (!added) it->second = std::min(it->second, run.GetAdjustedRealTime());
      }
    }
    // The base class prints the usual result table; without this call only the ratios would
    // appear.
    ConsoleReporter::ReportRuns(runs);
  }
  void PrintRatios() const {
    std::printf("\nours/theirs (time per operation; goal: encode and decode <= 1.0x)\n");
    for (const char* op : {"encode", "decode"}) {
      for (const char* payload : {"move", "sync", "lobby"}) {
        const std::string base = std::string(op) + "/" + payload;
        // The lookup needs the exact registered name; a benchmark argument would add a suffix to
        // it and the pair would drop out.
        auto ours = times_.find(base + "/ours");
        auto theirs = times_.find(base + "/msgpack-cxx");
        // A pair is skipped when either side did not run, for example under --benchmark_filter.
        if (ours == times_.end() || theirs == times_.end()) continue;
        // 150 ns against 200 ns prints 0.75x, so below 1 ours is faster. The "ns" label relies on
        // the benchmarks keeping the library's default time unit.
        std::printf("  %-14s %6.2fx  (%.0f ns vs %.0f ns, %zu bytes)\n", base.c_str(),
                    ours->second / theirs->second, ours->second, theirs->second,
                    Payloads().at(payload).bytes.size());
      }
    }
  }

 private:
  std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
  // Checked before the library sees the arguments, since it would reject --count as unrecognized.
  if (argc == 3 && std::string_view(argv[1]).starts_with("--count=")) {
    // The 8 skips the length of "--count=".
    const long count = std::strtol(argv[1] + 8, nullptr, 10);
    if (RunCase(count, argv[2]) == 0) return 0;
    std::fprintf(stderr, "unknown case %s\n", argv[2]);
    return 1;
  }
  for (const char* payload : {"move", "sync", "lobby"}) {
    const std::string p = payload;
    // The operation/payload/side form of these names is what RunCase splits and PrintRatios
    // rebuilds, so all three must change together.
    benchmark::RegisterBenchmark(("encode/" + p + "/ours").c_str(), EncodeOurs, p);
    benchmark::RegisterBenchmark(("encode/" + p + "/msgpack-cxx").c_str(), EncodeTheirs, p);
    benchmark::RegisterBenchmark(("decode/" + p + "/ours").c_str(), DecodeOurs, p);
    benchmark::RegisterBenchmark(("decode/" + p + "/msgpack-cxx").c_str(), DecodeTheirs, p);
  }
  // Removes the flags it knows from argv, so whatever remains for the next check is an unknown
  // argument.
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios();
  benchmark::Shutdown();
  return 0;
}
