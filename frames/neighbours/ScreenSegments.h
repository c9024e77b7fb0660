#pragma once
// What the frames use of the screen segments: the frame's segment manager and scope manager,
// which the frame creates and owns, and the segments of its views. The subsystem registers its
// services at start-up; until then no manager is made and every operation does nothing.
#include "core/events/intrusive_ptr.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include <set>

class IFrameView;
class CGenericFrameWnd;
class CImageSelection;
class CImageSet;
class CMultipleViewPane;
class CSegment;
class CSegmentManager;
class CScopeManager;
class FusionSettings;

namespace frames {
enum class ImageOrder;
}

namespace ImageData {
class ViewSettings;
}

namespace kos {
class ObjectSelection;
}

namespace odm {
class Image;
class SeriesBase_C;
}

// Image sets of hanging protocols: the display hints the protocol engine gives an entry.
struct ImageSetEntryHints {
    // Section orientation 1, 2 or 3.
    std::int32_t orientation = 1;
    // The view's automatic cut lines go on, shared by the other views of its segment.
    bool cutLines = false;
    // The section view's online flag.
    bool online = false;
};

// A marker the segment manager gives a pane in a pick mode: its kind and the label drawn on it.
struct PaneMarker {
    CMultipleViewPane* pane = nullptr;
    std::uint32_t kind = 0;
    std::wstring text;
};

class ScreenSegmentServices {
public:
    virtual ~ScreenSegmentServices() = default;

    // --- The frame's managers -------------------------------------------------------------------
    // An empty segment manager for the frame, owned by it; null when none can be made.
    [[nodiscard]] virtual CSegmentManager* CreateSegmentManager(CGenericFrameWnd& frame) = 0;
    virtual void DeleteSegmentManager(CSegmentManager* manager) = 0;
    // The frame's scope manager, owned by it; null when none can be made.
    [[nodiscard]] virtual CScopeManager* CreateScopeManager(CGenericFrameWnd& frame) = 0;
    virtual void DeleteScopeManager(CScopeManager* manager) = 0;

    // --- Segments as the frame's view services use them ----------------------------------------
    // Whether the segment is one of a linked pair of views side by side in one pane.
    [[nodiscard]] virtual bool IsLinkedPair(CSegment& segment) = 0;
    // The segment's view at or after its current position, or null.
    [[nodiscard]] virtual IFrameView* GetViewAtOrAfter(CSegment& segment) = 0;
    // The series the segment shows now, or null.
    [[nodiscard]] virtual utility::intrusive_ptr<odm::SeriesBase_C> GetCurrentSeries(CSegment& segment) = 0;
    // Whether the segment is registered with the manager.
    [[nodiscard]] virtual bool HasSegment(CSegmentManager& manager, CSegment& segment) = 0;
    // Puts the selection into a segment of a linked pair and its partner.
    virtual void ShowSelectionInSegment(CSegmentManager& manager, CSegment& segment,
                                        const CImageSelection& selection) = 0;
    // Steps the images of the active segment by the arguments, then synchronises the segments
    // linked to it; nothing without an active segment.
    virtual void ScrollActiveSegment(CSegmentManager& manager, int delta, int second, int third) = 0;

    // --- The generic commands and notifications ----------------------------------------------------
    // The segment's cached cell positions are out of date.
    virtual void MarkCellCacheStale(CSegment& segment) = 0;
    virtual void OnRegistrationsChanged(CSegmentManager& manager, bool flag) = 0;
    virtual void OnSeriesSplit(CSegmentManager& manager, const utility::intrusive_ptr<odm::SeriesBase_C>& series) = 0;
    // Whether the segment shows a key-object selection.
    [[nodiscard]] virtual bool ShowsKeyObjectSelection(CSegment& segment) = 0;
    // Switches the view's segment to the series, keeping its images when asked.
    virtual void ShowSeries(CSegmentManager& manager, IFrameView& view,
                            const utility::intrusive_ptr<odm::SeriesBase_C>& series, bool keep) = 0;
    // Makes the series the fused (layer 0) or second fused (layer 1) series of the view's segment.
    virtual void SetFusedSeries(CSegmentManager& manager, IFrameView& view,
                                const utility::intrusive_ptr<odm::SeriesBase_C>& series, int layer) = 0;

