// The operations the palette's input and context menu give it, which do nothing until they join
// the palette; the frames already call them through the thumbnail services.
#include "thumbnails/windows/CThumbnailPaletteWnd.h"

void CThumbnailPaletteWnd::ShowObject(const RecordPtr&, bool, bool, int) {}

void CThumbnailPaletteWnd::SetImagesMode(int) {}

void CThumbnailPaletteWnd::SetDisplayMode(int) {}

void CThumbnailPaletteWnd::SetImagesSortMode(const std::string&, int) {}

void CThumbnailPaletteWnd::SortStudies() {}

void CThumbnailPaletteWnd::ResortSeries() {}

void CThumbnailPaletteWnd::OnSegmentSeriesChanged(const SeriesPtr&) {}
