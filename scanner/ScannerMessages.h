#pragma once
// The scanner's eleven messages, numbered as the check reports them. Each build links one
// table: the English one (ScannerMessages_en.cpp) or the German one (ScannerMessages_de.cpp).

#include "base/Win32Types.h"

struct TScannerMessage {
  const char* Caption;  // null: the platform's default title
  const char* Text;
  UINT Flags;
};

inline constexpr int kScannerMessageCount = 11;

// Message n (1 to 11) of this build.
const TScannerMessage& ScannerMessage(int number);
// Shows message n with the application's message box; returns the button pressed.
int ShowScannerMessage(int number);
