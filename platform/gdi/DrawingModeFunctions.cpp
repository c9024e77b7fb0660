// The modes of a DC that lines and shapes are drawn with: mix mode, polygon fill mode, arc
// direction and brush origin.
#include "platform/gdi/BrushFunctions.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/DeviceContextFunctions.h"

#include "platform/base/LastError.h"

using platform::DeviceContext;

namespace {

// Sets a mode the DC keeps through `get` and `set` when `valid`; the previous one, or 0.
template <class Get, class Set>
int SwapMode(HDC dc, int mode, bool valid, Get&& get, Set&& set)
{
    const auto found = platform::LookUpDeviceContext(dc);
    if (!found)
        return 0;
    // The DC is looked up before the mode is judged, and a refused mode leaves the DC as it was.
    if (!valid) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // Read before the set, or the caller would get the new mode back.
    const int previous = get(*found);
    set(*found, mode);
    return previous;
}

// Passes on what `get` reads. 0 stands for an unknown DC, which is distinct from the real modes
// because the platform numbers them from 1.
template <class Get>
int ReadMode(HDC dc, Get&& get)
{
    const auto found = platform::LookUpDeviceContext(dc);
    return found ? get(*found) : 0;
}

}

int SetROP2(HDC dc, int mode)
{
    // The mix modes are consecutive numbers, so a range check is enough; the other two setters
    // compare against their two values.
    return SwapMode(
        dc, mode, mode >= R2_BLACK && mode <= R2_LAST, [](const DeviceContext& d) { return d.Mix(); },
        [](DeviceContext& d, int m) { d.SetMix(m); });
}

int GetROP2(HDC dc)
{
    return ReadMode(dc, [](const DeviceContext& d) { return d.Mix(); });
}

int SetPolyFillMode(HDC dc, int mode)
{
    return SwapMode(
        dc, mode, mode == ALTERNATE || mode == WINDING, [](const DeviceContext& d) { return d.PolyFillMode(); },
        [](DeviceContext& d, int m) { d.SetPolyFillMode(m); });
}

int GetPolyFillMode(HDC dc)
{
    return ReadMode(dc, [](const DeviceContext& d) { return d.PolyFillMode(); });
}

int SetArcDirection(HDC dc, int direction)
{
    return SwapMode(
        dc, direction, direction == AD_COUNTERCLOCKWISE || direction == AD_CLOCKWISE,
        [](const DeviceContext& d) { return d.ArcDirection(); }, [](DeviceContext& d, int m) { d.SetArcDirection(m); });
}

int GetArcDirection(HDC dc)
{
    return ReadMode(dc, [](const DeviceContext& d) { return d.ArcDirection(); });
}

// Any origin is accepted, negative ones included, so only an unknown DC makes this fail.
BOOL SetBrushOrgEx(HDC dc, int x, int y, POINT* previous)
{
    const auto found = platform::LookUpDeviceContext(dc);
    if (!found)
        return FALSE;
    // The old origin is optional, and is copied out before the new one replaces it.
    if (previous != nullptr)
        *previous = found->BrushOrigin();
    found->SetBrushOrigin(POINT{x, y});
    return TRUE;
}

BOOL GetBrushOrgEx(HDC dc, POINT* origin)
{
    const auto found = platform::LookUpDeviceContext(dc);
    if (!found)
        return FALSE;
    // Here the pointer is required, unlike in SetBrushOrgEx, since the origin is all this call has
    // to give.
    if (origin == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    *origin = found->BrushOrigin();
    return TRUE;
}
