// The display settings every palette of a frame follows: image and series display modes, the
// images sort mode of a study, and the orders of the studies and of their series.
#include "thumbnails/windows/CThumbnailPaletteWnd.h"

void CThumbnailPaletteWnd::SetImagesMode(int) {}

void CThumbnailPaletteWnd::SetDisplayMode(int) {}

void CThumbnailPaletteWnd::SetImagesSortMode(const std::string&, int) {}

void CThumbnailPaletteWnd::SortStudies() {}

void CThumbnailPaletteWnd::ResortSeries() {}
