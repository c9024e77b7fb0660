#pragma once
// Crash reports: when the program dies of a fatal signal (SIGSEGV, SIGBUS, SIGILL, SIGFPE,
// SIGABRT), a plain-text report "<name>.rpt" with the time, the fault (as the platform's
// exception code and name), the registers and a symbolised stack of the crashing thread is
// written into the report folder, or into the user's private temporary folder when the report
// folder cannot take it. The signal then takes its earlier course (normally: the process ends
// by it), so nothing else about dying changes.
//
// Symbol names come from the dynamic symbol table (every link exports its symbols); functions
// with internal linkage show as module and offset.
#include "platform/base/Types.h"

#include <string>
#include <string_view>

class CrashReport {
public:
    // Installs the handlers; a second call returns true and changes nothing. `folder` is either
    // absolute or relative to the user's data root, where it is created (0700) when missing.
    // False, and nothing installed, when the name or folder is longer than 260 characters or
    // the name is not a plain file name.
    // Call on the main thread during start-up: the stack for reporting stack overflows is set
    // up for the calling thread.
    static bool Install(std::wstring_view name, std::wstring_view folder);

    // The dump type the settings ask for. Kept for the start-up; no dump is written here.
    static void SetDumpType(DWORD type);
    static DWORD GetDumpType();

    // The report file that a crash would write now (the first choice), for the start-up's log.
    static std::string GetReportPath();
};
