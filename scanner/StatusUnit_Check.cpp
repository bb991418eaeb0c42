// The check procedure: recognise the format, ask before a diskette with contents is wiped,
// format logically, read every track once while counting the defective Kbytes, mark the
// clusters of every unreadable track bad, write both FATs and tell the user the result.

#include <cstring>
#include <string>

#include "scanner/ScannerMessages.h"
#include "scanner/StatusUnit.h"
#include "win32/Window.h"

namespace {

enum Step { kExamineFormat = 1, kExamineContent, kFormatLogically, kExamineSurface, kCorrectErrors, kWriteFat };

// During the scan, and only then, one waiting message of any window of the thread goes
// through, so that painting, the animation and the Cancel button keep working. Keys are not
// translated and the application's own message processing is bypassed.
void LetOneMessageThrough() {
  MSG msg{};
  if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
}

void PrepareScan() {
  std::memset(FatBuffer, 0, 9 * kSectorSize);
  FatBuffer[0] = static_cast<std::uint8_t>(MediaByte);
  FatBuffer[1] = 0xFF;
  FatBuffer[2] = 0xFF;
  ScanRetryLimit = 1;
  BadTrackCount = 0;
  ResetDisk();
  BiosDisk(kBiosRead, DriveIndex, 0, 0, 1, 1, TrackBuffer);
  CancelRequested = false;
}

void ReadCurrentTrack() {
  int attempts = 0;
  do {
    LastStatus = BiosDisk(kBiosRead, DriveIndex, CurCylinder, CurHead, CurSector,
                          static_cast<std::uint8_t>(SectorsPerTrack), TrackBuffer);
    ++attempts;
    if (LastStatus != 0) ResetDisk();
  } while (LastStatus != 0 && attempts < ScanRetryLimit && LastStatus != kBiosNotReady);
}

// False when the check ends inside the scan.
bool ScanSurface() {
  StartStep(kExamineSurface);
  StatusForm->ProgressBar1->SetMax(Cylinders * Heads);
  for (CurCylinder = 0; CurCylinder < Cylinders; ++CurCylinder) {
    CurSector = 1;
    for (CurHead = 0; CurHead < Heads; ++CurHead) {
      LetOneMessageThrough();
      ReadCurrentTrack();
      if (LastStatus == kBiosNotReady) {
        ShowScannerMessage(6);
        return false;
      }
      if (CancelRequested) {
        if (ShowScannerMessage(7) != IDCANCEL) return false;
        CancelRequested = false;
      }
      StatusForm->ProgressBar1->SetPosition(CurCylinder * Heads + CurHead);
      LetOneMessageThrough();
      if (LastStatus != 0) {
        BadTracks[CurHead][CurCylinder] = 1;
        ++BadTrackCount;
        StatusForm->ExLabel2->SetCaption(std::to_string(BadTrackCount * SectorsPerTrack / 2));
      }
    }
  }
  return true;
}

// True when a sector of an unreadable track lies in the system area.
bool MarkBadTracks() {
  StartStep(kCorrectErrors);
  bool systemAreaFault = false;
  for (CurCylinder = 0; CurCylinder < Cylinders; ++CurCylinder) {
    for (CurHead = 0; CurHead < Heads; ++CurHead) {
      if (BadTracks[CurHead][CurCylinder] != 1) continue;
      for (CurSector = 1; CurSector <= SectorsPerTrack; ++CurSector) {
        if (!MarkSectorBad(CurCylinder, CurHead, CurSector)) systemAreaFault = true;
      }
    }
  }
  if (systemAreaFault) ShowScannerMessage(8);
  return systemAreaFault;
}

}  // namespace

void CheckDisk() {
  std::memset(BadTracks, 0, sizeof BadTracks);

  StartStep(kExamineFormat);
  if (!RecognizeFormat()) {
    ShowScannerMessage(3);
    return;
  }

  StartStep(kExamineContent);
  if (DiskHasFiles() && ShowScannerMessage(4) != IDOK) return;

  StartStep(kFormatLogically);
  if (!QuickFormat()) {
    ShowScannerMessage(5);
    return;
  }

  PrepareScan();
  if (!ScanSurface()) return;

  const bool systemAreaFault = MarkBadTracks();

  StartStep(kWriteFat);
  if (!WriteFats()) {
    ShowScannerMessage(9);
    return;
  }
  if (!systemAreaFault && BadTrackCount > 0) ShowScannerMessage(10);
  if (BadTrackCount == 0) ShowScannerMessage(11);
}
