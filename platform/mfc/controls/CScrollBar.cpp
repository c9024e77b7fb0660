#include "platform/mfc/controls/CScrollBar.h"

const CRuntimeClass CScrollBar::kRuntimeClass = RuntimeClassFor<CScrollBar, CWnd>("CScrollBar");

BOOL CScrollBar::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create(L"ScrollBar", nullptr, style, rect, parent, id);
}
