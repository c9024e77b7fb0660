/*
 * Paints drop-down combo boxes and follows their state from inside the window procedure.
 * WindowProc answers painting, erasing and button presses itself; layout messages go to the native
 * box first, after which the edit part is put back in place. Pointer moves, including those the
 * edit skin reports, end in UpdateHover, while a press or the timer sets the drop state. These
 * flags, with focus and enabled state, choose the frames that Paint lays over each other. Edge,
 * button and arrow each have a plain drawing for when no renderer is found.
 */
#include "ui/controls/CSubclassComboBox.h"

#include "platform/controls/ComboBoxMessages.h"
#include "platform/display/SystemInformation.h"
#include "platform/gdi/BrushFunctions.h"
#include "platform/gdi/ControlDrawingFunctions.h"
#include "platform/gdi/GdiHandle.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/RegionFunctions.h"
#include "platform/gdi/ShapeFunctions.h"
#include "platform/gdi/StockObjects.h"
#include "platform/gdi/SystemColors.h"
#include "platform/mfc/core/CDC.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/core/CPoint.h"
#include "platform/mfc/core/CWnd.h"
#include "platform/mfc/core/ScaledPixels.h"
#include "platform/resources/DialogStyles.h"
#include "platform/window/ControlMessages.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/WindowClass.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "platform/window/WindowStyleBits.h"
#include "platform/window/WindowTree.h"
#include "ui/controls/CSkinnedControlColors.h"
#include "ui/controls/CSkinnedControlRenderer.h"
#include "ui/controls/ControlColorQueries.h"
#include "ui/controls/LeaveTracking.h"
#include "ui/controls/ParentControlColor.h"
#include "ui/controls/SkinnedControlRendererCache.h"
#include "ui/controls/SkinnedStyleChoice.h"
#include "ui/controls/SubclassFactory.h"
#include "ui/controls/SubclassPaint.h"
#include "ui/controls/WindowClassName.h"
#include "ui/controls/drawing/CMemoryDC.h"
#include "ui/dialogs/CSkinnedDialog.h"

#include <string>

const CRuntimeClass CSubclassComboBox::kRuntimeClass =
    RuntimeClassFor<CSubclassComboBox, CSubclassWnd>("CSubclassComboBox");

namespace {

using platform::ExStyleOf;
using platform::StyleOf;

constexpr COLORREF kComboWhite = RGB(255, 255, 255);

int ComboButtonWidth()
{
    return ScaledPixels(GetSystemMetrics(SM_CXVSCROLL));
}

void FillComboSolid(CDC& dc, const RECT& rect, COLORREF colour)
{
    const platform::GdiHandle<HBRUSH> brush(CreateSolidBrush(colour));
    ::FillRect(dc.GetSafeHdc(), &rect, brush.Get());
}

}

CSubclassComboBox::~CSubclassComboBox() = default;

CSubclassComboBox* CSubclassComboBox::Subclass(HWND window)
{
    return SubclassOnce<CSubclassComboBox>(window, [](CSubclassComboBox& made) {
        // A box without edit part learns its button at its first paint; until then the
        // pointer would find no button to be over.
        made.UpdateButtonRect();
        made.FindEditPart();
        // The timer needs the attached handle, since its messages go to this window. If SetTimer
        // fails, m_timer is 0, which the WM_TIMER case takes as no timer.
        made.m_timer = SetTimer(made.GetSafeHwnd(), kDropStateTimer, kDropStatePeriod, nullptr);
    });
}

CSubclassComboBox::Kind CSubclassComboBox::TheKind() const
{
    // The low two style bits are one number, not separate flags: CBS_SIMPLE is 1, CBS_DROPDOWN 2
    // and CBS_DROPDOWNLIST 3. The whole value is compared because 3 contains the bits of both
    // others.
    switch (StyleOf(m_hWnd) & 0x3) {
    case CBS_DROPDOWN:
        return Kind::DropDown;
    case CBS_DROPDOWNLIST:
        return Kind::DropDownList;
    default:
        return Kind::Simple;
    }
}

bool CSubclassComboBox::IsOwnerDrawn() const
{
    return (StyleOf(m_hWnd) & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) != 0;
}

bool CSubclassComboBox::PaintsBox() const
{
    return TheKind() != Kind::Simple && !IsOwnerDrawn();
}

bool CSubclassComboBox::IsHot() const
{
    return m_hot || (m_edit != nullptr && m_edit->IsHot());
}

