#include "platform/controls/StaticControl.h"

#include "platform/controls/DialogFunctions.h"
#include "platform/controls/StaticAccessible.h"
#include "platform/gdi/BitmapFunctions.h"
#include "platform/gdi/BlitFunctions.h"
#include "platform/gdi/ControlDrawingFunctions.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/IconFunctions.h"
#include "platform/gdi/ShapeFunctions.h"
#include "platform/gdi/SystemColors.h"
#include "platform/gdi/Text.h"
#include "platform/resources/ImageResources.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/WindowGeometry.h"

namespace platform {

namespace {

SIZE BitmapSize(HBITMAP bitmap)
{
    BITMAP description{};
    if (GetObjectW(bitmap, sizeof description, &description) != sizeof description)
        return SIZE{0, 0};
    return SIZE{description.bmWidth, description.bmHeight};
}

SIZE IconSize(HICON icon)
{
    ICONINFO info{};
    if (!GetIconInfo(icon, &info))
        return SIZE{0, 0};
    SIZE size = BitmapSize(info.hbmColor != nullptr ? info.hbmColor : info.hbmMask);
    // A monochrome icon's mask holds the AND mask above the XOR mask.
    if (info.hbmColor == nullptr)
        size.cy /= 2;
    DeleteObject(info.hbmMask);
    if (info.hbmColor != nullptr)
        DeleteObject(info.hbmColor);
    return size;
}

// Where an image of `size` goes: the client's top-left corner, or its centre.
POINT ImageOrigin(const RECT& client, SIZE size, bool centred)
{
    if (!centred)
        return POINT{client.left, client.top};
    return POINT{client.left + (client.right - client.left - size.cx) / 2,
                 client.top + (client.bottom - client.top - size.cy) / 2};
}

// The colour index of a frame or rectangle type's lines or fill.
int ShapeColor(DWORD type)
{
    switch (type) {
    case SS_BLACKRECT:
    case SS_BLACKFRAME:
        return COLOR_3DDKSHADOW;
    case SS_GRAYRECT:
    case SS_GRAYFRAME:
        return COLOR_3DSHADOW;
    default:
        return COLOR_3DHIGHLIGHT;
    }
}

}

UINT StaticControl::TextFormat() const
{
    const DWORD style = Style();
    UINT format = 0;
    switch (style & SS_TYPEMASK) {
    case SS_CENTER:
        format = DT_CENTER | DT_WORDBREAK | DT_EXPANDTABS;
        break;
    case SS_RIGHT:
        format = DT_RIGHT | DT_WORDBREAK | DT_EXPANDTABS;
        break;
    case SS_SIMPLE:
        format = DT_LEFT | DT_SINGLELINE;
        break;
    case SS_LEFTNOWORDWRAP:
        format = DT_LEFT | DT_EXPANDTABS;
        break;
    default:
        format = DT_LEFT | DT_WORDBREAK | DT_EXPANDTABS;
        break;
    }
    if ((style & SS_NOPREFIX) != 0)
        format |= DT_NOPREFIX;
    if ((style & SS_CENTERIMAGE) != 0)
        format |= DT_SINGLELINE | DT_VCENTER;
    return format;
}

ControlAccessible* StaticControl::CreateAccessible()
{
    return new StaticAccessible(Window());
}

HANDLE StaticControl::SetImage(UINT kind, HANDLE image)
{
    const HANDLE previous = m_image;
    const DWORD type = Type();
    const bool iconKind = kind == IMAGE_ICON || kind == IMAGE_CURSOR;
    const bool fits = (type == SS_ICON && iconKind) || (type == SS_BITMAP && kind == IMAGE_BITMAP);
    if (!fits)
        return previous;
    // Null takes the image away; anything else must be an image of the kind named.
    if (image != nullptr && !IsImageHandle(iconKind ? IMAGE_ICON : IMAGE_BITMAP, image))
        return previous;
    m_image = image;
    m_imageKind = kind;
    Redraw();
    return previous;
}

HANDLE StaticControl::Image(UINT kind) const
{
    const bool iconKind = kind == IMAGE_ICON || kind == IMAGE_CURSOR;
    const bool heldIcon = m_imageKind == IMAGE_ICON || m_imageKind == IMAGE_CURSOR;
    if (kind == m_imageKind || (iconKind && heldIcon))
        return m_image;
    return nullptr;
}

LRESULT StaticControl::Handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    const bool notifies = (Style() & SS_NOTIFY) != 0;
    switch (message) {
    case WM_NCCREATE:
        // A sunken static is one with the one-pixel static edge.
        if ((Style() & SS_SUNKEN) != 0)
            SetWindowLongPtrW(Window(), GWL_EXSTYLE, static_cast<LONG_PTR>(ExStyle() | WS_EX_STATICEDGE));
        return Default(message, wParam, lParam);
    case WM_NCHITTEST:
        // Without SS_NOTIFY a click goes to the window beneath.
        return notifies ? Default(message, wParam, lParam) : HTTRANSPARENT;
    case WM_LBUTTONDOWN:
        if (notifies)
            SendCommandToParent(Window(), STN_CLICKED);
        return 0;
    case WM_LBUTTONDBLCLK:
        if (notifies)
            SendCommandToParent(Window(), STN_DBLCLK);
        return 0;
    case WM_ENABLE:
        Redraw();
        if (notifies)
            SendCommandToParent(Window(), wParam != 0 ? STN_ENABLE : STN_DISABLE);
        return 0;
    case WM_GETDLGCODE:
        return DLGC_STATIC;
    case WM_ERASEBKGND:
        // Painting fills the whole control; an owner-drawn one is its owner's to fill.
        return Type() == SS_OWNERDRAW ? Default(message, wParam, lParam) : TRUE;
    case WM_PAINT:
        return PaintClient(wParam, [this](HDC dc) { Paint(dc); });
    case STM_SETICON:
        return reinterpret_cast<LRESULT>(SetImage(IMAGE_ICON, reinterpret_cast<HANDLE>(wParam)));
    case STM_GETICON:
        return Type() == SS_ICON ? reinterpret_cast<LRESULT>(Image(IMAGE_ICON)) : 0;
    case STM_SETIMAGE:
        return reinterpret_cast<LRESULT>(SetImage(static_cast<UINT>(wParam), reinterpret_cast<HANDLE>(lParam)));
    case STM_GETIMAGE:
        return reinterpret_cast<LRESULT>(Image(static_cast<UINT>(wParam)));
    default:
        return Default(message, wParam, lParam);
    }
}

