/*
 * Hands control to InstallMain and returns its result as exit code.
 */
#include "installer/InstallMain.h"

int main() { return InstallMain(); }
