/*
 * Keeps a row of text panes along a frame's edge and draws them through the visual manager.
 * SetIndicators builds the pane list and the setters change single panes; RecalcLayout turns
 * widths and styles into rectangles, which painting, partial repaints and tip tools all read.
 * Without a window there is no layout, so panes set early get their rectangles from a later one,
 * such as that of WM_SIZE. The tip is a separate window whose tools are matched to panes by index,
 * so it has to follow each change of the list. The platform functions here hold the creation and
 * size grip rules shared with the ribbon status bar.
 */
#include "platform/mfc/bars/CMFCStatusBar.h"

#include "platform/gdi/SystemCursors.h"
#include "platform/mfc/core/CClientDC.h"
#include "platform/mfc/core/CDC.h"
#include "platform/mfc/docking/CDockingManager.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/looks/CMFCVisualManager.h"
#include "platform/mfc/controls/CToolTipCtrl.h"
#include "platform/mfc/bars/CTooltipManager.h"
#include "platform/resources/ImageResources.h"
#include "platform/resources/StringTable.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/ControlMessages.h"
#include "platform/display/SystemInformation.h"
#include "platform/window/SystemMetrics.h"

#include <algorithm>

namespace {

// Either side of a pane's text: its edge, then a margin.
constexpr int kPaneEdge = 1;
constexpr int kPaneMargin = 1;
// Comes to 4, so a pane with a text width of 50 takes 54 on the bar.
constexpr int kPaneFrame = 2 * (kPaneEdge + kPaneMargin);
// A size request of SC_SIZE naming the bottom-right corner.
constexpr WPARAM kSizeFromBottomRight = 8;

// Tool ids of the bar's tip: the pane's index + 1 (0 would name the bar itself).
UINT_PTR ToolIdOfPane(std::size_t index)
{
    return static_cast<UINT_PTR>(index) + 1;
}

}

const CRuntimeClass CMFCStatusBar::kRuntimeClass = CreatableRuntimeClassFor<CMFCStatusBar, CPane>("CMFCStatusBar");

const MessageMap* CMFCStatusBar::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_CREATE, &CMFCStatusBar::OnCreate>(),
        WindowMessageEntry<WM_DESTROY, &CMFCStatusBar::OnDestroy>(),
        WindowMessageEntry<WM_SIZE, &CMFCStatusBar::OnSize>(),
        WindowMessageEntry<WM_MOUSEMOVE, &CMFCStatusBar::OnMouseMove>(),
        WindowMessageEntry<WM_LBUTTONDOWN, &CMFCStatusBar::OnLButtonDown>(),
        WindowMessageEntry<WM_SETCURSOR, &CMFCStatusBar::OnSetCursor>(),
        MessageEntry<WM_SETFONT, &CMFCStatusBar::OnSetFont>(),
        MessageEntry<WM_GETFONT, &CMFCStatusBar::OnGetFont>(),
        MessageEntry<WM_SETTEXT, &CMFCStatusBar::OnSetText>(),
        RegisteredMessageEntry<&CMFCStatusBar::OnUpdateToolTips>(AFX_WM_UPDATETOOLTIPS),
    };
    static constexpr MessageMap map{&CPane::GetThisMessageMap, entries};
    return &map;
}

CMFCStatusBar::CMFCStatusBar() = default;

CMFCStatusBar::~CMFCStatusBar()
{
    // A bar object going before its window takes its tip along (its WM_DESTROY comes too late).
    CTooltipManager::DeleteToolTip(m_pToolTip);
}

BOOL CMFCStatusBar::Create(CWnd* parent, DWORD style, UINT id)
{
    return CreateEx(parent, 0, style, id);
}

BOOL CMFCStatusBar::CreateEx(CWnd* parent, DWORD controlStyle, DWORD style, UINT id)
{
    if (parent == nullptr || parent->GetSafeHwnd() == nullptr)
        return FALSE;
    // A bar along the bottom of a frame the user can size offers the frame's corner to drag.
    m_dwControlStyle = platform::StatusBarControlStyle(*parent, controlStyle);
    return platform::CreateStatusBarWindow(*this, parent, style, id);
}

