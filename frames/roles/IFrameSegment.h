#pragma once
// What the frames ask of a screen segment, the model behind the views of one pane: its kind and
// layout, the image navigation and slab commands, and the view state it shares among its views.
// The frames reach a segment through one of its views or panes and never keep it.
#include "frames/roles/SegmentDisplayMode.h"

#include <cstdint>
#include <string>

class IFrameView;

namespace odm {
class IStudy;
class Series;
}

class IFrameSegment {
public:
    // The segment's kind (5 a pinned segment).
    virtual std::int32_t GetSegmentType() const = 0;
    virtual SegmentDisplayMode GetDisplayMode() const = 0;
    // Whether the segment shows an image of the study with this UID.
    virtual bool ContainsStudy(const std::string& studyInstanceUid) const = 0;

    // --- Image navigation
    // Whether the segment is away from its first (last) image, and going there.
    virtual bool CanScrollBack() const = 0;
    virtual bool CanScrollForward() const = 0;
    virtual void ScrollToStart() = 0;
    virtual void ScrollToEnd() = 0;
    // Whether the view can step one image back (forward) in the segment; never for a view the
    // segments do not know.
    virtual bool CanScroll(IFrameView& view, bool backward) const = 0;

    // --- The slab
    // The mode in force (0: no slab).
    virtual std::int32_t GetSlabMode() const = 0;
    // The mode the slab commands propose: the one last used for the series, else the default of
    // its modality; and the thickness last used for the series.
    virtual std::int32_t GetDefaultSlabMode() const = 0;
    virtual double GetSeriesSlabThickness() const = 0;
    // The largest slab the segment allows in millimetres; -1 when it has no series.
    virtual double GetMaxSlabThickness() const = 0;
    // Mode 0 removes the slab; the thickness is limited to the segment's range.
    virtual void SetSlab(std::int32_t mode, double thickness, bool flag) = 0;

    // --- View state shared by the segment's views
    // A study wins over a series; neither: every image.
    virtual void ResetWindowLevel(const odm::Series* series, const odm::IStudy* study) = 0;
    // The zoom and pan of the view and of the views synchronised with it.
    virtual void SetZoomAndPan(IFrameView& view, double zoom, double panX, double panY) = 0;
    // Reads the view's zoom and pan and applies them to the segment, so its other views follow.
    virtual void OnViewZoomPanChanged(IFrameView& view) = 0;
    // Every other view of the segment takes the view's cut-line state and is redrawn.
    virtual void ShareCutLineState(IFrameView& view) = 0;

protected:
    // Segments belong to their manager.
    virtual ~IFrameSegment() = default;
};
