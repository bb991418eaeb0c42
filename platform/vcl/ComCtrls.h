#pragma once
// The progress bar over the system msctls_progress32 class.

#include "vcl/Controls.h"

using TProgressRange = int;

class TProgressBar : public TWinControl {
  W9X_CLASS(TProgressBar, TWinControl)
  explicit TProgressBar(TComponent* owner);

  TProgressRange Min() const { return min_; }
  void SetMin(TProgressRange value);
  TProgressRange Max() const { return max_; }
  void SetMax(TProgressRange value);
  // Kept within Min and Max; a new position shows at the bar's next painting.
  TProgressRange Position();
  void SetPosition(TProgressRange value);
  int Step() const { return step_; }
  void SetStep(int value);
  void StepIt();
  void StepBy(int delta);

  static void Publish(w9x::vcl::Published<TProgressBar>& p);

 protected:
  void CreateParams(TCreateParams& params) override;
  void CreateWnd() override;
  void DestroyWnd() override;

 private:
  void SetRange(int min, int max);
  TProgressRange min_ = 0;
  TProgressRange max_ = 100;
  TProgressRange position_ = 0;
  int step_ = 10;
};
