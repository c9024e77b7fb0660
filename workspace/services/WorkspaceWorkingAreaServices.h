#pragma once
// The working-area services the frames call, as far as the working areas and panes answer them
// so far; everything else keeps the stand-in's answer.
#include "frames/neighbours/WorkingAreas.h"

class WorkspaceWorkingAreaServices : public WorkingAreaStandIn {
public:
    // --- The frame's working area
    CWorkingAreaWnd* CreateWorkingArea(int kind, int variant) override;
    void DeleteWorkingArea(CWorkingAreaWnd* area) override;
    bool CreateWorkingAreaWindow(CWorkingAreaWnd& area, LPCWSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                                 UINT id) override;
    CWnd* GetWindowOf(CWorkingAreaWnd& area) override;
    void GetPanes(CWorkingAreaWnd& area, std::vector<CMultipleViewPane*>& panes) override;
    CMultipleViewPane* FindPaneWithSelection(CWorkingAreaWnd& area) override;
    void RecalcLayout(CWorkingAreaWnd& area) override;
    // Maximise and restore.
    bool CanEnlarge(CWorkingAreaWnd& area) override;
    bool HasEnlargedPane(CWorkingAreaWnd& area) override;
    void EnlargeSelectedPane(CWorkingAreaWnd& area) override;
    void RestoreEnlargedPane(CWorkingAreaWnd& area) override;
    CMultipleViewPane* GetEnlargedPane(CWorkingAreaWnd& area) override;
    int GetAreaKind(CWorkingAreaWnd& area) override;
    void SetScrollBarsVisible(CWorkingAreaWnd& area, bool visible) override;

    // --- Panes
    IFrameView* GetView(CMultipleViewPane& pane, int index) override;
    std::vector<IFrameView*> GetViews(CMultipleViewPane& pane) override;
    IFrameView* GetSelectedView(CMultipleViewPane& pane) override;
    int GetSelectedCell(CMultipleViewPane& pane) override;
    int GetGridType(CMultipleViewPane& pane) override;
    int GetColumns(CMultipleViewPane& pane) override;
    int GetRows(CMultipleViewPane& pane) override;
    void SetGrid(CMultipleViewPane& pane, int columns, int rows) override;
    void SelectView(CMultipleViewPane& pane, int cell) override;
    void ReplaceView(CMultipleViewPane& pane, int cell, IFrameView* view, bool redraw, bool destroyOld) override;
    void ClearView(CMultipleViewPane& pane, int index) override;
    void ClearAllViews(CMultipleViewPane& pane) override;
    void ReleaseStudy(CMultipleViewPane& pane, const std::string& studyInstanceUid) override;
    bool ShowImageInView(CMultipleViewPane& pane, IFrameView& view,
                         const utility::intrusive_ptr<odm::Image>& image) override;
    void UpdateWorkingArea(CMultipleViewPane& pane) override;
    CWnd* GetPaneWindow(CMultipleViewPane& pane) override;
    void RedrawViews(CMultipleViewPane& pane) override;
    CWorkingAreaWnd* GetWorkingAreaOf(CMultipleViewPane& pane) override;
    CSegment* GetPaneSegment(CMultipleViewPane& pane) override;
    CMultipleViewPane* GetPaneOfWindow(HWND window) override;

    // --- Extra frames (WorkspaceWorkingAreaServicesFrames.cpp)
    CWorkingAreaFrameWnd* CreateWorkingAreaFrame(LPCWSTR className, LPCWSTR title, DWORD style, const RECT& rect,
                                                 CWnd* owner) override;
    CWorkingAreaWnd* GetFrameWorkingArea(CWorkingAreaFrameWnd& frame) override;
    CFrameWnd* GetExtraScreenFrameWindow(CWorkingAreaFrameWnd& frame) override;
    void SetExtraFrameFullScreen(CWorkingAreaFrameWnd& frame, bool on) override;
    bool IsExtraScreenFrame(HWND window) override;
    CEmbeddedWorkingAreaGenericOwner* GetFrameEmbeddedOwner(CWorkingAreaFrameWnd& frame) override;
    void SetAnalysesArea(CWorkingAreaWnd& area, bool analyses) override;
    bool IsAnalysesArea(CWorkingAreaWnd& area) override;

    // --- Layouts over the monitors (WorkspaceWorkingAreaServicesLayouts.cpp)
    void ApplyLayoutToScreens(const Layouts::LAYOUTINFO& layout, bool allowAutoPlace,
                              const std::shared_ptr<CImageSelection>& selection) override;
    void RefreshScreenAreas() override;
    bool GetScreenAreaOfRect(const RECT& rect, RECT& area) override;
    bool ChooseFreeScreenArea(RECT& area) override;
    std::shared_ptr<CImageSelection> BuildLayoutSelection(IFrameView& view, int viewType) override;
    int GetLayoutListCount(int kind) override;
    std::shared_ptr<Layouts::LAYOUTINFO> CopyLayoutListEntry(int kind, int index) override;
    std::wstring GetLayoutName(const Layouts::LAYOUTINFO& layout) override;
    void AddRecentLayout(const Layouts::LAYOUTINFO& layout) override;

