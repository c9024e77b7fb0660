// Tips over cut labels (LVS_EX_LABELTIP) and selection by a resting pointer
// (LVS_EX_TRACKSELECT).
#include "platform/controls/ListViewControl.h"

#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/Text.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"

namespace platform {

namespace {

// The label tip's tool in the list's tooltip.
constexpr UINT_PTR kLabelTipTool = 0x4C54;
// How long the pointer rests before a tracking list selects.
constexpr UINT kHoverSelectTime = 400;
// The report label's text starts this far into the label, as it is painted.
constexpr int kLabelTipPadding = 2;

}

void ListViewControl::UpdateLabelTip(const LVHITTESTINFO& test)
{
    if ((m_exStyle & LVS_EX_LABELTIP) == 0)
        return;
    const int item = test.iItem;
    bool cut = false;
    std::wstring text;
    RECT label{};
    if (ValidItem(item) && (test.flags & LVHT_ONITEMLABEL) != 0 && test.iSubItem == 0) {
        text = TextOf(item, 0);
        label = PartsOf(item).label;
        const HDC dc = GetDC(Window());
        const HGDIOBJ old = SelectFont(dc);
        RECT measure = label;
        if (Report()) {
            SIZE size{};
            GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
            cut = size.cx + 2 * kLabelTipPadding > label.right - label.left;
        } else if (item != m_focus) {
            DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &measure,
                      DT_CALCRECT | DT_WORDBREAK | DT_CENTER | DT_NOPREFIX | DT_EDITCONTROL);
            cut = measure.bottom > label.bottom;
        }
        if (old != nullptr)
            SelectObject(dc, old);
        ReleaseDC(Window(), dc);
    }
    if (!cut) {
        HideLabelTip();
        return;
    }
    if (item == m_labelTipItem)
        return;
    if (m_tooltip == nullptr && !m_tooltipGiven) {
        m_tooltip = CreateWindowExW(0, L"tooltips_class32", nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, 0, 0, 0, 0,
                                    Window(), nullptr, nullptr, nullptr);
        m_ownTooltip = m_tooltip != nullptr;
        m_labelTool = false;
    }
    if (m_tooltip == nullptr)
        return;
    TOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_TRACK | TTF_ABSOLUTE;
    tool.hwnd = Window();
    tool.uId = kLabelTipTool;
    tool.lpszText = text.data();
    if (!m_labelTool) {
        SendMessageW(m_tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
        m_labelTool = true;
    } else {
        SendMessageW(m_tooltip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
    }
    POINT corner{label.left, label.top};
    ClientToScreen(Window(), &corner);
    SendMessageW(m_tooltip, TTM_TRACKPOSITION, 0,
                 static_cast<LPARAM>(MAKELONG(static_cast<WORD>(corner.x), static_cast<WORD>(corner.y))));
    SendMessageW(m_tooltip, TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));
    m_labelTipItem = item;
    TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, Window(), 0};
    TrackMouseEvent(&track);
}

void ListViewControl::HideLabelTip()
{
    if (m_labelTipItem < 0)
        return;
    m_labelTipItem = -1;
    if (m_tooltip == nullptr || !m_labelTool)
        return;
    TOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.hwnd = Window();
    tool.uId = kLabelTipTool;
    SendMessageW(m_tooltip, TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&tool));
}

void ListViewControl::ArmHoverSelect()
{
    if ((m_exStyle & LVS_EX_TRACKSELECT) != 0 && ValidItem(m_hot))
        SetTimer(Window(), kHoverSelectTimerId, kHoverSelectTime, nullptr);
}

}
