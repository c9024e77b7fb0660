/*
 * Brings the right-button release and the context-menu message of a ribbon element's edit window
 * together in one handler, OnContextMenu, which leaves the menu to the bar found through the
 * element.
 */
#include "platform/mfc/bars/CMFCRibbonRichEditCtrl.h"

#include "platform/mfc/bars/CMFCRibbonBar.h"
#include "platform/mfc/bars/CMFCRibbonEdit.h"
#include "platform/window/ControlMessages.h"

const CRuntimeClass CMFCRibbonRichEditCtrl::kRuntimeClass =
    RuntimeClassFor<CMFCRibbonRichEditCtrl, CRichEditCtrl>("CMFCRibbonRichEditCtrl");

const MessageMap* CMFCRibbonRichEditCtrl::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_RBUTTONUP, &CMFCRibbonRichEditCtrl::OnRButtonUp>(),
        WindowMessageEntry<WM_CONTEXTMENU, &CMFCRibbonRichEditCtrl::OnContextMenu>(),
    };
    static constexpr MessageMap map{&CRichEditCtrl::GetThisMessageMap, entries};
    return &map;
}

CMFCRibbonRichEditCtrl::CMFCRibbonRichEditCtrl(CMFCRibbonEdit& edit) : m_edit(edit) {}

void CMFCRibbonRichEditCtrl::OnRButtonUp(UINT, CPoint point)
{
    // The release of a right click asks for the context menu, at its screen point.
    ClientToScreen(&point);
    // Both coordinates are cut to 16 bits to fit the message parameter; an x of -5, on a screen
    // left of the main one, travels as 0xFFFB. The release ends here and is not passed on to the
    // rich edit.
    SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(m_hWnd),
                static_cast<LPARAM>(MAKELONG(static_cast<WORD>(point.x), static_cast<WORD>(point.y))));
}

void CMFCRibbonRichEditCtrl::OnContextMenu(CWnd*, CPoint point)
{
    CMFCRibbonBar* bar = m_edit.GetParentRibbonBar();
    // An element without a bar has nobody to show a menu, so the request ends here.
    if (bar == nullptr)
        return;
    // From the keyboard (-1, -1) the menu opens at the window's bottom-left corner.
    if (point.x == -1 && point.y == -1) {
        CRect window;
        GetWindowRect(&window);
        point = CPoint{window.left, window.bottom};
    }
    bar->OnEditContextMenu(this, point);
}

CMFCRibbonRichEditCtrl::~CMFCRibbonRichEditCtrl()
{
    // The window goes while this class's part of the object is still whole, so messages sent
    // during its destruction meet a valid object.
    if (m_hWnd != nullptr)
        DestroyWindow();
}
