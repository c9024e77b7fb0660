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

namespace {

// Whole millimetres of a length in pixels, rounded.
int Millimetres(int pixels, int dotsPerInch)
{
    return dotsPerInch > 0 ? static_cast<int>((static_cast<long long>(pixels) * 254 + dotsPerInch * 5) / (dotsPerInch * 10)) : 0;
}

int PrinterCaps(const platform::PrinterMetrics& page, int index)
{
    switch (index) {
    case TECHNOLOGY:
        return DT_RASPRINTER;
    case HORZRES:
        return page.width;
    case VERTRES:
        return page.height;
    case HORZSIZE:
        return Millimetres(page.width, page.dotsPerInchX);
    case VERTSIZE:
        return Millimetres(page.height, page.dotsPerInchY);
    case BITSPIXEL:
        return 24;
    case PLANES:
        return 1;
    case LOGPIXELSX:
        return page.dotsPerInchX;
    case LOGPIXELSY:
        return page.dotsPerInchY;
    case PHYSICALWIDTH:
        return page.physicalWidth;
    case PHYSICALHEIGHT:
        return page.physicalHeight;
    case PHYSICALOFFSETX:
        return page.offsetX;
    case PHYSICALOFFSETY:
        return page.offsetY;
    default:
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
}

}

int GetDeviceCaps(HDC dc, int index)
{
    const auto found = platform::LookUpDeviceContext(dc);
    if (!found)
        return 0;
    if (found->IsPrinter())
        return PrinterCaps(found->Printer(), index);
    const platform::ScreenFormat format = platform::GetScreenFormat();
    switch (index) {
    case TECHNOLOGY:
        return DT_RASDISPLAY;
    case HORZRES:
        return format.width;
    case VERTRES:
        return format.height;
    case HORZSIZE:
        return Millimetres(format.width, format.dotsPerInch);
    case VERTSIZE:
        return Millimetres(format.height, format.dotsPerInch);
    case BITSPIXEL:
        return format.bitsPerPixel;
    case PLANES:
        return 1;
    case LOGPIXELSX:
    case LOGPIXELSY:
        return format.dotsPerInch;
    case PHYSICALWIDTH:
    case PHYSICALHEIGHT:
    case PHYSICALOFFSETX:
    case PHYSICALOFFSETY:
        return 0;
    default:
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
}
