// The display shutters of the shown image and of its presentation states, and the overlay planes
// of both, painted over the computed bitmap.
#include "views/CImageView.h"

void CImageView::DrawShuttersAndStateOverlays(CDC* /*dc*/, ImagePtr /*image*/, ImageData::Graph* /*graph*/,
                                              const POINT* /*offset*/)
{
}

void CImageView::DrawImageOverlays(CDC* /*dc*/, ImagePtr /*image*/) {}

COLORREF CImageView::GetOverlayColor(const void* /*container*/)
{
    // The overlay planes bring their colours with them; until they are drawn, white.
    return RGB(255, 255, 255);
}

void CImageView::RebuildOverlayTiles(std::int32_t /*frame*/) {}
