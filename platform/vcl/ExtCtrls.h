#pragma once
// The timer component.

#include "vcl/Classes.h"
#include "vcl/TypInfo.h"
#include "win32/Types.h"

class TTimer : public TComponent {
  W9X_CLASS(TTimer, TComponent)
  explicit TTimer(TComponent* owner);
  ~TTimer() override;
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool value);
  int Interval() const { return interval_; }
  void SetInterval(int ms);
  TNotifyEvent OnTimer;
  const TNotifyEvent& GetOnTimer() const { return OnTimer; }
  void SetOnTimer(TNotifyEvent handler);
  static void Publish(w9x::vcl::Published<TTimer>& p);

 private:
  void Update();
  void Loaded() override;
  bool enabled_ = true;
  int interval_ = 1000;
  HWND window_ = nullptr;
};
