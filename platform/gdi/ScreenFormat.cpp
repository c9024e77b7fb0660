#include "platform/gdi/ScreenFormat.h"

#include "platform/base/LastError.h"
#include "platform/gdi/DeviceContext.h"

#include <mutex>

namespace platform {
namespace {

struct ScreenRecord {
    std::mutex lock;   // Guards format.
    ScreenFormat format;
};

ScreenRecord& TheScreen()
{
    static ScreenRecord& screen = *new ScreenRecord;
    return screen;
}

}

ScreenFormat GetScreenFormat()
{
    ScreenRecord& screen = TheScreen();
    std::lock_guard guard(screen.lock);
    return screen.format;
}

void SetScreenFormat(const ScreenFormat& format)
{
    ScreenRecord& screen = TheScreen();
    std::lock_guard guard(screen.lock);
    screen.format = format;
}

}

int GetDeviceCaps(HDC dc, int index)
{
    if (!platform::LookUpDeviceContext(dc))
        return 0;
    const platform::ScreenFormat format = platform::GetScreenFormat();
    switch (index) {
    case HORZRES:
        return format.width;
    case VERTRES:
        return format.height;
    case BITSPIXEL:
        return format.bitsPerPixel;
    case PLANES:
        return 1;
    case LOGPIXELSX:
    case LOGPIXELSY:
        return format.dotsPerInch;
    default:
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
}
