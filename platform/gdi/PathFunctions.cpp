/*
 * Finds the device context behind the handle and moves its path through its states: BeginPath
 * starts recording, EndPath is accepted only while recording, and PathToRegion only once the path
 * is closed.
 */
#include "platform/gdi/PathFunctions.h"

#include "platform/base/LastError.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Region.h"

BOOL BeginPath(HDC dc)
{
    const auto found = platform::LookUpDeviceContext(dc);
    if (!found)
        return FALSE;
    found->BeginPath();
    return TRUE;
}

BOOL EndPath(HDC dc)
{
    const auto found = platform::LookUpDeviceContext(dc);
    if (!found)
        return FALSE;
    if (found->GetPathState() != platform::PathState::Recording) {
        SetLastError(ERROR_CAN_NOT_COMPLETE);
        return FALSE;
    }
    found->ClosePath();
    return TRUE;
}

HRGN PathToRegion(HDC dc)
{
    const auto found = platform::LookUpDeviceContext(dc);
    if (!found)
        return nullptr;
    if (found->GetPathState() != platform::PathState::Closed) {
        SetLastError(ERROR_CAN_NOT_COMPLETE);
        return nullptr;
    }
    const cairo_fill_rule_t rule =
        found->PolyFillMode() == WINDING ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD;
    // The path is dropped only after its region has a handle, so a failed conversion leaves it
    // closed and PathToRegion can be called again.
    const HRGN region = platform::InsertRegion(platform::RasterisePath(found->RecordedPath(), rule));
    if (region != nullptr)
        found->DiscardPath();
    return region;
}
