#pragma once
// What the frames ask of a pane of a working area: the views of its cells and its selection, its
// grid, its window and drawing, and the working area, segment and embedded-area owner it belongs
// to. The working areas' panes implement it.
#include "core/events/intrusive_ptr.h"
#include "frames/roles/FrameIndicator.h"
#include "platform/base/Types.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

class IFrameView;
class CEmbeddedWorkingAreaGenericOwner;
class CWnd;
class IFrameSegment;
class IFrameWorkingArea;

namespace odm {
class Image;
class ImageList_C;
class QuantitativeAnalysis;
class SeriesBase_C;
}

class IFramePane {
public:
    virtual ~IFramePane() = default;

    // --- The cells and their views
    // The view in cell `index`, or null outside the grid.
    virtual IFrameView* GetCellView(std::int32_t index) const = 0;
    // The selected view, or null.
    virtual IFrameView* GetSelectedCellView() const = 0;
    // The views of all the cells, in cell order.
    virtual std::vector<IFrameView*> GetCellViews() const = 0;
    // The cell holding the view; -1 when no cell of the pane holds it (or the view is null).
    std::int32_t FindView(const IFrameView* view) const
    {
        const std::vector<IFrameView*> cells = GetCellViews();
        const auto found = std::find(cells.begin(), cells.end(), view);
        return view != nullptr && found != cells.end() ? static_cast<std::int32_t>(found - cells.begin()) : -1;
    }
    // The selected cell; -1 when none is selected.
    virtual std::int32_t GetSelectedCell() const = 0;
    // Selects cell `cell` (-1: none); false for an index outside the grid or a cell without a view.
    virtual bool SelectView(std::int32_t cell) = 0;
    // Puts the view into cell `cell` (redrawn, the old view destroyed when asked) and hands focus
    // and capture over to it.
    virtual void ReplaceCellView(std::int32_t cell, IFrameView* view, bool redraw, bool destroyOld) = 0;
    // Empties cell `cell`, which puts a fresh image view in it.
    virtual bool ClearView(std::int32_t cell) = 0;
    // Empties every cell from the last to the first, through the segment manager when the pane
    // has one; a pane whose segment is a linked pair is left alone.
    virtual void ClearAllViews() = 0;
    // The cells let go of the study (of every study for an empty UID).
    virtual void ReleaseStudy(const std::string& studyInstanceUid) = 0;
    // The pane shows the image in the view; whether it did.
    [[nodiscard]] virtual bool ShowImageInView(IFrameView& view, const utility::intrusive_ptr<odm::Image>& image) = 0;

    // --- The grid
    // The grid type; 4 is the regular grid.
    virtual std::int32_t GetGridType() const = 0;
    virtual std::int32_t GetColumns() const = 0;
    virtual std::int32_t GetRows() const = 0;
    // Sets the grid to columns x rows; false when it cannot be built (the old one stays).
    virtual bool SetGrid(std::int32_t columns, std::int32_t rows) = 0;
    // Whether the pane may show several view cells (a pane of one fixed view may not).
    virtual bool IsMultiCellAllowed() const = 0;

    // --- The window and its drawing
    // The pane's window, or null while it has none.
    virtual CWnd* GetPaneWindow() = 0;
    // Makes every view of the pane lay itself out again (and draw, with `redraw`).
    virtual void RedrawViews(bool redraw) = 0;
    // Repaints the pane and all its views, which removes a marker.
    virtual void RefreshAll() = 0;
    // Whether the pane's updates are on; views of a pane with its updates off are not drawn again
    // for what other views do.
    virtual bool AreUpdatesOn() const { return true; }
    // Draws the marker with its label over the pane's cached picture; the kind is its colour.
    virtual void ShowMarker(std::uint32_t kind, const std::wstring& text) = 0;
    // The synchronisation indicator text the pane shows now ("#NA_SYNC_SGM_COUNT_MISMATCH", " X ",
    // "#NA_SYNC_SGM_QA_GRAPH" ...); empty when it shows none.
    virtual std::wstring GetSynchronisationIndicatorText() const = 0;

    // --- Where the pane belongs
    // The working area that holds the pane, or null.
    virtual IFrameWorkingArea* GetFrameWorkingArea() const = 0;
    // The pane lays the working area it belongs to out again.
    virtual void UpdateWorkingArea() = 0;
    // The segment the pane shows, or null.
    virtual IFrameSegment* GetFrameSegment() const = 0;
    // The embedded-working-area owner of the frame that holds the pane (an extra-screen frame's
    // own, else the main frame), or null when that frame is no owner.
    virtual CEmbeddedWorkingAreaGenericOwner* GetEmbeddedWorkingAreaOwner() const = 0;

    // --- What the panes do not answer yet: nothing is hidden, in use or enlarged, nothing is
    // shown and no frame indicator is drawn
    // The per-cell in-use flag of cell `index`.
    virtual bool IsCellInUse(std::int32_t /*index*/) const { return false; }
    // The hidden mark a pane of kind 4 gives some of its cells.
    virtual bool IsCellHidden(std::int32_t /*index*/) const { return false; }
    // The pane's enlarged view, or null.
    virtual IFrameView* GetEnlargedView() const { return nullptr; }
    // The pane shows the series in the view, with the show flags.
    virtual void ShowObjectInView(IFrameView& /*view*/, const utility::intrusive_ptr<odm::SeriesBase_C>& /*series*/,
                                  UINT /*flags*/)
    {
    }
    // The touch panel's way to show the image in the view, with the same-series and
    // keep-position flags.
    virtual void ShowTouchImage(IFrameView& /*view*/, const utility::intrusive_ptr<odm::Image>& /*image*/,
                                bool /*sameSeries*/, bool /*keepPosition*/)
    {
    }
    // The pane shows the image list in the view; whether it did.
    [[nodiscard]] virtual bool ShowImageListInView(IFrameView& /*view*/,
                                                   const utility::intrusive_ptr<odm::ImageList_C>& /*images*/)
    {
        return false;
    }
    // The pane shows the analysis in the view (its curves in an analysis view).
    virtual void ShowAnalysisInView(IFrameView& /*view*/, odm::QuantitativeAnalysis& /*analysis*/) {}
    // Whether pinned cells get the pinned-frame colour (else the ordinary frame).
    virtual void SetPinnedCellFrameColour(bool /*on*/) {}
    // The frame indicator beside the pane.
    virtual frames::FrameIndicator GetFrameIndicator() const { return {}; }
    // Paints the pane's frame, and its frame indicator, into a DC.
    virtual void PaintPaneFrame(HDC /*dc*/, const RECT& /*rect*/) {}
    virtual void PaintFrameIndicator(HDC /*dc*/, const RECT& /*rect*/, COLORREF /*colour*/) {}
};
