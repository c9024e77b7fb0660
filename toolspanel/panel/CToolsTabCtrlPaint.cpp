// How the strip is drawn: on the background of the pane it lies in, the edge line along the
// pages, then the tabs with the selected one last, standing out over the edge line; images only.
#include "toolspanel/panel/CToolsTabCtrl.h"

#include "platform/mfc/controls/CImageList.h"
#include "platform/mfc/core/CBrush.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/core/CMemDC.h"
#include "platform/mfc/core/CPaintDC.h"
#include "platform/mfc/docking/CDockablePane.h"
#include "platform/mfc/docking/CMFCTabCtrl.h"
#include "platform/mfc/frames/CFrameWnd.h"
#include "platform/mfc/looks/CMFCVisualManager.h"

namespace {

// The fill of a tab that is neither selected nor under the mouse: the button face a little
// darker, so that the tabs stand off the pane's background.
COLORREF RestingTabFill()
{
    const COLORREF face = GetGlobalData().clrBtnFace;
    return RGB(GetRValue(face) * 95 / 100, GetGValue(face) * 95 / 100, GetBValue(face) * 95 / 100);
}

struct TabColours {
    COLORREF frame = 0;     // the look's dark tab frame
    COLORREF highlight = 0; // the hovered tab
    CBrush* face = nullptr; // the selected tab
};

TabColours LookTabColours()
{
    TabColours colours;
    const CGlobalData& global = GetGlobalData();
    colours.frame = global.clrBarDkShadow;
    colours.highlight = global.clrBarHilite;
    CMFCVisualManager* look = CMFCVisualManager::GetInstance();
    if (look == nullptr)
        return colours;
    // The look answers for a tab control of the class library's own; a window-less one serves.
    CMFCTabCtrl tabs;
    COLORREF dark, face, darkShadow, light;
    CBrush* black = nullptr;
    look->GetTabFrameColors(&tabs, dark, colours.frame, colours.highlight, face, darkShadow, light, colours.face,
                            black);
    return colours;
}

}

void CToolsTabCtrl::OnPaint()
{
    CPaintDC paint(this);
    CRect client;
    GetClientRect(&client);
    CMemDC buffer(paint, client);
    Paint(buffer.GetDC(), client);
}

bool CToolsTabCtrl::FillPaneBackground(CDC& dc, const CRect& client)
{
    CMFCVisualManager* look = CMFCVisualManager::GetInstance();
    if (look == nullptr)
        return false;
    for (CWnd* window = GetParent(); window != nullptr; window = window->GetParent()) {
        if (dynamic_cast<CFrameWnd*>(window) != nullptr)
            return false;
        auto* pane = dynamic_cast<CDockablePane*>(window);
        if (pane == nullptr)
            continue;
        // The pane's own background, placed as it lies behind the strip.
        CRect rect;
        pane->GetClientRect(&rect);
        pane->ClientToScreen(&rect);
        ScreenToClient(&rect);
        look->OnFillBarBackground(&dc, pane, rect, client);
        return true;
    }
    return false;
}

void CToolsTabCtrl::Paint(CDC& dc, const CRect& client)
{
    if (!FillPaneBackground(dc, client))
        dc.FillRect(&client, &GetGlobalData().brBarFace);
    const int count = GetItemCount();
    if (count == 0)
        return;
    const TabColours colours = LookTabColours();
    const bool right = (GetStyle() & TCS_RIGHT) != 0;
    // The long line between the tabs and the pages.
    const int edge = right ? client.left : client.right - 1;
    dc.FillSolidRect(edge, client.top, 1, client.Height(), colours.frame);

    const int selected = GetCurSel();
    const auto drawTab = [&](int index) {
        CRect item;
        if (GetItemRect(index, &item) == FALSE)
            return;
        const bool isSelected = index == selected;
        // Columns [left, right) and rows [top, bottom]; the bottom row is the end line the next
        // tab shares as its top.
        CRect tab = item;
        if (isSelected) {
            // Over the edge line and longer at both ends, by the gap the item leaves outside it.
            const int gap = right ? client.right - item.right : item.left - client.left;
            tab = CRect(client.left, item.top - gap, client.right, item.bottom + gap);
        } else if (right) {
            tab = CRect(edge + 1, item.top, item.right - 1, item.bottom);
        } else {
            tab = CRect(item.left + 1, item.top, edge, item.bottom);
        }
        const int outer = right ? tab.right - 1 : tab.left;
        CRect fill(right ? tab.left : tab.left + 1, tab.top + 1, right ? tab.right - 1 : tab.right, tab.bottom);
        if (isSelected && colours.face != nullptr)
            dc.FillRect(&fill, colours.face);
        else
            dc.FillSolidRect(&fill, index == m_hover ? colours.highlight : RestingTabFill());
        if (isSelected || index == 0)
            dc.FillSolidRect(tab.left, tab.top, tab.Width(), 1, colours.frame);
        dc.FillSolidRect(tab.left, tab.bottom, tab.Width(), 1, colours.frame);
        dc.FillSolidRect(outer, tab.top, 1, tab.Height() + 1, colours.frame);

        const ToolsTabPage* record = GetShownPage(index);
        IMAGEINFO info{};
        if (m_images == nullptr || record == nullptr || record->image == -1 ||
            m_images->GetImageInfo(record->image, &info) == FALSE)
            return;
        const int width = info.rcImage.right - info.rcImage.left;
        const int height = info.rcImage.bottom - info.rcImage.top;
        const POINT at{tab.left + (tab.Width() - width) / 2, tab.top + (tab.Height() - height) / 2};
        m_images->Draw(&dc, record->image, at, ILD_TRANSPARENT);
    };
    for (int index = 0; index < count; ++index)
        if (index != selected)
            drawTab(index);
    if (selected >= 0 && selected < count)
        drawTab(selected);
}
