#pragma once
// The owner of the segments of one frame window: it makes segments by kind, binds panes to them,
// replaces a segment by one of another kind without losing its panes or its synchronisation,
// clears segments when what they show goes away, finds the segment of a view or pane, puts image
// selections, objects and image sets into views, and keeps the locked update groups that hold
// back propagation inside a group while several of its segments change.
//
// Every operation runs on the interface thread of the frame; the manager takes no lock. The
// locked update groups are a re-entrancy guard on that thread.
#include "core/events/intrusive_ptr.h"
#include "frames/roles/IFrameSegmentManager.h"
#include "frames/roles/PinState.h"
#include "objectmodel/SeriesSubset.h"
#include "workspace/Forward.h"
#include "workspace/segments/CSegment.h"
#include "workspace/segments/PackedPosition.h"
#include "workspace/segments/SyncPaneLabel.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class ISection;
class FusionSettings;
class ISegmentWorkingArea;

namespace ImageData {
class WindowLevelPreset;
}

namespace odm {
class IStudy;
class Image;
class Series;
class SeriesBase_C;
}

class CSegmentManager : public IFrameSegmentManager {
public:
    using ImagePtr = utility::intrusive_ptr<odm::Image>;
    using SeriesPtr = utility::intrusive_ptr<odm::SeriesBase_C>;
    // Segments named, not owned: the manager owns every segment it lists.
    using SegmentList = std::vector<CSegment*>;

    // Segment kind codes.
    static constexpr std::int32_t kImageSegment = 0;
    static constexpr std::int32_t kMammoSegment = 1;
    static constexpr std::int32_t kMprSegment = 2;
    static constexpr std::int32_t kFusionSegment = 3;
    static constexpr std::int32_t kPinnedSegment = 5;

    // Holds back the propagation of changes inside one update group for its lifetime. Nested
    // guards of one number keep it locked until the outermost ends; -1 locks nothing.
    class CLockUpdateGroup {
    public:
        CLockUpdateGroup(std::uint32_t group, std::multiset<std::uint32_t>& lockedGroups);
        CLockUpdateGroup(const CLockUpdateGroup&) = delete;
        CLockUpdateGroup& operator=(const CLockUpdateGroup&) = delete;
        virtual ~CLockUpdateGroup();

    private:
        std::uint32_t m_group;
        std::multiset<std::uint32_t>* m_lockedGroups; // The manager outlives its guards.
    };

    CSegmentManager();
    CSegmentManager(const CSegmentManager&) = delete;
    CSegmentManager& operator=(const CSegmentManager&) = delete;
    ~CSegmentManager() override;

    // ------------------------------------------------------------------ creation and registration
    // A new, unlisted segment of the kind, or null for a kind this build has no class for.
    static std::unique_ptr<CSegment> CreateSegment(std::int32_t kind);
    // 1 while the main window's active frame is a mammography frame, else 0.
    static std::int32_t GetDefaultSegmentKind();
    CSegment* CreateSegmentForPane(std::int32_t kind, ISegmentPane* pane);
    // The segment goes to the end of the list (null: nothing) and joins a running
    // synchronisation; the listed segment comes back.
    CSegment* AddSegment(std::unique_ptr<CSegment> segment);
    void AssignPanes(CSegment* segment, const std::vector<ISegmentPane*>& panes);
    // The new segment takes the listed old one's entry, panes and synchronisation, and the old one
    // is deleted. The list takes `newSegment` only when it answers true; on a refusal the caller
    // keeps it.
    bool ReplaceSegment(CSegment* oldSegment, std::unique_ptr<CSegment>& newSegment);
    CSegment* ConvertToDefaultKind(CSegment* segment);
    // The MPR segments pinned out of `from` (listed by it, or pointing back to it) are listed by
    // `to` and point back to it (to none when `to` is null or keeps no such list); `from` forgets
    // them. Run before `from` is deleted, so that no MPR segment points at a deleted segment.
    void HandOverMprSegments(CSegment* from, CSegment* to);
    void RebuildSegment(CSegment* segment);

