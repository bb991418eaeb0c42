/*
 * Hands control to DeinstallMain, whose result becomes the exit code.
 */
#include "uninstaller/DeinstallMain.h"

int main() { return DeinstallMain(); }