int CMFCStatusBar::OnCreate(CREATESTRUCTW*)
{
    // The default handling comes first, and its failure stops the creation of the window.
    if (Default() == -1)
        return -1;
    // Panes may have been set before the window existed, so their tips are added now. A bar that
    // gets no tip window still works, and creation goes on.
    if (CTooltipManager::CreateToolTip(m_pToolTip, this, AFX_TOOLTIP_TYPE_DEFAULT))
        RebuildToolTip();
    return 0;
}

void CMFCStatusBar::OnDestroy()
{
    CTooltipManager::DeleteToolTip(m_pToolTip);
    Default();
}

// --- Panes -------------------------------------------------------------------------------------------

BOOL CMFCStatusBar::SetIndicators(const UINT* ids, int count)
{
    if (count < 0)
        return FALSE;
    // On a screen 1920 wide each message pane starts with a text width of 480.
    const int screenQuarter = GetSystemMetrics(SM_CXSCREEN) / 4;
    std::vector<CMFCStatusBarPaneInfo> panes(static_cast<std::size_t>(count));
    bool firstSeparator = true;
    for (std::size_t index = 0; index < panes.size(); ++index) {
        CMFCStatusBarPaneInfo& pane = panes[index];
        // Without an id array each pane becomes a message pane, and count alone decides how many
        // there are.
        pane.nID = ids != nullptr ? ids[index] : ID_SEPARATOR;
        if (pane.nID == ID_SEPARATOR) {
            // The message pane: room for a prompt, and the first one takes the bar's free width.
            pane.cxText = screenQuarter;
            // Only the first separator stretches; it is also the one that
            // CommandToIndex(ID_SEPARATOR) finds, so prompts land in the widest pane.
            if (firstSeparator)
                pane.nStyle |= SBPS_STRETCH | SBPS_NOBORDERS;
            firstSeparator = false;
            continue;
        }
        pane.lpszText = LoadStringText(pane.nID);
        // The resource string fixes the width: SetPaneText does not measure again, so the string
        // should be as wide as the longest text the pane will show.
        pane.cxText = MeasureText(pane.lpszText);
    }
    // The new list replaces the old one whole, so texts, tips, colours and widths set on earlier
    // panes are gone, and so is any pointer to them.
    m_panes = std::move(panes);
    RecalcLayout();
    if (m_hWnd != nullptr) {
        // Comes after the layout so that tools take the new rectangles; it also drops the tools
        // left from the replaced panes.
        RebuildToolTip();
        Invalidate(FALSE);
    }
    return TRUE;
}

int CMFCStatusBar::CommandToIndex(UINT id) const
{
    // With a duplicate id only the first pane can be found this way; the others have to be reached
    // by index.
    for (std::size_t index = 0; index < m_panes.size(); ++index) {
        if (m_panes[index].nID == id)
            return static_cast<int>(index);
    }
    return -1;
}

CMFCStatusBarPaneInfo* CMFCStatusBar::PaneAt(int index)
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    // The pointer leads into m_panes and holds only until SetIndicators replaces the list.
    return &m_panes[static_cast<std::size_t>(index)];
}

const CMFCStatusBarPaneInfo* CMFCStatusBar::PaneAt(int index) const
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    return &m_panes[static_cast<std::size_t>(index)];
}

UINT CMFCStatusBar::GetItemID(int index) const
{
    const CMFCStatusBarPaneInfo* pane = PaneAt(index);
    return pane != nullptr ? pane->nID : 0;
}

void CMFCStatusBar::GetItemRect(int index, RECT* rect) const
{
    if (rect == nullptr)
        return;
    const CMFCStatusBarPaneInfo* pane = PaneAt(index);
    *rect = pane != nullptr ? pane->rect : CRect{};
}

void CMFCStatusBar::GetPaneInfo(int index, UINT& id, UINT& style, int& width) const
{
    // An index outside the list gives zeros in all three outputs rather than leaving them unset.
    const CMFCStatusBarPaneInfo* pane = PaneAt(index);
    id = pane != nullptr ? pane->nID : 0;
    style = pane != nullptr ? pane->nStyle : 0;
    width = pane != nullptr ? pane->cxText : 0;
}

void CMFCStatusBar::SetPaneInfo(int index, UINT id, UINT style, int width)
{
    CMFCStatusBarPaneInfo* pane = PaneAt(index);
    if (pane == nullptr)
        return;
    // Compared before the fields are overwritten; setting the same values again then costs no
    // layout or repaint.
    const bool changed = pane->nID != id || pane->nStyle != style || pane->cxText != width;
    pane->nID = id;
    pane->nStyle = style;
    pane->cxText = width;
    if (changed && m_hWnd != nullptr) {
        // A new width or stretch style moves the panes to the right of this one, so the whole bar
        // is laid out.
        RecalcLayout();
        Invalidate(FALSE);
    }
}