    // ------------------------------------------------------------------ look-ups
    // The listed segment that holds the view or owns the pane; null when none does.
    CSegment* FindSegmentOfView(const ISegmentView* view) const;
    CSegment* FindSegmentOfPane(const ISegmentPane* pane) const;
    // Whether the manager lists the segment (a change may have replaced or removed it).
    bool ContainsSegment(const CSegment* segment) const;
    bool ContainsSegment(const IFrameSegment* segment) const override;
    std::int32_t GetSegmentIndexOfPane(const ISegmentPane* pane);
    bool GetPaneLocation(const ISegmentPane* pane, std::int32_t* segmentIndex, std::int32_t* paneIndex);
    CSegment* GetActiveSegment() const override;
    // -1 accepts any pane count.
    CSegment* FindSynchronisedSegment(std::int32_t paneCount) const;
    // The listed segments in list order, as they stand now: a change made while a caller walks
    // the answer does not show in it (ContainsSegment tells whether one is still listed).
    SegmentList GetSegments() const;
    int GetSegmentCount() const override { return static_cast<int>(m_segments.size()); }

    // ------------------------------------------------------------------ clearing
    // False for a segment the manager does not list.
    bool ClearSegment(CSegment* segment);
    bool ClearView(ISegmentView* view);
    void OnImageRemoved(const ImagePtr& image) override;
    // An empty UID stands for every study.
    void OnStudyClosing(const std::string& studyInstanceUid) override;
    void OnViewDestroyed(ISegmentView* view);

    // ------------------------------------------------------------------ broadcasts
    void GoToSelectedPointInAll();
    void RebuildSegmentsOfStudy(const std::string& studyInstanceUid);
    void RefreshSegmentsShowingSeries(const odm::Series* series) override;
    void ScrollActiveSegment(std::uint32_t steps, std::uint32_t unit, std::uint32_t third) override;
    void SetDisplayMode(ISegmentView* view, SegmentDisplayMode mode);
    // Nothing for a frame view the segments do not know.
    void SetDisplayMode(IFrameView& view, SegmentDisplayMode mode) override;
    void SetDisplayModeOfAll(SegmentDisplayMode mode) override;

    // ------------------------------------------------------------------ predicates
    bool HasSynchronisedSegments() const override;
    bool HasSeveralSegmentsWithPanes() const override;
    bool CanSynchronisePanes() const override;
    bool HasMultiPaneSegment() const override;
    bool HasTwoSegmentsWithImages() const override;

    // ------------------------------------------------------------------ showing in views
    // which: 0 the displayed selection, 1 the fused, 2 the third.
    bool ShowSelectionInView(ISegmentView* view, ImageSelection selection, std::int32_t which, ImagePtr image);
    bool ShowObjectInView(ISegmentView* view, ImagePtr image, std::int32_t frame, bool keepViewSettings,
                          bool frameFlag);
    // The frame view's forms of these: nothing (false) for a frame view the segments do not know.
    // A start outside the set shows it without a first image.
    void ShowObjectInView(IFrameView& view, const ImagePtr& image, std::int32_t frame, bool keepViewSettings,
                          bool frameFlag) override;
    bool ShowFusionInView(const FusionSettings& fusion, IFrameView& view, const ImagePtr& image, std::int32_t slabMode,
                          double slabThickness) override;
    void ShowImageSetInView(IFrameView& view, CImageSet& set, std::int32_t start, std::int32_t slabMode,
                            double slabThickness) override;
    bool ShowFusedSeriesInView(ISegmentView* view, SeriesPtr series);
    bool ShowThirdSeriesInView(ISegmentView* view, SeriesPtr series);
    bool ShowFusionInView(const FusionSettings& fusion, ISegmentView* view, ImagePtr image, std::int32_t slabMode,
                          double slabThickness);
    bool ShowImageSetInView(ISegmentView* view, const CImageSet& set, ImagePtr image, std::int32_t slabMode,
                            double slabThickness, bool flag);
    bool ShowImageSetInView(ISegmentView* view, const CImageSet& set, ImagePtr image);
    bool ShowImageSetInView(ISegmentView* view, const CImageSet& set, std::uint32_t index, std::int32_t slabMode,
                            double slabThickness);

