/*
 * Keeps a state for each half of an up-down control and paints from those states, leaving the
 * stepping to the native control through Default(). The mouse, enable and cancel handlers pass a
 * pointer position to UpdateStates, which combines HitTest with m_pressedPart and the enabled
 * state; they invalidate the window only when a state changed. Paint then draws the background or
 * buddy edge, the halves and the arrows, in that order. The buddy is asked of the native control
 * each time it is needed. m_pressedPart must be current before UpdateStates runs, because both
 * states are derived from it.
 */
#include "ui/controls/CSpinButtonCtrlEx.h"

#include "platform/gdi/BrushFunctions.h"
#include "platform/gdi/GdiHandle.h"
#include "platform/gdi/ShapeFunctions.h"
#include "platform/gdi/SystemColors.h"
#include "platform/mfc/core/CDC.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/core/CMemDC.h"
#include "platform/mfc/core/CPaintDC.h"
#include "platform/mfc/core/TrackMouseLeave.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "platform/window/WindowProperties.h"
#include "ui/controls/CEditEx.h"
#include "ui/controls/CSkinnedControlColors.h"
#include "ui/controls/CSkinnedControlRenderer.h"
#include "ui/controls/CSubclassEdit.h"
#include "ui/controls/ControlColorQueries.h"
#include "ui/controls/SkinnedControlRendererCache.h"
#include "ui/controls/SkinnedStyleChoice.h"

#include <cmath>

const CRuntimeClass CSpinButtonCtrlEx::kRuntimeClass =
    RuntimeClassFor<CSpinButtonCtrlEx, CSpinButtonCtrl>("CSpinButtonCtrlEx");

namespace {

// Only halves a middle line splits this long, or of odd length, get a pixel between them.
constexpr int kLongestWithoutGap = 16;

// Looks up an existing library object and creates none: an edit without a permanent CEditEx yields
// null, and PaintBuddyEdge then falls back to a plain frame. IsKindOf has to come before the
// static_cast, which checks nothing itself.
CEditEx* EditOf(HWND window)
{
    CWnd* object = CWnd::FromHandlePermanent(window);
    return object != nullptr && object->IsKindOf(&CEditEx::kRuntimeClass) ? static_cast<CEditEx*>(object) : nullptr;
}

}

const MessageMap* CSpinButtonCtrlEx::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_CREATE, &CSpinButtonCtrlEx::OnCreate>(),
        WindowMessageEntry<WM_DESTROY, &CSpinButtonCtrlEx::OnDestroy>(),
        MessageEntry<UDM_SETBUDDY, &CSpinButtonCtrlEx::OnSetBuddy>(),
        WindowMessageEntry<WM_ENABLE, &CSpinButtonCtrlEx::OnEnable>(),
        WindowMessageEntry<WM_LBUTTONDOWN, &CSpinButtonCtrlEx::OnLButtonDown>(),
        WindowMessageEntry<WM_LBUTTONUP, &CSpinButtonCtrlEx::OnLButtonUp>(),
        WindowMessageEntry<WM_MOUSEMOVE, &CSpinButtonCtrlEx::OnMouseMove>(),
        WindowMessageEntry<WM_MOUSELEAVE, &CSpinButtonCtrlEx::OnMouseLeave>(),
        WindowMessageEntry<WM_CANCELMODE, &CSpinButtonCtrlEx::OnCancelMode>(),
        WindowMessageEntry<WM_PAINT, &CSpinButtonCtrlEx::OnPaint>(),
    };
    static constexpr MessageMap map{&CSpinButtonCtrl::GetThisMessageMap, entries};
    return &map;
}

HWND CSpinButtonCtrlEx::BuddyWindow() const
{
    if (m_hWnd == nullptr)
        return nullptr;
    // The native control can still hold the handle of a buddy that has been destroyed, hence the
    // IsWindow test. Callers need only compare with null.
    const auto buddy = reinterpret_cast<HWND>(SendMessage(UDM_GETBUDDY));
    return buddy != nullptr && ::IsWindow(buddy) ? buddy : nullptr;
}