    // --- Image sets of key object selections ------------------------------------------------------
    // Fills the images of a key object selection's set in the order shown: (images out, refill
    // wanted out, ignored) -> false when it has nothing to fill from.
    using ObjectSelectionImageFiller =
        std::function<bool(std::vector<utility::intrusive_ptr<odm::Image>>&, bool&, bool)>;
    // An image set of the selection, which it keeps for its whole life, filled by `filler` each
    // time it rebuilds its entries (one entry per image, default view settings, no display
    // hints); null when none can be made.
    [[nodiscard]] virtual std::shared_ptr<CImageSet> CreateObjectSelectionImageSet(
        const utility::intrusive_ptr<kos::ObjectSelection>& owner, ObjectSelectionImageFiller filler) = 0;
    // --- Study closing and changed series ------------------------------------------------------------
    // Whether the segment shows an image of the study with this UID.
    [[nodiscard]] virtual bool ShowsStudy(CSegment& segment, const std::string& studyInstanceUid) = 0;
    // Clears every segment that shows the study (every segment for an empty UID).
    virtual void ReleaseStudy(CSegmentManager& manager, const std::string& studyInstanceUid) = 0;
    // Every segment that shows the series (every segment for none) refreshes itself.
    virtual void RefreshSegmentsShowing(CSegmentManager& manager,
                                        const utility::intrusive_ptr<odm::SeriesBase_C>& series) = 0;
    // --- The touch-mode frame
    // Reads the view's zoom and pan and applies them to the segment, so its other views follow.
    virtual void ApplyViewZoomPan(CSegment& segment, IFrameView& view) = 0;
    // --- The main frame's shut-down ------------------------------------------------------------
    // Whether the manager keeps segments synchronised now, and stopping that.
    [[nodiscard]] virtual bool IsSynchronisationOn(CSegmentManager& manager) = 0;
    virtual void StopSynchronisation(CSegmentManager& manager) = 0;
    // --- Segment, synchronisation, scope and view-size commands of the main frame ----------------
    // What the command states ask of the manager: its segment count; whether at least two of
    // its segments show images; whether one of them holds more than one image set; whether one
    // belongs to a synchronisation group; the magic synchronisation mode (0 off, 1 automatic,
    // 2 manual).
    [[nodiscard]] virtual int GetSegmentCount(CSegmentManager& manager) = 0;
    [[nodiscard]] virtual bool HasTwoSegmentsWithImages(CSegmentManager& manager) = 0;
    [[nodiscard]] virtual bool HasSegmentWithSeveralImageSets(CSegmentManager& manager) = 0;
    [[nodiscard]] virtual bool HasSynchronisedSegment(CSegmentManager& manager) = 0;
    [[nodiscard]] virtual int GetMagicSyncMode(CSegmentManager& manager) = 0;
    // Enters magic synchronisation in the mode (1 automatic, 2 manual); with `initialise` the
    // segments are grouped and synchronised at once.
    virtual void StartSynchronisation(CSegmentManager& manager, int mode, bool initialise) = 0;
    // Takes the pane's segment and its partners out of synchronisation; refused (false) while
    // magic synchronisation runs unless forced.
    virtual bool CancelSynchronisation(CSegmentManager& manager, CMultipleViewPane& pane, bool forced) = 0;
    // Every synchronised segment follows the options again: with `reset` its synchronised state
    // is reset; with `allViews` the group synchronises all its views.
    virtual void ApplySyncOptions(CSegmentManager& manager, bool reset, bool allViews) = 0;
    // Display modes (0 stack, 1 matrix, 2 all): of the view's segment, of every segment (which
    // broadcasts notification 53), and the mode a segment shows.
    virtual void SetDisplayMode(CSegmentManager& manager, IFrameView& view, int mode) = 0;
    virtual void SetDisplayModeAll(CSegmentManager& manager, int mode) = 0;
    [[nodiscard]] virtual int GetDisplayMode(CSegment& segment) = 0;
    // The segment's pair flags: bits 0 and 1 mark a linked pair, 7 the curved-reformation
    // transversal pair.
    [[nodiscard]] virtual std::uint32_t GetPairFlags(CSegment& segment) = 0;
    // Moves the view into (pin) or out of a pinned segment of the kind; false when it cannot.
    virtual bool PinView(CSegmentManager& manager, IFrameView& view, bool pin, bool flag, int pinnedKind) = 0;
    // --- Drops on pinned views
    // The segment's kind (5 a pinned segment).
    [[nodiscard]] virtual int GetSegmentKind(CSegment& segment) = 0;
    // The manager follows a segment whose views changed.
    virtual void NotifySegmentChanged(CSegmentManager& manager, CSegment& segment) = 0;
    // The scope view operations apply to: 0 segment, 1 series, 2 study, 3 all. Setting the
    // scope it has does nothing.
    [[nodiscard]] virtual int GetScope(CScopeManager& manager) = 0;
    virtual void SetScope(CScopeManager& manager, int scope) = 0;

