// The caption bar: its height, the place of its buttons, hit testing, hot tracking and painting.
#include "workspace/embedded/CEmbeddedWorkingAreaWnd.h"

#include "frames/main/CEmbeddedWorkingAreaGenericOwner.h"
#include "platform/mfc/controls/CToolTipCtrl.h"
#include "platform/mfc/core/CBitmap.h"
#include "platform/mfc/core/CDC.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/core/CWindowDC.h"
#include "platform/mfc/docking/CMFCCaptionButton.h"
#include "platform/mfc/looks/CMFCVisualManager.h"
#include "platform/window/InputFunctions.h"
#include "workspace/areas/CWorkingAreaWnd.h"
#include "workspace/embedded/EmbeddedWorkingAreaOwner.h"

#include <algorithm>

namespace {

// Pixels the caption adds to its font's height, and the strip's margins.
constexpr int kCaptionTextSpace = 5;
constexpr int kCaptionStripInset = 2;
constexpr UINT kCaptionTextFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS;
constexpr COLORREF kDefaultButtonColour = static_cast<COLORREF>(-1);

}

// Font height plus the visual manager's extra plus 5: a 16 pixel font with no extra gives 21.
// OnNcCalcSize reserves this height and OnNcPaint fills it, so both must keep using this one
// result.
int CEmbeddedWorkingAreaWnd::GetCaptionHeight() const
{
    const CMFCVisualManager* look = CMFCVisualManager::GetInstance();
    const int extra = look != nullptr ? look->GetDockingPaneCaptionExtraHeight() : 0;
    return GetGlobalData().GetTextHeight() + extra + kCaptionTextSpace;
}

// Takes screen coordinates and returns a button's own hit code, HTCAPTION or HTNOWHERE.
// OnNcHitTest passes the result to Windows, which sends it back as the hit code of later
// non-client mouse messages.
UINT CEmbeddedWorkingAreaWnd::HitTestCaption(CPoint screenPoint) const
{
    if (GetSafeHwnd() == nullptr)
        return HTNOWHERE;
    CRect window;
    GetWindowRect(&window);
    // Button rectangles are relative to the window's corner: with the window at (300, 200), the
    // screen point (310, 205) is tested as (10, 5).
    const CPoint inWindow{screenPoint.x - window.left, screenPoint.y - window.top};
    // Buttons lie inside the caption, so they must be tried first. A hidden one is passed over and
    // its place counts as plain caption.
    for (const CaptionButton& entry : m_buttons) {
        if (entry.button && entry.button->m_bHidden == FALSE && entry.button->GetRect().PtInRect(inWindow))
            return entry.button->GetHit();
    }
    CRect client;
    GetClientRect(&client);
    ClientToScreen(&client);
    CRect caption = window;
    // The caption is the full window width from the window's top down to the client area's top;
    // PtInRect leaves out that bottom row.
    caption.bottom = client.top;
    return caption.PtInRect(screenPoint) ? HTCAPTION : HTNOWHERE;
}

// Moves the highlight to the part with this hit code, 0 meaning none. m_hotHit is the code under
// the mouse, m_hotButton the matching record in m_buttons, if there is one.
void CEmbeddedWorkingAreaWnd::SetHotHit(UINT hit)
{
    // A pressed button keeps its look until the release decides.
    if (m_hotButton != nullptr && m_hotButton->button && m_hotButton->button->m_bPushed != FALSE) {
        m_hotHit = hit;
        return;
    }
    if (hit == m_hotHit)
        return;
    // Leave tracking ends once WM_NCMOUSELEAVE has been sent, so it is requested anew each time
    // the mouse comes in, that is when the code goes from 0 to something else.
    if (hit != 0 && m_hotHit == 0 && GetSafeHwnd() != nullptr) {
        TRACKMOUSEEVENT track{};
        track.cbSize = sizeof(track);
        track.dwFlags = TME_NONCLIENT | TME_LEAVE;
        track.hwndTrack = GetSafeHwnd();
        ::TrackMouseEvent(&track);
    }
    m_hotHit = hit;
    m_hotButton = nullptr;
    for (CaptionButton& entry : m_buttons) {
        if (!entry.button)
            continue;
        const bool own = hit != 0 && entry.button->GetHit() == hit;
        // If several buttons share a code, all of them light up but the first becomes the hot one.
        if (own && m_hotButton == nullptr)
            m_hotButton = &entry;
        // The whole caption lights its buttons up.
        entry.button->m_bFocused = hit == HTCAPTION || own ? TRUE : FALSE;
    }
    // Sent, not posted, so the new highlight is on screen before this returns.
    if (GetSafeHwnd() != nullptr)
        SendMessage(WM_NCPAINT);
}

