#pragma once
// The file of a loaded module.
#include "platform/base/Types.h"

// The full path of the running program's file when `module` is null, of a resource pack's file
// for a loaded pack, otherwise of the loaded module whose base address `module` is. Returns the characters copied without the terminator;
// a path that does not fit is cut to `size` - 1 characters and ERROR_INSUFFICIENT_BUFFER is set.
DWORD GetModuleFileNameW(HMODULE module, LPWSTR fileName, DWORD size);
