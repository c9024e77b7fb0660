#pragma once
// The screen's format as drawing code asks for it (GetDeviceCaps), and the record a display host
// fills in: 32 bits a pixel at 96 dots per inch, 1920 x 1080, until a host says otherwise.
#include "platform/base/Types.h"

inline constexpr int TECHNOLOGY = 2;
inline constexpr int HORZSIZE = 4;   // millimetres
inline constexpr int VERTSIZE = 6;
inline constexpr int HORZRES = 8;
inline constexpr int VERTRES = 10;
inline constexpr int BITSPIXEL = 12;
inline constexpr int PLANES = 14;
inline constexpr int LOGPIXELSX = 88;
inline constexpr int LOGPIXELSY = 90;
inline constexpr int PHYSICALWIDTH = 110;
inline constexpr int PHYSICALHEIGHT = 111;
inline constexpr int PHYSICALOFFSETX = 112;
inline constexpr int PHYSICALOFFSETY = 113;

// What TECHNOLOGY answers.
inline constexpr int DT_RASDISPLAY = 1;
inline constexpr int DT_RASPRINTER = 2;

// A printer DC answers its page: HORZRES and VERTRES the printable area in pixels, HORZSIZE
// and VERTSIZE the same in whole millimetres, the physical page and its unprintable left and
// top edges, the resolution, 24 bits a pixel. Every other DC answers the screen's values (no
// physical page: 0). 0 for a bad DC (ERROR_INVALID_HANDLE) or an index not listed above.
int GetDeviceCaps(HDC dc, int index);

namespace platform {

struct ScreenFormat {
    int bitsPerPixel = 32;
    int dotsPerInch = 96;
    int width = 1920;
    int height = 1080;
};

// Any thread.
ScreenFormat GetScreenFormat();
void SetScreenFormat(const ScreenFormat& format);

}
