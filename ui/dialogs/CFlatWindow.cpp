/*
 * Works out where the parts of a flat window lie, from its size, its style bits and the flags its
 * frame was made with; nothing is drawn or moved here. The border size feeds the frame size and
 * the border sides, and these two give the visible rectangle. GetCaptionLayout puts the caption
 * inside that rectangle, places the buttons from the right edge and gives the icon and the title
 * what remains.
 */
#include "ui/dialogs/CFlatWindow.h"

#include "platform/mfc/core/CWnd.h"
#include "platform/window/NonClientArea.h"
#include "platform/window/SystemMetrics.h"
#include "platform/display/SystemInformation.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowTree.h"
#include "ui/dialogs/CFlatCaptionPainter.h"
#include "ui/dialogs/FlatFrameMetrics.h"

#include <algorithm>

namespace {

bool IsMaximizedStyle(DWORD style)
{
    return (style & WS_MAXIMIZE) != 0;
}

}

CWnd* CFlatWindow::GetParentWindow()
{
    CWnd* window = GetWindow();
    if (window == nullptr || window->m_hWnd == nullptr)
        return nullptr;
    return CWnd::FromHandle(::GetParent(window->m_hWnd));
}

CWnd* CFlatWindow::GetOwnerWindow()
{
    CWnd* window = GetWindow();
    if (window == nullptr || window->m_hWnd == nullptr)
        return nullptr;
    return CWnd::FromHandle(::GetWindow(window->m_hWnd, GW_OWNER));
}

int CFlatWindow::GetBorderSize()
{
    return GetFlatBorderSize();
}

// The border is part of a restored caption but not of a maximized one, and the scaled height loses
// its fraction. With a set height of 30 and a scale of 1.25, the result is 37 when maximized and
// 37 plus the border when restored.
int CFlatWindow::GetCaptionHeight(DWORD style)
{
    // WS_CAPTION consists of two bits, so the whole mask is compared; WS_BORDER alone is no
    // caption.
    if (!m_flat)
        return (style & WS_CAPTION) == WS_CAPTION ? ::GetSystemMetrics(SM_CYCAPTION) : 0;
    const bool maximized = IsMaximizedStyle(style);
    if (!m_hasCaption)
        return maximized ? 0 : GetBorderSize();
    const double scale = GetFlatInterfaceScale();
    if (maximized) {
        const int height = m_captionHeight == kDefaultCaptionHeight ? kFlatMaximizedCaptionHeight : m_captionHeight;
        return static_cast<int>(height * scale);
    }
    int height = m_captionHeight;
    if (height == kDefaultCaptionHeight)
        height = m_sizable ? kFlatCaptionHeight : kFlatFixedCaptionHeight;
    return static_cast<int>(height * scale) + GetBorderSize();
}

SIZE CFlatWindow::GetFrameSize(DWORD style)
{
    if (m_flat && !IsMaximizedStyle(style)) {
        const int border = GetBorderSize();
        return SIZE{border, border};
    }
    return SIZE{::GetSystemMetrics(SM_CXFRAME), ::GetSystemMetrics(SM_CYFRAME)};
}

CRect CFlatWindow::GetVisibleRect(SIZE windowSize, DWORD style, DWORD exStyle)
{
    CRect visible(0, 0, windowSize.cx, windowSize.cy);
    if (!m_flat || IsMaximizedStyle(style))
        return visible;
    // What the frame takes beyond the drawn border strips lies outside the visible window.
    const SIZE frame = GetFrameSize(style);
    const FlatBorderSides sides = GetBorderSides(style, exStyle);
    // A tool window has no side or bottom strips, so with a border of 1 a 200 by 100 window is
    // visible from 1 to 199 across and down to 99. With strips on those sides the differences are
    // zero.
    visible.left += frame.cx - sides.left;
    visible.right -= frame.cx - sides.right;
    visible.bottom -= frame.cy - sides.bottom;
    return visible;
}

FlatBorderSides CFlatWindow::GetBorderSides(DWORD style, DWORD exStyle)
{
    if (IsMaximizedStyle(style))
        return {};
    const int border = GetBorderSize();
    if ((exStyle & WS_EX_TOOLWINDOW) != 0)
        return FlatBorderSides{0, border, 0, 0};
    return FlatBorderSides{border, border, border, border};
}

FlatCaptionLayout CFlatWindow::GetCaptionLayout(SIZE windowSize, DWORD style, DWORD exStyle, int clientTop,
                                                bool hasIcon)
{
    FlatCaptionLayout layout;
    layout.visible = GetVisibleRect(windowSize, style, exStyle);
    layout.sides = GetBorderSides(style, exStyle);
    if (!m_hasCaption)
        return layout;
    layout.caption = CRect(layout.visible.left + layout.sides.left, layout.visible.top + layout.sides.top,
                           layout.visible.right - layout.sides.right, clientTop);
    const CRect& caption = layout.caption;
    // Without room for a caption the button flags stay false and the part rectangles stay empty.
    if (caption.right <= caption.left || caption.bottom <= caption.top)
        return layout;

    // The maximize bit is masked out so that buttons and icon keep their restored size when the
    // window is maximized.
    const int side = GetCaptionHeight(style & ~static_cast<DWORD>(WS_MAXIMIZE));
    const int width = static_cast<int>(side * kFlatCaptionButtonAspect);
    layout.buttonWidth = width;
    layout.hasMaximize = (style & WS_MAXIMIZEBOX) != 0;
    layout.hasMinimize = (style & WS_MINIMIZEBOX) != 0;
    // A button that would start left of the caption is cut at its left edge, and one without
    // room at all stays empty.
    const auto button = [&](int slot) {
        // Slots count from the right: with the caption ending at 300 and a width of 40, slot 0
        // spans 260 to 300 and slot 1 spans 220 to 260.
        const int right = caption.right - slot * width;
        const int left = std::max(right - width, caption.left);
        if (right <= left)
            return CRect();
        return CRect(left, caption.top, right, caption.bottom);
    };
    layout.close = button(0);
    if (layout.hasMaximize)
        layout.maximize = button(1);
    if (layout.hasMinimize)
        layout.minimize = button(layout.hasMaximize ? 2 : 1);

    const int buttons = 1 + (layout.hasMaximize ? 1 : 0) + (layout.hasMinimize ? 1 : 0);
    // The icon is left out unless its full square fits beside the buttons.
    if (hasIcon && caption.right - buttons * width - caption.left >= side)
        layout.icon = CRect(caption.left, caption.top, caption.left + side, caption.top + side);
    layout.title = CFlatCaptionPainter::TitleRect(caption, layout.icon, width, layout.hasMinimize, layout.hasMaximize);
    return layout;
}
