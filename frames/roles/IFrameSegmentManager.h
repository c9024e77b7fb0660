#pragma once
// What the frames ask of a frame's segment manager, the owner of the frame's segments: which
// segments there are, what goes into the views of a segment, the synchronisation of segments, and
// the editing of segments by pane in the pick modes.
#include "core/events/intrusive_ptr.h"
#include "frames/roles/PaneMarker.h"
#include "frames/roles/PinRedraw.h"
#include "frames/roles/SegmentDisplayMode.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

class IFrameView;
class CImageSet;
class IFramePane;
class FusionSettings;
class IFrameSegment;

namespace odm {
class Image;
class Series;
class SeriesBase_C;
}

class IFrameSegmentManager {
public:
    using ImagePtr = utility::intrusive_ptr<odm::Image>;
    using SeriesPtr = utility::intrusive_ptr<odm::SeriesBase_C>;

    // --- The segments
    // Whether the manager lists the segment (a change may have replaced or removed it).
    virtual bool ContainsSegment(const IFrameSegment* segment) const = 0;
    // The first segment, in the manager's order, that holds the selected view of its pane; null
    // when none does.
    virtual IFrameSegment* GetActiveSegment() const = 0;
    virtual int GetSegmentCount() const = 0;
    // Whether at least two segments show images.
    virtual bool HasTwoSegmentsWithImages() const = 0;
    // Whether two segments or more have panes (any two can be joined), and whether one segment
    // has several panes (a sequence to edit).
    virtual bool HasSeveralSegmentsWithPanes() const = 0;
    virtual bool HasMultiPaneSegment() const = 0;
    // Whether an analysis view is tied to the segment; tying the view to the segment whose images
    // it measures (null: untying the one tied).
    virtual bool HasQuantitativeAnalysisView(const IFrameSegment& segment) const = 0;
    virtual void SetQuantitativeAnalysisView(IFrameView* view, IFrameSegment& segment) = 0;

    // --- Changes every segment follows
    // Steps the images of the active segment, then synchronises the segments linked to it;
    // nothing without an active segment.
    virtual void ScrollActiveSegment(std::uint32_t steps, std::uint32_t unit, std::uint32_t third) = 0;
    // Clears every segment that shows the study (every segment for an empty UID).
    virtual void OnStudyClosing(const std::string& studyInstanceUid) = 0;
    // Every segment that shows the image lets it go; one left with nothing to show is cleared.
    virtual void OnImageRemoved(const ImagePtr& image) = 0;
    // Every segment that shows the series (every segment for none) refreshes itself.
    virtual void RefreshSegmentsShowingSeries(const odm::Series* series) = 0;
    // Every segment whose current series is one of these refreshes its images.
    virtual void RefreshSegmentsOfSeries(const std::set<SeriesPtr>& series) = 0;
    // The registrations changed (the flag: only fused views that show their fused image).
    virtual void OnCorrelationsChanged(bool flag) = 0;
    // The series' dimensions were rebuilt: the segments that show it show their selections again.
    virtual void ReapplySelectionsOfSeries(const SeriesPtr& series) = 0;
    // The display mode of the view's segment, and of every segment (which tells the frame's
    // segments changed).
    virtual void SetDisplayMode(IFrameView& view, SegmentDisplayMode mode) = 0;
    virtual void SetDisplayModeOfAll(SegmentDisplayMode mode) = 0;

