#pragma once
// The screen segments' answers to the frames: the frame's segment manager and what the manager
// and its segments answer so far. Everything else keeps the stand-in's answer. The frames' view
// and pane objects reach the segments through the view folders' bridge; until that is
// registered an operation on a view or pane does nothing.
#include "frames/neighbours/ScreenSegments.h"

class WorkspaceScreenSegmentServices : public ScreenSegmentStandIn {
public:
    // --- The frame's managers
    CSegmentManager* CreateSegmentManager(CGenericFrameWnd& frame) override;
    void DeleteSegmentManager(CSegmentManager* manager) override;

    // --- The frame's scope manager and its scope (WorkspaceScreenSegmentServicesScope.cpp)
    CScopeManager* CreateScopeManager(CGenericFrameWnd& frame) override;
    void DeleteScopeManager(CScopeManager* manager) override;
    int GetScope(CScopeManager& manager) override;
    void SetScope(CScopeManager& manager, int scope) override;

    // --- Window/level and zoom of the frames' commands (WorkspaceScreenSegmentServicesSettings.cpp)
    void ResetWindowLevel(CSegment& segment) override;
    void SetZoomPan(CSegment& segment, IFrameView& view, double zoom, double panX, double panY) override;
    void ApplyViewZoomPan(CSegment& segment, IFrameView& view) override;

    // --- Image navigation of the main frame (WorkspaceScreenSegmentServicesNavigation.cpp)
    bool CanGoToFirstImage(CSegment& segment) override;
    bool CanGoToLastImage(CSegment& segment) override;
    void GoToFirstImage(CSegment& segment) override;
    void GoToLastImage(CSegment& segment) override;
    bool CanScroll(CSegment& segment, IFrameView& view, bool backwards) override;

    // --- The slab commands (WorkspaceScreenSegmentServicesSlab.cpp)
    std::int32_t GetSlabMode(CSegment& segment) override;
    double GetSlabThickness(CSegment& segment) override;
    double GetMaxSlabThickness(CSegment& segment) override;
    void SetSlab(CSegment& segment, std::int32_t mode, double thickness, bool flag) override;
    void ToggleSlabOnEachSlice(CSegment& segment) override;

    // --- Series steps and the slab of update groups (WorkspaceScreenSegmentServicesSeries.cpp)
    void ShowSeries(CSegmentManager& manager, IFrameView& view, const utility::intrusive_ptr<odm::SeriesBase_C>& series,
                    bool keep) override;
    void UpdateGroupOfView(CSegmentManager& manager, IFrameView& view, std::int32_t mode, double thickness) override;

    // --- Magic synchronisation and the synchronised-views options (WorkspaceScreenSegmentServicesSync.cpp)
    bool IsSynchronisationOn(CSegmentManager& manager) override;
    void StopSynchronisation(CSegmentManager& manager) override;
    void StartSynchronisation(CSegmentManager& manager, int mode, bool initialise) override;
    void ApplySyncOptions(CSegmentManager& manager, bool reset, bool allViews) override;

    // --- Pane labels of the synchronisation pick modes (WorkspaceScreenSegmentServicesSyncLabels.cpp)
    std::vector<PaneMarker> GetCreateSyncMarkers(CSegmentManager& manager, CMultipleViewPane* activePane,
                                                 CMultipleViewPane* pane, int kind) override;
    std::vector<PaneMarker> GetDeleteSyncMarkers(CSegmentManager& manager, CMultipleViewPane* pane) override;

    // --- Shared view state (WorkspaceScreenSegmentServicesViewState.cpp)
    void ShareCutLineState(CSegment& segment, IFrameView& view) override;

    // --- Linking sequences by pane (WorkspaceScreenSegmentServicesLinking.cpp)
    bool LinkSequence(CSegmentManager& manager, CMultipleViewPane& pane, CMultipleViewPane& activePane) override;
    bool CanLinkSequences(CSegmentManager& manager, CMultipleViewPane& activePane) override;
    bool CanEditSequences(CSegmentManager& manager) override;

    // --- Removing panes, synchronising panes and their grids (WorkspaceScreenSegmentServicesSyncPanes.cpp)
    bool RemoveFromSequence(CSegmentManager& manager, CMultipleViewPane& pane) override;
    bool CreateSynchronisation(CSegmentManager& manager, CMultipleViewPane& activePane, CMultipleViewPane& pane,
                               int kind) override;
    bool CanCreateSynchronisation(CSegmentManager& manager, CMultipleViewPane& activePane, int kind) override;
    bool CanCancelSynchronisation(CSegmentManager& manager) override;
    bool CancelSynchronisation(CSegmentManager& manager, CMultipleViewPane& pane, bool forced) override;
    bool SetPaneGrid(CSegmentManager& manager, CMultipleViewPane& pane, int columns, int rows) override;