    // ------------------------------------------------------------------ series in a view and its update group
    // Shows the series in the view and, when the view's segment belongs to an update group, in
    // every segment of the group; with `samePosition` an image view first looks for the slice
    // at the plane it shows now.
    void ShowSeriesInView(ISegmentView* view, SeriesPtr series, bool samePosition);
    void ShowSeriesInView(IFrameView& view, const SeriesPtr& series, bool samePosition) override;
    // Steps the view on from `series`: to its neighbour in its study, past the study's end to the
    // first series of the neighbouring open study (a step of the frame's series and study
    // commands). Returns the series shown; null when there is none to step to.
    SeriesPtr StepSeriesOrStudy(ISegmentView* view, const SeriesPtr& series, bool forward);
    // Shows the selection in every linked segment of the segment's update group.
    void ShowSelectionInGroup(CSegment* segment, const ImageSelection& selection);
    // The view's segment takes the slab (or slab mode), then its update group follows when the
    // segment's group flag is on.
    void UpdateGroupOfView(ISegmentView* view, std::int32_t slabMode, double thickness);
    void UpdateGroupOfView(IFrameView& view, std::int32_t slabMode, double thickness) override;
    void SetSlabModeOfView(ISegmentView* view, std::int32_t slabMode);
    // Sets the group flag of every segment of the view's update group (the segments outside any
    // group count as one), then announces it.
    void SetGroupFlagOfView(ISegmentView* view, bool flag);

    // ------------------------------------------------------------------ segment-wide refreshes
    // Each preset (null: none) is meant for its study, else its series, else every image; the
    // source segment (may be null) applies both, then every other segment the presets reach.
    void ApplyWindowLevelPresetsInScope(const ImageData::WindowLevelPreset* first, const odm::Series* firstSeries,
                                        const odm::IStudy* firstStudy, const ImageData::WindowLevelPreset* second,
                                        const odm::Series* secondSeries, const odm::IStudy* secondStudy,
                                        CSegment* source);

    // ------------------------------------------------------------------ synchronisation
    // Mode 1 automatic, 2 manual links; with `relink` and two segments or more every segment is
    // paired with a primary of its pane count.
    void StartMagicSynchronisation(std::int32_t mode, bool relink) override;
    // Mode 0 and every group released with redraw.
    void StopSynchronisation() override;
    // The labels of the link modes for the future primary's pane and the pane under the cursor
    // (either may be null), and of the release mode for the pane under the cursor.
    std::vector<SyncPaneLabel> GetCreateSyncLabels(ISegmentPane* primaryPane, ISegmentPane* cursorPane) const;
    std::vector<SyncPaneLabel> GetDeleteSyncLabels(ISegmentPane* cursorPane) const;
    // The same labels as markers on the frame's panes; the sync type does not change them.
    std::vector<PaneMarker> GetCreateSyncMarkers(IFramePane* chosen, IFramePane* pane,
                                                 std::int32_t syncType) const override;
    std::vector<PaneMarker> GetDeleteSyncMarkers(IFramePane* pane) const override;
    // The first primary of each pane count, in list order.
    void MapPrimariesByPaneCount(std::map<std::int32_t, CSegment*>& primaries) const;
    // A segment with that many panes that takes part in no synchronisation and accepts the type;
    // null when none.
    CSegment* FindSyncPartner(std::int32_t paneCount, std::int32_t syncType) const;
    // One record per primary: the primary and its automatic secondaries in link order.
    struct AutomaticSynchronisation {
        CSegment* primary = nullptr;
        std::vector<CSegment*> secondaries;
    };
    void GetAutomaticSynchronisations(std::vector<AutomaticSynchronisation>& list) const;
    // Every primary re-applies "SyncAllViews": with `redraw` its views are invalidated, with
    // `copyGrids` its secondaries copy its pane grids, else they rebuild and follow.
    void ApplySyncViewsMode(bool redraw, bool copyGrids) override;

    // ------------------------------------------------------------------ segment-wide refreshes (continued)
    // Every segment whose current series is in the set re-reads its image set.
    void RefreshSegmentsOfSeries(const std::set<SeriesPtr>& series) override;
    // The registrations changed (the flag: only fused views that show their fused image).
    void OnCorrelationsChanged(bool flag) override;
    // The series' dimensions were rebuilt: the segments that show it normalise and show their
    // selections again.
    void ReapplySelectionsOfSeries(const SeriesPtr& series) override;

