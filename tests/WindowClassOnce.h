#pragma once
// Window classes of the tests and benchmarks, registered the first time one is asked for.
#include "platform/base/LastError.h"
#include "platform/window/WindowClass.h"

namespace qvtest {

// Registers a class of `name` with `procedure` (class style and background brush optional)
// unless the process has one of that name already, and returns the name; null when the
// registration fails for another reason.
inline LPCWSTR WindowClassOnce(LPCWSTR name, WNDPROC procedure, UINT style = 0, HBRUSH background = nullptr)
{
    WNDCLASSW windowClass{};
    windowClass.style = style;
    windowClass.lpfnWndProc = procedure;
    windowClass.hbrBackground = background;
    windowClass.lpszClassName = name;
    if (RegisterClassW(&windowClass) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
        return nullptr;
    return name;
}

}
