#pragma once
// What the frames use of the working-area subsystem beyond the areas and panes themselves (which
// answer through IFrameWorkingArea and IFramePane): making and deleting the frame's own working
// area, finding a pane or an extra-screen frame by its window, the extra working-area windows the
// main frame opens, the embedded working areas (waveforms, registration, MPR) and the layout
// store behind the pickers. The subsystem registers its services at start-up; until then no
// working area is made: the frame's MDI client shows its background, the frame has no panes and
// no views, and no embedded area or layout exists.
#include "app/core/ServiceSlot.h"
#include "core/events/intrusive_ptr.h"
#include "frames/neighbours/LayoutPickerParts.h"
#include "platform/base/Types.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CEmbeddedWorkingAreaGenericOwner;
class CEmbeddedWorkingAreaWnd;
class CFrameWnd;
class CImageSelection;
class CMFCPopupMenu;
class CWnd;
class CWorkingAreaFrameWnd;
class IFramePane;
class IFrameView;
class IFrameWorkingArea;
class IWaveform;

class WorkingAreaServices {
public:
    virtual ~WorkingAreaServices() = default;

    // --- The frame's working area
    // The working-area object of a frame (no window yet), given the frame's two constructor
    // integers unchanged; owned by the frame. Null when none can be made.
    [[nodiscard]] virtual IFrameWorkingArea* CreateWorkingArea(int kind, int variant) = 0;
    // Destroys the area's window, then the area.
    virtual void DeleteWorkingArea(IFrameWorkingArea* area) = 0;

    // --- Windows
    // The pane that is this window, or null.
    virtual IFramePane* GetPaneOfWindow(HWND window) = 0;
    // Whether the window is an extra-screen frame (a frame of a working area on another monitor).
    virtual bool IsExtraScreenFrame(HWND window) = 0;

    // --- Extra working-area frames
    // A new frame of a working area beside the main frame, its window created in the window class
    // with the title, style and rectangle, owned by `owner`; it announces itself to the main frame
    // while it is created. Null when the window cannot be made.
    [[nodiscard]] virtual CWorkingAreaFrameWnd* CreateWorkingAreaFrame(LPCWSTR className, LPCWSTR title, DWORD style,
                                                                       const RECT& rect, CWnd* owner) = 0;
    virtual IFrameWorkingArea* GetFrameWorkingArea(CWorkingAreaFrameWnd& frame) = 0;
    // The frame window of an extra monitor's frame, or null.
    virtual CFrameWnd* GetExtraScreenFrameWindow(CWorkingAreaFrameWnd& frame) = 0;
    // The frame's full-screen switch: when the wish differs from the frame's state, the state
    // switches and the frame lays itself out again; otherwise nothing happens.
    virtual void SetExtraFrameFullScreen(CWorkingAreaFrameWnd& frame, bool on) = 0;
    // The embedded-working-area owner of an extra monitor's frame, or null.
    virtual CEmbeddedWorkingAreaGenericOwner* GetFrameEmbeddedOwner(CWorkingAreaFrameWnd& frame) = 0;

    // --- The embedded working area that holds a view
    // The kind of the embedded working area that holds the view (2 manual registration,
    // 5 waveforms); 0 when it lies in no embedded area.
    virtual int GetEmbeddedKind(IFrameView& view) = 0;
    // The embedded working area whose inner working area holds the view's pane, or null.
    virtual CEmbeddedWorkingAreaWnd* GetEmbeddedWorkingAreaOfView(IFrameView& view) = 0;
    // Closes the embedded working area that holds the view, shows the main one again and
    // answers the view that was active there, or null.
    virtual IFrameView* CloseEmbeddedWorkingArea(IFrameView& view) = 0;
    // For a view inside a curved-reformation working area: the area's first section view; null
    // otherwise.
    virtual IFrameView* GetCurvedMPRFirstSectionView(IFrameView& view) = 0;
    // The number of layouts of its own that the embedded working area holding the view offers;
    // 0 outside one.
    virtual int GetEmbeddedLayoutCount(IFrameView& view) = 0;
    // The waveform the waveform working area holding the view shows; null when the view lies in
    // no waveform working area or it shows none.
    virtual utility::intrusive_ptr<IWaveform> GetWaveformOfView(IFrameView& view) = 0;
    // The orthogonal-MPR area for the view (its series, and for a fusion view its fused series):
    // the view's own orthogonal area shows it again, else the area is opened over the view's
    // frame; null when none shows it.
    [[nodiscard]] virtual CEmbeddedWorkingAreaWnd* OpenOrthogonalMPRForView(IFrameView& view) = 0;
    // Whether the view is one of three linked orthogonal section views, the link's keep-orthogonal
    // mode, and switching that mode (nothing without a link).
    virtual bool HasOrthogonalLink(IFrameView& view) = 0;
    virtual bool IsKeepOrthogonal(IFrameView& view) = 0;
    virtual void SetKeepOrthogonal(IFrameView& view, bool keep) = 0;
    // While an embedded area's caption menu is open, the view its commands act on: the selected
    // view of the first pane of its inner working area that has one, else the first view of the
    // first pane whose first view is a section or waveform view; null otherwise.
    virtual IFrameView* GetContextMenuTargetView() = 0;

