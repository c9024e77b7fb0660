#pragma once
// The working-area services the frames call beside what the working areas and panes answer
// themselves, as far as the subsystem answers them so far; everything else keeps the stand-in's
// answer.
#include "frames/neighbours/WorkingAreas.h"

class WorkspaceWorkingAreaServices : public WorkingAreaStandIn {
public:
    // --- The frame's working area and the windows (WorkspaceWorkingAreaServices.cpp)
    IFrameWorkingArea* CreateWorkingArea(int kind, int variant) override;
    void DeleteWorkingArea(IFrameWorkingArea* area) override;
    IFramePane* GetPaneOfWindow(HWND window) override;

    // --- Extra frames (WorkspaceWorkingAreaServicesFrames.cpp)
    CWorkingAreaFrameWnd* CreateWorkingAreaFrame(LPCWSTR className, LPCWSTR title, DWORD style, const RECT& rect,
                                                 CWnd* owner) override;
    IFrameWorkingArea* GetFrameWorkingArea(CWorkingAreaFrameWnd& frame) override;
    CFrameWnd* GetExtraScreenFrameWindow(CWorkingAreaFrameWnd& frame) override;
    void SetExtraFrameFullScreen(CWorkingAreaFrameWnd& frame, bool on) override;
    bool IsExtraScreenFrame(HWND window) override;
    CEmbeddedWorkingAreaGenericOwner* GetFrameEmbeddedOwner(CWorkingAreaFrameWnd& frame) override;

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
    CWnd* GetEmbeddedAreaWindow(CEmbeddedWorkingAreaWnd& area) override;
    int GetEmbeddedAreaKind(CEmbeddedWorkingAreaWnd& area) override;
    int GetCurrentLayoutIndex(CEmbeddedWorkingAreaWnd& area) override;
    void ShowWaveformContent(CEmbeddedWorkingAreaWnd& area, int layoutIndex,
                             const utility::intrusive_ptr<IWaveform>& waveform) override;
    CEmbeddedWorkingAreaWnd* OpenWaveformWorkingArea(CEmbeddedWorkingAreaGenericOwner& owner,
                                                     const utility::intrusive_ptr<IWaveform>& waveform) override;
    IFrameWorkingArea* GetInnerWorkingArea(CEmbeddedWorkingAreaWnd& area) override;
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

    // --- The layout grid
    // A layout grid of the pickers (WorkspaceWorkingAreaServicesLayoutsGrid.cpp).
    std::unique_ptr<frames::LayoutsGrid> CreateLayoutsGrid() override;

    // --- The grid picker and the expand button
    // (WorkspaceWorkingAreaServicesGrid.cpp)
    std::unique_ptr<frames::GridExpandButton> CreateGridExpandButton(std::function<void()> onClick) override;
    CMFCPopupMenu* CreateGridSelectorPopupMenu() override;
};

// Registers the working-area and layout-record services with the frames; the program calls it
// at start-up, before its first frame.
void RegisterWorkingAreaServices();
// Whether the window object is an extra working-area frame (WorkspaceWorkingAreaServicesFrames.cpp);
// false for null.
bool IsWorkingAreaFrameWindowObject(CWnd* window);
