/*
 * Lets a dock site also work inside a CFlatDialog. Docking and removing run the base class first;
 * only if that succeeds and the parent is such a dialog do they move the pane's window under the
 * dock site or back to its frame, and then lay out. In a dialog, laying out means telling the
 * parent through CDockSiteExOwner; elsewhere the base class does it. The window gets the
 * identifier given to the constructor, whatever Create is passed.
 */
#include "frames/docking/CDockSiteEx.h"

#include "frames/docking/CDockSiteExOwner.h"
#include "frames/docking/CQuenryDockingManager.h"
#include "platform/mfc/docking/CPane.h"
#include "platform/mfc/frames/CFrameWnd.h"
#include "ui/dialogs/CFlatDialog.h"

const CRuntimeClass CDockSiteEx::kRuntimeClass = CreatableRuntimeClassFor<CDockSiteEx, CDockSite>("CDockSiteEx");

const MessageMap* CDockSiteEx::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_SIZE, &CDockSiteEx::OnSizeEx>(),
    };
    static constexpr MessageMap map{&CDockSite::GetThisMessageMap, entries};
    return &map;
}

CDockSiteEx::CDockSiteEx(UINT dockSiteId, std::int32_t value) : m_value(value)
{
    m_nDockBarID = dockSiteId;
}

CDockSiteEx::~CDockSiteEx()
{
    // An owning manager is told before the object is gone, so that it can drop its reference.
    if (m_pOwnerManager != nullptr)
        m_pOwnerManager->ForgetOwnDockSite(this);
}

bool CDockSiteEx::IsInFlatDialog() const
{
    // Worked out from the current parent at each call; false as long as there is no window.
    return m_hWnd != nullptr && dynamic_cast<CFlatDialog*>(GetParent()) != nullptr;
}

CWnd* CDockSiteEx::GetDockSiteFrameWnd() const
{
    if (CWnd* frame = CDockSite::GetDockSiteFrameWnd())
        return frame;
    // The base class answer wins; the frame around the dialog is used only when it has none.
    if (IsInFlatDialog())
        return GetParentFrame();
    return nullptr;
}

void CDockSiteEx::AdjustDockingLayout()
{
    if (!IsInFlatDialog()) {
        CDockSite::AdjustDockingLayout();
        return;
    }
    if (auto* owner = dynamic_cast<CDockSiteExOwner*>(GetParent()))
        owner->OnDockSiteLayoutChanged();
}

void CDockSiteEx::TakeIntoDialog(CPane& pane)
{
    // A pane whose window already lies here is not given its parent again, but the layout runs in
    // both cases.
    if (pane.GetSafeHwnd() != nullptr && ::GetParent(pane.GetSafeHwnd()) != m_hWnd)
        pane.SetParent(this);
    AdjustDockingLayout();
}

BOOL CDockSiteEx::DockPane(CPane* pane, AFX_DOCK_METHOD method, LPCRECT rect)
{
    if (!CDockSite::DockPane(pane, method, rect))
        return FALSE;
    if (IsInFlatDialog())
        TakeIntoDialog(*pane);
    return TRUE;
}

BOOL CDockSiteEx::DockPaneInRow(CPane* pane, std::size_t row)
{
    if (!CDockSite::DockPaneInRow(pane, row))
        return FALSE;
    if (IsInFlatDialog())
        TakeIntoDialog(*pane);
    return TRUE;
}

BOOL CDockSiteEx::RemovePane(CPane* pane, AFX_DOCK_METHOD method)
{
    if (!CDockSite::RemovePane(pane, method))
        return FALSE;
    if (!IsInFlatDialog())
        return TRUE;
    // A pane that floats has its floating frame as parent by now; only one still lying here
    // goes back.
    if (pane->GetSafeHwnd() != nullptr && ::GetParent(pane->GetSafeHwnd()) == m_hWnd) {
        if (CWnd* frame = pane->GetDockSiteFrameWnd())
            pane->SetParent(frame);
    }
    AdjustDockingLayout();
    return TRUE;
}

BOOL CDockSiteEx::Create(DWORD style, const RECT& rect, CWnd* parent, DWORD barStyle, UINT id, CCreateContext* context)
{
    return CreateEx(0, style, rect, parent, barStyle, id, context);
}

BOOL CDockSiteEx::CreateEx(DWORD, DWORD style, const RECT& rect, CWnd* parent, DWORD barStyle, UINT,
                           CCreateContext* context)
{
    return CDockSite::CreateEx(0, style, rect, parent, barStyle, m_nDockBarID, context);
}

void CDockSiteEx::OnSizeEx(UINT, int, int)
{
    Default();
    // Any parent that is a CDockSiteExOwner hears of the new size, such as CAutoHidePaneFrameWnd,
    // not just a CFlatDialog.
    if (auto* owner = dynamic_cast<CDockSiteExOwner*>(GetParent()))
        owner->OnDockSiteLayoutChanged();
}