    // --- Embedded working areas over an owner
    // Closes the embedded area shown over the owner; `destroy` frees it for good instead of
    // keeping it for the next use.
    virtual void CloseEmbeddedArea(CEmbeddedWorkingAreaGenericOwner& owner, bool destroy) = 0;
    // Makes the waveform working area with the waveform as its content, shows it over the
    // owner's working area and hides the scroll bars of its inner working area; the area, or
    // null when none could be made.
    [[nodiscard]] virtual CEmbeddedWorkingAreaWnd* OpenWaveformWorkingArea(
        CEmbeddedWorkingAreaGenericOwner& owner, const utility::intrusive_ptr<IWaveform>& waveform) = 0;
    // Opens the registration area of the kind (2 manual registration, 3 multimodal registration)
    // over the owner for the selection; null when none opened.
    [[nodiscard]] virtual CEmbeddedWorkingAreaWnd* OpenRegistrationArea(
        CEmbeddedWorkingAreaGenericOwner& owner, int kind, const std::shared_ptr<CImageSelection>& selection) = 0;
    // Opens the curved-MPR working area of the selection over the owner: the area, or null when
    // none opened.
    [[nodiscard]] virtual CEmbeddedWorkingAreaWnd* OpenCurvedMPR(CEmbeddedWorkingAreaGenericOwner& owner,
                                                                 const std::shared_ptr<CImageSelection>& selection) = 0;

    // --- One embedded working area
    // The window of an embedded working area, or null.
    virtual CWnd* GetEmbeddedAreaWindow(CEmbeddedWorkingAreaWnd& area) = 0;
    // The embedded area's kind: 1 orthogonal MPR, 2 manual registration, 3 MIR, 4 curved MPR,
    // 5 waveforms.
    virtual int GetEmbeddedAreaKind(CEmbeddedWorkingAreaWnd& area) = 0;
    // The working area inside an embedded working area, or null.
    virtual IFrameWorkingArea* GetInnerWorkingArea(CEmbeddedWorkingAreaWnd& area) = 0;
    // The index of the embedded area's current layout (the waveform area's is always 0).
    virtual int GetCurrentLayoutIndex(CEmbeddedWorkingAreaWnd& area) = 0;
    // The embedded area's layout variants (copies the caller owns) and its title.
    virtual std::vector<std::shared_ptr<Layouts::LAYOUTINFO>> GetLayoutVariants(CEmbeddedWorkingAreaWnd& area) = 0;
    virtual std::wstring GetEmbeddedAreaTitle(CEmbeddedWorkingAreaWnd& area) = 0;
    // The area applies its layout `layoutIndex` (one out of range stands for 0) again with the
    // waveform as its content: no image selections, default view and fusion settings.
    virtual void ShowWaveformContent(CEmbeddedWorkingAreaWnd& area, int layoutIndex,
                                     const utility::intrusive_ptr<IWaveform>& waveform) = 0;
    // The embedded area applies its layout `layoutIndex` (one out of range stands for 0) again,
    // filled from the selection (null: an empty one).
    virtual void ShowSelectionContent(CEmbeddedWorkingAreaWnd& area, int layoutIndex,
                                      const std::shared_ptr<CImageSelection>& selection) = 0;
    // Whether the embedded area may close now (the manual registration asks before it loses
    // unsaved changes).
    virtual bool CanClose(CEmbeddedWorkingAreaWnd& area) = 0;