bool CSubclassComboBox::IsFocused() const
{
    // GetFocus gives null when the focus is in another thread's window. Without the null test a
    // detached edit skin, whose handle is null too, would compare equal and make the box look
    // focused.
    const HWND focus = GetFocus();
    return focus != nullptr && (focus == m_hWnd || (m_edit != nullptr && focus == m_edit->GetSafeHwnd()));
}

int CSubclassComboBox::EdgeState() const
{
    if (!IsWindowEnabled(m_hWnd))
        return 3;
    if (IsFocused())
        return 2;
    return IsHot() ? 1 : 0;
}

int CSubclassComboBox::ButtonState() const
{
    // Drop-down lists use a second bank of frames starting at 8: a dropped list gives 8 + 2 = 10,
    // a dropped box with an edit part 2. PaintArrow takes the remainder by 8 to get the plain
    // state back.
    const int first = TheKind() == Kind::DropDownList ? 8 : 0;
    if (!IsWindowEnabled(m_hWnd))
        return first + 3;
    if (m_dropped)
        return first + 2;
    return first + (m_buttonHot ? 1 : 0);
}

void CSubclassComboBox::FindEditPart()
{
    if (m_edit != nullptr && m_edit->GetSafeHwnd() != nullptr && IsWindow(m_edit->GetSafeHwnd()))
        return;
    // A skin whose edit is gone is detached already; nothing else holds it.
    m_edit.reset();
    HWND edit = GetWindow(m_hWnd, GW_CHILD);
    // Looks for the first Edit child without a permanent CWnd object. An edit that already belongs
    // to another object is passed over, because its skin could not be owned here.
    while (edit != nullptr && (!IsWindowOfClass(edit, L"Edit") || CWnd::FromHandlePermanent(edit) != nullptr))
        edit = GetWindow(edit, GW_HWNDNEXT);
    if (edit == nullptr)
        return;
    CSubclassEdit* skin = CSubclassEdit::Subclass(edit);
    if (skin == nullptr)
        return;
    // The flag must be cleared before the unique_ptr takes the skin; otherwise the skin would also
    // delete itself with its window.
    skin->SetAutoDelete(false);
    m_edit.reset(skin);
    PlaceEditPart();
}

// For a box with an edit part the button is a strip on the right: a client area 200 wide and a
// button width of 17 give left = 183. Otherwise it is the whole client area, so a drop-down list
// opens from a press anywhere on it.
void CSubclassComboBox::UpdateButtonRect()
{
    CRect client;
    GetClientRect(m_hWnd, &client);
    m_buttonRect = client;
    if (TheKind() == Kind::DropDown)
        m_buttonRect.left = client.right - ComboButtonWidth();
}

// Moves the edit part inside the edge. With a 200 by 24 client area and a button starting at x =
// 183, the edit runs from (3, 3) to (180, 21). The button rectangle is refreshed first because the
// edit's right side depends on it.
void CSubclassComboBox::PlaceEditPart()
{
    if (m_edit == nullptr || m_edit->GetSafeHwnd() == nullptr)
        return;
    UpdateButtonRect();
    if (TheKind() != Kind::DropDown)
        return;
    CRect client;
    GetClientRect(m_hWnd, &client);
    m_editRect = CRect(client.left, client.top, m_buttonRect.left, client.bottom);
    m_editRect.DeflateRect(kEditInset, kEditInset);
    SetWindowPos(m_edit->GetSafeHwnd(), nullptr, m_editRect.left, m_editRect.top, m_editRect.Width(),
                 m_editRect.Height(), SWP_NOACTIVATE | SWP_NOZORDER);
}

