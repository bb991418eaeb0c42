/*
 * Wraps the system progress bar and keeps its range, step and position across the life of the
 * window. While a window exists the native bar holds the current position; without one position_
 * does, and the setters clamp it themselves. CreateWnd hands the stored values to a new bar, and
 * DestroyWnd reads the position back before the bar goes.
 */
#include "vcl/ComCtrls.h"

#include <algorithm>

#include "win32/Controls.h"

W9X_IMPLEMENT_CLASS(TProgressBar)

TProgressBar::TProgressBar(TComponent* owner) : TWinControl(owner) {
  SetBounds(0, 0, 150, 16);
  SetControlStyle(ControlStyle() + TControlStyle{csOpaque});
}

void TProgressBar::CreateParams(TCreateParams& params) {
  inherited::CreateParams(params);
  CreateSubClass(params, PROGRESS_CLASSA);
}

void TProgressBar::CreateWnd() {
  inherited::CreateWnd();
  // The range goes first because the bar cuts a position to its range: 500 sent before a range of
  // 0 to 1000 would end at the initial limit of 100.
  SendMessageA(Handle(), PBM_SETRANGE32, static_cast<WPARAM>(min_), max_);
  SendMessageA(Handle(), PBM_SETSTEP, static_cast<WPARAM>(step_), 0);
  SendMessageA(Handle(), PBM_SETPOS, static_cast<WPARAM>(position_), 0);
}

void TProgressBar::DestroyWnd() {
  // Must run before the inherited call, while Position can still ask the window.
  position_ = Position();
  inherited::DestroyWnd();
}

void TProgressBar::SetRange(int min, int max) {
  min_ = min;
  max_ = max;
  // The bar keeps its position within the new range, as the system class does.
  if (!HandleAllocated()) {
    // std::clamp needs its lower bound first, so a Min of 10 with a Max of 5 is taken as 5 to 10.
    position_ = std::clamp(position_, std::min(min_, max_), std::max(min_, max_));
    return;
  }
  SendMessageA(Handle(), PBM_SETRANGE32, static_cast<WPARAM>(min_), max_);
}

void TProgressBar::SetMin(TProgressRange value) {
  if (value != min_) SetRange(value, max_);
}

void TProgressBar::SetMax(TProgressRange value) {
  if (value != max_) SetRange(min_, value);
}

TProgressRange TProgressBar::Position() {
  if (!HandleAllocated()) return position_;
  return static_cast<TProgressRange>(SendMessageA(Handle(), PBM_GETPOS, 0, 0));
}

void TProgressBar::SetPosition(TProgressRange value) {
  if (!HandleAllocated()) {
    position_ = std::clamp(value, std::min(min_, max_), std::max(min_, max_));
    return;
  }
  SendMessageA(Handle(), PBM_SETPOS, static_cast<WPARAM>(value), 0);
}

void TProgressBar::SetStep(int value) {
  step_ = value;
  if (HandleAllocated()) SendMessageA(Handle(), PBM_SETSTEP, static_cast<WPARAM>(value), 0);
}

void TProgressBar::StepIt() {
  if (HandleAllocated()) SendMessageA(Handle(), PBM_STEPIT, 0, 0);
  else SetPosition(position_ + step_);
}

void TProgressBar::StepBy(int delta) {
  if (HandleAllocated()) SendMessageA(Handle(), PBM_DELTAPOS, static_cast<WPARAM>(delta), 0);
  else SetPosition(position_ + delta);
}

void TProgressBar::Publish(w9x::vcl::Published<TProgressBar>& p) {
  using namespace w9x::vcl::standard;
  PublishStandard(p, {kPosition, "Align", kState, kHints, kTabs, kMouse, kFocusEvents, kMouseEvents, kDragEvents});
  p.Int("Min", &TProgressBar::Min, &TProgressBar::SetMin).Default(0);
  p.Int("Max", &TProgressBar::Max, &TProgressBar::SetMax).Default(100);
  p.Int("Position", &TProgressBar::Position, &TProgressBar::SetPosition).Default(0);
  p.Int("Step", &TProgressBar::Step, &TProgressBar::SetStep).Default(10);
}
