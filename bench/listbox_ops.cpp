// List box messages on lists of 100, 10,000 and 100,000 items: adding at the end, adding in
// sorted order, inserting at the top, deleting, selecting and painting. Each timed step does
// 100 operations (the items processed are counted), on a visible list in a headless window,
// so invalidation and scroll bars take part as they do on screen. The cost per operation
// should not grow with the item count, except for the array shifting of inserting and
// deleting at the top.
//
//   cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DW9X_BENCH=ON
//         -DW9X_COMPONENTS="platform/base;platform/display;platform/win32;bench"
//   cmake --build build/bench --target listbox_ops && build/bench/bench/listbox_ops

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <string>

#include "win32/Win32.h"

namespace {

constexpr int kBatch = 100;

LRESULT Send(HWND hwnd, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) { return SendMessageA(hwnd, msg, wParam, lParam); }

void Pump() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
}

// A shown top-level window holding one list box of `count` items.
class Fixture {
 public:
  Fixture(int count, DWORD style) {
    top_ = CreateWindowExA(0, "STATIC", "bench", WS_OVERLAPPED | WS_CAPTION, 0, 0, 320, 280, nullptr, nullptr,
                           nullptr, nullptr);
    list = CreateWindowExA(0, WC_LISTBOXA, "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOINTEGRALHEIGHT | style, 10,
                           10, 280, 220, top_, nullptr, nullptr, nullptr);
    Send(list, LB_INITSTORAGE, static_cast<WPARAM>(count), 0);
    for (int i = 0; i < count; ++i) Add(i);
    ShowWindow(top_, SW_SHOWNORMAL);
    Pump();
  }
  ~Fixture() { DestroyWindow(top_); }
  LRESULT Add(int i, UINT msg = LB_ADDSTRING, WPARAM at = 0) {
    text_ = "Item number " + std::to_string((i * 7919) % 100003);
    return Send(list, msg, at, reinterpret_cast<LPARAM>(text_.c_str()));
  }
  HWND list = nullptr;

 private:
  HWND top_ = nullptr;
  std::string text_;
};

int Count(const benchmark::State& state) { return static_cast<int>(state.range(0)); }

void Finish(benchmark::State& state, int perIteration) {
  state.SetItemsProcessed(state.iterations() * perIteration);
}

void AddAtEnd(benchmark::State& state) {
  Fixture f(Count(state), 0);
  for (auto _ : state) {
    for (int i = 0; i < kBatch; ++i) f.Add(i);
    state.PauseTiming();
    for (int i = 0; i < kBatch; ++i) Send(f.list, LB_DELETESTRING, static_cast<WPARAM>(Count(state)));
    state.ResumeTiming();
  }
  Finish(state, kBatch);
}

void AddSorted(benchmark::State& state) {
  Fixture f(Count(state), LBS_SORT);
  int at[kBatch];
  for (auto _ : state) {
    for (int i = 0; i < kBatch; ++i) at[i] = static_cast<int>(f.Add(i * 31 + 5));
    state.PauseTiming();
    for (int i = kBatch - 1; i >= 0; --i) Send(f.list, LB_DELETESTRING, static_cast<WPARAM>(at[i]));
    state.ResumeTiming();
  }
  Finish(state, kBatch);
}

void InsertAtTop(benchmark::State& state) {
  Fixture f(Count(state), 0);
  for (auto _ : state) {
    for (int i = 0; i < kBatch; ++i) f.Add(i, LB_INSERTSTRING, 0);
    state.PauseTiming();
    for (int i = 0; i < kBatch; ++i) Send(f.list, LB_DELETESTRING, 0);
    state.ResumeTiming();
  }
  Finish(state, kBatch);
}

void DeleteAtTop(benchmark::State& state) {
  Fixture f(Count(state), 0);
  for (auto _ : state) {
    for (int i = 0; i < kBatch; ++i) Send(f.list, LB_DELETESTRING, 0);
    state.PauseTiming();
    for (int i = 0; i < kBatch; ++i) f.Add(i, LB_INSERTSTRING, 0);
    state.ResumeTiming();
  }
  Finish(state, kBatch);
}

void DeleteAtEnd(benchmark::State& state) {
  Fixture f(Count(state), 0);
  for (auto _ : state) {
    for (int i = 0; i < kBatch; ++i) Send(f.list, LB_DELETESTRING, static_cast<WPARAM>(Count(state) - 1 - i));
    state.PauseTiming();
    for (int i = 0; i < kBatch; ++i) f.Add(i);
    state.ResumeTiming();
  }
  Finish(state, kBatch);
}

// Each selection lands somewhere else in the list, so the list scrolls to show it.
void SelectSingle(benchmark::State& state) {
  Fixture f(Count(state), 0);
  int k = 0;
  for (auto _ : state) {
    for (int i = 0; i < kBatch; ++i, ++k) Send(f.list, LB_SETCURSEL, static_cast<WPARAM>((k * 7919) % Count(state)));
  }
  Finish(state, kBatch);
}

void SelectExtended(benchmark::State& state) {
  Fixture f(Count(state), LBS_EXTENDEDSEL);
  int k = 0;
  for (auto _ : state) {
    for (int i = 0; i < kBatch; ++i, ++k)
      Send(f.list, LB_SETSEL, (k / Count(state)) % 2 == 0, static_cast<LPARAM>((k * 7919) % Count(state)));
  }
  Finish(state, kBatch);
}

// The whole visible list repainted, scrolled to a different place each time.
void Paint(benchmark::State& state) {
  Fixture f(Count(state), 0);
  int k = 0;
  for (auto _ : state) {
    Send(f.list, LB_SETTOPINDEX, static_cast<WPARAM>((k++ * 7919) % Count(state)));
    InvalidateRect(f.list, nullptr, FALSE);
    UpdateWindow(f.list);
  }
  Finish(state, 1);
}

#define W9X_LIST_SIZES ->Arg(100)->Arg(10000)->Arg(100000)
BENCHMARK(AddAtEnd) W9X_LIST_SIZES;
BENCHMARK(AddSorted) W9X_LIST_SIZES;
BENCHMARK(InsertAtTop) W9X_LIST_SIZES;
BENCHMARK(DeleteAtTop) W9X_LIST_SIZES;
BENCHMARK(DeleteAtEnd) W9X_LIST_SIZES;
BENCHMARK(SelectSingle) W9X_LIST_SIZES;
BENCHMARK(SelectExtended) W9X_LIST_SIZES;
BENCHMARK(Paint) W9X_LIST_SIZES;

}  // namespace

int main(int argc, char** argv) {
  setenv("W9X_DISPLAY", "headless", 0);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
