#pragma once
// The uninstaller's start: the uninstall dialog (which reads the log while it is created)
// and the progress dialog (which connects to the Program Manager), then the message loop.

void DeinstallCreateForms();
int DeinstallMain();
