#pragma once
// The temporary folder as the system reports it to the program: its own private one.
#include "platform/base/Types.h"

// Copies the private temporary folder's path, with a trailing "/", into `buffer` and answers
// its length without the terminator. A buffer too small (or null) receives nothing and the
// answer is the length needed with the terminator. 0 with the error set when the folder cannot
// be made.
DWORD GetTempPathW(DWORD bufferLength, LPWSTR buffer);
