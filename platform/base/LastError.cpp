/*
 * Keeps one value per thread, so threads never overwrite each other's error.
 */
#include "platform/base/LastError.h"

namespace {
thread_local DWORD t_lastError = ERROR_SUCCESS;
}

DWORD GetLastError()
{
    return t_lastError;
}

void SetLastError(DWORD error)
{
    t_lastError = error;
}
