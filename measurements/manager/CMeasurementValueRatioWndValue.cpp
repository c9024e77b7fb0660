// The value the window shows and hands out: the label's text, the copy on the clipboard by
// Ctrl+C or the context menu.
#include "measurements/manager/CMeasurementValueRatioWnd.h"

#include "measurements/MeasurementValues.h"
#include "measurements/manager/CMeasurementValueRatio.h"
#include "platform/controls/MenuFunctions.h"
#include "platform/mfc/bars/CContextMenuManager.h"
#include "platform/resources/ResourceModule.h"
#include "platform/window/ClipboardFunctions.h"
#include "platform/window/InputFunctions.h"

#include <cwchar>

namespace {

// Returned as it stands, not run through swprintf, so a single percent sign is enough.
constexpr wchar_t kUndefinedValue[] = L"??? %";
constexpr int kCopiedPrecision = 2;
constexpr UINT_PTR kCopyKey = 'C';

}

std::wstring CMeasurementValueRatioWnd::FormatValue(bool forClipboard) const
{
    // Without an owner the missing-value constant stands in, so both cases end in the one test
    // below.
    const double ratio = m_owner != nullptr ? m_owner->GetRatio(m_statistic) : kMissingMeasurementValue;
    if (ratio == kMissingMeasurementValue)
        return kUndefinedValue;
    wchar_t text[400] = {};
    // A ratio of 0.05 gives "5.00 %" for the clipboard; the label pads the number to five
    // characters and shows " 5.00 %" with a leading space.
    if (forClipboard)
        std::swprintf(text, std::size(text), L"%.*lf %%", kCopiedPrecision, ratio * 100.0);
    else
        std::swprintf(text, std::size(text), L"%5.2lf %%", ratio * 100.0);
    return text;
}

void CMeasurementValueRatioWnd::UpdateValue()
{
    const std::wstring text = FormatValue(false);
    // Texts are compared, not ratios: a change too small to alter the second decimal neither
    // touches the label nor redraws the views.
    if (text == m_valueText)
        return;
    m_valueText = text;
    if (m_valueLabel.GetSafeHwnd() != nullptr)
        m_valueLabel.SetWindowText(m_valueText.c_str());
    // The regions' label boxes show the ratio too.
    if (m_owner != nullptr)
        CMeasurementValueRatio::RedrawRegionViews(m_owner->GetRegionA().view, m_owner->GetRegionB().view);
}

void CMeasurementValueRatioWnd::CopyValue()
{
    // Formatted afresh from the owner rather than taken from m_valueText; without a ratio the
    // placeholder text is copied.
    static_cast<void>(platform::PutClipboardText(m_hWnd, FormatValue(true)));
}

void CMeasurementValueRatioWnd::OnContextMenu(HWND, CPoint point)
{
    const HMENU menu = ::LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCEW(kContextMenuId));
    if (menu == nullptr)
        return;
    // The menu's loop may stop the ratio, which destroys this window and deletes the object.
    const HWND self = m_hWnd;
    UINT command = 0;
    if (const HMENU popup = ::GetSubMenu(menu, 0))
        command = TrackPopupMenuOfApplication(popup, point.x, point.y, this);
    ::DestroyMenu(menu);
    // Tested through the local copy, since reading m_hWnd would already touch an object that may
    // be deleted.
    if (::IsWindow(self) == FALSE)
        return;
    if (command == kCopyCommand)
        CopyValue();
}

INT_PTR CMeasurementValueRatioWnd::OnKeyNotification(UINT_PTR first, UINT_PTR)
{
    constexpr INT_PTR kTaken = 0;
    constexpr INT_PTR kNotTaken = 1;
    // GetKeyState is negative while the key is down, so zero or more means Ctrl is not held.
    if (m_hWnd == nullptr || !IsCaptionActive() || first != kCopyKey || ::GetKeyState(VK_CONTROL) >= 0)
        return kNotTaken;
    CopyValue();
    return kTaken;
}
