#pragma once
// The program's entry into the class library: the program's main calls it once.
#include "platform/base/Types.h"

// Runs the one application object: InitInstance, then Run; when InitInstance fails, the
// application's ExitInstance instead. Answers the exit code: what Run or ExitInstance gave (the
// code of WM_QUIT), -1 without an application object, and -1 for a failed start unless the
// application's ExitInstance answers otherwise.
int AfxWinMain(HINSTANCE instance, HINSTANCE previousInstance, LPWSTR commandLine, int showCommand);