    // --- Image sets and segments of hanging protocols ------------------------------------------
    // Entry `index` of the set read under its lock: its image (null outside the set), a copy of
    // its view settings, its display hints.
    [[nodiscard]] virtual utility::intrusive_ptr<odm::Image> GetImageSetImage(const CImageSet& set,
                                                                              std::int32_t index) = 0;
    [[nodiscard]] virtual ImageData::ViewSettings GetImageSetViewSettings(const CImageSet& set, std::int32_t index) = 0;
    [[nodiscard]] virtual ImageSetEntryHints GetImageSetHints(const CImageSet& set, std::int32_t index) = 0;
    // The entry of the image (a replaced image stands for its replacement), or -1.
    [[nodiscard]] virtual std::int32_t IndexInImageSet(const CImageSet& set,
                                                       const utility::intrusive_ptr<odm::Image>& image) = 0;
    // The set keeps the mark only while all its entries belong to one series.
    virtual void SetSingleSeriesMark(CImageSet& set, bool mark) = 0;
    // Sorts the entries under the set's lock in the order (frames::SortImageSetEntries).
    virtual void SortImageSet(CImageSet& set, frames::ImageOrder order) = 0;
    // Shows the set from entry `start` in the view's segment.
    virtual void ShowImageSetInView(CSegmentManager& manager, IFrameView& view, CImageSet& set, std::int32_t start,
                                    std::int32_t slabMode, double slabThickness) = 0;
    // For a view that is not pinned and settings with a valid correlation: makes the pane's
    // segment a fusion segment when it is none and shows the base selection in it; false
    // otherwise.
    [[nodiscard]] virtual bool ShowFusionInView(CSegmentManager& manager, const FusionSettings& fusion,
                                                IFrameView& view, const utility::intrusive_ptr<odm::Image>& image,
                                                std::int32_t slabMode, double slabThickness) = 0;
    // Shows the image through the view's segment (frame 0: none).
    virtual void ShowObjectInView(CSegmentManager& manager, IFrameView& view,
                                  const utility::intrusive_ptr<odm::Image>& image, int frame, bool restartCine,
                                  bool redraw) = 0;
    // The largest slab the segment allows in millimetres; -1 when it has no series.
    [[nodiscard]] virtual double GetMaxSlabThickness(CSegment& segment) = 0;
    // Mode 0 removes the slab; the thickness is limited to the segment's range.
    virtual void SetSlab(CSegment& segment, std::int32_t mode, double thickness, bool flag) = 0;
    // Every other view of the segment takes the view's cut-line state and is redrawn.
    virtual void ShareCutLineState(CSegment& segment, IFrameView& view) = 0;
    // Puts the selection into the segment.
    virtual void ShowSelection(CSegment& segment, const std::shared_ptr<CImageSelection>& selection, int flag,
                               const utility::intrusive_ptr<odm::Image>& image, const FusionSettings& fusion,
                               std::int32_t slabMode, double slabThickness) = 0;
    // The segment's current view settings for the view.
    virtual void GetViewSettings(CSegment& segment, ImageData::ViewSettings& settings, IFrameView& view,
                                 bool withImageDefaults) = 0;
    // --- Special views ------------------------------------------------------------------------------
    // Puts the selection into the view's segment in a role (0 base, 1 fused); false when refused.
    [[nodiscard]] virtual bool ShowSelectionInView(CSegmentManager& manager, IFrameView& view,
                                                   const CImageSelection& selection, int role) = 0;
    virtual void ApplyViewSettings(CSegment& segment, const ImageData::ViewSettings& settings, bool reapply,
                                   bool replace) = 0;
    // --- Pane markers of the pick modes: the panes a sequence or synchronisation click can use
    // (`activePane` and `pane`, the pane under the mouse, may be null; kind 1 automatic, 2 manual).
    [[nodiscard]] virtual std::vector<PaneMarker> GetIdentifySequenceMarkers(CSegmentManager& manager) = 0;
    [[nodiscard]] virtual std::vector<PaneMarker> GetLinkSequenceMarkers(CSegmentManager& manager,
                                                                         CMultipleViewPane* activePane,
                                                                         CMultipleViewPane* pane) = 0;
    [[nodiscard]] virtual std::vector<PaneMarker> GetRemoveSequenceMarkers(CSegmentManager& manager,
                                                                           CMultipleViewPane* pane) = 0;
    [[nodiscard]] virtual std::vector<PaneMarker> GetSplitSequenceMarkers(CSegmentManager& manager,
                                                                          CMultipleViewPane* pane) = 0;
    [[nodiscard]] virtual std::vector<PaneMarker> GetCreateSyncMarkers(CSegmentManager& manager,
                                                                       CMultipleViewPane* activePane,
                                                                       CMultipleViewPane* pane, int kind) = 0;
    [[nodiscard]] virtual std::vector<PaneMarker> GetDeleteSyncMarkers(CSegmentManager& manager,
                                                                       CMultipleViewPane* pane) = 0;
    // --- The main frame's analysis layout for a newly opened study
    // Ties the analysis view to the segment whose images it measures (null: unties the one tied).
    virtual void SetQuantitativeAnalysisView(CSegmentManager& manager, IFrameView* view, CSegment& segment) = 0;
    // --- Pane picks and the grid of the main frame ---------------------------------------------------
    // Each operation of a pick answers whether it was done; the tests that follow it whether the
    // pick mode can go on.
    virtual bool LinkSequence(CSegmentManager& manager, CMultipleViewPane& pane, CMultipleViewPane& activePane) = 0;
    [[nodiscard]] virtual bool CanLinkSequences(CSegmentManager& manager, CMultipleViewPane& activePane) = 0;
    virtual bool RemoveFromSequence(CSegmentManager& manager, CMultipleViewPane& pane) = 0;
    virtual bool SplitSequence(CSegmentManager& manager, CMultipleViewPane& pane) = 0;
    [[nodiscard]] virtual bool CanEditSequences(CSegmentManager& manager) = 0;
    // Kind 1 automatic, 2 manual.
    virtual bool CreateSynchronisation(CSegmentManager& manager, CMultipleViewPane& activePane, CMultipleViewPane& pane,
                                       int kind) = 0;
    [[nodiscard]] virtual bool CanCreateSynchronisation(CSegmentManager& manager, CMultipleViewPane& activePane,
                                                        int kind) = 0;
    [[nodiscard]] virtual bool CanCancelSynchronisation(CSegmentManager& manager) = 0;
    // The new grid for the pane's segment; false when the manager leaves it to the pane.
    virtual bool SetPaneGrid(CSegmentManager& manager, CMultipleViewPane& pane, int columns, int rows) = 0;
    // Takes the display-setting groups off the changed groups of every view of the segment.
    virtual void ClearChangedGroups(CSegment& segment, std::uint32_t groups) = 0;
    // Whether the segment has a quantitative-analysis view.
    [[nodiscard]] virtual bool HasQuantitativeAnalysisView(CSegmentManager& manager, CSegment& segment) = 0;
    // --- Series that received images at idle time ------------------------------------------------
    // Every segment whose current series is one of these refreshes its images.
    virtual void RefreshSegmentsOfSeries(CSegmentManager& manager,
                                         const std::set<utility::intrusive_ptr<odm::SeriesBase_C>>& series) = 0;
    // --- Image, series, study and dimension navigation of the main frame -------------------------
    // The first segment, in the manager's order, that holds the selected view of its pane; null
    // when none does.
    [[nodiscard]] virtual CSegment* GetActiveSegment(CSegmentManager& manager) = 0;
    // Whether the segment is away from its first (last) image, and going there.
    [[nodiscard]] virtual bool CanGoToFirstImage(CSegment& segment) = 0;
    [[nodiscard]] virtual bool CanGoToLastImage(CSegment& segment) = 0;
    virtual void GoToFirstImage(CSegment& segment) = 0;
    virtual void GoToLastImage(CSegment& segment) = 0;
    // Whether the view can step one image back (forward) in the segment.
    [[nodiscard]] virtual bool CanScroll(CSegment& segment, IFrameView& view, bool backwards) = 0;
    // --- The slab commands -----------------------------------------------------------------------
    // The segment's slab mode now (0: no slab).
    [[nodiscard]] virtual std::int32_t GetSlabModeInForce(CSegment& segment) = 0;
    // The mode proposed for the segment: the one last used for its series, else the default of
    // the series' modality; and the thickness last used for the series.
    [[nodiscard]] virtual std::int32_t GetSlabMode(CSegment& segment) = 0;
    [[nodiscard]] virtual double GetSlabThickness(CSegment& segment) = 0;
    // Sets the slab of the view's segment (mode 0 with thickness -1: off, the values in force
    // remembered in the series; otherwise the thickness is clamped to the segment's range).
    virtual void UpdateGroupOfView(CSegmentManager& manager, IFrameView& view, std::int32_t mode, double thickness) = 0;
    // Negates "SlabOnEachSlice" and restarts or refreshes the slab computation.
    virtual void ToggleSlabOnEachSlice(CSegment& segment) = 0;
    // --- The main frame's reactions to pinning and sort changes
    // The segment's first view, or null.
    [[nodiscard]] virtual IFrameView* GetFirstView(CSegment& segment) = 0;
    // Every segment that shows the study sorts its images in the sort mode again.
    virtual void ResortStudySegments(CSegmentManager& manager, const std::string& studyInstanceUid, int sortMode) = 0;
    // --- The zoom manager
    // Sets the zoom and pan of the view and of the views synchronised with it.
    virtual void SetZoomPan(CSegment& segment, IFrameView& view, double zoom, double panX, double panY) = 0;
    // --- The main frame's MPR commands
    // The segment takes the view's grid position and image entry as its current position when
    // it holds an image set; false when the view has none.
    virtual bool SyncToView(CSegment& segment, IFrameView& view) = 0;
    // Whether the section views of the segment's group share one slab thickness, and switching
    // that link for the section view's group.
    [[nodiscard]] virtual bool IsSameThickness(CSegment& segment) = 0;
    virtual void SetSameThickness(CSegmentManager& manager, IFrameView& view, bool same) = 0;
    // Whether the segment holds an image set.
    [[nodiscard]] virtual bool HoldsImageSet(CSegment& segment) = 0;
    // --- The touch panel's window/level page
    // Resets the window/level of the segment's views.
    virtual void ResetWindowLevel(CSegment& segment) = 0;
    // --- The touch panel
    // The segment shows the image as a one-image selection at the view's position in it, with the
    // same-series flag and the optional number (-1 when unused).
    virtual void ShowImageAtViewPosition(CSegment& segment, IFrameView& view,
                                         const utility::intrusive_ptr<odm::Image>& image, bool sameSeries,
                                         int number) = 0;
    // --- Images leaving open studies
    // Every segment that shows the image lets it go; one left with nothing to show is cleared.
    virtual void OnImageRemoved(CSegmentManager& manager, const utility::intrusive_ptr<odm::Image>& image) = 0;
};

