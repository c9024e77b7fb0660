#include "platform/controls/Control.h"

#include "platform/access/AccessibleFunctions.h"
#include "platform/controls/ControlAccessible.h"

#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/IconFunctions.h"
#include "platform/resources/ImageResources.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/PaintFunctions.h"

namespace platform {

DWORD Control::Style() const
{
    return static_cast<DWORD>(GetWindowLongPtrW(m_window, GWL_STYLE));
}

DWORD Control::ExStyle() const
{
    return static_cast<DWORD>(GetWindowLongPtrW(m_window, GWL_EXSTYLE));
}

std::wstring Control::Text() const
{
    const int length = GetWindowTextLengthW(m_window);
    if (length <= 0)
        return {};
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(m_window, text.data(), length + 1)));
    return text;
}

LRESULT Control::Handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    return Default(message, wParam, lParam);
}

LRESULT Control::Default(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SETFONT:
        m_font = reinterpret_cast<HFONT>(wParam);
        if (LOWORD(static_cast<DWORD_PTR>(lParam)) != 0)
            Redraw();
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(m_font);
    case WM_SETTEXT: {
        const LRESULT result = DefWindowProcW(m_window, message, wParam, lParam);
        Redraw();
        return result;
    }
    case WM_ENABLE:
        Redraw();
        return 0;
    case WM_GETOBJECT:
        if (static_cast<LONG>(lParam) == OBJID_CLIENT) {
            if (ControlAccessible* const object = CreateAccessible()) {
                const LRESULT answer = LresultFromObject(IID_IAccessible, wParam, static_cast<IAccessible*>(object));
                object->Release();
                return answer;
            }
        }
        return DefWindowProcW(m_window, message, wParam, lParam);
    default:
        return DefWindowProcW(m_window, message, wParam, lParam);
    }
}

void Control::Redraw() const
{
    InvalidateRect(m_window, nullptr, TRUE);
}

HGDIOBJ Control::SelectFont(HDC dc) const
{
    if (m_font == nullptr || GetObjectType(m_font) != OBJ_FONT)
        return nullptr;
    return SelectObject(dc, m_font);
}

bool RectHolds(const RECT& rect, POINT point)
{
    return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}

int TakeWheelNotches(int& remainder, short delta)
{
    remainder += delta;
    const int notches = remainder / WHEEL_DELTA;
    remainder -= notches * WHEEL_DELTA;
    return notches;
}

bool IsImageHandle(UINT imageType, HANDLE image)
{
    if (image == nullptr)
        return false;
    if (imageType == IMAGE_BITMAP)
        return GetObjectType(image) == OBJ_BITMAP;
    if (imageType != IMAGE_ICON)
        return false;
    ICONINFO info{};
    if (!GetIconInfo(reinterpret_cast<HICON>(image), &info))
        return false;
    DeleteObject(info.hbmMask);
    if (info.hbmColor != nullptr)
        DeleteObject(info.hbmColor);
    return true;
}

HWND NotifiedWindow(HWND control)
{
    return GetParent(control);
}

LRESULT SendCommandToParent(HWND control, UINT code)
{
    const HWND parent = NotifiedWindow(control);
    if (parent == nullptr)
        return 0;
    const auto id = static_cast<WORD>(GetWindowLongPtrW(control, GWLP_ID));
    return SendMessageW(parent, WM_COMMAND, MAKELONG(id, static_cast<WORD>(code)), reinterpret_cast<LPARAM>(control));
}

LRESULT SendNotifyToParent(HWND control, NMHDR& header)
{
    const HWND parent = NotifiedWindow(control);
    if (parent == nullptr)
        return 0;
    header.hwndFrom = control;
    header.idFrom = static_cast<UINT_PTR>(GetWindowLongPtrW(control, GWLP_ID));
    return SendMessageW(parent, WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
}

HBRUSH ControlColorBrush(HWND control, HDC dc, UINT message)
{
    const HWND parent = NotifiedWindow(control);
    if (parent != nullptr) {
        const auto brush = reinterpret_cast<HBRUSH>(
            SendMessageW(parent, message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control)));
        if (brush != nullptr && GetObjectType(brush) == OBJ_BRUSH)
            return brush;
    }
    return reinterpret_cast<HBRUSH>(
        DefWindowProcW(control, message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control)));
}

}
