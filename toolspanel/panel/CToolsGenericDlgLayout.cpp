// Where the panel's parts lie: the dock sites along the top and bottom edges with the quick-access
// toolbar across them, the page area between them that the tab strip and the pages share, the
// tab images, and the painting of what the children leave free.
#include "toolspanel/panel/CToolsGenericDlg.h"

#include "frames/bars/CQuickAccessDockSite.h"
#include "frames/bars/CQuickAccessToolbar.h"
#include "platform/mfc/bars/CMFCToolBar.h"
#include "platform/mfc/bars/CMFCToolBarImages.h"
#include "platform/mfc/core/CBitmap.h"
#include "platform/mfc/core/CDC.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/core/CMemDC.h"
#include "platform/mfc/core/CPaintDC.h"
#include "platform/mfc/docking/CBasePane.h"
#include "platform/mfc/looks/CMFCVisualManager.h"
#include "platform/mfc/looks/PixelBuffer.h"
#include "toolspanel/base/WindowHeight.h"
#include "toolspanel/panel/CToolsTabCtrl.h"
#include "toolspanel/panel/CToolsThmbWnd.h"
#include "toolspanel/panel/TabFrameOutlineColour.h"
#include "toolspanel/panel/ToolsPageTable.h"

#include <algorithm>
#include <cstddef>
#include <span>
#include <utility>

using toolspanel::WindowHeight;

namespace {

// The quick-access toolbar when it lies in `site`.
CMFCToolBar* QuickAccessBarIn(CQuickAccessDockSite* site)
{
    if (site == nullptr)
        return nullptr;
    for (CPane* pane : site->GetPaneList()) {
        if (pane->GetSafeHwnd() != nullptr &&
            pane->GetDlgCtrlID() == static_cast<int>(CQuickAccessToolbar::kQuickAccessToolbarId))
            return dynamic_cast<CMFCToolBar*>(pane);
    }
    return nullptr;
}

// The site's rows are as thick as the bars in them lie; an empty site takes no room.
int RowsThickness(CQuickAccessDockSite* site)
{
    return site != nullptr && site->GetSafeHwnd() != nullptr ? site->CalcFixedLayout(FALSE, TRUE).cy : 0;
}

}

// --- Geometry --------------------------------------------------------------------------------------

CRect CToolsGenericDlg::GetPageAreaRect() const
{
    CRect area;
    if (m_hWnd == nullptr)
        return area;
    GetClientRect(&area);
    area.top += WindowHeight(m_topDockSite.get()) + 1;
    area.bottom -= WindowHeight(m_bottomDockSite.get()) + 1;
    if (area.bottom < area.top)
        area.bottom = area.top;
    return area;
}

CRect CToolsGenericDlg::GetPageAreaScreenRect()
{
    if (!m_tabCtrl)
        return CRect();
    for (const CToolsTabCtrl::PageRecord& record : m_tabCtrl->GetPages()) {
        if (record.window == nullptr || ::IsWindowVisible(record.window->GetSafeHwnd()) == FALSE)
            continue;
        CRect rect;
        record.window->GetWindowRect(&rect);
        return rect;
    }
    return CRect();
}

int CToolsGenericDlg::GetRequiredWidth() const
{
    return m_tabCtrl ? m_tabCtrl->GetRequiredWidth() : 0;
}

int CToolsGenericDlg::GetDockSitesHeight() const
{
    return WindowHeight(m_topDockSite.get()) + WindowHeight(m_bottomDockSite.get());
}

int CToolsGenericDlg::GetTabPlacement() const
{
    return m_tabCtrl ? m_tabCtrl->GetPlacement() : CToolsTabCtrl::kTabsRight;
}

void CToolsGenericDlg::PlaceTabsLeft()
{
    if (m_tabCtrl) {
        m_tabCtrl->PlaceTabsLeft();
        Invalidate();
    }
}

void CToolsGenericDlg::PlaceTabsRight()
{
    if (m_tabCtrl) {
        m_tabCtrl->PlaceTabsRight();
        Invalidate();
    }
}

