// The check list box on lists of 100, 10,000 and 100,000 items: setting a state (which paints
// the check area at once), reading one, highlighting a step, adding an item under the extent
// upkeep, and reading a text. Each timed step does 100 operations on a shown list in a
// headless window. The cost per operation should not grow with the item count.
//
//   cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DW9X_BENCH=ON
//   cmake --build build/bench --target checklist_ops && build/bench/checklist/bench/checklist_ops

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <string>

#include "checklist/myctrl.h"
#include "vcl/Vcl.h"

namespace {

constexpr int kBatch = 100;

void Pump() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
}

class Fixture {
 public:
  explicit Fixture(int count) {
    w9x::vcl::ResetApplication();
    form = Create<TForm>(nullptr);
    form->SetBounds(0, 0, 420, 300);
    box = new TmyCheckListBox(form);
    box->SetParent(form);
    box->SetBounds(120, 64, 281, 105);
    form->Show();
    box->Items()->BeginUpdate();
    for (int i = 0; i < count; ++i) box->Items()->Add("Schritt " + std::to_string((i * 7919) % 100003));
    box->Items()->EndUpdate();
    Pump();
  }
  ~Fixture() { form->Free(); }
  TForm* form = nullptr;
  TmyCheckListBox* box = nullptr;
};

int Count(const benchmark::State& state) { return static_cast<int>(state.range(0)); }

void BM_SetState(benchmark::State& state) {
  Fixture f(Count(state));
  for (auto _ : state) {
    // Every call a real change: the step's tick goes on or off.
    for (int i = 0; i < kBatch; ++i) f.box->SetState(i % 7, f.box->GetState(i % 7) == cbChecked ? cbUnchecked : cbChecked);
  }
  state.SetItemsProcessed(state.iterations() * kBatch);
}

void BM_GetState(benchmark::State& state) {
  Fixture f(Count(state));
  int n = Count(state);
  for (auto _ : state)
    for (int i = 0; i < kBatch; ++i) benchmark::DoNotOptimize(f.box->GetState((i * 31) % n));
  state.SetItemsProcessed(state.iterations() * kBatch);
}

void BM_SelectItem(benchmark::State& state) {
  Fixture f(Count(state));
  int n = Count(state);
  for (auto _ : state)
    for (int i = 0; i < kBatch; ++i) f.box->SelectItem((i * 37) % n, true);
  state.SetItemsProcessed(state.iterations() * kBatch);
}

void BM_AddAndDelete(benchmark::State& state) {
  Fixture f(Count(state));
  for (auto _ : state) {
    for (int i = 0; i < kBatch; ++i) f.box->Items()->Add("neu");
    for (int i = 0; i < kBatch; ++i) f.box->Items()->Delete(f.box->Items()->Count() - 1);
  }
  state.SetItemsProcessed(state.iterations() * kBatch * 2);
}

void BM_GetText(benchmark::State& state) {
  Fixture f(Count(state));
  int n = Count(state);
  for (auto _ : state)
    for (int i = 0; i < kBatch; ++i) benchmark::DoNotOptimize(f.box->Items()->Get((i * 31) % n));
  state.SetItemsProcessed(state.iterations() * kBatch);
}

#define SIZES Arg(100)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond)
BENCHMARK(BM_SetState)->SIZES;
BENCHMARK(BM_GetState)->SIZES;
BENCHMARK(BM_SelectItem)->SIZES;
BENCHMARK(BM_AddAndDelete)->SIZES;
BENCHMARK(BM_GetText)->SIZES;

}  // namespace

int main(int argc, char** argv) {
  setenv("W9X_DISPLAY", "headless", 0);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