UINT CMFCStatusBar::GetPaneStyle(int index) const
{
    const CMFCStatusBarPaneInfo* pane = PaneAt(index);
    return pane != nullptr ? pane->nStyle : 0;
}

void CMFCStatusBar::SetPaneStyle(int index, UINT style)
{
    CMFCStatusBarPaneInfo* pane = PaneAt(index);
    if (pane == nullptr || pane->nStyle == style)
        return;
    // The exclusive or keeps just the bits that differ. Only the stretch bit affects widths; any
    // other style change needs no more than a repaint of this pane.
    const bool stretchChanged = ((pane->nStyle ^ style) & SBPS_STRETCH) != 0;
    pane->nStyle = style;
    if (stretchChanged) {
        RecalcLayout();
        if (m_hWnd != nullptr) {
            Invalidate(FALSE);
            UpdateWindow();
        }
        return;
    }
    InvalidatePaneRect(index, TRUE);
}

int CMFCStatusBar::GetPaneWidth(int index) const
{
    const CMFCStatusBarPaneInfo* pane = PaneAt(index);
    return pane != nullptr ? pane->cxText : 0;
}

void CMFCStatusBar::SetPaneWidth(int index, int width)
{
    CMFCStatusBarPaneInfo* pane = PaneAt(index);
    if (pane == nullptr || pane->cxText == width)
        return;
    // The width is that of the text alone; RecalcLayout adds the frame of 4.
    pane->cxText = width;
    RecalcLayout();
    if (m_hWnd != nullptr)
        Invalidate(FALSE);
}

BOOL CMFCStatusBar::SetPaneText(int index, LPCWSTR text, BOOL update)
{
    CMFCStatusBarPaneInfo* pane = PaneAt(index);
    if (pane == nullptr)
        return FALSE;
    // A null text counts as an empty one and clears the pane.
    const std::wstring wanted = text != nullptr ? text : L"";
    // Prompts and counters are set again and again with what they already show; repainting
    // for those would make the bar flicker.
    if (pane->lpszText == wanted)
        return TRUE;
    pane->lpszText = wanted;
    // The pane keeps its width, so a longer text is cut off at its edge. With update set, the new
    // text is painted before this returns, which lets progress show while the program is busy.
    InvalidatePaneRect(index, update);
    return TRUE;
}

std::wstring CMFCStatusBar::GetPaneText(int index) const
{
    const CMFCStatusBarPaneInfo* pane = PaneAt(index);
    return pane != nullptr ? pane->lpszText : std::wstring{};
}

void CMFCStatusBar::SetTipText(int index, LPCWSTR text)
{
    CMFCStatusBarPaneInfo* pane = PaneAt(index);
    if (pane == nullptr)
        return;
    const std::wstring wanted = text != nullptr ? text : L"";
    if (pane->lpszToolTip == wanted)
        return;
    pane->lpszToolTip = wanted;
    // The pane may need its tool added, changed or removed, and rebuilding them all covers the
    // three cases.
    RebuildToolTip();
}

std::wstring CMFCStatusBar::GetTipText(int index) const
{
    const CMFCStatusBarPaneInfo* pane = PaneAt(index);
    return pane != nullptr ? pane->lpszToolTip : std::wstring{};
}

void CMFCStatusBar::SetPaneTextColor(int index, COLORREF colour, BOOL update)
{
    CMFCStatusBarPaneInfo* pane = PaneAt(index);
    if (pane == nullptr || pane->clrText == colour)
        return;
    pane->clrText = colour;
    InvalidatePaneRect(index, update);
}

void CMFCStatusBar::InvalidatePaneRect(int index, BOOL update)
{
    const CMFCStatusBarPaneInfo* pane = PaneAt(index);
    // A pane that has not been laid out has an empty rectangle and nothing on screen to repaint.
    if (pane == nullptr || m_hWnd == nullptr || pane->rect.IsRectEmpty())
        return;
    // No erasing is asked for, because DoPaint fills the background itself.
    InvalidateRect(&pane->rect, FALSE);
    if (update)
        UpdateWindow();
}

// --- Font and measures -------------------------------------------------------------------------------

