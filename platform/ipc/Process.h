#pragma once
// Starting programs, watching processes end and ending the ones this process started.
#include "platform/base/AccessRights.h"
#include "platform/base/Types.h"

#include <string>
#include <vector>

struct SECURITY_ATTRIBUTES;

namespace platform {

enum class ProcessLifetime {
    Kept,       // a handle that waits accept, signalled when the process ends
    Detached,   // no handle; the child runs in a session of its own and is still reaped
};

// Starts `arguments[0]` (looked up on PATH unless it holds a "/") with `arguments` as its
// argument vector, this process's environment and folder, descriptors 0 to 2 and no other, an
// empty signal mask and default signal actions. No shell ever sees an argument. True when the
// program started; a program that cannot be run fails with ERROR_FILE_NOT_FOUND,
// ERROR_ACCESS_DENIED, ERROR_BAD_EXE_FORMAT or ERROR_NOT_ENOUGH_MEMORY, and an empty vector or
// program, or an argument holding a NUL character, with ERROR_INVALID_PARAMETER. `process`
// (kept only; may be null) receives the handle, `processId` (may be null) the id.
[[nodiscard]] bool StartProcess(const std::vector<std::string>& arguments, ProcessLifetime lifetime,
                                HANDLE* process = nullptr, DWORD* processId = nullptr);

}

struct STARTUPINFOW {
    DWORD cb;
    LPWSTR lpReserved;
    LPWSTR lpDesktop;
    LPWSTR lpTitle;
    DWORD dwX;
    DWORD dwY;
    DWORD dwXSize;
    DWORD dwYSize;
    DWORD dwXCountChars;
    DWORD dwYCountChars;
    DWORD dwFillAttribute;
    DWORD dwFlags;
    WORD wShowWindow;
    WORD cbReserved2;
    BYTE* lpReserved2;
    HANDLE hStdInput;
    HANDLE hStdOutput;
    HANDLE hStdError;
};
using LPSTARTUPINFOW = STARTUPINFOW*;

struct PROCESS_INFORMATION {
    HANDLE hProcess;
    HANDLE hThread;
    DWORD dwProcessId;
    DWORD dwThreadId;
};
using LPPROCESS_INFORMATION = PROCESS_INFORMATION*;

// Starts the program of `commandLine` (split by platform::SplitCommandLine) as StartProcess
// does, kept. Only this form is taken: no application name, no handle inheritance, no creation
// flags, no environment or folder of its own; anything else fails with ERROR_NOT_SUPPORTED. Of
// the start-up information only its size is read. The thread handle is signalled with the
// process, and the thread id is the process id.
BOOL CreateProcessW(LPCWSTR applicationName, LPWSTR commandLine, SECURITY_ATTRIBUTES* processAttributes,
                    SECURITY_ATTRIBUTES* threadAttributes, BOOL inheritHandles, DWORD creationFlags,
                    LPVOID environment, LPCWSTR currentDirectory, LPSTARTUPINFOW startupInfo,
                    LPPROCESS_INFORMATION processInformation);

// A handle, signalled when the process ends, of a running process of this user. Access must
// include SYNCHRONIZE. An id of 0 or below, or of no process, fails with
// ERROR_INVALID_PARAMETER; a process of another user with ERROR_ACCESS_DENIED. The id may have
// been reused by the time it is opened: a caller that knows whom it expects confirms it.
HANDLE OpenProcess(DWORD desiredAccess, BOOL inheritHandle, DWORD processId);

// Kills a process that this process started (the exit code cannot be chosen here and is
// ignored); other handles fail with ERROR_ACCESS_DENIED.
BOOL TerminateProcess(HANDLE process, UINT exitCode);
