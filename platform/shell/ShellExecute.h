#pragma once
// Opening a file with the desktop's application for it.
#include "platform/base/Types.h"

inline constexpr int SE_ERR_ACCESSDENIED = 5;
inline constexpr int SE_ERR_NOASSOC = 31;

// Opens the local file `file` for the verb "open" (or no verb) with the desktop's opener,
// started detached with the file's absolute path as its one argument: no shell reads the name,
// and a name starting with "-" or looking like an address is still a file. A folder opens like
// a file. What the opener does once started is not seen. Answers a value above 32 when it
// started, ERROR_FILE_NOT_FOUND (2) for a missing file, SE_ERR_NOASSOC (31) for another verb or
// when no opener is installed, SE_ERR_ACCESSDENIED when parameters or a folder are given (this
// form takes none).
HINSTANCE ShellExecuteW(HWND window, LPCWSTR verb, LPCWSTR file, LPCWSTR parameters, LPCWSTR directory, int show);