void StaticControl::Paint(HDC dc) const
{
    RECT client{};
    GetClientRect(Window(), &client);
    const DWORD type = Type();
    if (type == SS_OWNERDRAW) {
        PaintOwnerDrawn(dc, client);
        return;
    }
    const HBRUSH background = ControlColorBrush(Window(), dc, WM_CTLCOLORSTATIC);
    switch (type) {
    case SS_BLACKRECT:
    case SS_GRAYRECT:
    case SS_WHITERECT:
        FillRect(dc, &client, GetSysColorBrush(ShapeColor(type)));
        return;
    default:
        break;
    }
    FillRect(dc, &client, background);
    switch (type) {
    case SS_BLACKFRAME:
    case SS_GRAYFRAME:
    case SS_WHITEFRAME:
        FrameRect(dc, &client, GetSysColorBrush(ShapeColor(type)));
        return;
    case SS_ETCHEDHORZ:
    case SS_ETCHEDVERT:
    case SS_ETCHEDFRAME: {
        RECT edge = client;
        DrawEdge(dc, &edge, EDGE_ETCHED, type == SS_ETCHEDHORZ ? BF_TOP : type == SS_ETCHEDVERT ? BF_LEFT : BF_RECT);
        return;
    }
    case SS_ICON:
    case SS_BITMAP:
        PaintImage(dc, client);
        return;
    case SS_LEFT:
    case SS_CENTER:
    case SS_RIGHT:
    case SS_SIMPLE:
    case SS_LEFTNOWORDWRAP:
        PaintText(dc, client);
        return;
    default:
        // A type of no meaning shows its background only.
        return;
    }
}

void StaticControl::PaintText(HDC dc, const RECT& client) const
{
    UINT format = TextFormat();
    if ((SendMessageW(Window(), WM_QUERYUISTATE, 0, 0) & UISF_HIDEACCEL) != 0)
        format |= DT_HIDEPREFIX;
    const HGDIOBJ previousFont = SelectFont(dc);
    const COLORREF previousColor = IsWindowEnabled(Window()) ? CLR_INVALID
                                                             : SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    const std::wstring text = Text();
    RECT rect = client;
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &rect, format);
    if (previousColor != CLR_INVALID)
        SetTextColor(dc, previousColor);
    if (previousFont != nullptr)
        SelectObject(dc, previousFont);
}

void StaticControl::PaintImage(HDC dc, const RECT& client) const
{
    if (m_image == nullptr)
        return;
    const bool centred = (Style() & SS_CENTERIMAGE) != 0;
    if (m_imageKind == IMAGE_BITMAP) {
        const auto bitmap = static_cast<HBITMAP>(m_image);
        const SIZE size = BitmapSize(bitmap);
        const POINT at = ImageOrigin(client, size, centred);
        const HDC source = CreateCompatibleDC(dc);
        const HGDIOBJ previous = SelectObject(source, bitmap);
        BitBlt(dc, at.x, at.y, size.cx, size.cy, source, 0, 0, SRCCOPY);
        SelectObject(source, previous);
        DeleteDC(source);
        return;
    }
    const auto icon = static_cast<HICON>(m_image);
    const SIZE size = IconSize(icon);
    const POINT at = ImageOrigin(client, size, centred);
    DrawIconEx(dc, at.x, at.y, icon, 0, 0, 0, nullptr, DI_NORMAL);
}

void StaticControl::PaintOwnerDrawn(HDC dc, const RECT& client) const
{
    const HWND parent = NotifiedWindow(Window());
    if (parent == nullptr)
        return;
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_STATIC;
    item.CtlID = static_cast<UINT>(GetWindowLongPtrW(Window(), GWLP_ID));
    item.itemAction = ODA_DRAWENTIRE;
    item.itemState = IsWindowEnabled(Window()) ? 0 : ODS_DISABLED;
    item.hwndItem = Window();
    item.hDC = dc;
    item.rcItem = client;
    SendMessageW(parent, WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
}

LRESULT StaticWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return ControlWindowProcedure<StaticControl>(window, message, wParam, lParam);
}

}
