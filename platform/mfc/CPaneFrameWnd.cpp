/*
 * Runs a floating frame: an owned pop-up tool window that shows panes in its client area and draws
 * its own border, caption and close button. WM_NCCALCSIZE, HitTest, GetCaptionRect, GetMinSize and
 * SizeToContent all build on CalcBorderSize and GetCaptionHeight, so what is drawn, hit and laid
 * out agrees. Caption and button rectangles are in window coordinates, while mouse points arrive
 * in screen coordinates. A click on the close button or WM_CLOSE ends in CloseMiniFrame, which
 * hides the frame; a double click on the caption asks the pane to dock again.
 */
#include "platform/mfc/CPaneFrameWnd.h"

#include "platform/mfc/CDockingManager.h"
#include "platform/mfc/CFrameWndEx.h"
#include "platform/mfc/CGlobalData.h"
#include "platform/mfc/CMDIFrameWndEx.h"
#include "platform/mfc/CMFCVisualManager.h"
#include "platform/mfc/CMenuImages.h"
#include "platform/mfc/CPane.h"
#include "platform/mfc/CWindowDC.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/NonClientArea.h"
#include "platform/window/WindowGeometry.h"

#include <algorithm>
#include <cmath>

const CRuntimeClass CPaneFrameWnd::kRuntimeClass = CreatableRuntimeClassFor<CPaneFrameWnd, CWnd>("CPaneFrameWnd");
// Stored layouts name it; loading makes it again by that name.
const bool g_paneFrameListed = AfxClassInit(&CPaneFrameWnd::kRuntimeClass);

namespace {

int ScaledFramePixels(int pixels)
{
    // Rounds to the nearest pixel, halves away from zero: 2 pixels at a scale of 1.25 are 2.5 and
    // become 3.
    return static_cast<int>(std::lround(pixels * GetGlobalData().GetInterfaceScale()));
}

// The space around the caption's text, before the display scale.
constexpr int kFrameCaptionMargin = 4;

CPoint PointOfLParam(LPARAM lParam)
{
    // The casts to short keep the sign, since screen coordinates are negative on a monitor left of
    // or above the primary one: a low word of 0xFFF6 is -10, not 65526.
    return CPoint{static_cast<short>(lParam & 0xFFFF), static_cast<short>((lParam >> 16) & 0xFFFF)};
}

}

CPaneFrameWnd::CPaneFrameWnd() = default;

CPaneFrameWnd::~CPaneFrameWnd()
{
    if (m_hWnd != nullptr) {
        // DestroyWindow leads to PostNcDestroy, which would delete the object a second time if
        // this flag were still set.
        m_bAutoDelete = FALSE;
        DestroyWindow();
    }
}

void CPaneFrameWnd::CalcBorderSize(CRect& rect) const
{
    // The result is four edge widths stored in a CRect, not a rectangle. The width depends on
    // whether the frame holds a pane, so a change between empty and filled needs SWP_FRAMECHANGED
    // to make Windows compute the client area again.
    const int width = m_panes.empty() ? 3 : 4;
    rect.SetRect(width, width, width, width);
}

BOOL CPaneFrameWnd::OnShowPreDockingHint(CPoint)
{
    return FALSE;
}

BOOL CPaneFrameWnd::CreateEx(DWORD exStyle, LPCWSTR title, DWORD style, const RECT& rect, CWnd* parent)
{
    // The owner is the parent's top-level window, or the parent itself when it has none. MayClose
    // later asks this same window whether the frame may close.
    CWnd* owner = parent != nullptr ? parent->GetTopLevelParent() : nullptr;
    if (owner == nullptr)
        owner = parent;
    m_pDockSiteFrameWnd = owner;
    // WS_CHILD cannot be combined with WS_POPUP, and the system caption would come on top of the
    // one drawn here. WS_CLIPCHILDREN keeps DrawCaption, which fills the whole window rectangle,
    // from painting over the panes.
    const DWORD popupStyle = (style & ~(WS_CHILD | WS_CAPTION)) | WS_POPUP | WS_CLIPCHILDREN;
    return CWnd::CreateEx(exStyle | WS_EX_TOOLWINDOW, nullptr, title, popupStyle, rect.left, rect.top,
                          rect.right - rect.left, rect.bottom - rect.top,
                          owner != nullptr ? owner->GetSafeHwnd() : nullptr, nullptr);
}

