/*
 * Runs a timer component on a hidden window of its own, whose WM_TIMER messages fire OnTimer.
 * Property changes and the end of loading go through Update, which stops the system timer and
 * starts it again only if the present settings allow it.
 */
#include "vcl/ExtCtrls.h"

#include "vcl/Forms.h"
#include "win32/Window.h"

W9X_IMPLEMENT_CLASS(TTimer)

void TTimer::Publish(w9x::vcl::Published<TTimer>& p) {
  p.Bool("Enabled", &TTimer::Enabled, &TTimer::SetEnabled).Default(true);
  p.Int("Interval", &TTimer::Interval, &TTimer::SetInterval).Default(1000);
  p.Event("OnTimer", &TTimer::GetOnTimer, &TTimer::SetOnTimer);
}

TTimer::TTimer(TComponent* owner) : TComponent(owner) {
  window_ = w9x::vcl::AllocateHWnd([this](TMessage& m) {
    if (m.Msg != WM_TIMER) return;
    // An exception must not escape into the Windows code that called the window procedure, so it
    // goes to the Application, or is dropped when there is none.
    try {
      w9x::vcl::Fire(OnTimer, this);
    } catch (...) {
      if (Application) Application->HandleException(this);
    }
  });
}

TTimer::~TTimer() {
  if (window_) {
    KillTimer(window_, 1);
    w9x::vcl::DeallocateHWnd(window_);
  }
}

// Killing first makes a changed setting begin a full new interval. While the component loads
// nothing is started; Loaded calls again once the properties are in. An interval of 0 or less
// leaves the timer stopped.
void TTimer::Update() {
  if (!window_) return;
  KillTimer(window_, 1);
  if (ComponentState().Contains(csLoading)) return;
  if (enabled_ && interval_ > 0) SetTimer(window_, 1, static_cast<UINT>(interval_), nullptr);
}

void TTimer::Loaded() {
  TComponent::Loaded();
  Update();
}

void TTimer::SetEnabled(bool value) {
  if (value == enabled_) return;
  enabled_ = value;
  Update();
}

void TTimer::SetInterval(int ms) {
  if (ms == interval_) return;
  interval_ = ms;
  Update();
}

void TTimer::SetOnTimer(TNotifyEvent handler) {
  OnTimer = std::move(handler);
  Update();
}
