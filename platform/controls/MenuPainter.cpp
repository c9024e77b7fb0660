// The plain look of pop-up menus: the menu colour, a highlight bar, greyed text, a tick for
// checked items and a round bullet for checked radio items, a line for separators and a
// triangle for items that open a submenu.
#include "platform/controls/PopupMenuLoop.h"

#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/ShapeFunctions.h"
#include "platform/gdi/SystemColors.h"
#include "platform/gdi/Text.h"

#include <algorithm>
#include <atomic>
#include <mutex>

namespace {

constexpr int kCheckRoom = 22;     // left of the text: the check mark
constexpr int kArrowRoom = 20;     // right of the text: the submenu arrow
constexpr int kShortcutGap = 24;   // between the label and its shortcut text
constexpr int kSeparatorHeight = 7;

// The label and the shortcut text of an item ("Open\tCtrl+O").
std::pair<std::wstring, std::wstring> SplitMenuText(const std::wstring& text)
{
    const std::size_t tab = text.find(L'\t');
    if (tab == std::wstring::npos)
        return {text, {}};
    return {text.substr(0, tab), text.substr(tab + 1)};
}

int MenuTextWidth(HDC dc, const std::wstring& text, UINT format)
{
    if (text.empty())
        return 0;
    RECT rect{0, 0, 0, 0};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &rect, format | DT_SINGLELINE | DT_CALCRECT);
    return rect.right - rect.left;
}

std::mutex painterLock;
std::shared_ptr<platform::MenuPainter> currentPainter;

}

SIZE platform::MenuPainter::MeasureItem(HDC dc, const MenuItemView& item)
{
    if ((item.flags & MF_SEPARATOR) != 0)
        return SIZE{kCheckRoom + kArrowRoom, kSeparatorHeight};
    const auto [label, shortcut] = SplitMenuText(item.text);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    const int labelWidth = MenuTextWidth(dc, label, 0);
    const int shortcutWidth = MenuTextWidth(dc, shortcut, DT_NOPREFIX);
    const int width = kCheckRoom + labelWidth + (shortcutWidth > 0 ? kShortcutGap + shortcutWidth : 0) + kArrowRoom;
    return SIZE{width, std::max<int>(metrics.tmHeight + 6, 20)};
}

void platform::MenuPainter::DrawBackground(HDC dc, const RECT& rect)
{
    FillRect(dc, &rect, GetSysColorBrush(COLOR_MENU));
    FrameRect(dc, &rect, GetSysColorBrush(COLOR_BTNSHADOW));
}

void platform::MenuPainter::DrawItem(HDC dc, const MenuItemView& item, const RECT& rect, bool selected)
{
    if ((item.flags & MF_SEPARATOR) != 0) {
        const int middle = (rect.top + rect.bottom) / 2;
        const RECT line{rect.left + 2, middle, rect.right - 2, middle + 1};
        FillRect(dc, &line, GetSysColorBrush(COLOR_BTNSHADOW));
        return;
    }
    const bool greyed = (item.flags & (MF_GRAYED | MF_DISABLED)) != 0;
    if (selected)
        FillRect(dc, &rect, GetSysColorBrush(COLOR_HIGHLIGHT));
    const COLORREF textColor = greyed ? GetSysColor(COLOR_GRAYTEXT)
                                      : GetSysColor(selected ? COLOR_WINDOW : COLOR_WINDOWTEXT);
    SetTextColor(dc, textColor);
    SetBkMode(dc, TRANSPARENT);
    const HBRUSH mark = CreateSolidBrush(textColor);
    if ((item.flags & (MF_CHECKED | MFT_RADIOCHECK)) == (MF_CHECKED | MFT_RADIOCHECK)) {
        // A round bullet 7 pixels across, centred where the tick would be.
        const int x = rect.left + 10;
        const int y = (rect.top + rect.bottom) / 2;
        constexpr int kHalfWidths[] = {1, 2, 3, 3, 3, 2, 1};
        for (int row = 0; row < 7; ++row) {
            const RECT line{x - kHalfWidths[row], y - 3 + row, x + kHalfWidths[row] + 1, y - 2 + row};
            FillRect(dc, &line, mark);
        }
    } else if ((item.flags & MF_CHECKED) != 0) {
        // A tick: a short stroke down and a long one up.
        const int x = rect.left + 6;
        const int y = (rect.top + rect.bottom) / 2;
        for (int step = 0; step < 3; ++step) {
            const RECT dot{x + step, y + step - 1, x + step + 1, y + step + 2};
            FillRect(dc, &dot, mark);
        }
        for (int step = 0; step < 6; ++step) {
            const RECT dot{x + 3 + step, y + 1 - step, x + 4 + step, y + 4 - step};
            FillRect(dc, &dot, mark);
        }
    }
    const auto [label, shortcut] = SplitMenuText(item.text);
    RECT textRect{rect.left + kCheckRoom, rect.top, rect.right - kArrowRoom, rect.bottom};
    DrawTextW(dc, label.c_str(), static_cast<int>(label.size()), &textRect, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    if (!shortcut.empty())
        DrawTextW(dc, shortcut.c_str(), static_cast<int>(shortcut.size()), &textRect,
                  DT_SINGLELINE | DT_VCENTER | DT_RIGHT | DT_NOPREFIX);
    if ((item.flags & MF_POPUP) != 0) {
        // A small triangle pointing right, 4 pixels deep.
        const int x = rect.right - kArrowRoom + 8;
        const int y = (rect.top + rect.bottom) / 2;
        for (int column = 0; column < 4; ++column) {
            const RECT bar{x + column, y - 3 + column, x + column + 1, y + 4 - column};
            FillRect(dc, &bar, mark);
        }
    }
    DeleteObject(mark);
}

void platform::SetMenuPainter(std::shared_ptr<MenuPainter> painter)
{
    std::lock_guard guard(painterLock);
    currentPainter = std::move(painter);
}

std::shared_ptr<platform::MenuPainter> platform::GetMenuPainter()
{
    std::lock_guard guard(painterLock);
    if (!currentPainter)
        currentPainter = std::make_shared<MenuPainter>();
    return currentPainter;
}