// --- Dock sites ------------------------------------------------------------------------------------

void CToolsGenericDlg::RecalcDockSites()
{
    if (m_hWnd == nullptr || m_layingOutDockSites)
        return;
    // Sizing a site tells the owner again; that call finds the layout under way.
    m_layingOutDockSites = true;
    CRect client;
    GetClientRect(&client);
    const int width = client.Width();
    const UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
    if (m_topDockSite && m_topDockSite->GetSafeHwnd() != nullptr)
        m_topDockSite->SetWindowPos(nullptr, 0, 0, width, WindowHeight(m_topDockSite.get()), flags);
    if (m_bottomDockSite && m_bottomDockSite->GetSafeHwnd() != nullptr) {
        const int height = WindowHeight(m_bottomDockSite.get());
        m_bottomDockSite->SetWindowPos(nullptr, 0, client.bottom - height, width, height, flags);
    }

    CMFCToolBar* bar = QuickAccessBarIn(m_topDockSite.get());
    if (bar == nullptr)
        bar = QuickAccessBarIn(m_bottomDockSite.get());
    if (bar != nullptr) {
        // A horizontal bar wrapped to the panel's width, and never narrower than the panel.
        const CSize size = bar->CalcLayout(LM_HORZ, width);
        bar->SetWindowPos(nullptr, 0, 0, size.cx, size.cy, flags);
        CRect barClient;
        bar->GetClientRect(&barClient);
        if (barClient.Width() < width)
            bar->SetWindowPos(nullptr, 0, 0, width, size.cy, SWP_NOMOVE | flags);
        bar->RecalcLayout();
    }

    // The sites take the height of the rows they hold, the bottom one keeping to the bottom edge.
    if (m_topDockSite && m_topDockSite->GetSafeHwnd() != nullptr)
        m_topDockSite->SetWindowPos(nullptr, 0, 0, width, RowsThickness(m_topDockSite.get()), flags);
    if (m_bottomDockSite && m_bottomDockSite->GetSafeHwnd() != nullptr) {
        const int height = RowsThickness(m_bottomDockSite.get());
        m_bottomDockSite->SetWindowPos(nullptr, 0, client.bottom - height, width, height, flags);
    }
    m_layingOutDockSites = false;
    OnDockSitesChanged();
}

void CToolsGenericDlg::OnDockSiteLayoutChanged()
{
    RecalcDockSites();
}

void CToolsGenericDlg::OnDockSitesChanged()
{
    if (m_tabCtrl) {
        m_tabCtrl->SetPageArea(GetPageAreaRect());
        m_tabCtrl->RecalcLayout();
    }
    Invalidate();
}

// --- Tab images ------------------------------------------------------------------------------------

void CToolsGenericDlg::BuildTabImages()
{
    if (m_tabCtrl)
        m_tabCtrl->SetImageList(nullptr);
    m_tabImages.DeleteImageList();

    // One strip of square images as high as the command images, one per command; a command
    // without an image leaves its place black, which is the mask colour.
    const std::span<const UINT> commands = toolspanel::GetTabImageCommands();
    CMFCToolBarImages* shared = CMFCToolBar::GetImages();
    const int side = shared != nullptr && shared->GetImageSize().cy > 0 ? shared->GetImageSize().cy : 16;
    const int count = static_cast<int>(commands.size());
    platform::PixelBuffer strip(side * count, side);
    if (!strip.Valid())
        return;
    std::fill_n(strip.Bits(), static_cast<std::size_t>(strip.Width()) * static_cast<std::size_t>(strip.Height()), 0U);
    if (shared != nullptr) {
        CDC dc;
        dc.Attach(strip.Dc());
        for (int i = 0; i < count; ++i) {
            const int image = CMFCToolBar::GetCmdImage(commands[static_cast<std::size_t>(i)]);
            if (image >= 0)
                shared->Draw(&dc, i * side, 0, image);
        }
        dc.Detach();
    }
    CBitmap picture;
    if (picture.Attach(strip.Release()) == FALSE)
        return;
    if (m_tabImages.Create(side, side, ILC_COLOR32 | ILC_MASK, count, 0) == FALSE)
        return;
    m_tabImages.Add(&picture, RGB(0, 0, 0));
    if (m_tabCtrl)
        m_tabCtrl->SetImageList(&m_tabImages);
}

