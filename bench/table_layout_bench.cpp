// The desk layout generator over one full chain of all 28 bones (a legal line that turns at
// the table's edges and rebuilds): the cost of laying the last bone onto the 27 before it, and
// of laying the whole chain from an empty desk.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "table/desk_layout/desk_view_generator.h"

namespace {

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
  auto id_of = [](int a, int b) {
    if (a > b) std::swap(a, b);
    int id = 0;
    for (int i = 0; i < a; ++i) id += 7 - i;
    return id + (b - a);
  };
  std::vector<int> ids;
  for (std::size_t i = 0; i + 1 < path.size(); ++i) ids.push_back(id_of(path[i], path[i + 1]));
  return ids;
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

BENCHMARK_MAIN();
