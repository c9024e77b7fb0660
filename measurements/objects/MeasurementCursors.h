#pragma once
// The cursors the measurements show over themselves and while they move, and their loading from
// the resource module the manager names.
#include "platform/mfc/core/CRectTracker.h"
#include "platform/resources/ImageResources.h"
#include "platform/resources/ResourceModule.h"

namespace measurements {

// Over a measurement the mouse can move as a whole: the tracker's four-way arrow.
inline constexpr UINT kMeasurementHoverCursor = AFX_IDC_MOVE4WAY;
// The base's cursor while a measurement moves, and the kinds' while anything but one point moves.
inline constexpr UINT kMeasurementMoveCursor = 17765;
// Over a point that can be picked up.
inline constexpr UINT kPointHoverCursor = 142;
// While one point of a measurement moves.
inline constexpr UINT kPointMoveCursor = 823;
// While a level segment of the cardiothoracic ratio moves up and down on the image: on a view
// turned by a quarter turn it moves across the screen, on any other view up and down.
inline constexpr UINT kSegmentMoveAcrossCursor = 818;
inline constexpr UINT kSegmentMoveUpDownCursor = 820;

inline HCURSOR LoadMeasurementCursor(HINSTANCE module, UINT id)
{
    return ::LoadCursorW(module, MAKEINTRESOURCEW(static_cast<WORD>(id)));
}

}