// --- Painting ---------------------------------------------------------------------------------------

CBasePane* CToolsGenericDlg::HostPane() const
{
    return m_hWnd != nullptr ? dynamic_cast<CBasePane*>(GetParent()) : nullptr;
}

CRect CToolsGenericDlg::PageWindowRect() const
{
    const CWnd* page = nullptr;
    if (const CWnd* thumbnails = GetPage(kThumbnailsPage); thumbnails != nullptr && thumbnails->IsWindowVisible())
        page = thumbnails;
    else if (const CWnd* measurements = GetPage(kMeasurementsPage); measurements != nullptr)
        page = measurements;
    else if (!m_pages.empty())
        page = m_pages.begin()->second.m_window.get();
    // Every page lies on the same rectangle, so a page without a window of its own stands for
    // any other.
    CRect rect;
    if (page == nullptr || page->GetSafeHwnd() == nullptr)
        return rect;
    page->GetWindowRect(&rect);
    ScreenToClient(&rect);
    return rect;
}

void CToolsGenericDlg::OnPaint()
{
    CPaintDC paint(this);
    CRect client;
    GetClientRect(&client);
    CMemDC buffer(paint, client);
    PaintPanel(buffer.GetDC(), client);
}

void CToolsGenericDlg::PaintPanel(CDC& dc, const CRect& client)
{
    const CRect page = PageWindowRect();
    CRect strip;
    if (m_tabCtrl && m_tabCtrl->GetSafeHwnd() != nullptr) {
        m_tabCtrl->GetWindowRect(&strip);
        ScreenToClient(&strip);
    }
    const auto leaveOutPageAndStrip = [&] {
        if (!page.IsRectEmpty())
            dc.ExcludeClipRect(&page);
        if (!strip.IsRectEmpty())
            dc.ExcludeClipRect(&strip);
    };
    CMFCVisualManager* look = CMFCVisualManager::GetInstance();
    int saved = dc.SaveDC();
    leaveOutPageAndStrip();
    if (look != nullptr)
        look->OnFillBarBackground(&dc, HostPane(), client, client);
    dc.RestoreDC(saved);
    if (!m_tabCtrl)
        return;

    // The margins between the dock sites, the edges, the strip and the page.
    CRect between = client;
    between.top += WindowHeight(m_topDockSite.get());
    between.bottom -= WindowHeight(m_bottomDockSite.get());
    saved = dc.SaveDC();
    leaveOutPageAndStrip();
    dc.FillRect(&between, &GetGlobalData().brBarFace);
    dc.RestoreDC(saved);

    // The page area's outline on the three sides away from the strip: the outer edge, the top
    // and the bottom, which run up to the strip.
    const COLORREF outline = toolspanel::TabFrameOutlineColour();
    const CRect area = GetPageAreaRect();
    if (area.IsRectEmpty())
        return;
    int outer;
    int from;
    int to;
    if (GetTabPlacement() == CToolsTabCtrl::kTabsRight) {
        outer = client.left + 1;
        from = outer;
        to = strip.IsRectEmpty() ? client.right : strip.left;
    } else {
        outer = page.right + 1;
        from = strip.IsRectEmpty() ? client.left : strip.right;
        to = outer + 1;
    }
    dc.FillSolidRect(outer, area.top, 1, area.Height(), outline);
    if (to > from) {
        dc.FillSolidRect(from, area.top, to - from, 1, outline);
        dc.FillSolidRect(from, area.bottom - 1, to - from, 1, outline);
    }
}
