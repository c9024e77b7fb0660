/*
 * Draws a drag outline into an off-screen picture and passes it to a layered window, which takes
 * position, size and a see-through interior from that one call.
 */
#include "toolspanel/floating/DragFeedbackPicture.h"

#include "platform/mfc/core/CDC.h"
#include "platform/mfc/looks/PixelBuffer.h"
#include "platform/window/LayeredWindows.h"

#include <algorithm>
#include <cstddef>

namespace toolspanel {

bool ShowDragFeedbackPicture(HWND window, const CRect& shape, CSize border)
{
    platform::PixelBuffer picture(shape.Width(), shape.Height());
    if (!picture.Valid())
        return false;
    std::fill_n(picture.Bits(), static_cast<std::size_t>(picture.Width()) * static_cast<std::size_t>(picture.Height()),
                0U);
    CDC dc;
    dc.Attach(picture.Dc());
    const CRect whole(0, 0, shape.Width(), shape.Height());
    dc.DrawDragRect(&whole, border, nullptr, CSize(0, 0), CDC::GetHalftoneBrush());
    CRect inside = whole;
    inside.DeflateRect(border.cx, border.cy);
    // With a border of 4, a shape 8 pixels wide has no interior left to key out.
    if (!inside.IsRectEmpty())
        dc.FillSolidRect(&inside, kDragFeedbackKey);
    // The CDC must let go here: its destructor would delete a DC that belongs to the picture.
    dc.Detach();
    const POINT position{shape.left, shape.top};
    const SIZE size{shape.Width(), shape.Height()};
    const POINT origin{0, 0};
    return ::UpdateLayeredWindow(window, nullptr, &position, &size, picture.Dc(), &origin, kDragFeedbackKey, nullptr,
                                 ULW_COLORKEY) != FALSE;
}

}
