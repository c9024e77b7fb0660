// The palette's context menu: which menu, which entries, their marks, and the chosen command.
#include "thumbnails/windows/CThumbnailPaletteWnd.h"

void CThumbnailPaletteWnd::ShowContextMenu(CPoint) {}
