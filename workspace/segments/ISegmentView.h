#pragma once
// What a segment asks of a view that shows one of its cells. The views of later folders
// implement it; a view's capabilities beyond it are asked for with a dynamic_cast to their
// interface (ISegmentImageView).
#include "frames/roles/PinState.h"
#include "workspace/Forward.h"
#include "workspace/segments/PackedPosition.h"
#include "platform/window/ScrollBarFunctions.h"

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
class VirtualSlice;
}

// The on-demand loading element of a view, as far as a segment drives it.
class ISegmentViewLoader {
public:
    virtual ~ISegmentViewLoader() = default;
    // Nothing is pending for the view.
    virtual void ReportIdle() = 0;
    virtual void Refresh() = 0;
};

class ISegmentView {
public:
    // View kinds that take no part in showing a segment's images.
    static constexpr std::int32_t kCprViewKind = 0x803;
    static constexpr std::int32_t kCprTransversalViewKind = 0x1003;
    static constexpr std::int32_t k3DViewKind = 0x5;
    static constexpr std::int32_t kReprojectionViewKind = 0x203;
    // View kinds a segment tells apart.
    static constexpr std::int32_t kImageViewKind = 0xB;
    static constexpr std::int32_t kSectionViewKind = 0x13;
    static constexpr std::int32_t kExportedImageViewKind = 0x2B;
    static constexpr std::int32_t kFusionImageViewKind = 0x4B;
    static constexpr std::int32_t kFusionSectionViewKind = 0x93;
    static constexpr std::int32_t kStandAloneViewKind = 0x401;
    // Settings marks: which settings a view holds of its own (present) and which differ from its
    // image's defaults (differing).
    static constexpr std::uint32_t kMarkPan = 0x01;
    static constexpr std::uint32_t kMarkZoom = 0x02;
    static constexpr std::uint32_t kMarkWindowLevel = 0x04;
    static constexpr std::uint32_t kMarkThirdPreset = 0x08;
    static constexpr std::uint32_t kMarkInvert = 0x10;
    static constexpr std::uint32_t kMarkProcessing = 0x20;
    static constexpr std::uint32_t kMarkResetAll = 0x40;
    static constexpr std::uint32_t kAllMarks = 0xFFFF;

    virtual ~ISegmentView() = default;

    // The pane that holds the view; null when none.
    [[nodiscard]] virtual ISegmentPane* GetPane() const = 0;
    // Shown by its pane's segment, pinned by the user or pinned by a view of another class.
    [[nodiscard]] virtual PinState GetPinState() const = 0;
    [[nodiscard]] virtual bool IsSelectedInPane() const = 0;
    [[nodiscard]] virtual std::int32_t GetViewKind() const = 0;
    // The view this one is nested in (a magnifier's host), or null.
    [[nodiscard]] virtual ISegmentView* GetHostView() const = 0;
    // Whether the view shows nothing.
    [[nodiscard]] virtual bool IsEmpty() const = 0;
    [[nodiscard]] virtual bool HasWindow() const = 0;
    [[nodiscard]] virtual bool IsVisible() const = 0;
    virtual void Invalidate() = 0;
    // The segment the view belongs to (a pinned view's own segment); null when none.
    [[nodiscard]] virtual CSegment* GetSegment() const = 0;

