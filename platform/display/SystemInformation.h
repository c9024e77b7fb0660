#pragma once
// The system's measures and parameters: the window manager's fixed frame and control measures
// joined with the screen values of the display host's monitors, and the non-client metrics.
#include "platform/gdi/LogFont.h"
#include "platform/window/SystemMetrics.h"

// The fixed measures of a standard desktop at 96 dots per inch, and the screen values of the
// host's monitors (the primary one, or all of them for the virtual screen); 0 for an index not
// known here.
int GetSystemMetrics(int index);

inline constexpr UINT SPI_GETNONCLIENTMETRICS = 0x0029;

// The frame measures and the fonts of captions, menus, status bars and message boxes.
struct NONCLIENTMETRICSW {
    UINT cbSize;   // sizeof(NONCLIENTMETRICSW), or that less the last field
    int iBorderWidth;
    int iScrollWidth;
    int iScrollHeight;
    int iCaptionWidth;
    int iCaptionHeight;
    LOGFONTW lfCaptionFont;
    int iSmCaptionWidth;
    int iSmCaptionHeight;
    LOGFONTW lfSmCaptionFont;
    int iMenuWidth;
    int iMenuHeight;
    LOGFONTW lfMenuFont;
    LOGFONTW lfStatusFont;
    LOGFONTW lfMessageFont;
    int iPaddedBorderWidth;
};
static_assert(sizeof(NONCLIENTMETRICSW) == 504, "the non-client metrics record is 504 bytes long");