// Repaints only when one of the two flags changes, not on each move. The client area includes the
// part covered by the edit, so a pointer over the edit keeps the box hot.
void CSubclassComboBox::UpdateHover(POINT client)
{
    CRect area;
    GetClientRect(m_hWnd, &area);
    const bool hot = area.PtInRect(client) != FALSE;
    const bool buttonHot = m_buttonRect.PtInRect(client) != FALSE;
    if (hot == m_hot && buttonHot == m_buttonHot)
        return;
    m_hot = hot;
    m_buttonHot = buttonHot;
    RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

// Used where the message gives no pointer position. A pointer that left the box for its own edit
// part is still inside the client area, so m_hot stays set.
void CSubclassComboBox::UpdateHoverAtCursor()
{
    POINT point{};
    GetCursorPos(&point);
    ScreenToClient(m_hWnd, &point);
    UpdateHover(point);
}

void CSubclassComboBox::TrackLeave() const
{
    RenewLeaveTracking(m_hWnd);
}

// The state is read back after CB_SHOWDROPDOWN rather than assumed, so m_dropped holds what the
// box reports, and both the redraw and the next timer tick start from it.
void CSubclassComboBox::OnLeftButtonDown()
{
    SetFocus(m_hWnd);
    const bool open = SendMessageW(m_hWnd, CB_GETDROPPEDSTATE, 0, 0) != 0;
    SendMessageW(m_hWnd, CB_SHOWDROPDOWN, open ? FALSE : TRUE, 0);
    m_dropped = SendMessageW(m_hWnd, CB_GETDROPPEDSTATE, 0, 0) != 0;
    RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void CSubclassComboBox::OnDropStateTick()
{
    const bool dropped = SendMessageW(m_hWnd, CB_GETDROPPEDSTATE, 0, 0) != 0;
    if (dropped == m_dropped)
        return;
    m_dropped = dropped;
    InvalidateRect(m_hWnd, nullptr, FALSE);
    // The pointer may have moved while the list was open, so hover is worked out afresh once it
    // has closed.
    if (!dropped)
        UpdateHoverAtCursor();
}

LRESULT CSubclassComboBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_hWnd == nullptr)
        return 0;
    switch (message) {
    case WM_CREATE: {
        const LRESULT result = CSubclassWnd::WindowProc(message, wParam, lParam);
        if (result != -1)
            FindEditPart();
        return result;
    }
    case WM_PAINT:
        if (!PaintsBox())
            break;
        OnPaint(reinterpret_cast<HDC>(wParam));
        return 0;
    case WM_NCPAINT:
        // The edge lies in the client area: the box shows no system border at all.
        return 0;
    case WM_ERASEBKGND:
        return OnEraseBackground(reinterpret_cast<HDC>(wParam)) ? 1 : 0;
    case WM_SIZE:
    case WM_WININICHANGE:
    case CB_SETITEMHEIGHT:
    case WM_THEMECHANGED: {
        // The native box may move its edit part while handling these, so it goes first and
        // PlaceEditPart has the last word.
        const LRESULT result = CSubclassWnd::WindowProc(message, wParam, lParam);
        PlaceEditPart();
        return result;
    }
    case WM_SETFONT: {
        const LRESULT result = CSubclassWnd::WindowProc(message, wParam, lParam);
        if (wParam != 0)
            m_font = reinterpret_cast<HFONT>(wParam);
        if (LOWORD(lParam) != 0)
            InvalidateRect(m_hWnd, nullptr, TRUE);
        PlaceEditPart();
        return result;
    }
    case WM_PARENTNOTIFY:
        // CSubclassEdit::SetHot sends this with WM_MOUSEMOVE in the low word and the point already
        // in this box's client coordinates, so it can share the mouse-move case. Other child
        // notifications go on to the native box.
        if (LOWORD(wParam) != WM_MOUSEMOVE)
            break;
        [[fallthrough]];
    case WM_MOUSEMOVE:
        UpdateHover(CPoint(lParam));
        TrackLeave();
        break;
    case WM_MOUSELEAVE:
    case WM_CANCELMODE:
        UpdateHoverAtCursor();
        break;
    case WM_LBUTTONDOWN: {
        const POINT client = CPoint(lParam);
        UpdateHover(client);
        // A simple box has no button: its whole client area is the field and the list.
        if (TheKind() == Kind::Simple || !m_buttonRect.PtInRect(client))
            break;
        // The press is not passed on: the native box would act on it as well and could undo the
        // toggle.
        OnLeftButtonDown();
        return 0;
    }
    case WM_TIMER:
        if (m_timer != 0 && wParam == m_timer)
            OnDropStateTick();
        break;
    default:
        break;
    }
    return CSubclassWnd::WindowProc(message, wParam, lParam);
}

// Cuts each visible child out of the client area before filling, so that erasing does not paint
// over the edit part and make it flicker. The result is true in every case, which tells the system
// the background is done.
bool CSubclassComboBox::OnEraseBackground(HDC dc) const
{
    CRect client;
    GetClientRect(m_hWnd, &client);
    const platform::GdiHandle<HRGN> area(CreateRectRgnIndirect(&client));
    const bool mirrored = (ExStyleOf(m_hWnd) & WS_EX_LAYOUTRTL) != 0;
    for (HWND child = GetWindow(m_hWnd, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        if (!IsWindowVisible(child))
            continue;
        CRect box;
        GetWindowRect(child, &box);
        MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&box), 2);
        box.NormalizeRect();
        if (mirrored)
            box = CRect(client.right - box.right, box.top, client.right - box.left, box.bottom);
        const platform::GdiHandle<HRGN> hole(CreateRectRgnIndirect(&box));
        CombineRgn(area.Get(), area.Get(), hole.Get(), RGN_DIFF);
    }
    const HBRUSH brush = EraseBrush();
    FillRgn(dc, area.Get(), brush != nullptr ? brush : GetSysColorBrush(COLOR_BTNFACE));
    return true;
}