    // --- The layout store, the layout, hanging-protocol and grid pickers
    // The layout manager's lists by kind (0 recent, 1 favourites, 2 other layouts; loaded on first
    // use): the number of entries, and a copy of entry `index` that the caller owns (the recent
    // list newest first), null for an entry that names no layout or an index out of range.
    virtual int GetLayoutListCount(int kind) = 0;
    virtual std::shared_ptr<Layouts::LAYOUTINFO> CopyLayoutListEntry(int kind, int index) = 0;
    virtual std::wstring GetLayoutName(const Layouts::LAYOUTINFO& layout) = 0;
    // Set for the layouts of the built-in layout table.
    virtual bool IsBuiltInLayout(const Layouts::LAYOUTINFO& layout) = 0;
    // The layout manager applies the layout to the screens, filled from the selection (null: an
    // empty one); `allowAutoPlace` lets it place series on its own.
    virtual void ApplyLayoutToScreens(const Layouts::LAYOUTINFO& layout, bool allowAutoPlace,
                                      const std::shared_ptr<CImageSelection>& selection) = 0;
    // Moves the layout's name to the end of the recent list and notifies.
    virtual void AddRecentLayout(const Layouts::LAYOUTINFO& layout) = 0;
    // The layout manager rebuilds its screen areas from the monitors.
    virtual void RefreshScreenAreas() = 0;
    // The rectangle of the first screen area that holds the rectangle's centre; false when none.
    [[nodiscard]] virtual bool GetScreenAreaOfRect(const RECT& rect, RECT& area) = 0;
    // The layout manager's other screen: the first one no frame of the program occupies, else the
    // one with the highest number; false when it has none.
    [[nodiscard]] virtual bool ChooseFreeScreenArea(RECT& area) = 0;
    // The image selection a built-in layout is filled with, taken from the view's current series
    // (`viewType` 19 for the layout pickers); its series may be missing; null when there is none
    // at all.
    virtual std::shared_ptr<CImageSelection> BuildLayoutSelection(IFrameView& view, int viewType) = 0;
    // The windows of a picker group (null when none can be made) and the grid selector's popup
    // menu with its bar, not shown yet (null: none).
    virtual std::unique_ptr<frames::LayoutsGrid> CreateLayoutsGrid() = 0;
    virtual std::unique_ptr<frames::GridExpandButton> CreateGridExpandButton(std::function<void()> onClick) = 0;
    [[nodiscard]] virtual CMFCPopupMenu* CreateGridSelectorPopupMenu() = 0;
};