void CPaneFrameWnd::PostNcDestroy()
{
    // The list holds plain pointers, so clearing it frees no pane.
    m_panes.clear();
    CWnd::PostNcDestroy();
    // This must stay the last step: no member may be touched after the delete. A frame with
    // m_bAutoDelete set therefore has to be created with new.
    if (m_bAutoDelete)
        delete this;
}

// --- Panes --------------------------------------------------------------------------------------------

void CPaneFrameWnd::AddPane(CBasePane* pane)
{
    // A null or already listed pane is ignored, so a pane is never listed twice.
    if (pane == nullptr || std::find(m_panes.begin(), m_panes.end(), pane) != m_panes.end())
        return;
    m_panes.push_back(pane);
    // Without both windows the pane is only listed; its parent, the title and the layout are left
    // untouched.
    if (m_hWnd != nullptr && pane->GetSafeHwnd() != nullptr) {
        pane->SetParent(this);
        // The pane's own frame (its caption) follows where it lives now.
        pane->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        std::wstring title;
        pane->GetWindowText(title);
        SetWindowText(title.c_str());
        // The border widens once the frame holds a pane.
        SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        RepositionCaptionButtons();
        // Runs last because it reads the client area, which the frame change above has just
        // altered.
        RecalcLayout();
    }
}

void CPaneFrameWnd::RemovePane(CBasePane* pane, BOOL destroy, BOOL)
{
    const auto found = std::find(m_panes.begin(), m_panes.end(), pane);
    if (found == m_panes.end())
        return;
    // The pane leaves the list before its window is destroyed, so nothing that runs during the
    // destruction finds it here.
    m_panes.erase(found);
    if (destroy && pane->GetSafeHwnd() != nullptr)
        pane->DestroyWindow();
    // Removing the last pane narrows the border from 4 to 3, so the client area has to be computed
    // again.
    if (m_hWnd != nullptr)
        SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    RepositionCaptionButtons();
}

void CPaneFrameWnd::ReplacePane(CBasePane* oldPane, CBasePane* newPane)
{
    const auto found = std::find(m_panes.begin(), m_panes.end(), oldPane);
    if (found == m_panes.end() || newPane == nullptr)
        return;
    *found = newPane;
    if (m_hWnd != nullptr && newPane->GetSafeHwnd() != nullptr)
        newPane->SetParent(this);
    RepositionCaptionButtons();
    RecalcLayout();
}

BOOL CPaneFrameWnd::DockRecentPaneToMainFrame(CPane* pane)
{
    if (pane == nullptr || std::find(m_panes.begin(), m_panes.end(), pane) == m_panes.end())
        return FALSE;
    // Only a pane listed in this frame gets this far; the pane itself knows where it was last
    // docked.
    return pane->DockToRecentPosition();
}

int CPaneFrameWnd::GetPaneCount() const
{
    return static_cast<int>(m_panes.size());
}

int CPaneFrameWnd::GetVisiblePaneCount() const
{
    return static_cast<int>(std::count_if(m_panes.begin(), m_panes.end(),
                                          [](const CBasePane* pane) { return pane->IsVisible() != FALSE; }));
}

