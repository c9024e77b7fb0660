#pragma once
// Where the touch panel puts its tab list and its seven buttons: three rows of large buttons at
// the top (open, close studies, close touch mode; previous and next series; previous and next
// image) and the tab list below them, all from the interface scale and the panel's width.
#include "platform/mfc/core/CRect.h"

#include <array>

// The buttons in creation order.
enum class TouchPanelButton { OpenStudies, CloseStudies, Close, PreviousSeries, NextSeries, PreviousImage, NextImage };
inline constexpr int kTouchPanelButtonCount = 7;

struct TouchPanelLayout {
    CRect tabs;
    std::array<CRect, kTouchPanelButtonCount> buttons;
    int tabItemSide = 0; // the tab items are square
};

// `scale` the interface scale, `width` the panel's width, `border` five horizontal border widths,
// `verticalBorder` one vertical border width.
TouchPanelLayout ComputeTouchPanelLayout(double scale, int width, int border, int verticalBorder);