    // What follows has a neutral answer for a view without the ability; the views that have it
    // override it.
    [[nodiscard]] bool IsPinned() const
    {
        return GetPinState() == PinState::ByUser || GetPinState() == PinState::ByOtherView;
    }
    // Stores the pin state and the pinned segment (kept only while pinned).
    virtual void SetPinState(PinState /*state*/, CSegment* /*pinnedSegment*/) {}
    // Applies the bag: set values apply, reset ones return to the view's defaults, unset ones
    // stay; with `fit` a view without zoom and pan in the bag fits its image to its window.
    virtual void ApplyViewSettings(const ImageData::ViewSettings& /*settings*/, bool /*fit*/) {}
    // The two settings marks (kMark... bits).
    virtual void ClearSettingMarks(std::uint32_t /*bits*/) {}
    virtual void MarkSettingsSet(std::uint32_t /*bits*/) {}
    virtual void ClearChangedMarks(std::uint32_t /*bits*/) {}
    virtual void MarkSettingsChanged(std::uint32_t /*bits*/) {}
    // Clears those bits of the view's own local changes (0xFFFF: all).
    virtual void ResetDisplayParts(std::uint32_t /*flags*/) {}
    // Queues a redraw of the whole view (RDW_ flags) unless its pane holds redraws back.
    virtual void Redraw(std::uint32_t /*flags*/) {}
    // Resets a renderer of the automatic choice.
    virtual void ResetRenderer() {}
    // Takes the colour-map choices anew and announces it.
    virtual void RefreshColorMaps() {}
    [[nodiscard]] virtual std::int32_t GetOrientation() const { return 0; }
    virtual void SetOrientation(std::int32_t /*code*/, bool /*redraw*/) {}
    virtual void ShowVirtualSlice(const odm::VirtualSlice& /*slice*/, PackedPosition /*position*/,
                                  std::uint32_t /*flags*/)
    {
    }
    [[nodiscard]] virtual ISegmentViewLoader* GetOnDemandLoader() { return nullptr; }
    // The mark a quantitative-analysis view sets on the views of its segment.
    virtual void SetHighlightMark(std::uint8_t /*mark*/) {}
    // Segment settings, copying and clearing: a bitmap view converts the bag's zoom and pan to
    // its own client area and displayed image.
    virtual void AdaptViewSettingsToView(ImageData::ViewSettings& /*settings*/) const {}
    // --- Reference lines and zoom reports
    // The view has a reference-line drawer and it is switched on.
    [[nodiscard]] virtual bool IsReferenceLineDrawerOn() const { return false; }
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
    // Back to the default window/level of the view's image; clears the window/level mark.
    virtual void ResetWindowLevel() {}
    // On: every per-setting mark cleared and the reset-all mark set; off: the reset-all mark
    // cleared.
    virtual void MarkFullReset(bool /*on*/) {}
    // The reset-all mark cleared, then the window/level, invert or zoom-and-pan mark set (on) or
    // cleared (off).
    virtual void MarkWindowLevel(bool /*on*/) {}
    virtual void MarkInvert(bool /*on*/) {}
    virtual void MarkZoomAndPan(bool /*on*/) {}
    // A bitmap view's zoom mode; 4 and 5 are the zoom manager's modes.
    [[nodiscard]] virtual std::int32_t GetZoomMode() const { return 0; }
    // A curved-reformation transversal view's controller, or null.
    [[nodiscard]] virtual ITransversalController* GetTransversalController() const { return nullptr; }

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
    [[nodiscard]] virtual CWnd* GetWnd() const { return nullptr; }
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
    [[nodiscard]] virtual std::int32_t GetLayoutSegmentId() const { return -1; }
    [[nodiscard]] virtual std::int32_t GetLayoutSegmentGroup() const { return -1; }
    // A mouse mode on the view itself (`onView`), not through its frame.
    virtual void SetMouseMode(std::int32_t /*mode*/, bool /*onView*/) {}
    // Bit 0: the view is in the middle of a mouse action.
    [[nodiscard]] virtual std::uint32_t GetActionState() const { return 0; }
    // A bitmap view in zoom mode 4 or 5 leaves it (with the frame's zoom manager).
    virtual void EndZoomMode() {}
    // The pane that is this view's magnifying glass, or null.
    [[nodiscard]] virtual const ISegmentPane* GetMagnifierPane() const { return nullptr; }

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
    [[nodiscard]] virtual bool HasQuantitativeAnalysisMark() const { return false; }
    [[nodiscard]] virtual bool HasSectionMark() const { return false; }
    [[nodiscard]] virtual bool Has3DCropMark() const { return false; }

    // --- Selection, settings, graphs and the accessible child
    // Whether a view of this view's mode can show the selection (a view without modes: it can).
    [[nodiscard]] virtual bool CanShowSelection(const ImageSelection& /*selection*/) const { return true; }
    // Refreshes the view after a settings change; the view ends by announcing itself
    // (notification 24).
    virtual void OnSettingsChanged() {}
    // A bitmap view's image graph; null for any other view.
    [[nodiscard]] virtual ImageData::Graph* GetImageGraph() const { return nullptr; }
    // A fusion image view's fused view, whose graph feeds the fusion; null for any other view.
    [[nodiscard]] virtual ISegmentView* GetFusedView() const { return nullptr; }
    // The view's own accessible element (it describes the view's state); null when none.
    [[nodiscard]] virtual CAccessibleChild* GetViewAccessibleChild() { return nullptr; }
};

// Whether the view takes part in showing a segment's images.
[[nodiscard]] inline bool ShowsSegmentImages(const ISegmentView* view)
{
    return view != nullptr && view->GetViewKind() != ISegmentView::kCprViewKind &&
           view->GetViewKind() != ISegmentView::kCprTransversalViewKind;
}
