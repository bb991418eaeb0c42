/*
 * Shows a message from the linked table; Application must exist by then.
 */
#include "scanner/ScannerMessages.h"

#include "vcl/Forms.h"

int ShowScannerMessage(int number) {
  const TScannerMessage& message = ScannerMessage(number);
  return Application->MessageBox(message.Text, message.Caption, message.Flags);
}
