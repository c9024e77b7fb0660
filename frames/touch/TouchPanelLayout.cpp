/*
 * Computes the panel's rectangles from the scale and width alone, without touching a window.
 * Button sizes scale, while the horizontal gaps share out whatever width is left, so a panel too
 * narrow for its buttons gets negative gaps and overlapping buttons.
 */
#include "frames/touch/TouchPanelLayout.h"

namespace {

// Every product of the scale is truncated on its own before it is added up.
int TouchScaled(double scale, int length)
{
    return static_cast<int>(length * scale);
}

CRect TouchButtonAt(int left, int top, int width, int height)
{
    return CRect{left, top, left + width, top + height};
}

}

TouchPanelLayout ComputeTouchPanelLayout(double scale, int width, int border, int verticalBorder)
{
    TouchPanelLayout layout;
    const int topArea = TouchScaled(scale, 210);
    layout.tabs = CRect{border, topArea, width - border, TouchScaled(scale, 500) + topArea};
    layout.tabItemSide = static_cast<int>((width - 30 * verticalBorder) * 0.25);

    const int buttonWidth = TouchScaled(scale, 70);
    const int firstRowHeight = TouchScaled(scale, 60);
    // At scale 1 this is (210 - 60 - 50 - 50 - 10) / 3 = 13, so the first row starts at 13 and the
    // second at 60 + 26 = 86.
    const int rowHeight = TouchScaled(scale, 50);
    // The vertical gap above each of the three rows.
    const int gap = (topArea - firstRowHeight - rowHeight - rowHeight - 10) / 3;

    // Three buttons leave four gaps: width 300, border 5 and buttons of 70 give 80 / 4 = 20, so
    // the buttons start at 25, 115 and 205.
    const int threeGap = (width - 2 * border - 3 * buttonWidth) / 4;
    auto& buttons = layout.buttons;
    buttons[static_cast<int>(TouchPanelButton::OpenStudies)] =
        TouchButtonAt(border + threeGap, gap, buttonWidth, firstRowHeight);
    buttons[static_cast<int>(TouchPanelButton::CloseStudies)] =
        TouchButtonAt(border + buttonWidth + 2 * threeGap, gap, buttonWidth, firstRowHeight);
    buttons[static_cast<int>(TouchPanelButton::Close)] =
        TouchButtonAt(border + 2 * buttonWidth + 3 * threeGap, gap, buttonWidth, firstRowHeight);

    const int twoGap = (width - 2 * border - 2 * buttonWidth) / 3;
    const int left = border + twoGap;
    const int right = border + 2 * twoGap + buttonWidth;
    const int secondTop = firstRowHeight + 2 * gap;
    // The 110 is both row heights scaled in one go, which can come out a pixel larger than the two
    // truncated separately: at 1.33 it is 146 against 79 + 66.
    const int thirdTop = TouchScaled(scale, 110) + 2 * gap + 10;
    buttons[static_cast<int>(TouchPanelButton::PreviousSeries)] =
        TouchButtonAt(left, secondTop, buttonWidth, rowHeight);
    buttons[static_cast<int>(TouchPanelButton::NextSeries)] = TouchButtonAt(right, secondTop, buttonWidth, rowHeight);
    buttons[static_cast<int>(TouchPanelButton::PreviousImage)] = TouchButtonAt(left, thirdTop, buttonWidth, rowHeight);
    buttons[static_cast<int>(TouchPanelButton::NextImage)] = TouchButtonAt(right, thirdTop, buttonWidth, rowHeight);
    return layout;
}
