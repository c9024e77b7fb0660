/*
 * Handles the keys and focus changes of the thickness window and turns its text into calls on the
 * menu. OnSetFocus saves the text that Escape later restores. Both commit paths read the number
 * through ReadWindowNumber and accept it only above 0.
 */
#include "views/menus/CSlabThicknessEditCtrl.h"

#include "views/menus/CSlabThicknessEdit.h"
#include "views/menus/CViewContextMenu.h"

const CRuntimeClass CSlabThicknessEditCtrl::kRuntimeClass =
    RuntimeClassFor<CSlabThicknessEditCtrl, CMFCRibbonRichEditCtrl>("CSlabThicknessEditCtrl");

const MessageMap* CSlabThicknessEditCtrl::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_SETFOCUS, &CSlabThicknessEditCtrl::OnSetFocus>(),
        WindowMessageEntry<WM_KILLFOCUS, &CSlabThicknessEditCtrl::OnKillFocus>(),
    };
    static constexpr MessageMap map{&CMFCRibbonRichEditCtrl::GetThisMessageMap, entries};
    return &map;
}

CSlabThicknessEditCtrl::CSlabThicknessEditCtrl(CSlabThicknessEdit& edit, CViewContextMenu* menu)
    : CMFCRibbonRichEditCtrl(edit), element(&edit), owner(menu)
{
}

CSlabThicknessEditCtrl::~CSlabThicknessEditCtrl() = default;

BOOL CSlabThicknessEditCtrl::PreTranslateMessage(MSG* message)
{
    if (message == nullptr || message->message != WM_KEYDOWN || element->IsDroppedDown() ||
        (message->wParam != VK_RETURN && message->wParam != VK_ESCAPE))
        return CMFCRibbonRichEditCtrl::PreTranslateMessage(message);
    if (message->wParam == VK_RETURN) {
        // Text without a number reads as 0, so Return then commits nothing but still closes the
        // toolbar.
        if (const double value = CViewContextMenu::ReadWindowNumber(*this); value > 0 && owner != nullptr)
            owner->CommitSlabThickness(value, true);
    } else {
        SetWindowText(m_textAtStart.c_str());
        element->SetEditText(m_textAtStart);
    }
    // Either key ends the toolbar: the top-level window above the element's bar.
    if (CWnd* top = GetTopLevelParent(); top != nullptr && top->GetSafeHwnd() != nullptr)
        top->DestroyWindow();
    // The toolbar's windows are gone by now, so no member may be touched here; TRUE stops further
    // handling of the key.
    return TRUE;
}

void CSlabThicknessEditCtrl::OnSetFocus(HWND)
{
    Default();
    GetWindowText(m_textAtStart);
}

void CSlabThicknessEditCtrl::OnKillFocus(HWND newFocus)
{
    Default();
    if (owner == nullptr || newFocus == nullptr)
        return;
    // Focus that leaves the toolbar commits nothing. The elements' windows lie on the toolbar's
    // panel bar, so any window inside the toolbar counts.
    const HWND toolBar = owner->GetSafeHwnd();
    // IsChild is false for the toolbar window itself, hence the separate comparison.
    if (newFocus != toolBar && ::IsChild(toolBar, newFocus) == FALSE)
        return;
    // Passing false stores the value without switching the slab on; an unusable entry makes the
    // menu refresh its slab controls instead.
    if (const double value = CViewContextMenu::ReadWindowNumber(*this); value > 0)
        owner->CommitSlabThickness(value, false);
    else
        owner->UpdateSlabControls();
}
