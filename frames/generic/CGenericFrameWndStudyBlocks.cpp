// Expanding and collapsing the study blocks of every thumbnails palette of a frame.
#include "frames/generic/CGenericFrameWnd.h"

#include "frames/neighbours/ThumbnailPalettes.h"

#include <vector>

void CGenericFrameWnd::OnCollapseAllStudies()
{
    // Walks a copy, because RemoveThumbnailsPalette erases from the member list and would
    // invalidate the loop if a palette went away during a call.
    const std::vector<CThumbnailPaletteWnd*> palettes = m_thumbnailsPalettes;
    for (CThumbnailPaletteWnd* palette : palettes)
        GetThumbnailPaletteServices().CollapseAllStudies(*palette);
}

void CGenericFrameWnd::OnExpandAllStudies()
{
    const std::vector<CThumbnailPaletteWnd*> palettes = m_thumbnailsPalettes;
    for (CThumbnailPaletteWnd* palette : palettes)
        GetThumbnailPaletteServices().ExpandAllStudies(*palette);
}

void CGenericFrameWnd::OnExpandCollapseAllStudies()
{
    // Each palette is toggled by its own call on a copied list; no common expanded or collapsed
    // state is worked out here first.
    const std::vector<CThumbnailPaletteWnd*> palettes = m_thumbnailsPalettes;
    for (CThumbnailPaletteWnd* palette : palettes)
        GetThumbnailPaletteServices().ToggleAllStudies(*palette);
}
