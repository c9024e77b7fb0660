#include "frames/docking/CPaneDividerEx.h"

#include "frames/docking/CFixedWidthPane.h"
#include "frames/docking/CFixedWidthPaneDialog.h"
#include "platform/gdi/SystemCursors.h"
#include "platform/resources/ImageResources.h"
#include "platform/window/InputFunctions.h"
#include "platform/mfc/docking/CDockablePane.h"
#include "platform/mfc/docking/CPaneContainerManager.h"

const CRuntimeClass CPaneDividerEx::kRuntimeClass =
    CreatableRuntimeClassFor<CPaneDividerEx, CPaneDivider>("CPaneDividerEx");

namespace {
// Made by name, as a stored layout names it.
const bool g_paneDividerExRegistered = AfxClassInit(&CPaneDividerEx::kRuntimeClass);

// Whether the pane is one of the fixed-width panes; false for null.
bool IsFixedWidthPaneObject(const CObject* pane)
{
    return dynamic_cast<const CFixedWidthPane*>(pane) != nullptr ||
           dynamic_cast<const CFixedWidthPaneDialog*>(pane) != nullptr;
}
}

const MessageMap* CPaneDividerEx::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_LBUTTONDOWN, &CPaneDividerEx::OnLButtonDownEx>(),
        WindowMessageEntry<WM_SETCURSOR, &CPaneDividerEx::OnSetCursorEx>(),
    };
    static constexpr MessageMap map{&CPaneDivider::GetThisMessageMap, entries};
    return &map;
}

CPaneDividerEx::~CPaneDividerEx() = default;

BOOL CPaneDividerEx::IsMovable() const
{
    CPaneContainerManager* manager = GetContainerManager();
    if (manager == nullptr)
        return TRUE;
    const CPaneContainer* container = m_bDefaultDivider ? manager->GetRootContainer() : GetSplitContainer();
    if (container == nullptr || !IsVertical())
        return TRUE;
    const bool besideFixedPane =
        IsFixedWidthPaneObject(container->m_pBarLeft) || IsFixedWidthPaneObject(container->m_pBarRight);
    return besideFixedPane ? FALSE : TRUE;
}

void CPaneDividerEx::OnLButtonDownEx(UINT flags, CPoint point)
{
    if (!IsDragging() && !IsMovable())
        return;
    OnLButtonDown(flags, point);
}

BOOL CPaneDividerEx::OnSetCursorEx(CWnd* window, UINT hitTest, UINT message)
{
    if (hitTest == HTCLIENT && !IsMovable()) {
        ::SetCursor(LoadCursorW(nullptr, IDC_ARROW));
        return TRUE;
    }
    return OnSetCursor(window, hitTest, message);
}