    // --- Embedded working areas (WorkspaceWorkingAreaServicesEmbedded.cpp)
    int GetEmbeddedKind(IFrameView& view) override;
    IFrameView* CloseEmbeddedWorkingArea(IFrameView& view) override;
    void CloseEmbeddedArea(CEmbeddedWorkingAreaGenericOwner& owner, bool destroy) override;
    int GetEmbeddedKindOfArea(CWorkingAreaWnd& area) override;
    CWnd* GetEmbeddedAreaWindow(CEmbeddedWorkingAreaWnd& area) override;
    CEmbeddedWorkingAreaGenericOwner* GetEmbeddedOwnerOf(CMultipleViewPane& pane) override;
    int GetEmbeddedAreaKind(CEmbeddedWorkingAreaWnd& area) override;
    int GetCurrentLayoutIndex(CEmbeddedWorkingAreaWnd& area) override;
    void ShowWaveformContent(CEmbeddedWorkingAreaWnd& area, int layoutIndex,
                             const utility::intrusive_ptr<IWaveform>& waveform) override;
    CEmbeddedWorkingAreaWnd* OpenWaveformWorkingArea(CEmbeddedWorkingAreaGenericOwner& owner,
                                                     const utility::intrusive_ptr<IWaveform>& waveform) override;
    CWorkingAreaWnd* GetInnerWorkingArea(CEmbeddedWorkingAreaWnd& area) override;
    int GetEmbeddedLayoutCount(IFrameView& view) override;
    CEmbeddedWorkingAreaWnd* OpenRegistrationArea(CEmbeddedWorkingAreaGenericOwner& owner, int kind,
                                                  const std::shared_ptr<CImageSelection>& selection) override;
    utility::intrusive_ptr<IWaveform> GetWaveformOfView(IFrameView& view) override;
    CEmbeddedWorkingAreaWnd* GetEmbeddedWorkingAreaOfView(IFrameView& view) override;
    std::vector<std::shared_ptr<Layouts::LAYOUTINFO>> GetLayoutVariants(CEmbeddedWorkingAreaWnd& area) override;
    std::wstring GetEmbeddedAreaTitle(CEmbeddedWorkingAreaWnd& area) override;
    void ShowSelectionContent(CEmbeddedWorkingAreaWnd& area, int layoutIndex,
                              const std::shared_ptr<CImageSelection>& selection) override;
    bool CanClose(CEmbeddedWorkingAreaWnd& area) override;
    CEmbeddedWorkingAreaWnd* OpenOrthogonalMPRForView(IFrameView& view) override;

    // --- The caption menu of an embedded area (WorkspaceWorkingAreaServicesContextMenu.cpp)
    IFrameView* GetContextMenuTargetView() override;

    // --- The keep-orthogonal commands (WorkspaceWorkingAreaServicesLinker.cpp)
    bool HasOrthogonalLink(IFrameView& view) override;
    bool IsKeepOrthogonal(IFrameView& view) override;
    void SetKeepOrthogonal(IFrameView& view, bool keep) override;
    // --- The panes' frames, overlay and refresh
    // (WorkspaceWorkingAreaServicesPaneFrames.cpp) The marker kind is the overlay's colour.
    void ShowMarker(CMultipleViewPane& pane, std::uint32_t kind, const std::wstring& text) override;
    void RefreshAll(CMultipleViewPane& pane) override;
    void DrawCellFrames(CMultipleViewPane& pane) override;
    void DrawCellFrame(CMultipleViewPane& pane, int cell) override;
    // The text of the overlay the pane shows; empty without one.
    std::wstring GetSynchronisationIndicatorText(CMultipleViewPane& pane) override;

    // --- The layout grid
    // A layout grid of the pickers (WorkspaceWorkingAreaServicesLayoutsGrid.cpp).
    std::unique_ptr<frames::LayoutsGrid> CreateLayoutsGrid() override;

    // --- The grid picker and the expand button
    // (WorkspaceWorkingAreaServicesGrid.cpp)
    std::unique_ptr<frames::GridExpandButton> CreateGridExpandButton(std::function<void()> onClick) override;
    CMFCPopupMenu* CreateGridSelectorPopupMenu() override;
    bool IsMultiCellAllowed(CMultipleViewPane& pane) override;
};

// Registers the working-area and layout-record services with the frames; the program calls it
// at start-up, before its first frame.
void RegisterWorkingAreaServices();
// Whether the window object is an extra working-area frame (WorkspaceWorkingAreaServicesFrames.cpp);
// false for null.
[[nodiscard]] bool IsWorkingAreaFrameWindowObject(CWnd* window);
