#include "app/core/CrashHandler.h"

#include "core/diagnostics/CrashReport.h"

int InstallCrashHandler()
{
    // Below the user's own data root rather than a folder shared by every user of the machine.
    return CrashReport::Install(L"Quenry Vada", L"Morvask Software") ? 1 : 0;
}