    // ------------------------------------------------------------------ synchronisation and groups
    // Bodies of the synchronisation, update-group, pinning and analysis issues; until then each
    // answers as for a manager with no such state.
    void JoinRunningSynchronisation(CSegment* segment);
    void UpdateGroup(CSegment* segment);
    void UpdateReferenceLines(ISegmentView* sourceView, bool show);
    bool PinView(ISegmentView* view, PinState pinState, PinRedraw redraw, std::int32_t kind);
    // Pinning is the user's pin; a view pinned by a view of another class becomes the user's.
    // False for a frame view the segments do not know.
    bool PinView(IFrameView& view, bool pin, PinRedraw redraw, std::int32_t kind) override;
    std::uint32_t GetSynchronisationMode() const override { return m_synchronisationMode; }
    bool IsAssigningPanes() const { return m_assigningPanes; }
    std::multiset<std::uint32_t>& GetLockedUpdateGroups() { return m_lockedUpdateGroups; }
    bool IsUpdateGroupLocked(std::uint32_t group) const { return m_lockedUpdateGroups.contains(group); }

    // ------------------------------------------------------------------ quantitative-analysis views
    // The first listed analysis view attached to the segment, or null.
    ISegmentView* FindQuantitativeAnalysisView(const CSegment* segment) const;
    // Attaches the view to the segment (a view attached to it before lets it go), or with no
    // segment detaches and forgets it. No two listed views share a segment.
    void SetQuantitativeAnalysisView(ISegmentView* view, CSegment* segment);
    // With no view the one tied to the segment is untied; a frame view the segments do not know
    // is no analysis view.
    void SetQuantitativeAnalysisView(IFrameView* view, IFrameSegment& segment) override;
    bool HasQuantitativeAnalysisView(const IFrameSegment& segment) const override;
    // After the view got a new image: the analysis view of its segment shows the analysis that
    // fits that image.
    void RefreshQuantitativeAnalysisView(ISegmentView* view);

    // ------------------------------------------------------------------ update-group numbering
    // After a layout was applied to the working area: its section-view segments (with
    // `cprPairsOnly` only the curved-reformation transversal pairs) get the smallest group number
    // no section-view segment of another working area uses.
    void NumberSectionViewGroups(const ISegmentWorkingArea* area, bool cprPairsOnly);
    // The first view of the listed pinned segment whose section view computes with `section`;
    // null when none does.
    ISegmentView* FindSectionViewOfSection(const ISection* section) const;

    // ------------------------------------------------------------------ editing segments by pane
    // Each answers whether it changed anything; a refusal leaves the segments as they were.
    // The clicked pane's segment joins the chosen pane's, its panes right after the chosen one.
    bool LinkPanes(ISegmentPane* clicked, ISegmentPane* chosen);
    bool LinkPanes(IFramePane& clicked, IFramePane& chosen) override;
    // The pane leaves its segment: into a new segment of its own unless it goes away; a segment
    // whose only pane goes away is deleted. Without `noConfirmation` a synchronised segment asks.
    bool RemovePaneFromSegment(ISegmentPane* pane, bool goesAway, bool noConfirmation);
    // A click of the remove mode: the pane stays, and a synchronised segment asks.
    bool RemovePaneFromSegment(IFramePane& pane) override;
    // The clicked pane's segment becomes a secondary of the chosen pane's (sync type 1 automatic,
    // 2 manual); with `follow` the secondaries follow the primary at once.
    bool SynchronisePanes(std::int32_t syncType, ISegmentPane* chosen, ISegmentPane* clicked, bool follow);
    // The secondaries follow the new primary at once.
    bool SynchronisePanes(std::int32_t syncType, IFramePane& chosen, IFramePane& clicked) override;
    // The pane's segment leaves its synchronisation; refused while magic synchronisation runs
    // unless forced.
    bool RemovePaneFromSynchronisation(ISegmentPane* pane, bool force);
    bool RemovePaneFromSynchronisation(IFramePane& pane, bool force) override;
    // After a layout was applied: the panes of each group become the panes of one segment.
    void MergeLinkedPanes(const std::vector<std::vector<ISegmentPane*>>& groups);
    // A synchronised pane's segment takes the grid for that pane; false for any other pane.
    bool SetPaneGridOfSynchronised(ISegmentPane* pane, std::int32_t columns, std::int32_t rows);
    bool SetPaneGridOfSynchronised(IFramePane& pane, std::int32_t columns, std::int32_t rows) override;
    // The pane and the panes after it leave its segment for a new segment of the same kind that
    // shows the same selection; false when the pane is the first or belongs to no segment.
    bool SplitSegmentAtPane(ISegmentPane* pane);
    bool SplitSegmentAtPane(IFramePane& pane) override;

