// The value ratio window's font and size: the view text font (in the mammography frame the
// mammography font scaled to the working area), never smaller than the interface font, and a
// window just large enough for the statistic's name and the value.
#include "measurements/manager/CMeasurementValueRatioWnd.h"

#include "app/core/CQuenryApp.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/roles/IFrameWorkingArea.h"
#include "platform/gdi/Fonts.h"
#include "platform/gdi/Text.h"
#include "platform/mfc/core/CClientDC.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/display/SystemInformation.h"
#include "platform/window/WindowFunctions.h"
#include "settings/DisplayServices.h"
#include "settings/DynamicTextFonts.h"
#include "settings/MammographyDisplaySettings.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The mammography font's stored height is in tenths of a line of a working area 88 lines high.
constexpr int kMammographyLines = 88;
constexpr int kSmallestMammographyHeight = 5;
// The margin around the children, in pixels at the standard display scale.
constexpr double kMargin = 6.0;
constexpr UINT kMeasureFormat = DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX | DT_VCENTER;

// The height in pixels of the working area of the calling thread's frame; 0 without one.
int WorkingAreaHeight()
{
    auto* frame = dynamic_cast<CGenericFrameWnd*>(GetThreadFrameWnd());
    IFrameWorkingArea* area = frame != nullptr ? frame->GetWorkingArea() : nullptr;
    CWnd* window = area != nullptr ? area->GetAreaWindow() : nullptr;
    if (window == nullptr || window->GetSafeHwnd() == nullptr)
        return 0;
    CRect client;
    window->GetClientRect(&client);
    return client.Height();
}

SIZE MeasureText(HDC dc, const std::wstring& text, UINT format)
{
    RECT rect{0, 0, 0, 0};
    ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &rect, format);
    return SIZE{rect.right - rect.left, rect.bottom - rect.top};
}

}

void CMeasurementValueRatioWnd::ApplyFont()
{
    LOGFONTW description{};
    if (m_inMammography) {
        static_cast<void>(Settings::GetDynamicTextMammographyFont(&description));
        const int lines = WorkingAreaHeight() / kMammographyLines;
        const int stored = std::max(std::abs(static_cast<int>(description.lfHeight)), kSmallestMammographyHeight);
        description.lfHeight = static_cast<LONG>(stored / 10.0 * lines);
    } else {
        static_cast<void>(Settings::GetDynamicTextFont(&description));
    }
    // The interface font is the floor. Heights are compared by size: a negative height is a
    // character height and would otherwise always lose to the floor.
    LOGFONTW interfaceFont{};
    if (GetGlobalData().fontRegular.GetLogFont(&interfaceFont) != 0) {
        const auto floor = static_cast<LONG>(interfaceFont.lfHeight * Settings::GetDisplayScale());
        if (std::abs(description.lfHeight) < std::abs(floor))
            description.lfHeight = floor;
    }

    platform::GdiHandle<HFONT> font(::CreateFontIndirectW(&description));
    m_choiceButton.SetOwnFont(description);
    if (m_valueLabel.GetSafeHwnd() != nullptr)
        m_valueLabel.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font.Get()), TRUE);
    // The label has the new font now, so the old one may go.
    m_font = std::move(font);
}

void CMeasurementValueRatioWnd::Layout()
{
    if (m_hWnd == nullptr || m_choiceButton.GetSafeHwnd() == nullptr || m_valueLabel.GetSafeHwnd() == nullptr)
        return;
    std::wstring buttonText;
    m_choiceButton.GetWindowText(buttonText);
    SIZE button{0, 0};
    SIZE value{0, 0};
    {
        CClientDC dc(&m_valueLabel);
        const HGDIOBJ previous = m_font ? dc.SelectObject(static_cast<HGDIOBJ>(m_font.Get())) : nullptr;
        button = MeasureText(dc.GetSafeHdc(), buttonText, kMeasureFormat);
        value = MeasureText(dc.GetSafeHdc(), m_valueText, kMeasureFormat | DT_CENTER);
        if (previous != nullptr)
            dc.SelectObject(previous);
    }
    // The button's face needs room for its frame and arrow when it shows as a button.
    button.cx += 2 * ::GetSystemMetrics(SM_CXVSCROLL);
    const int margin = static_cast<int>(kMargin * Settings::GetDisplayScale());

    CRect window;
    GetWindowRect(&window);
    CRect client;
    GetClientRect(&client);
    int width = (window.Width() - client.Width()) + button.cx + value.cx + 2 * margin;
    const int height = (window.Height() - client.Height()) + 3 * button.cy + 2 * margin;
    if (const int minimum = GetCaptionMinWidth(); width < minimum) {
        value.cx += minimum - width;
        width = minimum;
    }

    const UINT show = CWnd::GetFocus() == this ? SWP_SHOWWINDOW : SWP_NOACTIVATE;
    SetWindowPos(nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | show);
    m_choiceButton.SetWindowPos(nullptr, margin, margin, button.cx, 3 * button.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    m_valueLabel.SetWindowPos(nullptr, button.cx + margin, static_cast<int>(1.5 * margin), value.cx, 3 * value.cy,
                              SWP_NOZORDER | SWP_NOACTIVATE);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}
