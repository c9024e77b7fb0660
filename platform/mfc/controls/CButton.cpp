/*
 * Reads and changes a button through messages and its window style, keeping no copy of the state
 * here, so the calls need an existing window.
 */
#include "platform/mfc/controls/CButton.h"

#include "platform/mfc/core/ReflectedDrawItem.h"
#include "platform/resources/ImageResources.h"

const CRuntimeClass CButton::kRuntimeClass = RuntimeClassFor<CButton, CWnd>("CButton");

BOOL CButton::Create(LPCWSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create(L"Button", caption, style, rect, parent, id);
}

int CButton::GetCheck() const
{
    return static_cast<int>(SendMessage(BM_GETCHECK));
}

void CButton::SetCheck(int check)
{
    SendMessage(BM_SETCHECK, static_cast<WPARAM>(check));
}

UINT CButton::GetState() const
{
    return static_cast<UINT>(SendMessage(BM_GETSTATE));
}

void CButton::SetState(BOOL pushed)
{
    SendMessage(BM_SETSTATE, static_cast<WPARAM>(pushed));
}

UINT CButton::GetButtonStyle() const
{
    // The mask drops the general window styles: a BS_AUTOCHECKBOX (3) with BS_LEFTTEXT (0x20)
    // gives 0x23, whatever WS_* bits are set.
    return GetStyle() & 0xFF;
}

void CButton::SetButtonStyle(UINT style, BOOL redraw)
{
    SendMessage(BM_SETSTYLE, style, redraw);
}

HICON CButton::SetIcon(HICON icon)
{
    // The control hands back the image it showed before, null if there was none. As it does not
    // free that image, the caller can delete it once it is replaced.
    return reinterpret_cast<HICON>(SendMessage(BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon)));
}

HICON CButton::GetIcon() const
{
    return reinterpret_cast<HICON>(SendMessage(BM_GETIMAGE, IMAGE_ICON));
}

HBITMAP CButton::SetBitmap(HBITMAP bitmap)
{
    return reinterpret_cast<HBITMAP>(SendMessage(BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap)));
}

HBITMAP CButton::GetBitmap() const
{
    return reinterpret_cast<HBITMAP>(SendMessage(BM_GETIMAGE, IMAGE_BITMAP));
}

// Empty so that a class for owner-drawn buttons can override it; other buttons need no drawing
// code.
void CButton::DrawItem(DRAWITEMSTRUCT*)
{
}

BOOL CButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    return platform::DrawReflectedItem(*this, message, wParam, lParam, result);
}
