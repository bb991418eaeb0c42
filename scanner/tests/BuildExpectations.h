#pragma once
// What the windows of each build of the scanner must show, written down for the tests
// independently of the build's form descriptions: the same tests run on both builds and read
// their expectations from here. Each test program links one of BuildExpectations_en.cpp and
// BuildExpectations_de.cpp. (The messages are the build's own table, ScannerMessage.)

#include "vcl/Graphics.h"

namespace scanner_test {

struct SpeedItemTexts {
  const char* caption;
  const char* hint;
};

struct BuildExpectations {
  // The main window.
  int mainClientHeight;
  int imageHeight;
  int exLabel1Height;
  const char* barFontName;
  int barFontHeight;
  SpeedItemTexts speedItems[4];  // Disk A, Disk B, Info, Exit
  const char* exLabel1Caption;
  const char* exLabel1Hint;
  const char* exLabel2Caption;
  // The status window.
  const char* statusCaption;
  const char* exLabel3Caption;
  int exLabel3Width;
  const char* breakCaption;
  const char* stepListHint;
  const char* panel2Hint;
  const char* progressHint;
  const char* steps[7];
  // Both animations, the status window's and the about box's.
  TColor animationTransparentColor;
  // The about box.
  int aboutClientHeight;
  int panel1Height;
  const char* versionCaption;
  TColor versionColor;
  int versionLeft;
  bool hasVersionResource;
};

extern const BuildExpectations kBuild;

}  // namespace scanner_test