bool CSpinButtonCtrlEx::IsHorizontal() const
{
    return (GetStyle() & UDS_HORZ) != 0;
}

bool CSpinButtonCtrlEx::IsAlignedRight() const
{
    return (GetStyle() & UDS_ALIGNRIGHT) != 0;
}

bool CSpinButtonCtrlEx::IsAlignedLeft() const
{
    // With both alignment bits set, right wins. The two queries are therefore never true together,
    // and layout code may test them in either order.
    return (GetStyle() & UDS_ALIGNLEFT) != 0 && !IsAlignedRight();
}

void CSpinButtonCtrlEx::MarkBuddy(HWND buddy)
{
    // A failed SetPropW is ignored here because Paint checks the mark and sets it again when it is
    // not ours.
    if (buddy != nullptr)
        static_cast<void>(SetPropW(buddy, CSubclassEdit::kBuddyProperty, m_hWnd));
}

void CSpinButtonCtrlEx::UnmarkBuddy(HWND buddy)
{
    // Only our own mark: another up-down may have taken the buddy since.
    if (buddy != nullptr && GetPropW(buddy, CSubclassEdit::kBuddyProperty) == m_hWnd)
        RemovePropW(buddy, CSubclassEdit::kBuddyProperty);
}

int CSpinButtonCtrlEx::HitTest(CPoint client) const
{
    CRect rect;
    ::GetClientRect(m_hWnd, &rect);
    if (BuddyWindow() != nullptr) {
        if (IsAlignedLeft())
            rect.right -= 2;
        else if (IsAlignedRight())
            rect.left += 2;
    }
    if (!rect.PtInRect(client))
        return -1;
    // The split is taken over the client area less the buddy strip, not over the drawn halves, so
    // the border and the gap between the halves still count as part of a half. In a vertical
    // control 22 pixels high the limit is 11: row 10 gives 0, row 11 gives 1.
    if (IsHorizontal())
        return client.x < (rect.left + rect.right) / 2 ? 0 : 1;
    return client.y < (rect.top + rect.bottom) / 2 ? 0 : 1;
}

CRect CSpinButtonCtrlEx::EdgeInnerRect() const
{
    CRect rect;
    ::GetClientRect(m_hWnd, &rect);
    if (BuddyWindow() != nullptr) {
        // Each outer side gives up one pixel to the frame, while the side touching the buddy gives
        // up none, so the fill runs on into the edit without a line between them.
        if (IsAlignedRight()) {
            rect.top += 1;
            rect.right -= 1;
            rect.bottom -= 1;
        } else if (IsAlignedLeft()) {
            rect.left += 1;
            rect.top += 1;
            rect.bottom -= 1;
        }
    }
    return rect;
}

void CSpinButtonCtrlEx::GetPartRect(int part, CRect& rect) const
{
    rect = EdgeInnerRect();
    rect.DeflateRect(1, 1);
    if (part != 0 && part != 1)
        return;
    // The gap comes out of the second half. A vertical control 22 pixels high without a buddy
    // leaves rows 1 to 21 (end excluded), length 20 and middle 11: the halves are 1-11 and 12-21,
    // with row 11 free. At length 16 the middle is 9 and the halves 1-9 and 9-17 touch.
    if (IsHorizontal()) {
        const int middle = (rect.left + rect.right) / 2;
        const int length = rect.Width();
        if (part == 0)
            rect.right = middle;
        else
            rect.left = length > kLongestWithoutGap || length % 2 != 0 ? middle + 1 : middle;
    } else {
        const int middle = (rect.top + rect.bottom) / 2;
        const int length = rect.Height();
        if (part == 0)
            rect.bottom = middle;
        else
            rect.top = length > kLongestWithoutGap || length % 2 != 0 ? middle + 1 : middle;
    }
}