    // --- What the view's segment shows
    // Switches the view's segment to the series; with `samePosition` the view first looks for
    // the slice at the plane it shows now.
    virtual void ShowSeriesInView(IFrameView& view, const SeriesPtr& series, bool samePosition) = 0;
    // Sets the slab of the view's segment (mode 0 with thickness -1: off, the values in force
    // remembered in the series; otherwise the thickness is clamped to the segment's range).
    virtual void UpdateGroupOfView(IFrameView& view, std::int32_t slabMode, double thickness) = 0;
    // Shows the set from entry `start` in the view's segment.
    virtual void ShowImageSetInView(IFrameView& view, CImageSet& set, std::int32_t start, std::int32_t slabMode,
                                    double slabThickness) = 0;
    // For a view that is not pinned and settings with a valid correlation: makes the pane's
    // segment a fusion segment when it is none and shows the base selection in it; false
    // otherwise.
    [[nodiscard]] virtual bool ShowFusionInView(const FusionSettings& fusion, IFrameView& view, const ImagePtr& image,
                                                std::int32_t slabMode, double slabThickness) = 0;
    // Shows the image through the view's segment (frame 0: none).
    virtual void ShowObjectInView(IFrameView& view, const ImagePtr& image, std::int32_t frame, bool keepViewSettings,
                                  bool frameFlag) = 0;
    // Moves the view into (pin) or out of a pinned segment of the kind; false when it cannot.
    virtual bool PinView(IFrameView& view, bool pin, PinRedraw redraw, std::int32_t kind) = 0;

    // --- Synchronisation
    // The magic synchronisation mode: 0 off, 1 automatic, 2 manual.
    virtual std::uint32_t GetSynchronisationMode() const = 0;
    // Whether a segment belongs to a synchronisation group, and whether panes can be linked.
    virtual bool HasSynchronisedSegments() const = 0;
    virtual bool CanSynchronisePanes() const = 0;
    // Enters magic synchronisation in the mode (1 automatic, 2 manual); with `relink` the
    // segments are grouped and synchronised at once.
    virtual void StartMagicSynchronisation(std::int32_t mode, bool relink) = 0;
    virtual void StopSynchronisation() = 0;
    // Every primary follows the synchronised-views options again: with `redraw` its views are
    // invalidated; with `copyGrids` its secondaries copy its pane grids, else they rebuild and
    // follow.
    virtual void ApplySyncViewsMode(bool redraw, bool copyGrids) = 0;

    // --- Editing segments by pane in the pick modes: each answers whether it was done
    // The clicked pane's segment joins the chosen pane's sequence.
    virtual bool LinkPanes(IFramePane& clicked, IFramePane& chosen) = 0;
    // A click of the remove mode: the pane stays and asks before a synchronisation is cancelled.
    virtual bool RemovePaneFromSegment(IFramePane& pane) = 0;
    // The clicked pane's segment follows the chosen pane's (sync type 1 automatic, 2 manual) at
    // once.
    virtual bool SynchronisePanes(std::int32_t syncType, IFramePane& chosen, IFramePane& clicked) = 0;
    // Takes the pane's segment and its partners out of synchronisation; refused while magic
    // synchronisation runs unless forced.
    virtual bool RemovePaneFromSynchronisation(IFramePane& pane, bool force) = 0;
    // The new grid for a synchronised pane's segment; false when the manager leaves it to the pane.
    virtual bool SetPaneGridOfSynchronised(IFramePane& pane, std::int32_t columns, std::int32_t rows) = 0;
    virtual bool SplitSegmentAtPane(IFramePane& pane) = 0;

    // --- Pane markers of the pick modes, for the pane chosen when the mode started and the pane
    // under the mouse (either may be null)
    virtual std::vector<PaneMarker> GetIdentifySequenceMarkers() const = 0;
    virtual std::vector<PaneMarker> GetLinkSequenceMarkers(IFramePane* chosen, IFramePane* pane) const = 0;
    virtual std::vector<PaneMarker> GetRemoveSequenceMarkers(IFramePane* pane) const = 0;
    virtual std::vector<PaneMarker> GetSplitSequenceMarkers(IFramePane* pane) const = 0;
    // The markers of the link modes of both sync types (1 automatic, 2 manual).
    virtual std::vector<PaneMarker> GetCreateSyncMarkers(IFramePane* chosen, IFramePane* pane,
                                                         std::int32_t syncType) const = 0;
    virtual std::vector<PaneMarker> GetDeleteSyncMarkers(IFramePane* pane) const = 0;

protected:
    // The frame gives its manager back to the services that made it.
    virtual ~IFrameSegmentManager() = default;
};
