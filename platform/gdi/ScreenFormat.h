#pragma once
// The screen's format as drawing code asks for it (GetDeviceCaps), and the record a display host
// fills in: 32 bits a pixel at 96 dots per inch, 1920 x 1080, until a host says otherwise.
#include "platform/base/Types.h"

inline constexpr int HORZRES = 8;
inline constexpr int VERTRES = 10;
inline constexpr int BITSPIXEL = 12;
inline constexpr int PLANES = 14;
inline constexpr int LOGPIXELSX = 88;
inline constexpr int LOGPIXELSY = 90;

// The screen's values whatever the DC; 0 for a bad DC (ERROR_INVALID_HANDLE) or an index not
// listed above.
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