bool CSpinButtonCtrlEx::UpdateStates(CPoint client)
{
    int hit = HitTest(client);
    // The held half keeps the pointer within the grace margin, even over the other half. With the
    // first half on rows 1-11 and a scale of 1, the margin of 5 extends it to row 15: at row 14
    // HitTest says 1 but the first half stays pressed, at row 16 it does not. The product is
    // truncated, so a scale of 1.5 gives 7 pixels.
    if (m_pressedPart == 0 || m_pressedPart == 1) {
        CRect pressed;
        GetPartRect(m_pressedPart, pressed);
        const int grace = static_cast<int>(kPressedGrace * GetGlobalData().GetInterfaceScale());
        pressed.InflateRect(grace, grace);
        if (pressed.PtInRect(client))
            hit = m_pressedPart;
    }
    const int before[2] = {m_firstState, m_secondState};
    // Both start as disabled, so a disabled control shows that state even while m_pressedPart
    // still names a half.
    int after[2] = {kDisabled, kDisabled};
    if ((GetStyle() & WS_DISABLED) == 0 && ::IsWindowEnabled(m_hWnd)) {
        for (int half = 0; half < 2; ++half) {
            // While one half is held it is pressed with the pointer on it and hot with the pointer
            // away, and the other half stays normal even under the pointer. Hot by mere hovering
            // needs m_pressedPart to be -1.
            if (m_pressedPart == half)
                after[half] = hit == half ? kPressed : kHot;
            else if (m_pressedPart == -1 && hit == half)
                after[half] = kHot;
            else
                after[half] = kNormal;
        }
    }
    m_firstState = after[0];
    m_secondState = after[1];
    return before[0] != after[0] || before[1] != after[1];
}

void CSpinButtonCtrlEx::UpdateAndRepaint(CPoint client)
{
    if (UpdateStates(client))
        Invalidate(FALSE);
}

void CSpinButtonCtrlEx::UpdateFromCursor()
{
    POINT cursor{};
    ::GetCursorPos(&cursor);
    ::ScreenToClient(m_hWnd, &cursor);
    UpdateAndRepaint(CPoint(cursor.x, cursor.y));
}

void CSpinButtonCtrlEx::PreSubclassWindow()
{
    CSpinButtonCtrl::PreSubclassWindow();
    // Serves a control taken over from an existing window, which will receive no further
    // WM_CREATE.
    MarkBuddy(BuddyWindow());
    UpdateFromCursor();
}

int CSpinButtonCtrlEx::OnCreate(CREATESTRUCTW*)
{
    if (Default() == -1)
        return -1;
    // Only after Default() has the native control finished its own creation, so the buddy is asked
    // for and marked here, not before.
    MarkBuddy(BuddyWindow());
    UpdateFromCursor();
    return 0;
}

void CSpinButtonCtrlEx::OnDestroy()
{
    // Must precede Default(): the buddy is found by asking the native control, which has to be
    // still able to answer.
    UnmarkBuddy(BuddyWindow());
    Default();
}

LRESULT CSpinButtonCtrlEx::OnSetBuddy(WPARAM, LPARAM)
{
    // The same query gives the old buddy before Default() and the new one after it, so the mark
    // moves from one to the other. Swapping these steps would leave the old buddy naming this
    // window.
    UnmarkBuddy(BuddyWindow());
    const LRESULT result = Default();
    MarkBuddy(BuddyWindow());
    return result;
}

void CSpinButtonCtrlEx::OnEnable(BOOL)
{
    // The window's enabled state has already changed when WM_ENABLE arrives, so recomputing the
    // states moves both halves into or out of kDisabled.
    Default();
    UpdateFromCursor();
}

void CSpinButtonCtrlEx::OnLButtonDown(UINT, CPoint point)
{
    // Set before the update, which would otherwise see no held half and choose hot instead of
    // pressed.
    m_pressedPart = HitTest(point);
    // The strip next to the buddy and anything outside the halves press nothing, not even the
    // native control.
    if (m_pressedPart == -1)
        return;
    UpdateAndRepaint(point);
    Default();
}

void CSpinButtonCtrlEx::OnLButtonUp(UINT, CPoint point)
{
    UpdateAndRepaint(point);
    m_pressedPart = -1;
    Default();
    // Released: the half under the pointer turns hot now, not at the next move, so a click
    // without a move leaves no pressed half behind.
    UpdateAndRepaint(point);
}