// The subsystem's answers before it registers: no object, false, 0, no action. A partial
// implementation derives from it and overrides only what it answers.
class WorkingAreaStandIn : public WorkingAreaServices {
public:
    // The frame's working area and windows.
    IFrameWorkingArea* CreateWorkingArea(int, int) override { return nullptr; }
    void DeleteWorkingArea(IFrameWorkingArea*) override {}
    IFramePane* GetPaneOfWindow(HWND) override { return nullptr; }
    bool IsExtraScreenFrame(HWND) override { return false; }
    // Extra working-area frames.
    CWorkingAreaFrameWnd* CreateWorkingAreaFrame(LPCWSTR, LPCWSTR, DWORD, const RECT&, CWnd*) override
    {
        return nullptr;
    }
    IFrameWorkingArea* GetFrameWorkingArea(CWorkingAreaFrameWnd&) override { return nullptr; }
    CFrameWnd* GetExtraScreenFrameWindow(CWorkingAreaFrameWnd&) override { return nullptr; }
    void SetExtraFrameFullScreen(CWorkingAreaFrameWnd&, bool) override {}
    CEmbeddedWorkingAreaGenericOwner* GetFrameEmbeddedOwner(CWorkingAreaFrameWnd&) override { return nullptr; }
    // The embedded working area that holds a view.
    int GetEmbeddedKind(IFrameView&) override { return 0; }
    CEmbeddedWorkingAreaWnd* GetEmbeddedWorkingAreaOfView(IFrameView&) override { return nullptr; }
    IFrameView* CloseEmbeddedWorkingArea(IFrameView&) override { return nullptr; }
    IFrameView* GetCurvedMPRFirstSectionView(IFrameView&) override { return nullptr; }
    int GetEmbeddedLayoutCount(IFrameView&) override { return 0; }
    utility::intrusive_ptr<IWaveform> GetWaveformOfView(IFrameView&) override;
    CEmbeddedWorkingAreaWnd* OpenOrthogonalMPRForView(IFrameView&) override { return nullptr; }
    bool HasOrthogonalLink(IFrameView&) override { return false; }
    bool IsKeepOrthogonal(IFrameView&) override { return false; }
    void SetKeepOrthogonal(IFrameView&, bool) override {}
    IFrameView* GetContextMenuTargetView() override { return nullptr; }
    // Embedded working areas over an owner.
    void CloseEmbeddedArea(CEmbeddedWorkingAreaGenericOwner&, bool) override {}
    CEmbeddedWorkingAreaWnd* OpenWaveformWorkingArea(CEmbeddedWorkingAreaGenericOwner&,
                                                     const utility::intrusive_ptr<IWaveform>&) override
    {
        return nullptr;
    }
    CEmbeddedWorkingAreaWnd* OpenRegistrationArea(CEmbeddedWorkingAreaGenericOwner&, int,
                                                  const std::shared_ptr<CImageSelection>&) override
    {
        return nullptr;
    }
    CEmbeddedWorkingAreaWnd* OpenCurvedMPR(CEmbeddedWorkingAreaGenericOwner&,
                                           const std::shared_ptr<CImageSelection>&) override
    {
        return nullptr;
    }
    // One embedded working area.
    CWnd* GetEmbeddedAreaWindow(CEmbeddedWorkingAreaWnd&) override { return nullptr; }
    int GetEmbeddedAreaKind(CEmbeddedWorkingAreaWnd&) override { return 0; }
    IFrameWorkingArea* GetInnerWorkingArea(CEmbeddedWorkingAreaWnd&) override { return nullptr; }
    int GetCurrentLayoutIndex(CEmbeddedWorkingAreaWnd&) override { return 0; }
    std::vector<std::shared_ptr<Layouts::LAYOUTINFO>> GetLayoutVariants(CEmbeddedWorkingAreaWnd&) override
    {
        return {};
    }
    std::wstring GetEmbeddedAreaTitle(CEmbeddedWorkingAreaWnd&) override { return {}; }
    void ShowWaveformContent(CEmbeddedWorkingAreaWnd&, int, const utility::intrusive_ptr<IWaveform>&) override {}
    void ShowSelectionContent(CEmbeddedWorkingAreaWnd&, int, const std::shared_ptr<CImageSelection>&) override {}
    bool CanClose(CEmbeddedWorkingAreaWnd&) override { return true; }
    // The layout store and the pickers: no layouts, no screen areas, no windows.
    int GetLayoutListCount(int) override { return 0; }
    std::shared_ptr<Layouts::LAYOUTINFO> CopyLayoutListEntry(int, int) override { return nullptr; }
    std::wstring GetLayoutName(const Layouts::LAYOUTINFO&) override { return {}; }
    bool IsBuiltInLayout(const Layouts::LAYOUTINFO&) override { return false; }
    void ApplyLayoutToScreens(const Layouts::LAYOUTINFO&, bool, const std::shared_ptr<CImageSelection>&) override {}
    void AddRecentLayout(const Layouts::LAYOUTINFO&) override {}
    void RefreshScreenAreas() override {}
    bool GetScreenAreaOfRect(const RECT&, RECT&) override { return false; }
    bool ChooseFreeScreenArea(RECT&) override { return false; }
    std::shared_ptr<CImageSelection> BuildLayoutSelection(IFrameView&, int) override { return nullptr; }
    std::unique_ptr<frames::LayoutsGrid> CreateLayoutsGrid() override { return nullptr; }
    std::unique_ptr<frames::GridExpandButton> CreateGridExpandButton(std::function<void()>) override { return nullptr; }
    CMFCPopupMenu* CreateGridSelectorPopupMenu() override { return nullptr; }
};

// Null returns to the stand-in.
void SetWorkingAreaServices(std::unique_ptr<WorkingAreaServices> services);
WorkingAreaServices& GetWorkingAreaServices();
// A test's answers while the override lives.
app::ServiceOverride<WorkingAreaServices> OverrideWorkingAreaServices(WorkingAreaServices& services);
