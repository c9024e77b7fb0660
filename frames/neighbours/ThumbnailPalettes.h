#pragma once
// What the frames use of the thumbnail palettes (the study blocks a thumbnails bar shows):
// re-sorting and refreshing the blocks, the display values the main frame hands on to every
// palette, and the palette as its thumbnails bar holds it. thumbnails/ThumbnailServices.cpp
// registers the subsystem's answer at start-up; until thumbnails/ registers it (as in the frames'
// own tests), a palette is an empty window that does nothing when asked.
#include "app/core/ServiceSlot.h"
#include "core/events/intrusive_ptr.h"
#include "frames/docking/CImageThumbnailsBar.h"
#include "frames/neighbours/PresentationStates.h"
#include "platform/base/Types.h"

#include <memory>
#include <string>

class CAccessibleChild;
class CThumbnailPaletteWnd;
class CWnd;
class DragThumbItem;

namespace odm {
class SeriesBase_C;
}

// What a dragged thumbnail item carries to the view it is dropped on: the dropped object (a
// series, or a key object selection with the series that holds it), the image reference and the
// virtual slice that was dragged. Every member may be empty.
struct DroppedThumbItem {
    utility::intrusive_ptr<odm::SeriesBase_C> series;
    utility::intrusive_ptr<kos::ObjectSelection> selection;
    utility::intrusive_ptr<odm::Image> image;
    utility::intrusive_ptr<VirtualSlice> slice;
};

namespace odm {
class SeriesBase_C;
}

class ThumbnailPaletteServices {
public:
    virtual ~ThumbnailPaletteServices() = default;

    // Sorts the palette's study blocks again, lays them out and repaints.
    virtual void Resort(CThumbnailPaletteWnd& palette) = 0;
    // Refreshes each study block, lays them out and repaints.
    virtual void RefreshBlocks(CThumbnailPaletteWnd& palette) = 0;

    // --- The display values of the main frame's notifications -------------------------------------
    // Applies the display value to each study block, lays the palette out again from its first
    // block and repaints it.
    virtual void ApplyDisplayValue(CThumbnailPaletteWnd& palette, UINT_PTR value) = 0;
    // Lays the palette out again from block `block` on and repaints it at once.
    virtual void InvalidateFrom(CThumbnailPaletteWnd& palette, int block) = 0;
    // The blocks' second display value.
    virtual void ApplySecondDisplayValue(CThumbnailPaletteWnd& palette, UINT_PTR value) = 0;

    // --- Study closing ----------------------------------------------------------------------------
    // Removes the block of the study with this UID (every block for an empty UID).
    virtual void RemoveStudy(CThumbnailPaletteWnd& palette, const std::string& studyInstanceUid) = 0;

    // --- Changed series and drops ---------------------------------------------------------------
    // Hands the palette the series grid of the series (grid kind 3, index -1, shown and
    // refreshed at once, position -1).
    virtual void RefreshSeriesGrid(CThumbnailPaletteWnd& palette,
                                   const utility::intrusive_ptr<odm::SeriesBase_C>& series) = 0;
    // What the dragged item carries.
    virtual DroppedThumbItem DescribeDragItem(const DragThumbItem& item) = 0;
    // --- Thumbnails of the open studies
    // The palette shows the open studies again, each block's series list read anew; with
    // `reloadLists` (the frames' reveal) a block's first new grid is shown.
    virtual void UpdateStudies(CThumbnailPaletteWnd& palette, bool reloadLists) = 0;
    // --- A new thumbnails bar of the main frame
    // The palette marks the object the signature pane offers.
    virtual void ShowSignatureObject(CThumbnailPaletteWnd& palette,
                                     const utility::intrusive_ptr<odm::SeriesBase_C>& object) = 0;

