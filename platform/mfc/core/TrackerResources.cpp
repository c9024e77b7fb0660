#include "platform/mfc/core/TrackerResources.h"

#include "platform/gdi/BitmapFunctions.h"
#include "platform/gdi/BrushFunctions.h"
#include "platform/gdi/PenFunctions.h"
#include "platform/gdi/StockObjects.h"

namespace {

struct TrackerResources {
    HBRUSH hatchBrush = nullptr;
    HPEN dottedPen = nullptr;
};

// Made by the first tracker that draws, whichever thread it runs on; the others wait for it.
const TrackerResources& Resources()
{
    static const TrackerResources resources = [] {
        TrackerResources made;
        const WORD rows[] = {0x1111, 0x2222, 0x4444, 0x8888, 0x1111, 0x2222, 0x4444, 0x8888};
        BYTE bits[16];
        for (int i = 0; i < 8; ++i) {
            bits[2 * i] = static_cast<BYTE>(rows[i] & 0xFF);
            bits[2 * i + 1] = static_cast<BYTE>(rows[i] >> 8);
        }
        if (const HBITMAP pattern = ::CreateBitmap(8, 8, 1, 1, bits); pattern != nullptr) {
            made.hatchBrush = ::CreatePatternBrush(pattern);
            // The brush keeps its own copy of the pattern.
            ::DeleteObject(pattern);
        }
        made.dottedPen = ::CreatePen(PS_DOT, 0, RGB(0, 0, 0));
        return made;
    }();
    return resources;
}

}

HBRUSH TrackerHatchBrush()
{
    return Resources().hatchBrush;
}

HPEN TrackerDottedPen()
{
    return Resources().dottedPen;
}
