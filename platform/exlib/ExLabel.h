#pragma once
// The extension library's label: the forms library label's properties and drawing.

#include "vcl/StdCtrls.h"

class TExLabel : public TCustomLabel {
  W9X_CLASS(TExLabel, TCustomLabel)
  using TCustomLabel::TCustomLabel;
  static void Publish(w9x::vcl::Published<TExLabel>& p) { PublishLabel(p); }
};
