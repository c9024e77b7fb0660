#include "platform/mfc/controls/CStatic.h"

#include "platform/mfc/core/ReflectedDrawItem.h"

const CRuntimeClass CStatic::kRuntimeClass = RuntimeClassFor<CStatic, CWnd>("CStatic");

BOOL CStatic::Create(LPCWSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create(L"Static", text, style, rect, parent, id);
}

HICON CStatic::SetIcon(HICON icon)
{
    return reinterpret_cast<HICON>(SendMessage(STM_SETICON, reinterpret_cast<WPARAM>(icon)));
}

HICON CStatic::GetIcon() const
{
    return reinterpret_cast<HICON>(SendMessage(STM_GETICON));
}

void CStatic::DrawItem(DRAWITEMSTRUCT*)
{
}

BOOL CStatic::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    return platform::DrawReflectedItem(*this, message, wParam, lParam, result);
}