// The subsystem's answers before it registers: no object, false, 0, no action. A partial
// implementation derives from it and overrides only what it answers.
class ScreenSegmentStandIn : public ScreenSegmentServices {
public:
    CSegmentManager* CreateSegmentManager(CGenericFrameWnd&) override { return nullptr; }
    void DeleteSegmentManager(CSegmentManager*) override {}
    CScopeManager* CreateScopeManager(CGenericFrameWnd&) override { return nullptr; }
    void DeleteScopeManager(CScopeManager*) override {}

    bool IsLinkedPair(CSegment&) override { return false; }
    IFrameView* GetViewAtOrAfter(CSegment&) override { return nullptr; }
    utility::intrusive_ptr<odm::SeriesBase_C> GetCurrentSeries(CSegment&) override;
    bool HasSegment(CSegmentManager&, CSegment&) override { return false; }
    void ShowSelectionInSegment(CSegmentManager&, CSegment&, const CImageSelection&) override {}
    void ScrollActiveSegment(CSegmentManager&, int, int, int) override {}

    void MarkCellCacheStale(CSegment&) override {}
    void OnRegistrationsChanged(CSegmentManager&, bool) override {}
    void OnSeriesSplit(CSegmentManager&, const utility::intrusive_ptr<odm::SeriesBase_C>&) override {}
    bool ShowsKeyObjectSelection(CSegment&) override { return false; }
    void ShowSeries(CSegmentManager&, IFrameView&, const utility::intrusive_ptr<odm::SeriesBase_C>&, bool) override {}
    void SetFusedSeries(CSegmentManager&, IFrameView&, const utility::intrusive_ptr<odm::SeriesBase_C>&, int) override
    {
    }

