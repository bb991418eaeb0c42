/*
 * Runs a DDE conversation for a form: loading may connect it, and ExecuteMacro hands over a
 * command and steps the client once. Whatever is still unwritten goes out on 20 ms timer ticks,
 * with flushing_ telling whether that timer runs.
 */
#include "vcl/DdeMan.h"

#include "vcl/Forms.h"
#include "win32/Window.h"

W9X_IMPLEMENT_CLASS(TDdeClientConv)

namespace {
constexpr UINT_PTR kFlushTimer = 1;
constexpr UINT kFlushIntervalMs = 20;
}  // namespace

TDdeClientConv::TDdeClientConv(TComponent* owner) : TComponent(owner) {}

// The timer and its window go first, because their handler captures this and steps client_.
TDdeClientConv::~TDdeClientConv() {
  if (flushWindow_) {
    KillTimer(flushWindow_, kFlushTimer);
    w9x::vcl::DeallocateHWnd(flushWindow_);
  }
  client_.CloseLink();
}

void TDdeClientConv::Loaded() {
  inherited::Loaded();
  // The build's check of the descriptions creates forms without running the program: no
  // server is started then.
  if (connectMode_ == ddeAutomatic && !w9x::vcl::FormCheckMode() && !ComponentState().Contains(csDesigning))
    client_.ConnectAutomatic();
}

bool TDdeClientConv::OpenLink() { return client_.OpenLink(); }

// True means the client took the command, not that the server has received it.
bool TDdeClientConv::ExecuteMacro(const std::string& command, bool) {
  if (!client_.ExecuteMacro(command)) return false;
  client_.Step();
  ScheduleFlush();
  return true;
}

void TDdeClientConv::CloseLink() {
  if (flushWindow_ && flushing_) KillTimer(flushWindow_, kFlushTimer);
  flushing_ = false;
  client_.CloseLink();
}

// Commands added while flushing_ is set share the running timer. The window is kept for later use,
// and a failed SetTimer leaves flushing_ false, so the next execute tries again.
void TDdeClientConv::ScheduleFlush() {
  if (!client_.WantsWrite() || flushing_) return;
  if (!flushWindow_) {
    flushWindow_ = w9x::vcl::AllocateHWnd([this](TMessage& m) {
      if (m.Msg != WM_TIMER) return;
      client_.Step();
      if (!client_.WantsWrite()) {
        KillTimer(flushWindow_, kFlushTimer);
        flushing_ = false;
      }
    });
  }
  flushing_ = SetTimer(flushWindow_, kFlushTimer, kFlushIntervalMs, nullptr) != 0;
}

void TDdeClientConv::Publish(w9x::vcl::Published<TDdeClientConv>& p) {
  p.String("DdeService", &TDdeClientConv::DdeService, &TDdeClientConv::SetDdeService);
  p.String("DdeTopic", &TDdeClientConv::DdeTopic, &TDdeClientConv::SetDdeTopic);
  p.Enum("ConnectMode", &TDdeClientConv::ConnectMode, &TDdeClientConv::SetConnectMode).Default(ddeAutomatic);
}