HFONT CMFCStatusBar::GetBarFont() const
{
    // The font given by WM_SETFONT is only used here, not deleted; without one the shared regular
    // font serves.
    return m_hFont != nullptr ? m_hFont : static_cast<HFONT>(GetGlobalData().fontRegular);
}

int CMFCStatusBar::MeasureText(const std::wstring& text) const
{
    if (text.empty())
        return 0;
    // No window is needed for measuring, so SetIndicators can run before the bar is created.
    CClientDC dc(nullptr);
    const HGDIOBJ old = dc.SelectObject(GetBarFont());
    const int width = dc.GetTextExtent(text).cx;
    dc.SelectObject(old);
    return width;
}

LRESULT CMFCStatusBar::OnSetFont(WPARAM wParam, LPARAM lParam)
{
    // A null font brings the shared one back. The stored text widths stay as they are; only the
    // rectangles are worked out again.
    m_hFont = reinterpret_cast<HFONT>(wParam);
    RecalcLayout();
    // The low word of lParam is the sender's wish for an immediate redraw.
    if (LOWORD(lParam) != 0)
        Invalidate(FALSE);
    return 0;
}

LRESULT CMFCStatusBar::OnGetFont(WPARAM, LPARAM)
{
    return reinterpret_cast<LRESULT>(GetBarFont());
}

CSize CMFCStatusBar::CalcFixedLayout(BOOL, BOOL)
{
    CClientDC dc(nullptr);
    const HGDIOBJ old = dc.SelectObject(GetBarFont());
    TEXTMETRICW metrics{};
    dc.GetTextMetrics(&metrics);
    dc.SelectObject(old);
    // The width of 32767 asks for all the frame has. The height is one text line, an edge above
    // and below it, and both borders: a 15-high font gives 17 plus the borders.
    return CSize{32767, metrics.tmHeight + 2 * kPaneEdge + m_cyTopBorder + m_cyBottomBorder};
}

BOOL CMFCStatusBar::HasSizeGrip() const
{
    return platform::StatusBarShowsGrip(*this, m_dwControlStyle) ? TRUE : FALSE;
}

CRect CMFCStatusBar::GetSizeGripRect() const
{
    return platform::StatusBarGripRect(*this, m_dwControlStyle, m_cyTopBorder);
}

bool platform::StatusBarShowsGrip(const CWnd& bar, DWORD controlStyle)
{
    if ((controlStyle & SBARS_SIZEGRIP) == 0 || bar.GetSafeHwnd() == nullptr)
        return false;
    // A maximized frame cannot be sized from its corner.
    const CWnd* top = bar.GetTopLevelParent();
    // Without a top-level parent the control style alone decides.
    return top == nullptr || !top->IsZoomed();
}

CRect platform::StatusBarGripRect(const CWnd& bar, DWORD controlStyle, int topBorder)
{
    if (!StatusBarShowsGrip(bar, controlStyle))
        return CRect{};
    CRect client;
    bar.GetClientRect(&client);
    // The grip is a square as high as the bar below its top border: a client area of 400 by 22
    // with a border of 2 gives a side of 20, from (380, 2) to (400, 22). The lower limit of 0
    // covers a bar not yet given any height.
    const int side = std::max(0, client.Height() - topBorder);
    return CRect{client.right - side, client.bottom - side, client.right, client.bottom};
}

DWORD platform::StatusBarControlStyle(const CWnd& parent, DWORD controlStyle)
{
    // The grip style is only added here, never taken away, so a caller can ask for a grip under
    // any parent.
    if (parent.IsFrameWnd() && (parent.GetStyle() & WS_THICKFRAME) != 0)
        controlStyle |= SBARS_SIZEGRIP;
    return controlStyle;
}

BOOL platform::CreateStatusBarWindow(CPane& bar, CWnd* parent, DWORD style, UINT id)
{
    if (parent == nullptr || parent->GetSafeHwnd() == nullptr)
        return FALSE;
    // The window starts with an empty rectangle and gets its place from a later layout. WS_CHILD
    // is added whatever style the caller passes.
    if (!bar.CreateEx(0, nullptr, style | WS_CHILD, CRect{}, parent, id, 0))
        return FALSE;
    // The bar joins the docking manager only once its window exists; without a manager the
    // creation still succeeds.
    if (CDockingManager* manager = AfxGetDockingManager(parent))
        manager->AddPane(&bar);
    return TRUE;
}

