#pragma once
// What a segment asks of a view that shows one of its cells. The views of later folders
// implement it; a view's capabilities beyond it are asked for with a dynamic_cast to their
// interface (ISegmentImageView).
#include "frames/neighbours/ViewTypes.h"
#include "frames/roles/PinState.h"
#include "workspace/Forward.h"
#include "workspace/segments/PackedPosition.h"
#include "workspace/segments/SettingsMark.h"
#include "platform/window/ScrollBarFunctions.h"

#include "core/events/intrusive_ptr.h"

#include <cstdint>
#include <string>

class CAccessibleChild;
class CSegment;
class CWnd;
class ISegmentPane;
class ISegmentWorkingArea;
class ITransversalController;

namespace ImageData {
class Graph;
class ViewSettings;
}

namespace odm {
class SeriesBase_C;
class VirtualSlice;
}

namespace OnDemandLoad::Queue {
class Instance;
}

class ISegmentView {
public:
    // The object that owns a shown slice's image (its series), counted.
    using SliceOwner = utility::intrusive_ptr<odm::SeriesBase_C>;

    virtual ~ISegmentView() = default;

    // The pane that holds the view; null when none.
    virtual ISegmentPane* GetPane() const = 0;
    // Shown by its pane's segment, pinned by the user or pinned by a view of another class.
    virtual PinState GetPinState() const = 0;
    virtual bool IsSelectedInPane() const = 0;
    // The view's type (frames::ViewType) as its number.
    virtual std::int32_t GetViewKind() const = 0;
    // The view this one is nested in (a magnifier's host), or null.
    virtual ISegmentView* GetHostView() const = 0;
    // Whether the view shows nothing.
    virtual bool IsEmpty() const = 0;
    virtual bool HasWindow() const = 0;
    virtual bool IsVisible() const = 0;
    // The whole view is invalidated; the segments never erase its background.
    virtual void Invalidate(BOOL erase) = 0;
    // The segment the view belongs to (a pinned view's own segment); null when none.
    virtual CSegment* GetSegment() const = 0;

    // What follows has a neutral answer for a view without the ability; the views that have it
    // override it.
    bool IsPinned() const { return GetPinState() == PinState::ByUser || GetPinState() == PinState::ByOtherView; }
    // Stores the pin state and the pinned segment (kept only while pinned); whether the view is
    // pinned now.
    virtual bool SetPinState(PinState /*state*/, CSegment* /*pinnedSegment*/) { return false; }
    // Applies a segment's bag: set values apply, reset ones return to the view's defaults, unset
    // ones stay; with `fit` a view without zoom and pan in the bag fits its image to its window.
    virtual void ApplySegmentSettings(const ImageData::ViewSettings& /*settings*/, bool /*fit*/) {}
    // The two settings marks (SettingsMark bits): which settings the view holds of its own
    // (modified) and which a segment carries over as differing from the image's defaults
    // (changed). Marking a setting modified marks it changed too; clearing it modified clears
    // both; kEverySettingsMark clears all.
    virtual void MarkModified(std::uint32_t /*bits*/) {}
    virtual void ClearModified(std::uint32_t /*bits*/) {}
    virtual void MarkChanged(std::uint32_t /*bits*/) {}
    virtual void ClearChanged(std::uint32_t /*bits*/) {}
    // Queues a redraw of the whole view (RDW_ flags) unless its pane holds redraws back.
    virtual void Redraw(std::uint32_t /*flags*/) {}
    // Resets a renderer of the automatic choice.
    virtual void ResetRenderer() {}
    // Takes the colour-map choices anew and announces it.
    virtual void RefreshColorMaps() {}
    virtual std::int32_t GetOrientation() const { return 0; }
    virtual void SetOrientation(std::int32_t /*code*/, bool /*redraw*/) {}
    // Shows the slice; `owner` (the series the segment shows) owns what the view loads for it, and
    // the view keeps it.
    // NOLINTNEXTLINE(performance-unnecessary-value-param): the views take a reference of their own.
    virtual void ShowVirtualSlice(const odm::VirtualSlice& /*slice*/, SliceOwner /*owner*/, bool /*noWait*/) {}
    // The view's on-demand loading element; a view that loads nothing answers one that never
    // has anything to load.
    virtual OnDemandLoad::Queue::Instance& GetOnDemandLoader();
    // The mark a quantitative-analysis view sets on the views of its segment.
    virtual void SetHighlightMark(std::uint8_t /*mark*/) {}
    // Segment settings, copying and clearing: a bitmap view converts the bag's zoom and pan to
    // its own client area and displayed image.
    virtual void AdaptViewSettingsToView(ImageData::ViewSettings& /*settings*/) const {}
    // --- Reference lines and zoom reports
    // The view has a reference-line drawer and it is switched on.
    virtual bool IsReferenceLineDrawerOn() const { return false; }
    // A bitmap view's zoom factor and pan offset from its view transformation; false for any
    // other view.
    [[nodiscard]] virtual bool GetZoomAndPan(double& /*zoom*/, double& /*panX*/, double& /*panY*/) const
    {
        return false;
    }
    // --- View settings and window/level asked of the view alone (never handed to the scope
    // manager or the segment)
    // The view's invert becomes the value; the view announces it and redraws.
    virtual void SetInverted(bool /*inverted*/) {}
    // Back to the default window/level of the view's image and the window/level mark cleared;
    // the segments ask for the view alone (`toScope` false).
    virtual void ResetWindowLevelInScope(bool /*toScope*/) {}
    // On: every per-setting mark cleared and the reset-all mark set; off: the reset-all mark
    // cleared.
    virtual void SetAllMark(bool /*on*/) {}
    // The reset-all mark cleared, then the window/level, invert or zoom-and-pan mark set (on) or
    // cleared (off).
    virtual void SetWindowLevelMark(bool /*on*/) {}
    virtual void SetInvertMark(bool /*on*/) {}
    virtual void SetZoomAndPanMark(bool /*on*/) {}
    // A bitmap view's zoom mode; 4 and 5 are the zoom manager's modes.
    virtual std::int32_t GetZoomMode() const { return 0; }
    // A curved-reformation transversal view's controller, or null.
    virtual ITransversalController* GetTransversalController() const { return nullptr; }

