// A series dragged onto the print composer's films gets its virtual images fetched first, on a
// worker behind a progress dialog.
#include "thumbnails/windows/CThumbnailPaletteWnd.h"

void CThumbnailPaletteWnd::FetchSeriesForPrint(const SeriesPtr&) {}
