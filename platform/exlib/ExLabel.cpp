#include "exlib/ExLabel.h"

W9X_IMPLEMENT_CLASS(TExLabel)