    // ------------------------------------------------------------------ pinned views
    // The view takes a copy of the selection; false when it does not (the base view).
    [[nodiscard]] virtual bool ShowSelection(const ImageSelection& /*selection*/, bool /*flag*/) { return false; }
    // The view itself goes to the globally selected point (3D and section views).
    virtual void GoToSelectedPoint() {}

    // ------------------------------------------------------------------ shared view state
    // Takes the other view's cut-line sources, source object, plane and no-cut-lines flag.
    virtual void CopyCutLineState(const ISegmentView& /*other*/) {}

    // ------------------------------------------------------------------ the pane's cells
    // The view's window object; null for a view without one.
    virtual CWnd* GetWnd() const { return nullptr; }
    // The pane that holds the view now (and through it the view's frame); no-op when unchanged.
    virtual void SetPane(ISegmentPane* /*pane*/) {}
    // Moves the view's event subscriptions to the new working area; no-op when unchanged.
    virtual void OnWorkingAreaChanged(ISegmentWorkingArea* /*workingArea*/) {}
    // Takes over a few display values of the view it replaces in a cell.
    virtual void CopyViewValues(const ISegmentView& /*other*/) {}
    // The view became, or stopped being, the selected view of its pane.
    virtual void OnActivate() {}
    virtual void OnDeactivate() {}
    // The id and group index of the layout node the view was built from (-1 none).
    virtual void SetLayoutSegment(std::int32_t /*id*/, std::int32_t /*group*/) {}
    virtual std::int32_t GetLayoutSegmentId() const { return -1; }
    virtual std::int32_t GetLayoutSegmentGroup() const { return -1; }
    // A mouse mode on the view itself (`onView`), not through its frame.
    virtual void SetMouseMode(std::int32_t /*mode*/, bool /*onView*/) {}
    // Bit 0: the view is in the middle of a mouse action.
    virtual std::uint32_t GetActionState() const { return 0; }
    // A bitmap view in zoom mode 4 or 5 leaves it (with the frame's zoom manager).
    virtual void EndZoomMode() {}
    // The pane that is this view's magnifying glass, or null.
    virtual const ISegmentPane* GetMagnifierPane() const { return nullptr; }

    // --- Scroll answers of the edge controls
    // The slice query: the positions along the dimension row, then the images of the segment,
    // each with nMin 0, nPage 1, nMax the last index and nPos the current one. A view without
    // them leaves both as they are.
    virtual void GetSliceScrollInfo(SCROLLINFO& /*dimensionRow*/, SCROLLINFO& /*images*/) const {}
    // The frame query: the frames of the image shown; false (and `frames` left as it is) when
    // the view shows no image with frames.
    [[nodiscard]] virtual bool GetFrameScrollInfo(SCROLLINFO& /*frames*/) const { return false; }
    // The frame-number text of an image view and the widest text it can show (for the font);
    // false for a view that is no image view.
    [[nodiscard]] virtual bool GetFrameNumberText(std::wstring& /*text*/, std::wstring& /*widest*/) const
    {
        return false;
    }

    // --- Marks the cell frames show
    // The frame of the view's cell shows the first mark that is set: a quantitative-analysis
    // view, a section (MPR) view, a 3D crop view.
    virtual bool HasQuantitativeAnalysisMark() const { return false; }
    virtual bool HasSectionMark() const { return false; }
    virtual bool Has3DCropMark() const { return false; }

    // --- Selection, settings, graphs and the accessible child
    // Whether a view of this view's mode can show the selection (a view without modes: it can).
    virtual bool CanShowSelection(const ImageSelection& /*selection*/) const { return true; }
    // Refreshes the view after a settings change; the view ends by announcing itself
    // (notification 24).
    virtual void OnSettingsChanged() {}
    // How the images of the series a view shows changed.
    enum class SeriesContentChange : std::int32_t {
        ImagesTakenAgain = 1,  // the view takes the series' images anew
        DerivedDataDropped = 2 // the view drops only what it derived from them
    };
    virtual void OnSeriesContentChanged(SeriesContentChange /*change*/) {}
    // A bitmap view's image graph; null for any other view.
    virtual ImageData::Graph* GetImageGraph() const { return nullptr; }
    // A fusion image view's fused view, whose graph feeds the fusion; null for any other view.
    virtual ISegmentView* GetFusedView() const { return nullptr; }
    // The view's own accessible element (it describes the view's state); null when none.
    virtual CAccessibleChild* GetViewAccessibleChild() { return nullptr; }
};

// Whether the view takes part in showing a segment's images.
inline bool ShowsSegmentImages(const ISegmentView* view)
{
    return view != nullptr && frames::ToViewType(view->GetViewKind()) != frames::ViewType::CurvedReformation &&
           frames::ToViewType(view->GetViewKind()) != frames::ViewType::CprTransversal;
}
