#include "toolspanel/panel/CToolsThmbWnd.h"

#include "app/notify/NotificationManagerHolder.h"
#include "app/tables/RegisteredMessageNames.h"
#include "frames/docking/CGenericPaneFrameWnd.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/neighbours/ThumbnailPalettes.h"
#include "platform/access/Accessible.h"
#include "platform/gdi/SystemColors.h"
#include "platform/gdi/SystemCursors.h"
#include "platform/mfc/core/MessageMap.h"
#include "platform/resources/ImageResources.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowClass.h"
#include "toolspanel/base/ActiveFrameView.h"
#include "toolspanel/panel/CToolsGenericDlg.h"
#include "toolspanel/panel/CToolsTabCtrl.h"

#include <utility>

namespace {

const UINT g_detachMessage = RegisterWindowMessageW(kToolsTabDetachMessageName);

// The main frame's thumbnails bar; null without a main frame or bar.
CImageThumbnailsBar* MainThumbnailsBar(CGenericFrameWnd* frame)
{
    return frame != nullptr ? frame->GetMainThumbnailsBar() : nullptr;
}

}

const CRuntimeClass CToolsThmbWnd::kRuntimeClass = RuntimeClassFor<CToolsThmbWnd, CWnd>("CToolsThmbWnd");

const MessageMap* CToolsThmbWnd::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_DESTROY, &CToolsThmbWnd::OnDestroy>(),
        WindowMessageEntry<WM_SIZE, &CToolsThmbWnd::OnSize>(),
        WindowMessageEntry<WM_SHOWWINDOW, &CToolsThmbWnd::OnShowWindow>(),
        WindowMessageEntry<WM_ERASEBKGND, &CToolsThmbWnd::OnEraseBkgnd>(),
        RegisteredMessageEntry<&CToolsThmbWnd::OnDetach>(g_detachMessage),
    };
    static constexpr MessageMap map{&CWnd::GetThisMessageMap, entries};
    return &map;
}

CToolsThmbWnd::CToolsThmbWnd()
    : m_windowClass(AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, LoadCursorW(nullptr, IDC_ARROW),
                                        reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)))
{
    SetControlName(kWindowName);
    SetControlNameFlag(true);
}

CToolsThmbWnd::~CToolsThmbWnd()
{
    // A page deleted with its window alive never sees its WM_DESTROY as a page.
    LetPaletteGo();
    if (CNotificationManager* manager = NotificationManagerHolder::Existing(); manager != nullptr && m_registered)
        manager->Unregister(*this);
}

UINT CToolsThmbWnd::DetachMessage()
{
    return g_detachMessage;
}

BOOL CToolsThmbWnd::Create(DWORD style, const CRect& rect, CWnd* parent, UINT id)
{
    return CWnd::Create(m_windowClass, L"THMB", style, rect, parent, id);
}

CWnd* CToolsThmbWnd::GetPalette() const
{
    return m_palette ? GetThumbnailPaletteServices().GetWindowOf(*m_palette) : nullptr;
}

bool CToolsThmbWnd::AttachPalette()
{
    if (m_palette)
        return true;
    CGenericFrameWnd* frame = toolspanel::ActiveMainFrame();
    if (frame == nullptr)
        return false;
    CImageThumbnailsBar* bar = MainThumbnailsBar(frame);
    if (bar == nullptr || bar->GetPaletteWnd() == nullptr || m_hWnd == nullptr)
        return true;
    m_palette = GetThumbnailPaletteServices().MoveToToolsPage(*bar->GetPaletteWnd(), *this);
    return true;
}

bool CToolsThmbWnd::ReleasePalette()
{
    if (m_palette)
        m_palette = GetThumbnailPaletteServices().ReturnToBar(std::move(m_palette));
    return m_palette == nullptr;
}

void CToolsThmbWnd::LetPaletteGo()
{
    if (!m_palette)
        return;
    CImageThumbnailsBar* bar = MainThumbnailsBar(toolspanel::ActiveMainFrame());
    // A bar that holds a palette of its own keeps it; without a bar the palette has nowhere to
    // go. Either way the hosted one goes with the page, as its window would anyway.
    if (bar != nullptr && bar->GetPaletteWnd() == nullptr)
        m_palette = GetThumbnailPaletteServices().ReturnToBar(std::move(m_palette));
    m_palette.reset();
}

