// How the button looks: the classic frames, boxes and texts drawn with the system colours, or the
// parent's own drawing for owner-drawn buttons.
#include "platform/controls/ButtonControl.h"

#include "platform/gdi/BitmapFunctions.h"
#include "platform/gdi/BlitFunctions.h"
#include "platform/gdi/ControlDrawingFunctions.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/IconFunctions.h"
#include "platform/gdi/ShapeFunctions.h"
#include "platform/gdi/SystemColors.h"
#include "platform/gdi/Text.h"
#include "platform/gdi/TextMetric.h"
#include "platform/resources/ImageResources.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/PaintFunctions.h"
#include "platform/display/SystemInformation.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/WindowGeometry.h"

#include <algorithm>
#include <string>

namespace platform {

namespace {

// The classic box of check boxes and radio buttons.
constexpr int kBoxSize = 13;

// The style's alignment bits, with what each kind takes when the style names none.
struct Alignment {
    DWORD horizontal;   // BS_LEFT, BS_CENTER or BS_RIGHT
    DWORD vertical;     // BS_TOP, BS_VCENTER or BS_BOTTOM
};

Alignment AlignmentOf(DWORD style, DWORD exStyle, DWORD defaultHorizontal)
{
    DWORD horizontal = style & BS_CENTER;
    if (horizontal == 0)
        horizontal = (exStyle & WS_EX_RIGHT) != 0 ? BS_RIGHT : defaultHorizontal;
    DWORD vertical = style & BS_VCENTER;
    if (vertical == 0)
        vertical = BS_VCENTER;
    return {horizontal, vertical};
}

void Deflate(RECT& rect, int dx, int dy)
{
    rect.left += dx;
    rect.right -= dx;
    rect.top += dy;
    rect.bottom -= dy;
    if (rect.right < rect.left)
        rect.right = rect.left;
    if (rect.bottom < rect.top)
        rect.bottom = rect.top;
}

void Offset(RECT& rect, int dx, int dy)
{
    rect.left += dx;
    rect.right += dx;
    rect.top += dy;
    rect.bottom += dy;
}

// Where a block of `width` x `height` goes in `area` by the alignment.
RECT Place(const RECT& area, int width, int height, Alignment alignment)
{
    RECT placed{};
    switch (alignment.horizontal) {
    case BS_LEFT: placed.left = area.left; break;
    case BS_RIGHT: placed.left = area.right - width; break;
    default: placed.left = area.left + (area.right - area.left - width) / 2; break;
    }
    switch (alignment.vertical) {
    case BS_TOP: placed.top = area.top; break;
    case BS_BOTTOM: placed.top = area.bottom - height; break;
    default: placed.top = area.top + (area.bottom - area.top - height) / 2; break;
    }
    placed.right = placed.left + width;
    placed.bottom = placed.top + height;
    return placed;
}

SIZE ImageSize(UINT type, HANDLE image)
{
    BITMAP bitmap{};
    if (type == IMAGE_BITMAP) {
        if (GetObjectW(image, sizeof bitmap, &bitmap) != 0)
            return SIZE{bitmap.bmWidth, bitmap.bmHeight};
        return SIZE{0, 0};
    }
    ICONINFO info{};
    if (!GetIconInfo(reinterpret_cast<HICON>(image), &info))
        return SIZE{0, 0};
    SIZE size{0, 0};
    if (info.hbmColor != nullptr && GetObjectW(info.hbmColor, sizeof bitmap, &bitmap) != 0) {
        size = SIZE{bitmap.bmWidth, bitmap.bmHeight};
    } else if (GetObjectW(info.hbmMask, sizeof bitmap, &bitmap) != 0) {
        size = SIZE{bitmap.bmWidth, bitmap.bmHeight / 2};
    }
    DeleteObject(info.hbmMask);
    if (info.hbmColor != nullptr)
        DeleteObject(info.hbmColor);
    return size;
}

void DrawImage(HDC dc, UINT type, HANDLE image, const RECT& at)
{
    if (type == IMAGE_ICON) {
        DrawIconEx(dc, at.left, at.top, reinterpret_cast<HICON>(image), 0, 0, 0, nullptr, DI_NORMAL);
        return;
    }
    HDC source = CreateCompatibleDC(dc);
    if (source == nullptr)
        return;
    const HGDIOBJ previous = SelectObject(source, image);
    BitBlt(dc, at.left, at.top, at.right - at.left, at.bottom - at.top, source, 0, 0, SRCCOPY);
    SelectObject(source, previous);
    DeleteDC(source);
}

// A small arrow pointing down, seven pixels across, centred in `area`.
void DrawDropDownArrow(HDC dc, const RECT& area, int colorIndex)
{
    const HBRUSH brush = GetSysColorBrush(colorIndex);
    const int left = area.left + (area.right - area.left - 7) / 2;
    const int top = area.top + (area.bottom - area.top - 4) / 2;
    for (int row = 0; row < 4; ++row) {
        const RECT line{left + row, top + row, left + 7 - row, top + row + 1};
        FillRect(dc, &line, brush);
    }
}

}

bool ButtonControl::HidesFocus() const
{
    return (SendMessageW(Window(), WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS) != 0;
}

bool ButtonControl::HidesAccessKeys() const
{
    return (SendMessageW(Window(), WM_QUERYUISTATE, 0, 0) & UISF_HIDEACCEL) != 0;
}

bool ButtonControl::IsDefault() const
{
    const DWORD type = Type();
    return type == BS_DEFPUSHBUTTON || type == BS_DEFSPLITBUTTON;
}

void ButtonControl::ShowChange(UINT action)
{
    const HWND window = Window();
    if (KindOf(Type()) != Kind::OwnerDraw) {
        InvalidateRect(window, nullptr, FALSE);
        return;
    }
    // The parent draws the change at once, as the user makes it.
    if (!IsWindowVisible(window))
        return;
    if (HDC dc = GetDC(window)) {
        RECT client{};
        GetClientRect(window, &client);
        PaintOwnerDrawn(dc, action, client);
        ReleaseDC(window, dc);
    }
}

void ButtonControl::Paint(HDC dc, UINT action)
{
    RECT client{};
    GetClientRect(Window(), &client);
    // The DC may be a caller's (WM_PRINTCLIENT): what is changed here is set back.
    const COLORREF textColor = GetTextColor(dc);
    const COLORREF backgroundColor = GetBkColor(dc);
    const int backgroundMode = SetBkMode(dc, TRANSPARENT);
    const HGDIOBJ previousFont = SelectFont(dc);
    switch (KindOf(Type())) {
    case Kind::OwnerDraw:
        PaintOwnerDrawn(dc, action, client);
        break;
    case Kind::GroupBox:
        PaintGroupBox(dc, client);
        break;
    case Kind::Check:
    case Kind::Radio:
        if ((Style() & BS_PUSHLIKE) != 0)
            PaintPush(dc, client);
        else
            PaintCheckOrRadio(dc, client);
        break;
    case Kind::Push:
        PaintPush(dc, client);
        break;
    }
    if (previousFont != nullptr)
        SelectObject(dc, previousFont);
    SetBkMode(dc, backgroundMode);
    SetBkColor(dc, backgroundColor);
    SetTextColor(dc, textColor);
}

void ButtonControl::PaintOwnerDrawn(HDC dc, UINT action, const RECT& client)
{
    const HWND window = Window();
    if (action == ODA_DRAWENTIRE)
        FillRect(dc, &client, ControlColorBrush(window, dc, WM_CTLCOLORBTN));
    const HWND parent = NotifiedWindow(window);
    if (parent == nullptr)
        return;
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_BUTTON;
    item.CtlID = static_cast<UINT>(GetWindowLongPtrW(window, GWLP_ID));
    item.itemAction = action;
    if ((m_state & BST_PUSHED) != 0)
        item.itemState |= ODS_SELECTED;
    if ((m_state & BST_FOCUS) != 0)
        item.itemState |= ODS_FOCUS;
    if (!IsWindowEnabled(window))
        item.itemState |= ODS_DISABLED;
    if (HidesFocus())
        item.itemState |= ODS_NOFOCUSRECT;
    if (HidesAccessKeys())
        item.itemState |= ODS_NOACCEL;
    item.hwndItem = window;
    item.hDC = dc;
    item.rcItem = client;
    SendMessageW(parent, WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
}

void ButtonControl::PaintPush(HDC dc, const RECT& client)
{
    const HWND window = Window();
    const DWORD style = Style();
    const DWORD type = style & BS_TYPEMASK;
    const bool split = type == BS_SPLITBUTTON || type == BS_DEFSPLITBUTTON;
    const bool disabled = !IsWindowEnabled(window);
    // A push-like check box or radio button shows its check as the pushed look.
    const bool pushed = (m_state & BST_PUSHED) != 0 || ((style & BS_PUSHLIKE) != 0 && (m_state & 3) != 0);
    FillRect(dc, &client, ControlColorBrush(window, dc, WM_CTLCOLORBTN));

    RECT frame = client;
    if (IsDefault()) {
        // The default button: a dark outer frame around the push frame.
        FrameRect(dc, &frame, GetSysColorBrush(COLOR_3DDKSHADOW));
        Deflate(frame, 1, 1);
    }
    UINT look = DFCS_BUTTONPUSH;
    if (pushed)
        look |= DFCS_PUSHED;
    if ((style & BS_FLAT) != 0)
        look |= DFCS_FLAT;
    DrawFrameControl(dc, &frame, DFC_BUTTON, look);

    const int arrowWidth = split ? std::min<int>(GetSystemMetrics(SM_CXVSCROLL), client.right - client.left) : 0;
    RECT content = client;
    Deflate(content, GetSystemMetrics(SM_CXEDGE) + 1, GetSystemMetrics(SM_CYEDGE) + 1);
    if (split) {
        content.right = std::max(content.left, client.right - arrowWidth);
        const int x = client.right - arrowWidth;
        RECT shadow{x, frame.top + 3, x + 1, frame.bottom - 3};
        if (!disabled)
            FillRect(dc, &shadow, GetSysColorBrush(COLOR_GRAYTEXT));
        RECT light{x + 1, frame.top + 3, x + 2, frame.bottom - 3};
        FillRect(dc, &light, GetSysColorBrush(COLOR_BTNHIGHLIGHT));
        RECT arrow{x + 1, frame.top, frame.right, frame.bottom};
        if (m_dropDownPushed)
            Offset(arrow, 1, 1);
        DrawDropDownArrow(dc, arrow, disabled ? COLOR_GRAYTEXT : COLOR_BTNTEXT);
    }
    RECT inside = content;
    if (pushed)
        Offset(inside, 1, 1);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    PaintContent(dc, inside, BS_CENTER, disabled);

    if ((m_state & BST_FOCUS) != 0 && !HidesFocus()) {
        RECT focus = client;
        Deflate(focus, GetSystemMetrics(SM_CXEDGE) + GetSystemMetrics(SM_CXFOCUSBORDER),
                GetSystemMetrics(SM_CYEDGE) + GetSystemMetrics(SM_CYFOCUSBORDER));
        if (split)
            focus.right = std::max(focus.left, focus.right - (arrowWidth - 1));
        DrawFocusRect(dc, &focus);
    }
}

void ButtonControl::PaintCheckOrRadio(HDC dc, const RECT& client)
{
    const HWND window = Window();
    const DWORD style = Style();
    const bool radio = KindOf(style) == Kind::Radio;
    const bool disabled = !IsWindowEnabled(window);
    FillRect(dc, &client, ControlColorBrush(window, dc, WM_CTLCOLORSTATIC));

    const Alignment alignment = AlignmentOf(style, ExStyle(), BS_LEFT);
    const bool boxRight = (style & BS_LEFTTEXT) != 0;
    const int boxSize = std::min<int>({kBoxSize, client.right - client.left, client.bottom - client.top});
    RECT box = Place(client, boxSize, boxSize, Alignment{boxRight ? BS_RIGHT : BS_LEFT, alignment.vertical});
    const UINT check = m_state & 3;
    UINT look = radio ? DFCS_BUTTONRADIO : DFCS_BUTTONCHECK;
    if (check != BST_UNCHECKED)
        look |= DFCS_CHECKED;
    // A two-state box set to the third state shows it as a three-state box does.
    if (!radio && check == BST_INDETERMINATE)
        look |= DFCS_BUTTON3STATE;
    if ((m_state & BST_PUSHED) != 0)
        look |= DFCS_PUSHED;
    if (disabled)
        look |= DFCS_INACTIVE;
    if ((style & BS_FLAT) != 0)
        look |= DFCS_FLAT;
    DrawFrameControl(dc, &box, DFC_BUTTON, look);

    SIZE zero{};
    GetTextExtentPoint32W(dc, L"0", 1, &zero);
    const int gap = std::max<int>(2, zero.cx / 2);
    RECT textArea = client;
    if (boxRight)
        textArea.right = std::max(textArea.left, box.left - gap);
    else
        textArea.left = std::min(textArea.right, box.right + gap);
    const RECT drawn = PaintContent(dc, textArea, alignment.horizontal, disabled);

    if ((m_state & BST_FOCUS) != 0 && !HidesFocus() && drawn.right > drawn.left) {
        RECT focus = drawn;
        Deflate(focus, -1, -1);
        focus.left = std::max(focus.left, client.left);
        focus.top = std::max(focus.top, client.top);
        focus.right = std::min(focus.right, client.right);
        focus.bottom = std::min(focus.bottom, client.bottom);
        DrawFocusRect(dc, &focus);
    }
}

void ButtonControl::PaintGroupBox(HDC dc, const RECT& client)
{
    const HWND window = Window();
    const DWORD style = Style();
    // The inside belongs to the controls the box frames: only the frame and the caption are drawn.
    const HBRUSH brush = ControlColorBrush(window, dc, WM_CTLCOLORSTATIC);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    RECT frame = client;
    frame.top += std::max<int>(0, metrics.tmHeight / 2 - 1);
    DrawEdge(dc, &frame, (style & BS_FLAT) != 0 ? BDR_SUNKENOUTER : EDGE_ETCHED, BF_RECT | ((style & BS_FLAT) != 0 ? BF_FLAT : 0));

    const std::wstring text = Text();
    if (text.empty())
        return;
    const UINT prefix = HidesAccessKeys() ? DT_HIDEPREFIX : 0;
    RECT measured{0, 0, std::max<LONG>(0, client.right - client.left - 14), 0};
    DrawTextW(dc, text.c_str(), -1, &measured, DT_CALCRECT | DT_SINGLELINE | prefix);
    const int width = std::min<int>(measured.right - measured.left, std::max<LONG>(0, client.right - client.left - 14));
    RECT caption{};
    const Alignment alignment = AlignmentOf(style, ExStyle(), BS_LEFT);
    if (alignment.horizontal == BS_RIGHT)
        caption.left = client.right - 7 - width;
    else if (alignment.horizontal == BS_CENTER)
        caption.left = client.left + (client.right - client.left - width) / 2;
    else
        caption.left = client.left + 8;
    caption.top = client.top;
    caption.right = caption.left + width;
    caption.bottom = caption.top + metrics.tmHeight;
    RECT behind = caption;
    Deflate(behind, -1, 0);
    FillRect(dc, &behind, brush);
    SetBkMode(dc, TRANSPARENT);
    const bool disabled = !IsWindowEnabled(window);
    if (disabled)
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    DrawTextW(dc, text.c_str(), -1, &caption, DT_SINGLELINE | DT_NOCLIP | prefix);
}

RECT ButtonControl::PaintContent(HDC dc, const RECT& area, UINT horizontal, bool disabled)
{
    const DWORD style = Style();
    const Alignment alignment = AlignmentOf(style, ExStyle(), horizontal);
    if (m_image != nullptr && (style & (BS_ICON | BS_BITMAP)) != 0) {
        const SIZE size = ImageSize(m_imageType, m_image);
        const RECT at = Place(area, size.cx, size.cy, alignment);
        DrawImage(dc, m_imageType, m_image, at);
        return at;
    }
    const std::wstring text = Text();
    if (text.empty())
        return RECT{area.left, area.top, area.left, area.top};
    UINT format = HidesAccessKeys() ? DT_HIDEPREFIX : 0;
    format |= (style & BS_MULTILINE) != 0 ? DT_WORDBREAK : DT_SINGLELINE;
    RECT measured{0, 0, std::max<LONG>(0, area.right - area.left), 0};
    DrawTextW(dc, text.c_str(), -1, &measured, format | DT_CALCRECT);
    const int width = std::min<int>(measured.right - measured.left, area.right - area.left);
    const int height = std::min<int>(measured.bottom - measured.top, area.bottom - area.top);
    RECT placed = Place(area, width, height, alignment);
    if (alignment.horizontal == BS_CENTER)
        format |= DT_CENTER;
    else if (alignment.horizontal == BS_RIGHT)
        format |= DT_RIGHT;
    SetBkMode(dc, TRANSPARENT);
    if (disabled) {
        // Embossed: a highlight one pixel down and right, the grey text over it.
        const COLORREF previous = SetTextColor(dc, GetSysColor(COLOR_BTNHIGHLIGHT));
        RECT raised = placed;
        Offset(raised, 1, 1);
        DrawTextW(dc, text.c_str(), -1, &raised, format);
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
        DrawTextW(dc, text.c_str(), -1, &placed, format);
        SetTextColor(dc, previous);
    } else {
        DrawTextW(dc, text.c_str(), -1, &placed, format);
    }
    return placed;
}

}
