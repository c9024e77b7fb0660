#pragma once
// A segment for the frames' tests: a test sets what it answers and reads what the frames asked of
// it. It also carries the answers of the operations the screen-segment services give for a
// segment (FakeScreenSegments reads and records them here). A test that needs a call to act
// derives from it.
#include "core/events/intrusive_ptr.h"
#include "frames/roles/IFrameSegment.h"

#include <cstdint>
#include <string>
#include <vector>

class IFrameView;

namespace odm {
class Image;
class SeriesBase_C;
}

namespace framefakes {

class FakeSegment : public IFrameSegment {
public:
    using SeriesPtr = utility::intrusive_ptr<odm::SeriesBase_C>;
    using ImagePtr = utility::intrusive_ptr<odm::Image>;

    // --- What it answers
    std::int32_t segmentType = 0;
    SegmentDisplayMode displayMode = SegmentDisplayMode::Stack;
    std::string study; // the UID of the study it shows
    bool canScrollBack = false;
    bool canScrollForward = false;
    // What CanScroll answers for a step back and forward.
    bool canStepBack = false;
    bool canStepForward = false;
    std::int32_t slabMode = 0;
    std::int32_t defaultSlabMode = 0;
    double seriesSlabThickness = 0.0;
    double maxSlabThickness = -1.0;

    // --- What it was asked
    int scrollsToStart = 0;
    int scrollsToEnd = 0;
    struct ScrollQuery {
        IFrameView* view;
        bool backward;
        bool operator==(const ScrollQuery&) const = default;
    };
    // A query, recorded all the same.
    mutable std::vector<ScrollQuery> scrollQueries;
    struct Slab {
        std::int32_t mode;
        double thickness;
        bool flag;
        bool operator==(const Slab&) const = default;
    };
    std::vector<Slab> slabs;
    int windowLevelResets = 0;
    struct ZoomPan {
        IFrameView* view;
        double zoom;
        double panX;
        double panY;
        bool operator==(const ZoomPan&) const = default;
    };
    std::vector<ZoomPan> zoomPans;
    std::vector<IFrameView*> zoomPanViews; // whose own zoom and pan it took
    std::vector<IFrameView*> cutLineSharers;

    // --- The services' operations on a segment: answers
    bool registered = true; // listed by the manager
    bool linkedPair = false;
    std::uint32_t pairFlags = 0;
    IFrameView* viewAtOrAfter = nullptr;
    IFrameView* firstView = nullptr;
    SeriesPtr current;
    bool keyObjects = false;
    bool sameThickness = false;
    bool holdsImageSet = false;
    bool syncsToView = false;

    // --- The services' operations on a segment: what it was asked
    int staleMarks = 0;
    int selectionsShown = 0; // through the manager, as one of a linked pair
    std::vector<std::uint32_t> changedGroupsCleared;
    int viewSettingsApplied = 0;
    int selectionsPut = 0; // its own selection, put by the frames
    std::vector<IFrameView*> syncedToViews;
    struct ShownAtPosition {
        IFrameView* view;
        ImagePtr image;
        bool sameSeries;
        int number;
    };
    std::vector<ShownAtPosition> shownAtPosition;

    // --- IFrameSegment
    std::int32_t GetSegmentType() const override { return segmentType; }
    SegmentDisplayMode GetDisplayMode() const override { return displayMode; }
    bool ContainsStudy(const std::string& studyInstanceUid) const override { return study == studyInstanceUid; }
    bool CanScrollBack() const override { return canScrollBack; }
    bool CanScrollForward() const override { return canScrollForward; }
    void ScrollToStart() override { ++scrollsToStart; }
    void ScrollToEnd() override { ++scrollsToEnd; }
    bool CanScroll(IFrameView& view, bool backward) const override
    {
        scrollQueries.push_back({&view, backward});
        return backward ? canStepBack : canStepForward;
    }
    std::int32_t GetSlabMode() const override { return slabMode; }
    std::int32_t GetDefaultSlabMode() const override { return defaultSlabMode; }
    double GetSeriesSlabThickness() const override { return seriesSlabThickness; }
    double GetMaxSlabThickness() const override { return maxSlabThickness; }
    void SetSlab(std::int32_t mode, double thickness, bool flag) override { slabs.push_back({mode, thickness, flag}); }
    void ResetWindowLevel(const odm::Series*, const odm::IStudy*) override { ++windowLevelResets; }
    void SetZoomAndPan(IFrameView& view, double zoom, double panX, double panY) override
    {
        zoomPans.push_back({&view, zoom, panX, panY});
    }
    void OnViewZoomPanChanged(IFrameView& view) override { zoomPanViews.push_back(&view); }
    void ShareCutLineState(IFrameView& view) override { cutLineSharers.push_back(&view); }
};

}
