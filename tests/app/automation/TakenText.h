#pragma once
// The text of a string an accessible object handed out, which is freed.
#include "platform/access/Bstr.h"

#include <string>

namespace automationtest {

inline std::wstring TakeText(BSTR text)
{
    std::wstring copy = text != nullptr ? std::wstring(text, SysStringLen(text)) : std::wstring();
    SysFreeString(text);
    return copy;
}

}