    // --- The palette in its thumbnails bar ----------------------------------------------------------
    // A palette (the main one with `asMain`) made as a child window filling `parent`'s client
    // area; null when its window cannot be made. The caller owns it (DeletePalette). The palette
    // tells its frame while its window is destroyed (CGenericFrameWnd::RemoveThumbnailsPalette).
    [[nodiscard]] virtual CThumbnailPaletteWnd* CreatePalette(CWnd& parent, bool asMain) = 0;
    virtual void DeletePalette(CThumbnailPaletteWnd* palette) = 0;
    virtual CWnd* GetWindowOf(CThumbnailPaletteWnd& palette) = 0;
    // Whether the palette arranges its blocks one under the other; a change re-creates its fonts.
    virtual bool IsVertical(CThumbnailPaletteWnd& palette) = 0;
    virtual void SetVertical(CThumbnailPaletteWnd& palette, bool vertical) = 0;
    // The size of its first study block's tab strip; without blocks the interface text height + 5
    // each way (the stand-in answers the system frame size + 5 each way).
    virtual SIZE GetBlockFrameSize(CThumbnailPaletteWnd& palette) = 0;
    // The palette's accessible part, the first accessible child of its bar; null when none.
    virtual CAccessibleChild* GetAccessiblePart(CThumbnailPaletteWnd& palette) = 0;
    // --- The main palette in the tools panel's Thumbnails page
    // The palette leaves its thumbnails bar for `page`, laid out again and sized to the page's
    // client area where it stands; the bar is marked as emptied into the tools panel and the
    // caller holds the palette. Null (nothing moved) when it lies in no bar that holds it.
    [[nodiscard]] virtual CImageThumbnailsBar::OwnedPalette MoveToToolsPage(CThumbnailPaletteWnd& palette,
                                                                            CWnd& page) = 0;
    // The palette goes back into the main thumbnails bar of its frame, which takes it as its own
    // with its mark cleared; the palette is laid out again and sized as the bar lays it out.
    // Handed back (nothing changed) when the frame has no bar with a window or the bar holds
    // another palette.
    [[nodiscard]] virtual CImageThumbnailsBar::OwnedPalette ReturnToBar(CImageThumbnailsBar::OwnedPalette palette) = 0;
    // --- Expanding and collapsing the study blocks (nothing with fewer than two blocks) ----------
    // Collapses every expanded block.
    virtual void CollapseAllStudies(CThumbnailPaletteWnd& palette) = 0;
    // Expands every collapsed block.
    virtual void ExpandAllStudies(CThumbnailPaletteWnd& palette) = 0;
    // Expands all when a collapsed block can be expanded, else collapses all.
    virtual void ToggleAllStudies(CThumbnailPaletteWnd& palette) = 0;
    // --- A study's new image order
    // The block of the study with this UID sorts its images in the sort mode.
    virtual void SetImagesSortMode(CThumbnailPaletteWnd& palette, const std::string& studyInstanceUid,
                                   int sortMode) = 0;
    // --- Export of selected thumbnails
    // Whether the palette has selected items.
    virtual bool HasSelectedItems(CThumbnailPaletteWnd& palette) = 0;
    // --- The active series of a screen segment
    // The palette shows the series as the active one, laying its grid out again when it showed
    // another series.
    virtual void SetActiveSeries(CThumbnailPaletteWnd& palette,
                                 const utility::intrusive_ptr<odm::SeriesBase_C>& series) = 0;
    // --- A drag from the palette
    // Whether a series or key object selection dragged from the palette holds the mouse outside
    // its threshold: the views of its frame hold their cine meanwhile.
    virtual bool IsDragging(CThumbnailPaletteWnd& palette) = 0;
};

// The subsystem's answers before it registers: no action. A partial implementation derives from
// it and overrides only what it answers.
class ThumbnailPaletteStandIn : public ThumbnailPaletteServices {
public:
    void Resort(CThumbnailPaletteWnd&) override {}
    void RefreshBlocks(CThumbnailPaletteWnd&) override {}
    // Export of selected thumbnails.
    bool HasSelectedItems(CThumbnailPaletteWnd&) override { return false; }

    void ApplyDisplayValue(CThumbnailPaletteWnd&, UINT_PTR) override {}
    void InvalidateFrom(CThumbnailPaletteWnd&, int) override {}
    void ApplySecondDisplayValue(CThumbnailPaletteWnd&, UINT_PTR) override {}

    void RemoveStudy(CThumbnailPaletteWnd&, const std::string&) override {}

    void RefreshSeriesGrid(CThumbnailPaletteWnd&, const utility::intrusive_ptr<odm::SeriesBase_C>&) override {}
    // Nothing: an item no palette describes carries nothing.
    DroppedThumbItem DescribeDragItem(const DragThumbItem& item) override;
    // Thumbnails of the open studies.
    void UpdateStudies(CThumbnailPaletteWnd&, bool) override {}
    // A new thumbnails bar of the main frame.
    void ShowSignatureObject(CThumbnailPaletteWnd&, const utility::intrusive_ptr<odm::SeriesBase_C>&) override {}

    // The palette in its thumbnails bar: an empty child window in its place that fills its
    // parent, tells its frame when it goes and is its own accessible part; it keeps the
    // arrangement it is told.
    CThumbnailPaletteWnd* CreatePalette(CWnd& parent, bool asMain) override;
    void DeletePalette(CThumbnailPaletteWnd* palette) override;
    CWnd* GetWindowOf(CThumbnailPaletteWnd& palette) override;
    bool IsVertical(CThumbnailPaletteWnd& palette) override;
    void SetVertical(CThumbnailPaletteWnd& palette, bool vertical) override;
    SIZE GetBlockFrameSize(CThumbnailPaletteWnd& palette) override;
    CAccessibleChild* GetAccessiblePart(CThumbnailPaletteWnd& palette) override;
    // The main palette in the tools panel's Thumbnails page: the empty window moves as the
    // palette does.
    CImageThumbnailsBar::OwnedPalette MoveToToolsPage(CThumbnailPaletteWnd& palette, CWnd& page) override;
    CImageThumbnailsBar::OwnedPalette ReturnToBar(CImageThumbnailsBar::OwnedPalette palette) override;
    void CollapseAllStudies(CThumbnailPaletteWnd&) override {}
    void ExpandAllStudies(CThumbnailPaletteWnd&) override {}
    void ToggleAllStudies(CThumbnailPaletteWnd&) override {}
    // A study's new image order.
    void SetImagesSortMode(CThumbnailPaletteWnd&, const std::string&, int) override {}
    // The active series of a screen segment.
    void SetActiveSeries(CThumbnailPaletteWnd&, const utility::intrusive_ptr<odm::SeriesBase_C>&) override {}
    // A drag from the palette.
    bool IsDragging(CThumbnailPaletteWnd&) override { return false; }
};

// Null returns to the stand-in.
void SetThumbnailPaletteServices(std::unique_ptr<ThumbnailPaletteServices> services);
ThumbnailPaletteServices& GetThumbnailPaletteServices();
// A test's answers while the override lives.
app::ServiceOverride<ThumbnailPaletteServices> OverrideThumbnailPaletteServices(ThumbnailPaletteServices& services);
