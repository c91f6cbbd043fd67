// The desk layout generator: one full line of all 28 bones (laid from one end, it turns at the
// table's edges), the cost of its last bone and of the whole line; and a chain that grows at
// both ends of a round as it is played, so the area grows and the whole chain is laid out
// again, the cost of the whole chain and of its slowest move (the rebuild). The goal is a
// whole chain under 50 microseconds.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <random>
#include <vector>

#include "table/desk_layout/desk_view_generator.h"

namespace {

int IdOf(int a, int b);

// A line through the whole double-six set (every value has an even degree, so one exists).
std::vector<int> FullChain() {
  std::vector<std::vector<bool>> used(7, std::vector<bool>(7, false));
  std::vector<int> stack{6}, path;
  while (!stack.empty()) {
    const int v = stack.back();
    int next = -1;
    for (int w = 6; w >= 0; --w) {
      if (!used[std::min(v, w)][std::max(v, w)]) {
        next = w;
        break;
      }
    }
    if (next < 0) {
      path.push_back(v);
      stack.pop_back();
      continue;
    }
    used[std::min(v, next)][std::max(v, next)] = true;
    stack.push_back(next);
  }
  std::vector<int> ids;
  for (std::size_t i = 0; i + 1 < path.size(); ++i) ids.push_back(IdOf(path[i], path[i + 1]));
  return ids;
}

int IdOf(int a, int b) {
  if (a > b) std::swap(a, b);
  int id = 0;
  for (int i = 0; i < a; ++i) id += 7 - i;
  return id + (b - a);
}

// One move: the bone and the desk bone it joins (-1 for the first).
struct Play {
  int bone;
  int parent;
};

// A round played at both ends from 6|6, each move a random legal one, until no bone fits.
std::vector<Play> TwoEndedRound(unsigned seed) {
  std::mt19937 random(seed);
  std::vector<int> free;
  for (int a = 0; a <= 6; ++a) {
    for (int b = a; b <= 6; ++b) {
      if (a != 6 || b != 6) free.push_back(IdOf(a, b));
    }
  }
  std::vector<Play> plays{{IdOf(6, 6), -1}};
  struct End {
    int value;
    int bone;
  };
  End ends[2] = {{6, IdOf(6, 6)}, {6, IdOf(6, 6)}};
  for (;;) {
    std::vector<std::pair<int, int>> options;  // (index in free, end)
    for (std::size_t i = 0; i < free.size(); ++i) {
      for (int e = 0; e < 2; ++e) {
        const int id = free[i];
        for (int a = 0; a <= 6; ++a) {
          for (int b = a; b <= 6; ++b) {
            if (IdOf(a, b) == id && (a == ends[e].value || b == ends[e].value)) {
              options.emplace_back(static_cast<int>(i), e);
            }
          }
        }
      }
    }
    if (options.empty()) return plays;
    const auto [index, e] = options[random() % options.size()];
    const int id = free[static_cast<std::size_t>(index)];
    int a = 0, b = 0;
    for (int x = 0; x <= 6; ++x) {
      for (int y = x; y <= 6; ++y) {
        if (IdOf(x, y) == id) a = x, b = y;
      }
    }
    plays.push_back({id, ends[e].bone});
    ends[e] = {a == ends[e].value ? b : a, id};
    free.erase(free.begin() + index);
  }
}

struct Setup {
  Setup() : settings(std::make_shared<core::DeskSettings>()), chain(FullChain()) {
    settings->reference_grid_size = settings->default_grid_size = {36, 20};
    factory = [s = settings] { return std::make_shared<game::DeskViewModel>(s); };
    generator = std::make_unique<game::DeskViewGenerator>(factory, settings);
  }
  std::shared_ptr<game::DeskViewModel> Lay(std::size_t count) const {
    auto model = factory();
    int parent = -1;
    for (std::size_t i = 0; i < count; ++i) {
      model = generator->Generate(model, chain[i], parent);
      parent = chain[i];
    }
    return model;
  }
  std::shared_ptr<core::DeskSettings> settings;
  std::vector<int> chain;
  std::function<std::shared_ptr<game::DeskViewModel>()> factory;
  std::unique_ptr<game::DeskViewGenerator> generator;
};

void BM_GenerateLastBone(benchmark::State& state) {
  const Setup setup;
  const auto before = setup.Lay(27);
  for (auto _ : state) {
    state.PauseTiming();
    auto model = setup.factory();
    before->CopyInto(*model);
    state.ResumeTiming();
    benchmark::DoNotOptimize(setup.generator->Generate(model, setup.chain[27], setup.chain[26]));
  }
}
BENCHMARK(BM_GenerateLastBone);

void BM_GenerateWholeChain(benchmark::State& state) {
  const Setup setup;
  for (auto _ : state) benchmark::DoNotOptimize(setup.Lay(28));
}
BENCHMARK(BM_GenerateWholeChain);

}  // namespace

// Lays the plays on a fresh desk; counts the moves that grew the area and those that laid the
// whole chain out again (the picture's order is then no longer the order of play).
struct GrowingChain {
  GrowingChain() : setup(), plays(Find()) {}
  std::vector<Play> Find() const {
    for (unsigned seed = 1; seed < 2000; ++seed) {
      const std::vector<Play> round = TwoEndedRound(seed);
      const Counts counts = Lay(round);
      if (counts.rebuilds > 0 && counts.laid == round.size()) return round;
    }
    return {};
  }
  struct Counts {
    int growths = 0;
    int rebuilds = 0;
    std::size_t laid = 0;
    double slowest_us = 0;
  };
  Counts Lay(const std::vector<Play>& round) const {
    Counts counts;
    auto model = setup.factory();
    float scale = model->Scale();
    std::vector<int> order;
    for (std::size_t i = 0; i < round.size(); ++i) {
      const auto start = std::chrono::steady_clock::now();
      model = setup.generator->Generate(model, round[i].bone, round[i].parent);
      const double us =
          std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
              .count();
      counts.slowest_us = std::max(counts.slowest_us, us);
      if (model->Scale() < scale) ++counts.growths;
      scale = model->Scale();
      std::vector<int> ids;
      for (const auto& bone : model->Bones()) ids.push_back(bone.id);
      std::vector<int> appended = order;
      appended.push_back(round[i].bone);
      if (ids != appended && ids != order) ++counts.rebuilds;
      order = ids;
    }
    counts.laid = model->Bones().size();
    return counts;
  }
  Setup setup;
  std::vector<Play> plays;
};

void BM_GenerateGrowingChain(benchmark::State& state) {
  const GrowingChain chain;
  if (chain.plays.empty()) {
    state.SkipWithError("no round grows and rebuilds");
    return;
  }
  double slowest = 0;
  GrowingChain::Counts counts;
  for (auto _ : state) {
    counts = chain.Lay(chain.plays);
    slowest = std::max(slowest, counts.slowest_us);
  }
  state.counters["moves"] = static_cast<double>(chain.plays.size());
  state.counters["growths"] = counts.growths;
  state.counters["rebuild_moves"] = counts.rebuilds;
  state.counters["slowest_move_us"] = slowest;
}
BENCHMARK(BM_GenerateGrowingChain);

BENCHMARK_MAIN();