void CPaneFrameWnd::SizeToContent()
{
    CBasePane* pane = GetPane();
    if (pane == nullptr || m_hWnd == nullptr)
        return;
    CRect border;
    CalcBorderSize(border);
    const CSize content = pane->GetDefaultSize();
    CRect window;
    GetWindowRect(&window);
    // Adds exactly what WM_NCCALCSIZE takes away, so the client area comes out at the pane's
    // default size. With a border of 4 and a caption of 20, a 200x100 pane needs a window of
    // 208x128.
    SetWindowPos(nullptr, 0, 0, content.cx + border.left + border.right,
                 content.cy + border.top + border.bottom + GetCaptionHeight(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CPaneFrameWnd::RecalcLayout(BOOL)
{
    if (m_hWnd == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    // Each pane gets the full client area; the space is not divided between them.
    for (CBasePane* pane : m_panes) {
        if (pane->GetSafeHwnd() != nullptr)
            pane->SetWindowPos(nullptr, client.left, client.top, client.Width(), client.Height(),
                               SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void CPaneFrameWnd::AdjustLayout()
{
    RecalcLayout();
}

// --- Caption ------------------------------------------------------------------------------------------

int CPaneFrameWnd::GetCaptionHeight() const
{
    // The text height is added as it is; only the margin is scaled here.
    return GetGlobalData().GetTextHeight() + ScaledFramePixels(kFrameCaptionMargin);
}

void CPaneFrameWnd::GetMinSize(CSize& size) const
{
    CSize paneMin{0, 0};
    if (const CBasePane* pane = GetPane())
        pane->GetMinSize(paneMin);
    CRect border;
    CalcBorderSize(border);
    size = CSize{paneMin.cx + border.left + border.right, paneMin.cy + border.top + border.bottom + GetCaptionHeight()};
}

CRect CPaneFrameWnd::GetCaptionRect() const
{
    CRect window;
    GetWindowRect(&window);
    CRect border;
    CalcBorderSize(border);
    // The origin is the window's top left corner, not the screen's. A window 200 wide with a
    // border of 4 and a caption height of 20 gives left 4, top 4, right 196, bottom 24.
    return CRect{border.left, border.top, window.Width() - border.right, border.top + GetCaptionHeight()};
}

void CPaneFrameWnd::RepositionCaptionButtons()
{
    // The list is rebuilt from nothing, which also drops a button's pushed state. It stays empty
    // when there is no pane, no window, or a pane that cannot be closed, so callers must test it
    // before using front().
    m_captionButtons.clear();
    const CBasePane* pane = GetPane();
    if (pane == nullptr || pane->CanBeClosed() == FALSE || m_hWnd == nullptr)
        return;
    const CRect caption = GetCaptionRect();
    const CSize size = CMFCCaptionButton::GetSize();
    CMFCCaptionButton close{HTCLOSE};
    // Set in from the right end by 2 scaled pixels and centred in height: a button 14 high in a
    // caption 20 high sits 3 below its top.
    close.Move(CPoint{caption.right - ScaledFramePixels(2) - size.cx, caption.top + (caption.Height() - size.cy) / 2});
    m_captionButtons.push_back(close);
}

BOOL CPaneFrameWnd::GetCaptionButtonRect(UINT hit, CRect& rect) const
{
    for (const CMFCCaptionButton& button : m_captionButtons) {
        if (button.GetHit() == hit && !button.m_bHidden) {
            rect = button.GetRect();
            return TRUE;
        }
    }
    return FALSE;
}

CMFCCaptionButton* CPaneFrameWnd::ButtonAt(CPoint screenPoint) const
{
    CRect window;
    GetWindowRect(&window);
    // Button rectangles are kept in window coordinates, so the screen point is shifted before the
    // test.
    const CPoint local{screenPoint.x - window.left, screenPoint.y - window.top};
    for (const CMFCCaptionButton& button : m_captionButtons) {
        if (!button.m_bHidden && button.GetRect().PtInRect(local))
            return const_cast<CMFCCaptionButton*>(&button);
    }
    return nullptr;
}

LRESULT CPaneFrameWnd::HitTest(CPoint screenPoint, BOOL detectCaption) const
{
    CRect window;
    GetWindowRect(&window);
    if (!window.PtInRect(screenPoint))
        return HTNOWHERE;
    // Buttons are tested first, so they win over the caption they lie in.
    if (const CMFCCaptionButton* button = ButtonAt(screenPoint))
        return static_cast<LRESULT>(button->GetHit());
    CRect border;
    CalcBorderSize(border);
    const CPoint p{screenPoint.x - window.left, screenPoint.y - window.top};
    const bool left = p.x < border.left;
    // Right and bottom edges are exclusive, hence >=: in a window 200 wide with a border of 4, x
    // from 196 to 199 is the right border.
    const bool right = p.x >= window.Width() - border.right;
    const bool top = p.y < border.top;
    const bool bottom = p.y >= window.Height() - border.bottom;
    if (left || right || top || bottom) {
        const CBasePane* pane = GetPane();
        // HTBORDER marks an edge without sizing, so Windows offers no resizing for a pane of fixed
        // size.
        if (pane != nullptr && pane->CanBeResized() == FALSE)
            return HTBORDER;
        // Corners are settled within the top and bottom cases, so only the plain left and right
        // edges remain for the last return.
        if (top)
            return left ? HTTOPLEFT : right ? HTTOPRIGHT : HTTOP;
        if (bottom)
            return left ? HTBOTTOMLEFT : right ? HTBOTTOMRIGHT : HTBOTTOM;
        return left ? HTLEFT : HTRIGHT;
    }
    if (detectCaption && p.y < border.top + GetCaptionHeight())
        return HTCAPTION;
    return HTCLIENT;
}

void CPaneFrameWnd::DrawCaption()
{
    if (m_hWnd == nullptr)
        return;
    // While the docking manager holds updates locked, nothing is painted.
    CDockingManager* manager = AfxGetDockingManager(m_pDockSiteFrameWnd);
    if (manager != nullptr && manager->IsUpdateLocked())
        return;
    CWindowDC dc(this);
    CRect window;
    GetWindowRect(&window);
    const CRect whole{0, 0, window.Width(), window.Height()};
    dc.FillSolidRect(&whole, GetGlobalData().clrBarFace);
    dc.Draw3dRect(&whole, GetGlobalData().clrBarHilite, GetGlobalData().clrBarShadow);

    const CRect caption = GetCaptionRect();
    CMFCVisualManager::GetInstance()->OnFillBarBackground(&dc, GetPane(), caption, caption, TRUE);
    std::wstring title;
    GetWindowText(title);
    CRect text = caption;
    text.left += ScaledFramePixels(kFrameCaptionMargin);
    // The title ends 2 scaled pixels before the button, so a long one gets an ellipsis instead of
    // running under it.
    if (!m_captionButtons.empty())
        text.right = m_captionButtons.front().GetRect().left - ScaledFramePixels(2);
    const HFONT font = dc.SelectObject(&GetGlobalData().fontRegular);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(GetGlobalData().clrBarText);
    dc.DrawText(title, &text, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    // The old font goes back in before dc is destroyed, so the shared font is not left selected.
    dc.SelectObject(font);
    for (const CMFCCaptionButton& button : m_captionButtons) {
        CRect rect = button.GetRect();
        // Shadow and highlight are swapped against the frame's own edge, which makes the button
        // look pressed in.
        if (button.m_bPushed)
            dc.Draw3dRect(&rect, GetGlobalData().clrBarShadow, GetGlobalData().clrBarHilite);
        CMenuImages::Draw(&dc, CMenuImages::IdClose, rect, GetGlobalData().clrBarText, 0);
    }
}

// --- Closing ------------------------------------------------------------------------------------------

BOOL CPaneFrameWnd::MayClose()
{
    CWnd* frame = m_pDockSiteFrameWnd;
    // The frame window is asked only while its handle still maps to this very object. Otherwise,
    // or when it is neither of the two frame classes below, closing is allowed.
    if (frame == nullptr || CWnd::FromHandlePermanent(frame->GetSafeHwnd()) != frame)
        return TRUE;
    if (auto* single = dynamic_cast<CFrameWndEx*>(frame))
        return single->OnCloseMiniFrame(this);
    if (auto* multiple = dynamic_cast<CMDIFrameWndEx*>(frame))
        return multiple->OnCloseMiniFrame(this);
    return TRUE;
}

void CPaneFrameWnd::CloseMiniFrame()
{
    if (!MayClose())
        return;
    // Nothing is destroyed: the panes stay listed and keep their windows, so showing the frame
    // again also needs its panes shown.
    for (CBasePane* pane : m_panes) {
        if (pane->GetSafeHwnd() != nullptr)
            pane->ShowWindow(SW_HIDE);
    }
    ShowWindow(SW_HIDE);
}

// --- Messages -----------------------------------------------------------------------------------------

LRESULT CPaneFrameWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_NCCALCSIZE: {
        // lParam points to a RECT or to an NCCALCSIZE_PARAMS, depending on wParam, and the
        // proposed window rectangle comes first in both.
        auto* rect = reinterpret_cast<RECT*>(lParam);   // rgrc[0] leads both forms
        CRect border;
        CalcBorderSize(border);
        rect->left += border.left;
        // The limits keep a window smaller than its borders from getting an inverted client area;
        // it becomes empty instead.
        rect->right = std::max(rect->left, rect->right - border.right);
        rect->top += border.top + GetCaptionHeight();
        rect->bottom = std::max(rect->top, rect->bottom - border.bottom);
        return 0;
    }
    case WM_NCHITTEST:
        return HitTest(PointOfLParam(lParam), TRUE);
    case WM_NCPAINT:
        DrawCaption();
        return 0;
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
        if (wParam == HTCLOSE) {
            // The press is only remembered here; closing waits for the release. Returning without
            // the base call keeps the default handling of a close-button press from running.
            m_pressedHit = HTCLOSE;
            if (!m_captionButtons.empty())
                m_captionButtons.front().m_bPushed = TRUE;
            DrawCaption();
            return 0;
        }
        if (message == WM_NCLBUTTONDBLCLK && wParam == HTCAPTION) {
            // A pane that is not a CPane is not docked, but the double click still counts as
            // handled, so the default caption action does not run.
            if (auto* pane = dynamic_cast<CPane*>(GetPane()))
                DockRecentPaneToMainFrame(pane);
            return 0;
        }
        break;
    case WM_NCLBUTTONUP:
        if (m_pressedHit == HTCLOSE) {
            // The press is cleared before the button is tested, so a release over another part of
            // the frame cancels the close.
            m_pressedHit = 0;
            if (!m_captionButtons.empty())
                m_captionButtons.front().m_bPushed = FALSE;
            DrawCaption();
            if (wParam == HTCLOSE)
                CloseMiniFrame();
            return 0;
        }
        break;
    case WM_GETMINMAXINFO: {
        auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
        CSize minimum;
        GetMinSize(minimum);
        // The limit is only ever raised, so a larger system minimum stands.
        info->ptMinTrackSize.x = std::max<LONG>(info->ptMinTrackSize.x, minimum.cx);
        info->ptMinTrackSize.y = std::max<LONG>(info->ptMinTrackSize.y, minimum.cy);
        return 0;
    }
    case WM_SIZE: {
        // The base class handles the new size first; then the button follows the caption's new
        // right end and the panes fill the new client area.
        const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
        RepositionCaptionButtons();
        RecalcLayout();
        return result;
    }
    case WM_CLOSE:
        // The base class is not called, since its default for WM_CLOSE would destroy the window
        // instead of hiding it.
        CloseMiniFrame();
        return 0;
    default:
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
