// The hover tracking of the blocks' headers as the pointer moves over the palette.
#include "thumbnails/windows/CThumbnailPaletteWnd.h"

#include "thumbnails/model/CThmbStudyInfo.h"

void CThumbnailPaletteWnd::UpdateHover(CPoint) {}
