// Creating a form of twenty controls from its embedded description and showing it, until
// it is painted; then it is destroyed again. Headless, in a prefix of its own.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "SampleForms.h"

namespace {

void BM_CreateAndShowForm(benchmark::State& state) {
  for (auto _ : state) {
    TSampleForm* form = nullptr;
    Application->CreateForm(form);
    form->Show();
    UpdateWindow(form->Handle());
    Application->ProcessMessages();
    benchmark::DoNotOptimize(form->ControlCount());
    form->Free();
    Application->ProcessMessages();
  }
}
BENCHMARK(BM_CreateAndShowForm)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path prefix = std::filesystem::temp_directory_path() / "w9x_bench_forms";
  std::filesystem::create_directories(prefix);
  setenv("W9X_PREFIX", prefix.c_str(), 1);
  setenv("W9X_DISPLAY", "headless", 1);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::filesystem::remove_all(prefix);
  return 0;
}
