/*
 * Gives a pane its window and moves it in and out of dock sites. DockToFrameWindow finds the site
 * for an edge through the docking manager and hands over to DockPane, which leaves the old site
 * before entering the new one. m_pParentDockBar links the pane to the site that lists it.
 */
#include "platform/mfc/CPane.h"

#include "platform/gdi/SystemCursors.h"
#include "platform/resources/ImageResources.h"
#include "platform/window/WindowClass.h"
#include "platform/mfc/CDockSite.h"
#include "platform/mfc/CDockingManager.h"
#include "platform/mfc/CDockingPanesRow.h"

const CRuntimeClass CPane::kRuntimeClass = RuntimeClassFor<CPane, CBasePane>("CPane");

CPane::~CPane()
{
    // The site must drop its pointer before the pane's memory goes.
    if (m_pParentDockBar != nullptr)
        m_pParentDockBar->RemovePane(this);
}

BOOL CPane::Create(LPCWSTR className, DWORD style, const RECT& rect, CWnd* parent, UINT id, DWORD options)
{
    return CreateEx(0, className, style, rect, parent, id, options);
}

BOOL CPane::CreateEx(DWORD exStyle, LPCWSTR className, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                     DWORD options)
{
    m_dwControlBarStyle = options;
    const DWORD windowStyle = TakeBarStyle(style) | WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    // Only the extent counts: left 10 and right 210 give a default width of 200.
    m_sizeDefault = CSize{rect.right - rect.left, rect.bottom - rect.top};
    RecordDockSiteFrame(parent);
    // Without CS_DBLCLKS the window would get no double-click messages.
    if (className == nullptr)
        className = AfxRegisterWndClass(CS_DBLCLKS, LoadCursorW(nullptr, IDC_ARROW));
    return CWnd::CreateEx(exStyle, className, L"", windowStyle, rect, parent, id) ? TRUE : FALSE;
}

BOOL CPane::DockPane(CBasePane* dockSite, LPCRECT rect, AFX_DOCK_METHOD method)
{
    // The cast gives null for a null pointer or another kind of bar. All refusals come before any
    // removal, so a refused pane stays where it was.
    auto* site = dynamic_cast<CDockSite*>(dockSite);
    if (site == nullptr || !CanBeDocked(site) || !site->CanAcceptPane(this))
        return FALSE;
    if (m_pParentDockBar != nullptr && m_pParentDockBar != site)
        m_pParentDockBar->RemovePane(this, method);
    else if (m_pParentDockBar == site)
        site->RemovePane(this, method);
    return site->DockPane(this, method, rect);
}

BOOL CPane::DockToFrameWindow(DWORD alignment, LPCRECT rect, DWORD, CBasePane*, int, BOOL)
{
    CDockingManager* manager = GetDockingManager();
    if (manager == nullptr)
        return FALSE;
    CDockSite* site = manager->FindDockSite(alignment & CBRS_ALIGN_ANY, TRUE);
    if (site == nullptr)
        return FALSE;
    return DockPane(site, rect, DM_RECT);
}

void CPane::UndockPane(BOOL)
{
    if (m_pParentDockBar != nullptr)
        m_pParentDockBar->RemovePane(this);
}

void CPane::PlaceAt(const CRect& rect, HDWP* batch)
{
    m_rectVirtual = rect;
    platform::PlacePaneWindow(m_hWnd, rect, batch);
}