HBRUSH CSubclassComboBox::EraseBrush() const
{
    CWnd* window = CWnd::FromHandle(m_hWnd);
    const HWND parentWindow = ::GetParent(m_hWnd);
    CWnd* parent = parentWindow != nullptr ? CWnd::FromHandlePermanent(parentWindow) : nullptr;
    // A parent that decides its controls' colours answers; a skinned dialog that does not gives
    // its own background; anything else is asked through the colour provider's walk.
    if (dynamic_cast<CSkinnedControlColors*>(parent) == nullptr) {
        if (auto* dialog = dynamic_cast<CSkinnedDialog*>(parent))
            return dialog->GetBackgroundBrush();
    }
    return GetControlBackgroundBrush(window);
}

void CSubclassComboBox::OnPaint(HDC given)
{
    PaintSubclassWindow(m_hWnd, given, [this](CDC& dc) { Paint(dc); });
}

// The layers go from back to front. A box with an edit part shows its button just while hot or
// dropped; otherwise the arrow sits straight on the edge. A drop-down list is one big button
// without a separate edge. The button rectangle is refreshed first because the later steps read
// it.
void CSubclassComboBox::Paint(CDC& target)
{
    CMemoryDC dc(&target);
    CWnd* window = CWnd::FromHandle(m_hWnd);
    CRect client;
    GetClientRect(m_hWnd, &client);
    UpdateButtonRect();
    const HBRUSH background = GetControlBackgroundBrush(window);
    ::FillRect(dc, &client, background != nullptr ? background : GetSysColorBrush(COLOR_BTNFACE));

    const SkinnedStyleChoice style = ChooseSkinnedStyle(window);
    if (TheKind() == Kind::DropDown) {
        PaintEdge(dc, client, style);
        if (m_dropped || m_buttonHot)
            PaintButton(dc, client, style);
    } else {
        PaintButton(dc, client, style);
    }
    PaintArrow(dc, style);
    if (TheKind() == Kind::DropDownList)
        PaintSelection(dc, client);
}

void CSubclassComboBox::PaintEdge(CDC& dc, const CRect& client, const SkinnedStyleChoice& style)
{
    const int state = EdgeState();
    const COLORREF editBackground = ParentControlColor(m_hWnd, dc, WM_CTLCOLOREDIT, kComboWhite);
    const COLORREF staticBackground = ParentControlColor(m_hWnd, dc, WM_CTLCOLORSTATIC, kComboWhite);
    // A copy, because the two background entries are for the edge alone; button and arrow are
    // drawn with the style's own set.
    SkinnedParameterSet parameters = style.parameters;
    parameters[WORD{1}] = editBackground;
    parameters[WORD{2}] = staticBackground;
    const bool dark = IsDarkLook(CWnd::FromHandle(m_hWnd));
    const std::wstring name = JoinStyleName({L"COMBOBOX_EDGE", kMetroScheme, dark ? L"BW" : L""});
    CSkinnedControlRenderer* edge = GetSkinnedControlRenderer(name.c_str(), parameters);

    // Clips the edit part out so that the edge cannot paint over it. Restoring the DC lifts the
    // clip before the button and arrow are drawn.
    const int saved = dc.SaveDC();
    if (m_edit != nullptr && m_edit->GetSafeHwnd() != nullptr)
        dc.ExcludeClipRect(m_editRect.left, m_editRect.top, m_editRect.right, m_editRect.bottom);
    if (edge != nullptr) {
        edge->Draw(&dc, client, static_cast<UINT>(state), 255);
    } else {
        const COLORREF outline = state == 3   ? kPlainDisabledEdge
                                 : state == 2 ? kPlainFocusedEdge
                                 : state == 1 ? kPlainHotEdge
                                              : kPlainNormalEdge;
        FillComboSolid(dc, client, outline);
        CRect inside = client;
        inside.DeflateRect(1, 1);
        FillComboSolid(dc, inside, state == 3 ? staticBackground : editBackground);
    }
    dc.RestoreDC(saved);
}

