#pragma once
// The controls' tests put their controls in the parent-window fixture of every child-control
// test; their suites go by the name ControlTest.

#include "testing/ParentWindowTest.h"

namespace w9x::win32::controls::test {

using ControlTest = w9x::testing::ParentWindowTest;
using w9x::testing::CountPixels;

}  // namespace w9x::win32::controls::test
