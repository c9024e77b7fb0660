/*
 * Answers the frames' queries from public fields that a test sets, and appends the arguments of
 * the other calls to public vectors, or counts them, for the test to compare afterwards. No call
 * changes an answer field, so showing a series, pinning a view or starting a synchronisation has
 * no effect on what later queries return. Calls of one kind keep their order within their own
 * vector. The pane edits and marker requests share a single vector, so the order between those
 * kinds is kept too.
 */
#pragma once
// A segment manager for the frames' tests: a test sets what it answers and reads what the frames
// asked of it, and what the screen-segment services asked of it for the frames. A test that needs
// a call to act derives from it.
#include "frames/roles/IFrameSegmentManager.h"
#include "objectmodel/Image.h"
#include "objectmodel/SeriesBase_C.h"

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace framefakes {

// Views, segments and panes are recorded as raw pointers and compared by address. The records do
// not keep them alive, so a test that follows a recorded pointer must still own the object.
class FakeSegmentManager : public IFrameSegmentManager {
public:
    // --- What it answers
    IFrameSegment* activeSegment = nullptr;
    // The count and the flags below are independent answers. Setting segmentCount to 2 leaves
    // twoSegmentsWithImages false, so a test has to set a consistent combination itself.
    int segmentCount = 0;
    bool twoSegmentsWithImages = false;
    bool severalSegmentsWithPanes = false;
    bool multiPaneSegment = false;
    // One answer for whichever segment is asked about. SetQuantitativeAnalysisView records the tie
    // in analysisTies but does not turn this on.
    bool analysisViewTied = false;
    std::uint32_t synchronisationMode = 0;
    bool synchronisedSegments = false;
    bool canSynchronisePanes = false;
    // What the showing, pinning and pane operations answer.
    bool showsFusion = false;
    bool pins = false;
    // Shared by the six pane edits. While it is false each edit reports failure but is still
    // logged, so a test of the success path must set it first.
    bool editsPanes = false;
    // The same list goes to each marker getter, so only the entry in paneCalls tells which
    // sequence asked.
    std::vector<PaneMarker> markers;

    // --- What it was asked
    // Its frame's life: made by the services and given back to them.
    int handedOut = 0;
    // This class changes neither count; the code that hands the manager out has to keep them.
    int givenBack = 0;
    struct AnalysisTie {
        IFrameView* view;
        IFrameSegment* segment;
        // The defaulted comparison goes member by member, with pointers by address, which lets a
        // test compare the whole vector with an expected list.
        bool operator==(const AnalysisTie&) const = default;
    };
    // The view may be null here because the call takes a pointer; the segment comes from a
    // reference.
    std::vector<AnalysisTie> analysisTies;
    struct Scroll {
        std::uint32_t steps;
        std::uint32_t unit;
        std::uint32_t third;
        bool operator==(const Scroll&) const = default;
    };
    std::vector<Scroll> scrolls;
    std::vector<std::string> studiesClosed;
    std::vector<ImagePtr> imagesRemoved;
    std::vector<const odm::Series*> seriesRefreshed;
    // Each entry is a copy of the set as it was at the call, so later changes to the caller's set
    // do not show.
    std::vector<std::set<SeriesPtr>> seriesSetsRefreshed;
    // std::vector<bool> gives a proxy instead of a bool reference when an element is read, so auto
    // does not deduce bool from an element.
    std::vector<bool> correlationChanges;
    std::vector<SeriesPtr> selectionsReapplied;
    struct DisplayModeChange {
        IFrameView* view;
        SegmentDisplayMode mode;
        bool operator==(const DisplayModeChange&) const = default;
    };
    std::vector<DisplayModeChange> displayModes;
    // Kept apart from displayModes: a change for all views adds one entry here and none per view.
    std::vector<SegmentDisplayMode> displayModesOfAll;
    struct ShownSeries {
        IFrameView* view;
        SeriesPtr series;
        bool samePosition;
        bool operator==(const ShownSeries&) const = default;
    };
    std::vector<ShownSeries> seriesShown;
    struct GroupSlab {
        IFrameView* view;
        std::int32_t mode;
        double thickness;
        bool operator==(const GroupSlab&) const = default;
    };
    std::vector<GroupSlab> groupSlabs;
    struct ShownImageSet {
        IFrameView* view;
        CImageSet* set;
        std::int32_t start;
        std::int32_t slabMode;
        double slabThickness;
        bool operator==(const ShownImageSet&) const = default;
    };
    std::vector<ShownImageSet> imageSetsShown;
    // Has no comparison operator, so a test checks the fields one by one. The fusion settings of
    // the call are not part of the record.
    struct ShownFusion {
        IFrameView* view;
        ImagePtr image;
        std::int32_t slabMode;
        double slabThickness;
    };
    std::vector<ShownFusion> fusionsShown;
    struct ShownObject {
        IFrameView* view;
        ImagePtr image;
        std::int32_t frame;
        bool keepViewSettings;
        bool frameFlag;
        bool operator==(const ShownObject&) const = default;
    };
    std::vector<ShownObject> objectsShown;
    struct Pin {
        IFrameView* view;
        bool pin;
        PinRedraw redraw;
        std::int32_t kind;
        bool operator==(const Pin&) const = default;
    };
    // Holds both pinning and unpinning requests, told apart by the pin member, whatever the pins
    // field answers.
    std::vector<Pin> pinsAsked;
    struct MagicStart {
        std::int32_t mode;
        bool relink;
        bool operator==(const MagicStart&) const = default;
    };
    std::vector<MagicStart> magicStarts;
    int synchronisationStops = 0;
    struct SyncViewsMode {
        bool redraw;
        bool copyGrids;
        bool operator==(const SyncViewsMode&) const = default;
    };
    std::vector<SyncViewsMode> syncViewsModes;
    // The pane edits and marker requests, in order ("link", "remove", "synchronise 1",
    // "unsynchronise forced", "grid 2x3", "split", "identify markers", "link markers", ...), each
    // with the panes it named, in the order of its parameters.
    struct PaneCall {
        // Carries the call's other arguments as text, such as the sync type, the grid size or the
        // forced removal, so comparing two entries covers them as well as the panes.
        std::string what;
        std::vector<IFramePane*> panes;
        bool operator==(const PaneCall&) const = default;
    };
    // Mutable because the marker getters are const and still log. LinkPanes followed by
    // GetRemoveSequenceMarkers leaves "link" and then "remove markers".
    mutable std::vector<PaneCall> paneCalls;

    // --- What the screen-segment services were asked for the frames through it
    struct FusedSeries {
        // No method of this class reads or fills the fields of this part; they are storage for the
        // services that hold the manager. This struct has no comparison operator, so its entries
        // are checked field by field.
        IFrameView* view;
        SeriesPtr series;
        int layer;
    };
    std::vector<FusedSeries> fusedSeries;
    // An answer among the records: a test sets it before the call instead of reading it after.
    bool severalImageSets = false;
    std::vector<IFrameSegment*> segmentsChanged;
    struct ViewSelection {
        IFrameView* view;
        int role;
        bool operator==(const ViewSelection&) const = default;
    };
    std::vector<ViewSelection> viewSelections;
    // Also an answer, and it starts true where the manager's own yes-or-no answers start false, so
    // a test of the refusal has to clear it.
    bool showsSelectionInView = true;
    struct Resort {
        std::string studyInstanceUid;
        int sortMode;
        bool operator==(const Resort&) const = default;
    };
    std::vector<Resort> resorts;
    struct SameThickness {
        IFrameView* view;
        bool same;
        bool operator==(const SameThickness&) const = default;
    };
    std::vector<SameThickness> sameThicknesses;

    // --- IFrameSegmentManager
    bool ContainsSegment(const IFrameSegment* segment) const override;
    // Null until a test sets it, which is the state of having no active segment.
    IFrameSegment* GetActiveSegment() const override { return activeSegment; }
    int GetSegmentCount() const override { return segmentCount; }
    bool HasTwoSegmentsWithImages() const override { return twoSegmentsWithImages; }
    bool HasSeveralSegmentsWithPanes() const override { return severalSegmentsWithPanes; }
    bool HasMultiPaneSegment() const override { return multiPaneSegment; }
    bool HasQuantitativeAnalysisView(const IFrameSegment&) const override { return analysisViewTied; }
    void SetQuantitativeAnalysisView(IFrameView* view, IFrameSegment& segment) override
    {
        analysisTies.push_back({view, &segment});
    }
    void ScrollActiveSegment(std::uint32_t steps, std::uint32_t unit, std::uint32_t third) override
    {
        // Recorded whether or not activeSegment is set, and not passed on to that segment, so its
        // own scroll records stay unchanged.
        scrolls.push_back({steps, unit, third});
    }
    void OnStudyClosing(const std::string& studyInstanceUid) override { studiesClosed.push_back(studyInstanceUid); }
    void OnImageRemoved(const ImagePtr& image) override { imagesRemoved.push_back(image); }
    void RefreshSegmentsShowingSeries(const odm::Series* series) override { seriesRefreshed.push_back(series); }
    void RefreshSegmentsOfSeries(const std::set<SeriesPtr>& series) override { seriesSetsRefreshed.push_back(series); }
    void OnCorrelationsChanged(bool flag) override { correlationChanges.push_back(flag); }
    void ReapplySelectionsOfSeries(const SeriesPtr& series) override { selectionsReapplied.push_back(series); }
    void SetDisplayMode(IFrameView& view, SegmentDisplayMode mode) override { displayModes.push_back({&view, mode}); }
    void SetDisplayModeOfAll(SegmentDisplayMode mode) override { displayModesOfAll.push_back(mode); }
    void ShowSeriesInView(IFrameView& view, const SeriesPtr& series, bool samePosition) override
    {
        seriesShown.push_back({&view, series, samePosition});
    }
    void UpdateGroupOfView(IFrameView& view, std::int32_t mode, double thickness) override
    {
        groupSlabs.push_back({&view, mode, thickness});
    }
    void ShowImageSetInView(IFrameView& view, CImageSet& set, std::int32_t start, std::int32_t slabMode,
                            double slabThickness) override
    {
        imageSetsShown.push_back({&view, &set, start, slabMode, slabThickness});
    }
    bool ShowFusionInView(const FusionSettings&, IFrameView& view, const ImagePtr& image, std::int32_t slabMode,
                          double slabThickness) override
    {
        // Recorded before the answer is given, so a refused fusion also appears in fusionsShown.
        fusionsShown.push_back({&view, image, slabMode, slabThickness});
        return showsFusion;
    }
    void ShowObjectInView(IFrameView& view, const ImagePtr& image, std::int32_t frame, bool keepViewSettings,
                          bool frameFlag) override
    {
        objectsShown.push_back({&view, image, frame, keepViewSettings, frameFlag});
    }
    bool PinView(IFrameView& view, bool pin, PinRedraw redraw, std::int32_t kind) override
    {
        pinsAsked.push_back({&view, pin, redraw, kind});
        return pins;
    }
    std::uint32_t GetSynchronisationMode() const override { return synchronisationMode; }
    bool HasSynchronisedSegments() const override { return synchronisedSegments; }
    bool CanSynchronisePanes() const override { return canSynchronisePanes; }
    // Leaves synchronisationMode and synchronisedSegments as they were. A test that needs the mode
    // to change after a start or stop sets the fields itself or overrides the call.
    void StartMagicSynchronisation(std::int32_t mode, bool relink) override { magicStarts.push_back({mode, relink}); }
    void StopSynchronisation() override { ++synchronisationStops; }
    void ApplySyncViewsMode(bool redraw, bool copyGrids) override { syncViewsModes.push_back({redraw, copyGrids}); }
    bool LinkPanes(IFramePane& clicked, IFramePane& chosen) override;
    bool RemovePaneFromSegment(IFramePane& pane) override;
    bool SynchronisePanes(std::int32_t syncType, IFramePane& chosen, IFramePane& clicked) override;
    bool RemovePaneFromSynchronisation(IFramePane& pane, bool force) override;
    bool SetPaneGridOfSynchronised(IFramePane& pane, std::int32_t columns, std::int32_t rows) override;
    bool SplitSegmentAtPane(IFramePane& pane) override;
    std::vector<PaneMarker> GetIdentifySequenceMarkers() const override;
    std::vector<PaneMarker> GetLinkSequenceMarkers(IFramePane* chosen, IFramePane* pane) const override;
    std::vector<PaneMarker> GetRemoveSequenceMarkers(IFramePane* pane) const override;
    std::vector<PaneMarker> GetSplitSequenceMarkers(IFramePane* pane) const override;
    std::vector<PaneMarker> GetCreateSyncMarkers(IFramePane* chosen, IFramePane* pane,
                                                 std::int32_t syncType) const override;
    std::vector<PaneMarker> GetDeleteSyncMarkers(IFramePane* pane) const override;

private:
    // Const so that the const getters can share it. Both arguments are taken by value and moved
    // into the log entry.
    std::vector<PaneMarker> Markers(std::string what, std::vector<IFramePane*> panes) const;
};

}
