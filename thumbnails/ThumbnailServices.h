#pragma once
// The thumbnails' answers to the frames, installed once while the program starts.
#include "frames/neighbours/ThumbnailPalettes.h"

namespace thumbnails {

// Every thumbnails bar holds a real palette from now on, and the frames' calls reach it; the
// frames show what a thumbnail dropped on a view or clicked in a grid stands for.
void RegisterThumbnailServices();

// What the frames ask of a palette, each a call of the palette itself.
class PaletteServices : public ThumbnailPaletteServices {
public:
    void Resort(CThumbnailPaletteWnd& palette) override;
    void RefreshBlocks(CThumbnailPaletteWnd& palette) override;

    void ApplyDisplayValue(CThumbnailPaletteWnd& palette, UINT_PTR value) override;
    void InvalidateFrom(CThumbnailPaletteWnd& palette, int block) override;
    void ApplySecondDisplayValue(CThumbnailPaletteWnd& palette, UINT_PTR value) override;

    void RemoveStudy(CThumbnailPaletteWnd& palette, const std::string& studyInstanceUid) override;

    // The palette shows the series' grid, collapsing the other blocks and scrolling it into view.
    void RefreshSeriesGrid(CThumbnailPaletteWnd& palette,
                           const utility::intrusive_ptr<odm::SeriesBase_C>& series) override;
    DroppedThumbItem DescribeDragItem(const DragThumbItem& item) override;
    void UpdateStudies(CThumbnailPaletteWnd& palette, bool reveal) override;
    // Nothing: the palette takes no object from the signature pane.
    void ShowSignatureObject(CThumbnailPaletteWnd& palette,
                             const utility::intrusive_ptr<odm::SeriesBase_C>& object) override;

    CThumbnailPaletteWnd* CreatePalette(CWnd& parent, bool asMain) override;
    void DeletePalette(CThumbnailPaletteWnd* palette) override;
    CWnd* GetWindowOf(CThumbnailPaletteWnd& palette) override;
    bool IsVertical(CThumbnailPaletteWnd& palette) override;
    void SetVertical(CThumbnailPaletteWnd& palette, bool vertical) override;
    // The palette's tab strip size.
    SIZE GetBlockFrameSize(CThumbnailPaletteWnd& palette) override;
    CAccessibleChild* GetAccessiblePart(CThumbnailPaletteWnd& palette) override;
    CImageThumbnailsBar::OwnedPalette MoveToToolsPage(CThumbnailPaletteWnd& palette, CWnd& page) override;
    CImageThumbnailsBar::OwnedPalette ReturnToBar(CImageThumbnailsBar::OwnedPalette palette) override;
    void CollapseAllStudies(CThumbnailPaletteWnd& palette) override;
    void ExpandAllStudies(CThumbnailPaletteWnd& palette) override;
    void ToggleAllStudies(CThumbnailPaletteWnd& palette) override;
    void SetImagesSortMode(CThumbnailPaletteWnd& palette, const std::string& studyInstanceUid, int sortMode) override;
    bool HasSelectedItems(CThumbnailPaletteWnd& palette) override;
    void SetActiveSeries(CThumbnailPaletteWnd& palette,
                         const utility::intrusive_ptr<odm::SeriesBase_C>& series) override;
    // The palette's drag has left its threshold.
    bool IsDragging(CThumbnailPaletteWnd& palette) override;
};
}