void CSpinButtonCtrlEx::OnMouseMove(UINT, CPoint point)
{
    UpdateAndRepaint(point);
    Default();
    // A leave request is good for one WM_MOUSELEAVE, so it is made once per visit of the pointer.
    // If it fails the flag stays false and the next move tries again.
    if (!m_leaveRequested)
        m_leaveRequested = platform::TrackMouseLeave(m_hWnd) != FALSE;
}

void CSpinButtonCtrlEx::OnMouseLeave()
{
    m_leaveRequested = false;
    // WM_MOUSELEAVE carries no position, so the cursor is read. A half still held is then hot or,
    // within the grace margin, pressed.
    UpdateFromCursor();
    Default();
}

void CSpinButtonCtrlEx::OnCancelMode()
{
    Default();
    // A cancelled press may never see its button-up, and a part left set here would keep the half
    // from returning to normal.
    m_pressedPart = -1;
    UpdateFromCursor();
}

void CSpinButtonCtrlEx::OnPaint()
{
    CPaintDC paint(this);
    // Declared after the paint DC and so destroyed before it, while the DC that receives the
    // finished picture still exists.
    CMemDC buffer(paint);
    Paint(buffer.GetDC());
}

std::wstring CSpinButtonCtrlEx::GetButtonStyleName() const
{
    return JoinStyleName(
        {L"SPIN_BUTTON", kMetroScheme, ChooseSkinnedStyle(const_cast<CSpinButtonCtrlEx*>(this)).colour});
}

std::wstring CSpinButtonCtrlEx::GetArrowStyleName() const
{
    const double scale = GetGlobalData().GetInterfaceScale();
    const bool horizontal = IsHorizontal();
    // The size is given as width by height, so the horizontal arrows swap the two numbers of the
    // vertical ones. Scales between the steps use the smaller glyph: 1.25 takes 5X3, and 1.75
    // takes 7X4.
    const wchar_t* size = nullptr;
    if (scale >= 2.0)
        size = horizontal ? L"6X11" : L"11X6";
    else if (scale >= 1.5)
        size = horizontal ? L"4X7" : L"7X4";
    else
        size = horizontal ? L"3X5" : L"5X3";
    const bool dark = IsDarkLook(const_cast<CSpinButtonCtrlEx*>(this));
    return JoinStyleName(
        {horizontal ? L"SPIN_BUTTON_HORZ_ARROWS" : L"SPIN_BUTTON_VERT_ARROWS", kMetroScheme, dark ? L"BW" : L"", size});
}

void CSpinButtonCtrlEx::PaintBuddyEdge(CDC& dc, HWND buddy)
{
    CRect client;
    ::GetClientRect(m_hWnd, &client);
    const CRect inner = EdgeInnerRect();
    CEditEx* edit = EditOf(buddy);
    if (edit != nullptr) {
        CSkinnedControlRenderer* edge = nullptr;
        const COLORREF readOnlyBackground = edit->GetBackgroundColor(dc.GetSafeHdc(), TRUE);
        const COLORREF background = GetControlBackgroundColor(this);
        SkinnedParameterSet parameters = ChooseSkinnedStyle(this).parameters;
        // These two entries replace what the chosen style supplies, so that the edge is rendered
        // over the same two backgrounds the fill below chooses from.
        parameters[WORD{1}] = background;
        parameters[WORD{2}] = readOnlyBackground;
        edge = GetSkinnedControlRenderer(IsDarkLook(edit) ? L"EDIT_EDGE_METRO_BW" : L"EDIT_EDGE_METRO", parameters);
        if (edge != nullptr) {
            // The edit frame's own rule, so that both halves of the field agree.
            const int state = CSubclassEdit::FrameStateOf(buddy, edit->IsFrameFocused(), edit->IsFrameHot());
            platform::GdiHandle<HBRUSH> fill(CreateSolidBrush(state == 3 ? readOnlyBackground : background));
            ::FillRect(dc.GetSafeHdc(), &inner, fill.Get());
            // The edge is drawn on the full client rectangle with the side towards the buddy left
            // open, matching the sides EdgeInnerRect keeps free.
            const bool right = IsAlignedRight();
            edge->DrawFrame(&dc, client, static_cast<UINT>(state), !right, true, right, true);
            return;
        }
    }
    // Reached for a buddy that is no CEditEx or when the edge renderer is unavailable: a closed
    // one-pixel frame with a plain fill inside it.
    platform::GdiHandle<HBRUSH> shadow(CreateSolidBrush(GetGlobalData().clrBarShadow));
    ::FrameRect(dc.GetSafeHdc(), &client, shadow.Get());
    CRect fillRect = client;
    fillRect.DeflateRect(1, 1);
    platform::GdiHandle<HBRUSH> fill(
        CreateSolidBrush(edit != nullptr ? GetControlBackgroundColor(this) : GetSysColor(COLOR_WINDOW)));
    ::FillRect(dc.GetSafeHdc(), &fillRect, fill.Get());
}

