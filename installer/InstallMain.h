#pragma once
// The installer's start: the application and its four windows, then the message loop.

// Creates the windows in their fixed order; the language dialog first, so it is the main
// window. The progress dialog connects to the Program Manager while it is created.
void InstallCreateForms();

// The program's entry: initialise, create the windows, run until the program is ended.
int InstallMain();