    // --- Pane labels of the sequence modes and splitting (WorkspaceScreenSegmentServicesPaneLabels.cpp)
    std::vector<PaneMarker> GetIdentifySequenceMarkers(CSegmentManager& manager) override;
    std::vector<PaneMarker> GetLinkSequenceMarkers(CSegmentManager& manager, CMultipleViewPane* activePane,
                                                   CMultipleViewPane* pane) override;
    std::vector<PaneMarker> GetRemoveSequenceMarkers(CSegmentManager& manager, CMultipleViewPane* pane) override;
    std::vector<PaneMarker> GetSplitSequenceMarkers(CSegmentManager& manager, CMultipleViewPane* pane) override;
    bool SplitSequence(CSegmentManager& manager, CMultipleViewPane& pane) override;

    // --- Quantitative-analysis views (WorkspaceScreenSegmentServicesAnalysis.cpp)
    void SetQuantitativeAnalysisView(CSegmentManager& manager, IFrameView* view, CSegment& segment) override;
    bool HasQuantitativeAnalysisView(CSegmentManager& manager, CSegment& segment) override;

    // --- Registrations, rebuilt dimensions and re-sorted series (WorkspaceScreenSegmentServicesRefreshes.cpp)
    void OnRegistrationsChanged(CSegmentManager& manager, bool flag) override;
    void OnSeriesSplit(CSegmentManager& manager, const utility::intrusive_ptr<odm::SeriesBase_C>& series) override;
    void RefreshSegmentsOfSeries(CSegmentManager& manager,
                                 const std::set<utility::intrusive_ptr<odm::SeriesBase_C>>& series) override;

    // --- Pinning views (WorkspaceScreenSegmentServicesPinning.cpp)
    bool PinView(CSegmentManager& manager, IFrameView& view, bool pin, bool flag, int pinnedKind) override;

    // --- Segments and their manager
    bool HasSegment(CSegmentManager& manager, CSegment& segment) override;
    void ScrollActiveSegment(CSegmentManager& manager, int delta, int second, int third) override;
    bool ShowsStudy(CSegment& segment, const std::string& studyInstanceUid) override;
    void ReleaseStudy(CSegmentManager& manager, const std::string& studyInstanceUid) override;
    void RefreshSegmentsShowing(CSegmentManager& manager,
                                const utility::intrusive_ptr<odm::SeriesBase_C>& series) override;
    int GetSegmentCount(CSegmentManager& manager) override;
    bool HasTwoSegmentsWithImages(CSegmentManager& manager) override;
    bool HasSynchronisedSegment(CSegmentManager& manager) override;
    int GetMagicSyncMode(CSegmentManager& manager) override;
    void SetDisplayMode(CSegmentManager& manager, IFrameView& view, int mode) override;
    void SetDisplayModeAll(CSegmentManager& manager, int mode) override;
    int GetDisplayMode(CSegment& segment) override;
    int GetSegmentKind(CSegment& segment) override;
    CSegment* GetActiveSegment(CSegmentManager& manager) override;
    std::int32_t GetSlabModeInForce(CSegment& segment) override;
    void OnImageRemoved(CSegmentManager& manager, const utility::intrusive_ptr<odm::Image>& image) override;

    // --- Image sets, fusions and objects shown in a frame view
    // The frames' selection type has no form the segments read yet, so a selection shown in a
    // frame view keeps the stand-in's answer.
    void ShowImageSetInView(CSegmentManager& manager, IFrameView& view, CImageSet& set, std::int32_t start,
                            std::int32_t slabMode, double slabThickness) override;
    bool ShowFusionInView(CSegmentManager& manager, const FusionSettings& fusion, IFrameView& view,
                          const utility::intrusive_ptr<odm::Image>& image, std::int32_t slabMode,
                          double slabThickness) override;
    // The two flags are the manager's keep-view-settings and frame flags, in that order.
    void ShowObjectInView(CSegmentManager& manager, IFrameView& view, const utility::intrusive_ptr<odm::Image>& image,
                          int frame, bool restartCine, bool redraw) override;
};

// Installs the screen segments' answers for the frames. The program calls it at start-up.
void RegisterScreenSegmentServices();