    // ------------------------------------------------------------------ pane labels of the sequence modes
    // The labels of the identify, link, remove and split modes, for the pane chosen when the mode
    // started and the pane under the cursor (either may be null).
    std::vector<SyncPaneLabel> GetIdentifyLabels() const;
    std::vector<SyncPaneLabel> GetLinkLabels(ISegmentPane* chosen, ISegmentPane* cursor) const;
    std::vector<SyncPaneLabel> GetRemoveLabels(ISegmentPane* cursor) const;
    std::vector<SyncPaneLabel> GetSplitLabels(ISegmentPane* cursor) const;
    // The same labels as markers on the frame's panes.
    std::vector<PaneMarker> GetIdentifySequenceMarkers() const override;
    std::vector<PaneMarker> GetLinkSequenceMarkers(IFramePane* chosen, IFramePane* pane) const override;
    std::vector<PaneMarker> GetRemoveSequenceMarkers(IFramePane* pane) const override;
    std::vector<PaneMarker> GetSplitSequenceMarkers(IFramePane* pane) const override;
    // One label per pane with the colour and an empty text.
    static std::vector<SyncPaneLabel> MakePaneLabels(const std::vector<ISegmentPane*>& panes, std::uint32_t colour);
    // A colour of the identify palette, drawn at random.
    static std::uint32_t PickLabelColour();

    // ------------------------------------------------------------------ pinning views
    // The view that stands in the cell afterwards, or null when unpinning failed; a view that is
    // not pinned comes back unchanged.
    ISegmentView* UnpinView(ISegmentView* view);
    // The pane redraws the view's cell frame; a 3D view renders anew; any other view invalidates.
    void RedrawPinnedView(ISegmentView* view);
    // A pane put `newView` into the cell of `oldView`: the result of the segment's ReplaceView, or
    // false.
    bool OnViewReplaced(ISegmentView* oldView, ISegmentView* newView, bool show);

private:
    using OwnedSegments = std::vector<std::unique_ptr<CSegment>>;

    OwnedSegments::iterator EntryOf(const CSegment* segment);
    OwnedSegments::const_iterator EntryOfPane(const ISegmentPane* pane) const;
    // A listed segment goes back to an empty selection; a pinned one is emptied in place, or its
    // view goes back to its pane's segment when a view of another class pinned it away.
    bool ClearListedSegment(CSegment& segment);

    // ------------------------------------------------------------------ pinning views (their steps)
    // The view leaves its pane's segment for a new pinned segment of the kind; null when none can
    // be made.
    CSegment* PinIntoOwnSegment(ISegmentView* view, PinState pinState, std::int32_t kind);
    // A listed segment leaves the list for good: its synchronisation stops (a group it leads is
    // released, so that no follower keeps it as its primary), the MPR segments pinned out of it go
    // to `heir` (to none when null), an analysis view lets it go, and it is deleted.
    void DeleteSegment(CSegment* segment, CSegment* heir, bool redraw);
    // A pinned segment leaves the list: its source forgets it, and it is deleted as any segment.
    void DeletePinnedSegment(CSegment* segment);
    // An MPR segment that leads a group which the pane's segment follows hands the lead to that
    // segment before it goes, so that the rest of the group stays synchronised with the pane. The
    // pane's segment leads from `leadView`, or without one from the first of its views that shows
    // images (else from its first cell).
    static void HandLeadToPaneSegment(CSegment& pinned, CSegment& paneSegment, const ISegmentView* leadView);

    std::vector<ISegmentView*> m_analysisViews; // not owned; at most one per segment
    OwnedSegments m_segments;
    std::uint32_t m_synchronisationMode = 0; // 0 none, 1 automatic, 2 manual
    bool m_assigningPanes = false;
    std::multiset<std::uint32_t> m_lockedUpdateGroups;
};