void CSpinButtonCtrlEx::Paint(CDC& dc)
{
    CRect client;
    ::GetClientRect(m_hWnd, &client);
    const HWND buddy = BuddyWindow();
    if (buddy == nullptr) {
        // A dark-look window's face is the bar face, as the dark dialogs' background is.
        const CBrush& face = IsDarkLook(this) ? GetGlobalData().brBarFace : GetGlobalData().brBtnFace;
        ::FillRect(dc.GetSafeHdc(), &client, static_cast<HBRUSH>(face.GetSafeHandle()));
    } else {
        // Renews the mark when the property names another window or none. The comparison spares a
        // write on each paint.
        if (GetPropW(buddy, CSubclassEdit::kBuddyProperty) != m_hWnd)
            MarkBuddy(buddy);
        if (IsAlignedRight() || IsAlignedLeft())
            PaintBuddyEdge(dc, buddy);
    }

    const SkinnedParameterSet parameters = ChooseSkinnedStyle(this).parameters;
    CSkinnedControlRenderer* halves = GetSkinnedControlRenderer(GetButtonStyleName().c_str(), parameters);
    CSkinnedControlRenderer* arrows = GetSkinnedControlRenderer(GetArrowStyleName().c_str(), parameters);
    // The background or buddy edge is already drawn at this point, so a missing style costs only
    // the halves and arrows.
    if (halves == nullptr || arrows == nullptr)
        return;
    CRect first;
    CRect second;
    GetPartRect(0, first);
    GetPartRect(1, second);
    halves->Draw(&dc, first, static_cast<UINT>(m_firstState));
    halves->Draw(&dc, second, static_cast<UINT>(m_secondState));

    const CSize glyph = arrows->GetImageSize();
    const bool horizontal = IsHorizontal();
    // Along the control an odd glyph sits a pixel towards the top (or left) in the first half.
    const auto place = [&](const CRect& part, bool roundUpAlong) {
        const int alongGlyph = horizontal ? glyph.cx : glyph.cy;
        const int acrossGlyph = horizontal ? glyph.cy : glyph.cx;
        const int alongPart = horizontal ? part.Width() : part.Height();
        const int acrossPart = horizontal ? part.Height() : part.Width();
        // For a glyph 3 pixels high, a first half of 10 rows gives 5 - 2 = 3 and a second half of
        // 9 rows gives 4 - 1 = 3, each counted from the top of its half.
        const int along = alongPart / 2 - (roundUpAlong ? (alongGlyph + 1) / 2 : alongGlyph / 2);
        const int across = acrossPart / 2 - acrossGlyph / 2;
        const int x = part.left + (horizontal ? along : across);
        const int y = part.top + (horizontal ? across : along);
        return CRect(x, y, x + glyph.cx, y + glyph.cy);
    };
    // The arrow style holds four images: first half normal and disabled, then second half normal
    // and disabled. Hot and pressed halves use the normal arrow.
    arrows->Draw(&dc, place(first, true), m_firstState == kDisabled ? 1u : 0u);
    arrows->Draw(&dc, place(second, false), m_secondState == kDisabled ? 3u : 2u);
}