void platform::SizeFrameFromStatusBarGrip(const CWnd& bar)
{
    // The system's sizing loop normally runs inside this call, so it returns when the user has
    // finished dragging.
    if (CWnd* top = bar.GetTopLevelParent())
        top->SendMessage(WM_SYSCOMMAND, SC_SIZE | kSizeFromBottomRight, 0);
}

// --- Layout ------------------------------------------------------------------------------------------

void CMFCStatusBar::RecalcLayout()
{
    if (m_hWnd == nullptr)
        return;
    CRect inside;
    GetClientRect(&inside);
    inside.top += m_cyTopBorder;
    inside.bottom -= m_cyBottomBorder;
    inside.right -= GetSizeGripRect().Width();

    // The loop takes off one gap for each pane, but there is one gap fewer than panes, so one is
    // added first. With 500 inside, text widths 100 and 50 and a gap of 2, spare is 502 - 106 - 56
    // = 340; the stretched first pane becomes 444, and 444 + 2 + 54 fills the 500.
    int spare = inside.Width() + kGapBetweenPanes;
    for (const CMFCStatusBarPaneInfo& pane : m_panes)
        spare -= pane.cxText + kPaneFrame + kGapBetweenPanes;

    int left = inside.left;
    bool stretched = false;
    for (CMFCStatusBarPaneInfo& pane : m_panes) {
        int width = pane.cxText + kPaneFrame;
        // Only the first pane with the stretch style takes the spare width; later ones keep their
        // own.
        if (!stretched && (pane.nStyle & SBPS_STRETCH) != 0) {
            stretched = true;
            // When the panes need more than there is, spare is negative. The pane then keeps its
            // own width and the row runs past the right end, where painting cuts it.
            width += std::max(0, spare);
        }
        pane.rect = CRect{left, inside.top, left + width, inside.bottom};
        left += width + kGapBetweenPanes;
    }
    // The tip's tools keep their own copies of the rectangles and have to be moved along.
    PlaceToolTipTools();
}

void CMFCStatusBar::OnSize(UINT, int, int)
{
    Default();
    RecalcLayout();
    Invalidate(FALSE);
}

// --- Painting ----------------------------------------------------------------------------------------

void CMFCStatusBar::DoPaint(CDC* dc)
{
    CMFCVisualManager* manager = CMFCVisualManager::GetInstance();
    CRect client;
    GetClientRect(&client);
    manager->OnFillBarBackground(dc, this, client, client);

    // Font and background mode are set once for the whole row; OnDrawPane relies on finding them
    // in the DC.
    const HGDIOBJ oldFont = dc->SelectObject(GetBarFont());
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    CRect inside = client;
    inside.right -= GetSizeGripRect().Width();
    for (CMFCStatusBarPaneInfo& pane : m_panes) {
        CRect shown;
        // A pane wholly beyond the inside is skipped; one that is partly inside is drawn with its
        // full rectangle.
        if (!shown.IntersectRect(&pane.rect, &inside))
            continue;
        manager->OnDrawStatusBarPaneBorder(dc, this, pane.rect, pane.nID, pane.nStyle);
        OnDrawPane(dc, &pane);
    }
    dc->SetBkMode(oldMode);
    dc->SelectObject(oldFont);

    // Drawn last, so it covers the border of a pane that reaches into the corner.
    if (const CRect grip = GetSizeGripRect(); !grip.IsRectEmpty())
        manager->OnDrawStatusBarSizeBox(dc, this, grip);
}

