#include "ui/controls/CHScrollBarEx.h"

#include "platform/window/WindowClass.h"

const CRuntimeClass CHScrollBarEx::kRuntimeClass = RuntimeClassFor<CHScrollBarEx, CScrollBarEx>("CHScrollBarEx");

BOOL CHScrollBarEx::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    // A second registration fails because the name is taken; the first one still serves.
    WNDCLASSW copy{};
    if (GetClassInfoW(nullptr, L"SCROLLBAR", &copy)) {
        copy.lpszClassName = kClassName;
        RegisterClassW(&copy);
    }
    return CWnd::Create(kClassName, nullptr, style, rect, parent, id);
}