void CEmbeddedWorkingAreaWnd::AddCaptionButton(CaptionButton button)
{
    // The list may move its records.
    m_hotButton = nullptr;
    // push_back can reallocate the list, and m_hotButton points into it; that is why it was
    // dropped first.
    m_buttons.push_back(std::move(button));
}

// The text colour depends on the whole caption being hot, the highlight on this button being hot.
// The colour is set only for this one drawing and put back afterwards.
void CEmbeddedWorkingAreaWnd::DrawCaptionButton(CDC& dc, CMFCCaptionButton& button, bool maximised)
{
    const CGlobalData& global = GetGlobalData();
    button.SetForegroundColor(m_hotHit == HTCAPTION ? global.clrCaptionText : global.clrInactiveCaptionText);
    button.OnDraw(&dc, m_hotHit == button.GetHit() ? TRUE : FALSE, TRUE, maximised ? TRUE : FALSE, FALSE);
    button.SetForegroundColor(kDefaultButtonColour);
}

void CEmbeddedWorkingAreaWnd::DrawCloseButton(CDC& dc)
{
    // Draws the first button with the close code and stops; without one nothing is drawn.
    for (CaptionButton& entry : m_buttons) {
        if (entry.button && entry.button->GetHit() == kCloseHit) {
            DrawCaptionButton(dc, *entry.button, true);
            return;
        }
    }
}

void CEmbeddedWorkingAreaWnd::OnCloseButtonClicked()
{
    // The owner is found through the inner working area's panes, so an area without panes has none
    // and the click does nothing.
    CEmbeddedWorkingAreaGenericOwner* owner = CWorkingAreaWnd::GetEmbeddedWorkingAreaOwner(m_innerWorkingArea.get());
    if (owner == nullptr)
        return;
    CEmbeddedWorkingAreaWnd* area = owner->GetEmbeddedWorkingArea();
    // Closed without destroying: the area is hidden and kept for the next opening.
    if (area != nullptr && area->CanClose())
        CloseEmbeddedWorkingArea(*owner, false);
}

void CEmbeddedWorkingAreaWnd::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS* params)
{
    if (params == nullptr)
        return;
    // Copied before Default() runs, because that call replaces rgrc[0], the proposed window
    // rectangle, with the client rectangle.
    const CRect window = params->rgrc[0];
    Default();
    RECT& client = params->rgrc[0];
    const int captionHeight = GetCaptionHeight();
    // The caption is cut from the top of the client area but never past its bottom: with top 100,
    // bottom 110 and a height of 21, the top becomes 110 and the client area is empty.
    client.top = std::min(client.bottom, client.top + captionHeight);

    // Button origins are relative to the window's top-left corner.
    const int stripTop = 0;
    const int stripHeight = client.top - window.top;
    int left = kCaptionStripInset;
    int right = window.Width() - kCaptionStripInset;
    const CSize size = CMFCCaptionButton::GetSize();
    // Left-aligned buttons fill up from the left edge, the others from the right edge inwards. In
    // a 200 pixel wide window with 16 pixel buttons, the left ones start at 2 and 18, the right
    // ones at 182 and 166.
    for (CaptionButton& entry : m_buttons) {
        if (!entry.button)
            continue;
        const int y = stripTop + (stripHeight - size.cy) / 2;
        if (entry.button->m_bLeftAlign != FALSE) {
            entry.button->Move(CPoint{left, y});
            left += size.cx;
        } else {
            // Subtracted before the move, since a button is placed by its left edge; the first
            // right-hand button in the list thus ends up outermost.
            right -= size.cx;
            entry.button->Move(CPoint{right, y});
        }
        entry.button->m_bPushed = FALSE;
    }
    PlaceToolRects(captionHeight);
}