void CToolsThmbWnd::OnDestroy()
{
    LetPaletteGo();
    Default();
}

void CToolsThmbWnd::OnSize(UINT, int width, int height)
{
    Default();
    if (CWnd* palette = GetPalette(); palette != nullptr && palette->GetSafeHwnd() != nullptr) {
        palette->SetWindowPos(nullptr, 0, 0, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
        palette->Invalidate();
    }
}

void CToolsThmbWnd::OnShowWindow(BOOL show, UINT)
{
    if (show != FALSE && !m_registered) {
        NotificationManagerHolder::Get().Register(*this);
        m_registered = true;
        AttachPalette();
    } else if (show == FALSE && m_registered) {
        if (CNotificationManager* manager = NotificationManagerHolder::Existing())
            manager->Unregister(*this);
        m_registered = false;
    }
    Default();
}

BOOL CToolsThmbWnd::OnEraseBkgnd(HDC)
{
    // The palette covers the page.
    return TRUE;
}

LRESULT CToolsThmbWnd::OnDetach(WPARAM, LPARAM)
{
    CGenericFrameWnd* frame = toolspanel::ActiveMainFrame();
    CImageThumbnailsBar* bar = MainThumbnailsBar(frame);
    if (bar == nullptr)
        return 0;
    // The palette goes back to the bar before the bar floats: a bar that cannot take it (it holds
    // a palette of its own) keeps its own, and the page keeps the thumbnails with its tab.
    if (!ReleasePalette())
        return 0;
    if (bar->IsFloating() == FALSE)
        bar->FloatPane(bar->GetRecentDockSiteInfo().m_rectRecentFloatingRect, DM_UNKNOWN, false);
    auto* floating = dynamic_cast<CGenericPaneFrameWnd*>(bar->GetParentMiniFrame(TRUE));
    if (floating == nullptr)
        return 0;
    // The frame hangs from the cursor by the middle of its top edge.
    const auto hangFromCursor = [floating](int clientWidth) {
        POINT cursor{};
        GetCursorPos(&cursor);
        floating->SetWindowPos(nullptr, cursor.x - clientWidth / 2, cursor.y - kDetachGripOffset, 0, 0,
                               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    };
    CRect client;
    floating->GetClientRect(&client);
    hangFromCursor(client.Width());
    frame->ShowPane(bar, TRUE, FALSE, FALSE);
    floating->RecalcLayout();
    floating->GetClientRect(&client);
    hangFromCursor(client.Width());
    // The press the user still holds goes on as a drag of the floating frame.
    floating->SendHeldPress(CPoint(client.Width() / 2, kDetachGripOffset));
    return 1;
}

int CToolsThmbWnd::GetAccessibleChildCount()
{
    return m_palette ? 1 : 0;
}

CAccessibleChild* CToolsThmbWnd::GetAccessibleChild(int index)
{
    return index == 0 && m_palette ? GetThumbnailPaletteServices().GetAccessiblePart(*m_palette) : nullptr;
}

HRESULT CToolsThmbWnd::accSelect(LONG flags, VARIANT child)
{
    if (child.vt != VT_I4)
        return E_INVALIDARG;
    if (child.lVal != CHILDID_SELF)
        return CAccessibleWnd<CWnd>::accSelect(flags, child);
    if ((flags & SELFLAG_TAKESELECTION) == 0)
        return S_OK;
    CImageThumbnailsBar* bar = MainThumbnailsBar(toolspanel::ActiveMainFrame());
    if (bar == nullptr || bar->IsRecentlyDockedInTB()) {
        auto* panel = dynamic_cast<CToolsGenericDlg*>(GetParent());
        if (CToolsTabCtrl* strip = panel != nullptr ? panel->GetTabCtrl() : nullptr)
            strip->ShowPage(CToolsGenericDlg::kThumbnailsPage, true);
    } else {
        bar->DockIntoToolsPanel(true);
    }
    return S_OK;
}
