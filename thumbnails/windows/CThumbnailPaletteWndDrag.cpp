// The drag of a series or key object selection from a caption or tab: its feedback while the
// pointer moves, with the hover state and the tooltip relay of every move over the palette.
#include "thumbnails/windows/CThumbnailPaletteWnd.h"

BOOL CThumbnailPaletteWnd::PreTranslateMessage(MSG* message)
{
    return CWnd::PreTranslateMessage(message);
}