void CEmbeddedWorkingAreaWnd::PlaceToolRects(int captionHeight)
{
    if (m_toolTip == nullptr || m_toolTip->GetSafeHwnd() == nullptr)
        return;
    // Tool rectangles are in client coordinates: the caption lies above the client area.
    for (const CaptionButton& entry : m_buttons) {
        // The hit code doubles as the tool's identifier, so a button with code 0 has no tool to
        // place.
        if (!entry.button || entry.button->GetHit() == 0)
            continue;
        CRect rect = entry.button->GetRect();
        // A button 2 pixels below the window's top under a 21 pixel caption gets a tool rectangle
        // starting at y = -19.
        rect.OffsetRect(0, -captionHeight);
        m_toolTip->SetToolRect(this, entry.button->GetHit(), &rect);
    }
}

LRESULT CEmbeddedWorkingAreaWnd::OnNcHitTest(CPoint point)
{
    return static_cast<LRESULT>(HitTestCaption(point));
}

void CEmbeddedWorkingAreaWnd::OnNcPaint()
{
    if (GetSafeHwnd() == nullptr)
        return;
    CWindowDC windowDC(this);
    CRect window;
    GetWindowRect(&window);
    CRect client;
    GetClientRect(&client);
    ClientToScreen(&client);
    // The client rectangle must be shifted before the window rectangle, because the second shift
    // sets the window's own origin to zero.
    client.OffsetRect(-window.left, -window.top);
    window.OffsetRect(-window.left, -window.top);

    // Drawn in a memory bitmap when one can be made, else straight into the window.
    CDC memoryDC;
    CBitmap bitmap;
    CDC* dc = &windowDC;
    HBITMAP previousBitmap = nullptr;
    if (memoryDC.CreateCompatibleDC(&windowDC) != FALSE &&
        bitmap.CreateCompatibleBitmap(&windowDC, window.Width(), window.Height()) != FALSE) {
        previousBitmap = memoryDC.SelectObject(&bitmap);
        dc = &memoryDC;
    }
    // Keeps the final copy off the client area. The exclusion is set on the window's DC, so it
    // holds whether the drawing is buffered or direct.
    windowDC.ExcludeClipRect(&client);

    CGlobalData& global = GetGlobalData();
    const bool hot = m_hotHit == HTCAPTION;
    dc->FillRect(&window, &global.brBtnFace);
    CRect caption = window;
    caption.left += 1;
    caption.top += 1;
    caption.right -= 1;
    caption.bottom = caption.top + GetCaptionHeight();
    dc->FillSolidRect(&caption, hot ? global.clrActiveCaption : global.clrInactiveCaption);

    std::wstring title;
    GetWindowText(title);
    CRect text = caption;
    text.DeflateRect(kCaptionStripInset, kCaptionStripInset);
    dc->SetBkMode(TRANSPARENT);
    const HFONT previousFont = dc->SelectObject(&global.fontRegular);
    dc->SetTextColor(hot ? global.clrCaptionText : global.clrInactiveCaptionText);
    dc->DrawText(title, &text, kCaptionTextFormat);
    // The font belongs to the global data, so it must not stay selected in a DC that is about to
    // go away.
    dc->SelectObject(previousFont);

    for (CaptionButton& entry : m_buttons) {
        if (entry.paint)
            entry.paint(*dc);
    }

    if (dc == &memoryDC) {
        windowDC.BitBlt(0, 0, window.Width(), window.Height(), &memoryDC, 0, 0, SRCCOPY);
        // A bitmap cannot be deleted while it is selected into a DC, so the old one goes back
        // before both objects are destroyed.
        memoryDC.SelectObject(previousBitmap);
    }
    windowDC.SelectClipRgn(nullptr);
}

void CEmbeddedWorkingAreaWnd::OnNcMouseMove(UINT hitTest, CPoint)
{
    SetHotHit(hitTest);
}

void CEmbeddedWorkingAreaWnd::OnNcMouseLeave()
{
    const bool pressed = m_hotButton != nullptr && m_hotButton->button && m_hotButton->button->m_bPushed != FALSE;
    // The highlight survives the mouse leaving while a button is held down, or while a button is
    // hot and drag targets are listed. Setting 0 also lets the next SetHotHit request leave
    // tracking again.
    if (m_hotButton == nullptr || (!pressed && m_dragTargets.empty()))
        SetHotHit(0);
}