void CMFCStatusBar::OnDrawPane(CDC* dc, CMFCStatusBarPaneInfo* pane)
{
    if (dc == nullptr || pane == nullptr || pane->lpszText.empty())
        return;
    CRect text = pane->rect;
    // Takes 2 off each side and 1 off top and bottom, so an unstretched pane of 54 leaves exactly
    // its text width of 50.
    text.DeflateRect(kPaneEdge + kPaneMargin, kPaneEdge);
    // A pane wider than the bar's inside is cut at the bar's right end, not drawn over the grip.
    CRect client;
    GetClientRect(&client);
    client.right -= GetSizeGripRect().Width();
    text.right = std::min(text.right, client.right);
    if (text.IsRectEmpty())
        return;
    dc->SetTextColor(CMFCVisualManager::GetInstance()->GetStatusBarPaneTextColor(this, pane));
    dc->DrawText(pane->lpszText, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

// --- The message pane ----------------------------------------------------------------------------------

LRESULT CMFCStatusBar::OnSetText(WPARAM, LPARAM lParam)
{
    // The window keeps the text too, so that it names the bar until the first prompt arrives.
    Default();
    const int index = CommandToIndex(ID_SEPARATOR);
    // Without a message pane the result is FALSE, although the window has kept the text.
    if (index < 0)
        return FALSE;
    return SetPaneText(index, reinterpret_cast<LPCWSTR>(lParam));
}

// --- Tips and the size grip ------------------------------------------------------------------------------

void CMFCStatusBar::RebuildToolTip()
{
    if (m_pToolTip == nullptr || m_pToolTip->GetSafeHwnd() == nullptr)
        return;
    // Tools of panes that went, or lost their tips, go first; then every pane with a tip has one.
    for (std::size_t index = 0; index < m_toolsAdded; ++index)
        m_pToolTip->DelTool(this, ToolIdOfPane(index));
    // Counts panes, not tools: with five panes, two of them with tips, the next rebuild goes
    // through ids 1 to 5 and so reaches each tool whatever has changed since.
    m_toolsAdded = m_panes.size();
    for (std::size_t index = 0; index < m_panes.size(); ++index) {
        const CMFCStatusBarPaneInfo& pane = m_panes[index];
        if (!pane.lpszToolTip.empty())
            m_pToolTip->AddTool(this, pane.lpszToolTip.c_str(), &pane.rect, ToolIdOfPane(index));
    }
}

void CMFCStatusBar::PlaceToolTipTools()
{
    if (m_pToolTip == nullptr || m_pToolTip->GetSafeHwnd() == nullptr)
        return;
    // Only moves existing tools, with the same ids and the same test for a tip as in
    // RebuildToolTip; a new tip text needs the rebuild.
    for (std::size_t index = 0; index < m_panes.size(); ++index) {
        if (!m_panes[index].lpszToolTip.empty())
            m_pToolTip->SetToolRect(this, ToolIdOfPane(index), &m_panes[index].rect);
    }
}

LRESULT CMFCStatusBar::OnUpdateToolTips(WPARAM wParam, LPARAM)
{
    // wParam is a set of tip types, and only a change to the default type concerns this bar.
    if ((wParam & AFX_TOOLTIP_TYPE_DEFAULT) == 0 || m_hWnd == nullptr)
        return 0;
    CTooltipManager::DeleteToolTip(m_pToolTip);
    // The new tip window starts without tools, so there is nothing for the rebuild to delete.
    m_toolsAdded = 0;
    if (CTooltipManager::CreateToolTip(m_pToolTip, this, AFX_TOOLTIP_TYPE_DEFAULT))
        RebuildToolTip();
    return 0;
}

void CMFCStatusBar::OnMouseMove(UINT, CPoint)
{
    if (m_pToolTip != nullptr && m_pToolTip->GetSafeHwnd() != nullptr) {
        if (const MSG* current = GetCurrentMessage()) {
            // The tip learns of mouse moves over the panes only through this relay. It gets a copy
            // because the current message is read-only.
            MSG relayed = *current;
            m_pToolTip->RelayEvent(&relayed);
        }
    }
    Default();
}

void CMFCStatusBar::OnLButtonDown(UINT, CPoint point)
{
    if (GetSizeGripRect().PtInRect(point)) {
        platform::SizeFrameFromStatusBarGrip(*this);
        // The press is used up by the sizing and does not go on to the default handling.
        return;
    }
    Default();
}

BOOL CMFCStatusBar::OnSetCursor(CWnd* window, UINT hitTest, UINT)
{
    // Other windows and the bar's non-client parts keep the cursor the default handling gives
    // them.
    if (window == this && hitTest == HTCLIENT) {
        POINT cursor{};
        GetCursorPos(&cursor);
        // The cursor position comes in screen coordinates, while the grip's rectangle is in client
        // ones.
        ScreenToClient(&cursor);
        if (GetSizeGripRect().PtInRect(cursor)) {
            SetCursor(LoadCursorW(nullptr, IDC_SIZENWSE));
            // TRUE says the cursor is settled; the default handling would put the window's usual
            // one back.
            return TRUE;
        }
    }
    return static_cast<BOOL>(Default());
}
