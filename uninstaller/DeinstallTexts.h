#pragma once
// What differs between the English and the German build besides the form descriptions:
// the language marker that the log reader keeps, and the message boxes.

struct TDeinstallMessage {
  const char* text;
  const char* caption;
};

struct TDeinstallTexts {
  const char* marker;
  TDeinstallMessage defectiveLog;
  TDeinstallMessage confirmation;
  TDeinstallMessage quitQuestion;
  TDeinstallMessage finished;
};

extern const TDeinstallTexts DeinstallTexts;