    std::shared_ptr<CImageSet> CreateObjectSelectionImageSet(const utility::intrusive_ptr<kos::ObjectSelection>&,
                                                             ObjectSelectionImageFiller) override
    {
        return nullptr;
    }
    bool ShowsStudy(CSegment&, const std::string&) override { return false; }
    void ReleaseStudy(CSegmentManager&, const std::string&) override {}
    void RefreshSegmentsShowing(CSegmentManager&, const utility::intrusive_ptr<odm::SeriesBase_C>&) override {}
    // The touch-mode frame.
    void ApplyViewZoomPan(CSegment&, IFrameView&) override {}
    // The main frame's shut-down.
    bool IsSynchronisationOn(CSegmentManager&) override { return false; }
    void StopSynchronisation(CSegmentManager&) override {}
    // Segment, synchronisation, scope and view-size commands of the main frame.
    int GetSegmentCount(CSegmentManager&) override { return 0; }
    bool HasTwoSegmentsWithImages(CSegmentManager&) override { return false; }
    bool HasSegmentWithSeveralImageSets(CSegmentManager&) override { return false; }
    bool HasSynchronisedSegment(CSegmentManager&) override { return false; }
    int GetMagicSyncMode(CSegmentManager&) override { return 0; }
    void StartSynchronisation(CSegmentManager&, int, bool) override {}
    bool CancelSynchronisation(CSegmentManager&, CMultipleViewPane&, bool) override { return false; }
    void ApplySyncOptions(CSegmentManager&, bool, bool) override {}
    void SetDisplayMode(CSegmentManager&, IFrameView&, int) override {}
    void SetDisplayModeAll(CSegmentManager&, int) override {}
    int GetDisplayMode(CSegment&) override { return 0; }
    std::uint32_t GetPairFlags(CSegment&) override { return 0; }
    bool PinView(CSegmentManager&, IFrameView&, bool, bool, int) override { return false; }
    // Drops on pinned views.
    int GetSegmentKind(CSegment&) override { return 0; }
    void NotifySegmentChanged(CSegmentManager&, CSegment&) override {}
    int GetScope(CScopeManager&) override { return 0; }
    void SetScope(CScopeManager&, int) override {}
    // Image sets and segments of hanging protocols.
    utility::intrusive_ptr<odm::Image> GetImageSetImage(const CImageSet&, std::int32_t) override;
    ImageData::ViewSettings GetImageSetViewSettings(const CImageSet&, std::int32_t) override;
    ImageSetEntryHints GetImageSetHints(const CImageSet&, std::int32_t) override { return {}; }
    std::int32_t IndexInImageSet(const CImageSet&, const utility::intrusive_ptr<odm::Image>&) override { return -1; }
    void SetSingleSeriesMark(CImageSet&, bool) override {}
    void SortImageSet(CImageSet&, frames::ImageOrder) override {}
    void ShowImageSetInView(CSegmentManager&, IFrameView&, CImageSet&, std::int32_t, std::int32_t, double) override {}
    bool ShowFusionInView(CSegmentManager&, const FusionSettings&, IFrameView&,
                          const utility::intrusive_ptr<odm::Image>&, std::int32_t, double) override
    {
        return false;
    }
    void ShowObjectInView(CSegmentManager&, IFrameView&, const utility::intrusive_ptr<odm::Image>&, int, bool,
                          bool) override
    {
    }
    double GetMaxSlabThickness(CSegment&) override { return -1.0; }
    void SetSlab(CSegment&, std::int32_t, double, bool) override {}
    void ShareCutLineState(CSegment&, IFrameView&) override {}
    void ShowSelection(CSegment&, const std::shared_ptr<CImageSelection>&, int,
                       const utility::intrusive_ptr<odm::Image>&, const FusionSettings&, std::int32_t, double) override
    {
    }
    void GetViewSettings(CSegment&, ImageData::ViewSettings&, IFrameView&, bool) override {}
    // Special views.
    bool ShowSelectionInView(CSegmentManager&, IFrameView&, const CImageSelection&, int) override { return false; }
    void ApplyViewSettings(CSegment&, const ImageData::ViewSettings&, bool, bool) override {}
    // Pane markers of the pick modes.
    std::vector<PaneMarker> GetIdentifySequenceMarkers(CSegmentManager&) override { return {}; }
    std::vector<PaneMarker> GetLinkSequenceMarkers(CSegmentManager&, CMultipleViewPane*, CMultipleViewPane*) override
    {
        return {};
    }
    std::vector<PaneMarker> GetRemoveSequenceMarkers(CSegmentManager&, CMultipleViewPane*) override { return {}; }
    std::vector<PaneMarker> GetSplitSequenceMarkers(CSegmentManager&, CMultipleViewPane*) override { return {}; }
    std::vector<PaneMarker> GetCreateSyncMarkers(CSegmentManager&, CMultipleViewPane*, CMultipleViewPane*, int) override
    {
        return {};
    }
    std::vector<PaneMarker> GetDeleteSyncMarkers(CSegmentManager&, CMultipleViewPane*) override { return {}; }
    // The main frame's analysis layout for a newly opened study.
    void SetQuantitativeAnalysisView(CSegmentManager&, IFrameView*, CSegment&) override {}
    // Pane picks and the grid of the main frame.
    bool LinkSequence(CSegmentManager&, CMultipleViewPane&, CMultipleViewPane&) override { return false; }
    bool CanLinkSequences(CSegmentManager&, CMultipleViewPane&) override { return false; }
    bool RemoveFromSequence(CSegmentManager&, CMultipleViewPane&) override { return false; }
    bool SplitSequence(CSegmentManager&, CMultipleViewPane&) override { return false; }
    bool CanEditSequences(CSegmentManager&) override { return false; }
    bool CreateSynchronisation(CSegmentManager&, CMultipleViewPane&, CMultipleViewPane&, int) override { return false; }
    bool CanCreateSynchronisation(CSegmentManager&, CMultipleViewPane&, int) override { return false; }
    bool CanCancelSynchronisation(CSegmentManager&) override { return false; }
    bool SetPaneGrid(CSegmentManager&, CMultipleViewPane&, int, int) override { return false; }
    void ClearChangedGroups(CSegment&, std::uint32_t) override {}
    bool HasQuantitativeAnalysisView(CSegmentManager&, CSegment&) override { return false; }
    // Series that received images at idle time.
    void RefreshSegmentsOfSeries(CSegmentManager&, const std::set<utility::intrusive_ptr<odm::SeriesBase_C>>&) override
    {
    }
    // Image, series, study and dimension navigation of the main frame.
    CSegment* GetActiveSegment(CSegmentManager&) override { return nullptr; }
    bool CanGoToFirstImage(CSegment&) override { return false; }
    bool CanGoToLastImage(CSegment&) override { return false; }
    void GoToFirstImage(CSegment&) override {}
    void GoToLastImage(CSegment&) override {}
    bool CanScroll(CSegment&, IFrameView&, bool) override { return false; }
    // The slab commands.
    std::int32_t GetSlabModeInForce(CSegment&) override { return 0; }
    std::int32_t GetSlabMode(CSegment&) override { return 0; }
    double GetSlabThickness(CSegment&) override { return 0; }
    void UpdateGroupOfView(CSegmentManager&, IFrameView&, std::int32_t, double) override {}
    void ToggleSlabOnEachSlice(CSegment&) override {}
    // The main frame's reactions to pinning and sort changes.
    IFrameView* GetFirstView(CSegment&) override { return nullptr; }
    void ResortStudySegments(CSegmentManager&, const std::string&, int) override {}
    // The zoom manager.
    void SetZoomPan(CSegment&, IFrameView&, double, double, double) override {}
    // The main frame's MPR commands.
    bool SyncToView(CSegment&, IFrameView&) override { return false; }
    bool IsSameThickness(CSegment&) override { return false; }
    void SetSameThickness(CSegmentManager&, IFrameView&, bool) override {}
    bool HoldsImageSet(CSegment&) override { return false; }
    // The touch panel's window/level page.
    void ResetWindowLevel(CSegment&) override {}
    // The touch panel.
    void ShowImageAtViewPosition(CSegment&, IFrameView&, const utility::intrusive_ptr<odm::Image>&, bool, int) override
    {
    }
    // Images leaving open studies.
    void OnImageRemoved(CSegmentManager&, const utility::intrusive_ptr<odm::Image>&) override {}
};

// Null returns to the stand-in.
void SetScreenSegmentServices(std::unique_ptr<ScreenSegmentServices> services);
[[nodiscard]] ScreenSegmentServices& GetScreenSegmentServices();