void CSubclassComboBox::PaintButton(CDC& dc, const CRect& client, const SkinnedStyleChoice& style)
{
    const std::wstring name = JoinStyleName({L"COMBOBOX_DROPDOWNBUTTON", kMetroScheme, style.colour});
    if (CSkinnedControlRenderer* button = GetSkinnedControlRenderer(name.c_str(), style.parameters)) {
        button->Draw(&dc, m_buttonRect, static_cast<UINT>(ButtonState()), 255);
        return;
    }
    CRect face = m_buttonRect;
    if (m_dropped) {
        DrawFrameControl(dc, &face, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_PUSHED);
        return;
    }
    DrawFrameControl(dc, &face, DFC_BUTTON, DFCS_BUTTONPUSH);
    if (TheKind() == Kind::DropDownList && IsFocused())
        ::FrameRect(dc, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
}

void CSubclassComboBox::PaintArrow(CDC& dc, const SkinnedStyleChoice& style)
{
    CWnd* window = CWnd::FromHandle(m_hWnd);
    // The arrow's cell is the button strip less one pixel on each side, even for a drop-down list
    // whose button rectangle spans the box: with right = 200 and a width of 17 it runs from 184 to
    // 199.
    CRect area(m_buttonRect.right - 1 - (ComboButtonWidth() - 2), m_buttonRect.top + 1, m_buttonRect.right - 1,
               m_buttonRect.bottom - 1);
    const std::wstring name =
        JoinStyleName({L"COMBOBOX_ARROW_DOWN_THRESHOLD", IsDarkLook(window) ? L"BW" : L"", style.scaleSuffix});
    const int buttonState = ButtonState() % 8;
    if (CSkinnedControlRenderer* arrow = GetSkinnedControlRenderer(name.c_str(), style.parameters)) {
        // Drop-down lists take the frames from 4 on. A disabled list has button state 11, so 11 %
        // 8 = 3 and 3 + 4 gives frame 7; a hot box with an edit part uses frame 1.
        const UINT frame = static_cast<UINT>(buttonState + (TheKind() == Kind::DropDownList ? 4 : 0));
        const CSize size = arrow->GetImageSize();
        const CPoint origin(area.left + (area.Width() - size.cx) / 2, area.top + (area.Height() - size.cy) / 2);
        arrow->Draw(&dc, CRect(origin, size), frame, 255);
        return;
    }
    const int previousMode = dc.SetBkMode(TRANSPARENT);
    // In the Marlett font the character 6 is a down arrow. Font and mode are put back because
    // PaintSelection goes on with the same DC.
    const HGDIOBJ previousFont = dc.SelectObject(static_cast<HGDIOBJ>(GetGlobalData().fontMarlett.GetSafeHandle()));
    dc.SetTextColor(GetControlStateColor(window, buttonState == 3 ? 4 : 1, kNoControlColor, kNoControlColor));
    dc.DrawText(L"6", 1, &area, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    dc.SelectObject(previousFont);
    dc.SetBkMode(previousMode);
}

void CSubclassComboBox::PaintSelection(CDC& dc, const CRect& client)
{
    CWnd* window = CWnd::FromHandle(m_hWnd);
    std::wstring text;
    window->GetWindowText(text);

    CRect area = client;
    // With 2-pixel edges, 1-pixel focus borders and a 17-pixel button, a 200 by 24 box gives a
    // focus rectangle from (3, 3) to (180, 21), and the text gets (6, 4) to (177, 20).
    area.DeflateRect(GetSystemMetrics(SM_CXEDGE) + GetSystemMetrics(SM_CXFOCUSBORDER),
                     GetSystemMetrics(SM_CYEDGE) + GetSystemMetrics(SM_CYFOCUSBORDER));
    area.right -= ComboButtonWidth();
    const auto cues = static_cast<DWORD>(SendMessageW(m_hWnd, WM_QUERYUISTATE, 0, 0));
    if (IsFocused() && (cues & UISF_HIDEFOCUS) == 0)
        dc.DrawFocusRect(&area);
    area.DeflateRect(3, 1);

    // Text states are the button's plain states plus one: 1 normal, 2 hot, 3 dropped, 4 disabled.
    const int state = !IsWindowEnabled(m_hWnd) ? 4 : m_dropped ? 3 : m_buttonHot ? 2 : 1;
    const HFONT font = m_font != nullptr ? m_font : static_cast<HFONT>(GetGlobalData().fontRegular.GetSafeHandle());
    const HGDIOBJ previousFont = dc.SelectObject(static_cast<HGDIOBJ>(font));
    const int previousMode = dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(GetControlStateColor(window, state, kNoControlColor, kNoControlColor));
    dc.DrawText(text, &area, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    dc.SetBkMode(previousMode);
    dc.SelectObject(previousFont);
}
