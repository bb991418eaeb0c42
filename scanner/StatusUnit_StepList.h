#pragma once
// The three operations the check performs on the step list. Each build has its own list
// class (Varnel the forms library's check list box, Varnel-DE the check list control), named
// by the build as SCANNER_STEP_LIST_HEADER, and links its own definitions of these.

#include SCANNER_STEP_LIST_HEADER

inline constexpr int kStepCount = 7;

void UntickStep(int item);
void TickStep(int item);
// Its result is of no interest to the check.
void HighlightStep(int item);

// Starting a step: tick its item, then highlight it.
inline void StartStep(int item) {
  TickStep(item);
  HighlightStep(item);
}
