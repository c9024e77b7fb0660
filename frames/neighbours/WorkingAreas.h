#pragma once
// What the frames use of the working areas: the frame's own working area, which the frame
// creates and owns and whose window it places in the MDI client, the multiple-view panes of a
// working area with their cells, the embedded working areas (waveforms, registration) and the
// extra working-area windows the main frame opens. The subsystem registers its services at
// start-up; until then no working area is made: the frame's MDI client shows its background,
// the frame has no panes and no views, and every operation on a pane does nothing.
#include "core/events/intrusive_ptr.h"
#include "frames/neighbours/LayoutPickerParts.h"
#include "platform/base/Types.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class IFrameView;
class CEmbeddedWorkingAreaGenericOwner;
class CEmbeddedWorkingAreaWnd;
class CFrameWnd;
class CImageSelection;
class CMFCPopupMenu;
class CMultipleViewPane;
class CSegment;
class CWnd;
class CWorkingAreaFrameWnd;
class CWorkingAreaWnd;
class IWaveform;

namespace odm {
class QuantitativeAnalysis;
class Image;
class ImageList_C;
class SeriesBase_C;
}

namespace frames {
// The frame indicator beside a pane: its side (0 none, 1 right, 2 bottom, 3 left, 4 top), its
// thickness in pixels and the colour its setting gives it on paper.
struct FrameIndicator {
    int side = 0;
    int size = 0;
    COLORREF printColour = 0;
};
}

class WorkingAreaServices {
public:
    virtual ~WorkingAreaServices() = default;

    // --- The frame's working area ---------------------------------------------------------------
    // The working-area object of a frame (no window yet), given the frame's two constructor
    // integers unchanged; owned by the frame. Null when none can be made.
    [[nodiscard]] virtual CWorkingAreaWnd* CreateWorkingArea(int kind, int variant) = 0;
    virtual void DeleteWorkingArea(CWorkingAreaWnd* area) = 0;
    // Creates the area's window as a child of `parent`; false when it cannot be made.
    [[nodiscard]] virtual bool CreateWorkingAreaWindow(CWorkingAreaWnd& area, LPCWSTR windowName, DWORD style,
                                                       const RECT& rect, CWnd* parent, UINT id) = 0;
    // The window object of the area (its window may not exist yet).
    [[nodiscard]] virtual CWnd* GetWindowOf(CWorkingAreaWnd& area) = 0;
    // Appends the area's panes in pane order.
    virtual void GetPanes(CWorkingAreaWnd& area, std::vector<CMultipleViewPane*>& panes) = 0;
    // The pane with the area's current pane number, or null.
    [[nodiscard]] virtual CMultipleViewPane* GetActivePane(CWorkingAreaWnd& area) = 0;

    // --- Panes ----------------------------------------------------------------------------------
    // Selects cell `cell` of the pane (-1: none).
    virtual void SelectView(CMultipleViewPane& pane, int cell) = 0;
    // The pane's grid type; 4 is the regular grid.
    [[nodiscard]] virtual int GetGridType(CMultipleViewPane& pane) = 0;
    // The view in cell `index`, or null outside the grid.
    [[nodiscard]] virtual IFrameView* GetView(CMultipleViewPane& pane, int index) = 0;
    // The per-cell in-use flag of cell `index`.
    [[nodiscard]] virtual bool IsCellInUse(CMultipleViewPane& pane, int index) = 0;
    // --- Printing the working area
    // The hidden mark a pane of kind 4 gives some of its cells.
    [[nodiscard]] virtual bool IsCellHidden(CMultipleViewPane& pane, int index) = 0;

    // --- Views, selection and embedded working areas --------------------------------------------
    // The area's pane that has a selected view, or null.
    [[nodiscard]] virtual CMultipleViewPane* FindPaneWithSelection(CWorkingAreaWnd& area) = 0;
    // The pane's selected view, or null.
    [[nodiscard]] virtual IFrameView* GetSelectedView(CMultipleViewPane& pane) = 0;
    // The views of all the pane's cells, in cell order.
    [[nodiscard]] virtual std::vector<IFrameView*> GetViews(CMultipleViewPane& pane) = 0;
    // The pane shows the series in the view, with the show flags.
    virtual void ShowObjectInView(CMultipleViewPane& pane, IFrameView& view,
                                  const utility::intrusive_ptr<odm::SeriesBase_C>& series, UINT flags) = 0;
    // The kind of the embedded working area that holds the view (2 manual registration,
    // 5 waveforms); 0 when it lies in no embedded area.
    [[nodiscard]] virtual int GetEmbeddedKind(IFrameView& view) = 0;
    // Closes the embedded working area that holds the view, shows the main one again and
    // answers the view that was active there, or null.
    [[nodiscard]] virtual IFrameView* CloseEmbeddedWorkingArea(IFrameView& view) = 0;
    // For a view inside a curved-reformation working area: the area's first section view; null
    // otherwise.
    [[nodiscard]] virtual IFrameView* GetCurvedMPRFirstSectionView(IFrameView& view) = 0;
    // The area gives up its enlarged pane when it has one: it forgets the pane, lays itself out
    // again and restores the pane's cells.
    virtual void RestoreEnlargedPane(CWorkingAreaWnd& area) = 0;
    // --- The MDI client and owners --------------------------------------------------------------
    // Lays the area's panes out again over its present client rectangle.
    virtual void RecalcLayout(CWorkingAreaWnd& area) = 0;
    // Whether the window is an extra-screen frame (a frame of a working area on another monitor).
    [[nodiscard]] virtual bool IsExtraScreenFrame(HWND window) = 0;

    // --- The generic commands and notifications ----------------------------------------------------
    // The pane's window, or null.
    [[nodiscard]] virtual CWnd* GetPaneWindow(CMultipleViewPane& pane) = 0;
    // Makes every view of the pane draw itself again.
    virtual void RedrawViews(CMultipleViewPane& pane) = 0;

    // --- Showing one image ----------------------------------------------------------------------
    // Empties cell `index` of the pane, which puts a fresh image view in it.
    virtual void ClearView(CMultipleViewPane& pane, int index) = 0;

    // --- Study closing and idle work --------------------------------------------------------------
    // The area's kind; 2 marks the inner working area of an embedded working area.
    [[nodiscard]] virtual int GetAreaKind(CWorkingAreaWnd& area) = 0;
    // The area's mouse-tracking state: 0 none, 1 and 2 while the user drags in it.
    [[nodiscard]] virtual int GetTrackingState(CWorkingAreaWnd& area) = 0;
    // The pane's cells let go of the study (of every study for an empty UID).
    virtual void ReleaseStudy(CMultipleViewPane& pane, const std::string& studyInstanceUid) = 0;
    // --- Extra-screen frames in full screen -----------------------------------------------------
    // The frame's full-screen switch: when the wish differs from the frame's state, the state
    // switches and the frame lays itself out again; otherwise nothing happens.
    virtual void SetExtraFrameFullScreen(CWorkingAreaFrameWnd& frame, bool on) = 0;
    // --- The main frame's creation ------------------------------------------------------------------
    // Shows or hides the area's scroll bars.
    virtual void SetScrollBarsVisible(CWorkingAreaWnd& area, bool visible) = 0;
    // --- The main frame's shut-down and display changes
    // The frame window of an extra monitor's frame, or null.
    [[nodiscard]] virtual CFrameWnd* GetExtraScreenFrameWindow(CWorkingAreaFrameWnd& frame) = 0;
    // Closes the embedded area shown over the owner; `destroy` frees it for good instead of
    // keeping it for the next use.
    virtual void CloseEmbeddedArea(CEmbeddedWorkingAreaGenericOwner& owner, bool destroy) = 0;

    // --- Segment and view-size commands of the main frame ------------------------------------------
    // The working area that holds the pane, or null.
    [[nodiscard]] virtual CWorkingAreaWnd* GetWorkingAreaOf(CMultipleViewPane& pane) = 0;
    // The enlarged-pane state: whether the area can enlarge (none enlarged, and more than one
    // pane or one pane of several cells), whether a pane is enlarged, and enlarging the pane of
    // the selected view.
    [[nodiscard]] virtual bool CanEnlarge(CWorkingAreaWnd& area) = 0;
    [[nodiscard]] virtual bool HasEnlargedPane(CWorkingAreaWnd& area) = 0;
    virtual void EnlargeSelectedPane(CWorkingAreaWnd& area) = 0;
    // For the inner working area of an embedded working area, the embedded area's kind
    // (5 waveforms); 0 for any other area.
    [[nodiscard]] virtual int GetEmbeddedKindOfArea(CWorkingAreaWnd& area) = 0;
    // The window of an embedded working area, or null.
    [[nodiscard]] virtual CWnd* GetEmbeddedAreaWindow(CEmbeddedWorkingAreaWnd& area) = 0;

    // --- Image sets of hanging protocols ----------------------------------------------------------
    // Puts the view into cell `cell` of the pane (redrawn, the old view destroyed when asked) and
    // hands focus and capture over to it.
    virtual void ReplaceView(CMultipleViewPane& pane, int cell, IFrameView* view, bool redraw, bool destroyOld) = 0;
    // --- Opening waveforms ----------------------------------------------------------------------
    // The embedded-working-area owner of the frame that holds the pane (an extra-screen frame's
    // own, else the main frame), or null when that frame is no owner.
    [[nodiscard]] virtual CEmbeddedWorkingAreaGenericOwner* GetEmbeddedOwnerOf(CMultipleViewPane& pane) = 0;
    // The embedded area's kind: 1 orthogonal MPR, 2 manual registration, 3 MIR, 4 curved MPR,
    // 5 waveforms.
    [[nodiscard]] virtual int GetEmbeddedAreaKind(CEmbeddedWorkingAreaWnd& area) = 0;
    // The index of the embedded area's current layout (the waveform area's is always 0).
    [[nodiscard]] virtual int GetCurrentLayoutIndex(CEmbeddedWorkingAreaWnd& area) = 0;
    // The area applies its layout `layoutIndex` (one out of range stands for 0) again with the
    // waveform as its content: no image selections, default view and fusion settings.
    virtual void ShowWaveformContent(CEmbeddedWorkingAreaWnd& area, int layoutIndex,
                                     const utility::intrusive_ptr<IWaveform>& waveform) = 0;
    // Makes the waveform working area with the waveform as its content, shows it over the
    // owner's working area and hides the scroll bars of its inner working area; the area, or
    // null when none could be made.
    [[nodiscard]] virtual CEmbeddedWorkingAreaWnd* OpenWaveformWorkingArea(
        CEmbeddedWorkingAreaGenericOwner& owner, const utility::intrusive_ptr<IWaveform>& waveform) = 0;
    // --- Pane markers and repainting
    // Draws the marker with its label over the pane's cached picture.
    virtual void ShowMarker(CMultipleViewPane& pane, std::uint32_t kind, const std::wstring& text) = 0;
    // Repaints the pane and all its views, which removes a marker.
    virtual void RefreshAll(CMultipleViewPane& pane) = 0;
    // The working area inside an embedded working area, or null.
    [[nodiscard]] virtual CWorkingAreaWnd* GetInnerWorkingArea(CEmbeddedWorkingAreaWnd& area) = 0;
    // --- The main frame's hanging-protocol and layout commands
    // The number of layouts of its own that the embedded working area holding the view offers;
    // 0 outside one.
    [[nodiscard]] virtual int GetEmbeddedLayoutCount(IFrameView& view) = 0;
    // --- Special views and extra windows -------------------------------------------------------
    // Sets the pane's grid to columns x rows.
    virtual void SetGrid(CMultipleViewPane& pane, int columns, int rows) = 0;
    // A new frame of a working area beside the main frame, its window created in the window class
    // with the title, style and rectangle, owned by `owner`; it announces itself to the main frame
    // while it is created. Null when the window cannot be made.
    [[nodiscard]] virtual CWorkingAreaFrameWnd* CreateWorkingAreaFrame(LPCWSTR className, LPCWSTR title, DWORD style,
                                                                       const RECT& rect, CWnd* owner) = 0;
    [[nodiscard]] virtual CWorkingAreaWnd* GetFrameWorkingArea(CWorkingAreaFrameWnd& frame) = 0;
    // The mark of the working area that shows the analyses.
    virtual void SetAnalysesArea(CWorkingAreaWnd& area, bool analyses) = 0;
    [[nodiscard]] virtual bool IsAnalysesArea(CWorkingAreaWnd& area) = 0;
    // Opens the registration area of the kind (2 manual registration, 3 multimodal registration)
    // over the owner for the selection; null when none opened.
    [[nodiscard]] virtual CEmbeddedWorkingAreaWnd* OpenRegistrationArea(
        CEmbeddedWorkingAreaGenericOwner& owner, int kind, const std::shared_ptr<CImageSelection>& selection) = 0;
    // --- The main frame's working areas
    // The embedded-working-area owner of an extra monitor's frame, or null.
    [[nodiscard]] virtual CEmbeddedWorkingAreaGenericOwner* GetFrameEmbeddedOwner(CWorkingAreaFrameWnd& frame) = 0;
    // --- The main frame's analysis layout for a newly opened study
    // The pane shows the analysis in the view (its curves in an analysis view).
    virtual void ShowAnalysisInView(CMultipleViewPane& pane, IFrameView& view, odm::QuantitativeAnalysis& analysis) = 0;
    // --- Pane picking and printing of the main frame -------------------------------------------------
    // The pane that is this window, or null.
    [[nodiscard]] virtual CMultipleViewPane* GetPaneOfWindow(HWND window) = 0;
    // The enlarged (maximised) pane of the area and the enlarged view of a pane, or null.
    [[nodiscard]] virtual CMultipleViewPane* GetEnlargedPane(CWorkingAreaWnd& area) = 0;
    [[nodiscard]] virtual IFrameView* GetEnlargedView(CMultipleViewPane& pane) = 0;
    // The width of the area's vertical scroll bar (cx) and the height of its horizontal one (cy).
    [[nodiscard]] virtual SIZE GetScrollBarSizes(CWorkingAreaWnd& area) = 0;
    // The frame indicator beside a pane; whether the area shows none now.
    [[nodiscard]] virtual frames::FrameIndicator GetFrameIndicator(CMultipleViewPane& pane) = 0;
    [[nodiscard]] virtual bool HidesFrameIndicators(CWorkingAreaWnd& area) = 0;
    // Whether the area's panes draw frames; painting a pane's frame and its indicator into a DC.
    [[nodiscard]] virtual bool DrawsPaneFrames(CWorkingAreaWnd& area) = 0;
    virtual void PaintPaneFrame(CMultipleViewPane& pane, HDC dc, const RECT& rect) = 0;
    virtual void PaintFrameIndicator(CMultipleViewPane& pane, HDC dc, const RECT& rect, COLORREF colour) = 0;
    // --- Study commands of the main frame
    // The waveform the waveform working area holding the view shows; null when the view lies in
    // no waveform working area or it shows none.
    [[nodiscard]] virtual utility::intrusive_ptr<IWaveform> GetWaveformOfView(IFrameView& view) = 0;
    // --- Dimension navigation of the main frame ----------------------------------------------------
    // One line step of the area's dimension scroll bar (-1 left, +1 right); whether that scroll
    // bar's range is not empty (also at either end of it).
    virtual void ScrollDimensionRows(CWorkingAreaWnd& area, int delta) = 0;
    [[nodiscard]] virtual bool HasDimensionRowsToScroll(CWorkingAreaWnd& area) = 0;
    // The selected view's series subset moves on to the next splitting dimension of its series,
    // cyclically; whether it can.
    virtual void CycleSplitDimension(CWorkingAreaWnd& area) = 0;
    [[nodiscard]] virtual bool CanCycleSplitDimension(CWorkingAreaWnd& area) = 0;
    // --- View-tool commands of the main frame
    // Empties every cell of the pane from the last to the first, through the segment manager
    // when the pane has one; a pane whose segment is a linked pair is left alone.
    virtual void ClearAllViews(CMultipleViewPane& pane) = 0;
    // --- The main frame's reactions to structures and sort changes
    // The pane shows the image, or the image list, in the view; whether it did.
    [[nodiscard]] virtual bool ShowImageInView(CMultipleViewPane& pane, IFrameView& view,
                                               const utility::intrusive_ptr<odm::Image>& image) = 0;
    [[nodiscard]] virtual bool ShowImageListInView(CMultipleViewPane& pane, IFrameView& view,
                                                   const utility::intrusive_ptr<odm::ImageList_C>& images) = 0;
    // The pane's selected cell; -1 when none is selected.
    [[nodiscard]] virtual int GetSelectedCell(CMultipleViewPane& pane) = 0;
    // The pane lays the working area it belongs to out again.
    virtual void UpdateWorkingArea(CMultipleViewPane& pane) = 0;
    // --- The layout, hanging-protocol and grid pickers
    // The layout manager's lists by kind (0 recent, 1 favourites, 2 other layouts; loaded on first
    // use): the number of entries, and a copy of entry `index` that the caller owns (the recent
    // list newest first), null for an entry that names no layout or an index out of range.
    [[nodiscard]] virtual int GetLayoutListCount(int kind) = 0;
    [[nodiscard]] virtual std::shared_ptr<Layouts::LAYOUTINFO> CopyLayoutListEntry(int kind, int index) = 0;
    [[nodiscard]] virtual std::wstring GetLayoutName(const Layouts::LAYOUTINFO& layout) = 0;
    // Set for the layouts of the built-in layout table.
    [[nodiscard]] virtual bool IsBuiltInLayout(const Layouts::LAYOUTINFO& layout) = 0;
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
    // The embedded working area whose inner working area holds the view's pane, or null.
    [[nodiscard]] virtual CEmbeddedWorkingAreaWnd* GetEmbeddedWorkingAreaOfView(IFrameView& view) = 0;
    // The embedded area's layout variants (copies the caller owns) and its title.
    [[nodiscard]] virtual std::vector<std::shared_ptr<Layouts::LAYOUTINFO>> GetLayoutVariants(
        CEmbeddedWorkingAreaWnd& area) = 0;
    [[nodiscard]] virtual std::wstring GetEmbeddedAreaTitle(CEmbeddedWorkingAreaWnd& area) = 0;
    // The embedded area applies its layout `layoutIndex` (one out of range stands for 0) again,
    // filled from the selection (null: an empty one).
    virtual void ShowSelectionContent(CEmbeddedWorkingAreaWnd& area, int layoutIndex,
                                      const std::shared_ptr<CImageSelection>& selection) = 0;
    // The image selection a built-in layout is filled with, taken from the view's current series
    // (`viewType` 19 for the layout pickers); its series may be missing; null when there is none
    // at all.
    [[nodiscard]] virtual std::shared_ptr<CImageSelection> BuildLayoutSelection(IFrameView& view, int viewType) = 0;
    // The windows of a picker group (null when none can be made) and the grid selector's popup
    // menu with its bar, not shown yet (null: none).
    [[nodiscard]] virtual std::unique_ptr<frames::LayoutsGrid> CreateLayoutsGrid() = 0;
    [[nodiscard]] virtual std::unique_ptr<frames::GridExpandButton> CreateGridExpandButton(
        std::function<void()> onClick) = 0;
    [[nodiscard]] virtual CMFCPopupMenu* CreateGridSelectorPopupMenu() = 0;
    // --- The main frame's MPR commands (with the embedded area, layout selection and content
    // calls of the pickers above)
    // The segment of the pane, or null.
    [[nodiscard]] virtual CSegment* GetPaneSegment(CMultipleViewPane& pane) = 0;
    // Opens the curved-MPR working area of the selection over the owner: the area, or null when
    // none opened.
    [[nodiscard]] virtual CEmbeddedWorkingAreaWnd* OpenCurvedMPR(CEmbeddedWorkingAreaGenericOwner& owner,
                                                                 const std::shared_ptr<CImageSelection>& selection) = 0;
    // --- The status bar's view-mode text
    // The synchronisation indicator text the pane shows now ("#NA_SYNC_SGM_COUNT_MISMATCH", " X ",
    // "#NA_SYNC_SGM_QA_GRAPH" ...); empty when it shows none.
    [[nodiscard]] virtual std::wstring GetSynchronisationIndicatorText(CMultipleViewPane& pane) = 0;
    // --- The keep-orthogonal commands (ID_MAINTAIN_ORTHO and its caption-menu form)
    // Whether the view is one of three linked orthogonal section views, the link's keep-orthogonal
    // mode, and switching that mode (nothing without a link).
    [[nodiscard]] virtual bool HasOrthogonalLink(IFrameView& view) = 0;
    [[nodiscard]] virtual bool IsKeepOrthogonal(IFrameView& view) = 0;
    virtual void SetKeepOrthogonal(IFrameView& view, bool keep) = 0;
    // --- The touch panel's cine and layout pages
    // The pane's grid: its number of columns and of rows.
    [[nodiscard]] virtual int GetColumns(CMultipleViewPane& pane) = 0;
    [[nodiscard]] virtual int GetRows(CMultipleViewPane& pane) = 0;
    // --- The touch-mode frame
    // Reads the area's pane layout from the key (value "Layout"); a damaged value keeps the default.
    virtual void LoadPaneLayout(CWorkingAreaWnd& area, const std::wstring& key) = 0;
    // Whether pinned cells of the pane get the pinned-frame colour (else the ordinary frame).
    virtual void SetPinnedCellFrameColour(CMultipleViewPane& pane, bool on) = 0;
    // The layout manager's other screen: the first one no frame of the program occupies, else the
    // one with the highest number; false when it has none.
    [[nodiscard]] virtual bool ChooseFreeScreenArea(RECT& area) = 0;
    // --- The touch panel
    // The pane shows the image in the view, with the same-series and keep-position flags.
    virtual void ShowImageInView(CMultipleViewPane& pane, IFrameView& view,
                                 const utility::intrusive_ptr<odm::Image>& image, bool sameSeries,
                                 bool keepPosition) = 0;
    // --- Closing and opening embedded working areas
    // Whether the embedded area may close now (the manual registration asks before it loses
    // unsaved changes).
    [[nodiscard]] virtual bool CanClose(CEmbeddedWorkingAreaWnd& area) = 0;
    // The orthogonal-MPR area for the view (its series, and for a fusion view its fused series):
    // the view's own orthogonal area shows it again, else the area is opened over the view's
    // frame; null when none shows it.
    [[nodiscard]] virtual CEmbeddedWorkingAreaWnd* OpenOrthogonalMPRForView(IFrameView& view) = 0;

    // --- The caption menu of an embedded working area
    // While an embedded area's caption menu is open, the view its commands act on: the selected
    // view of the first pane of its inner working area that has one, else the first view of the
    // first pane whose first view is a section or waveform view; null otherwise.
    [[nodiscard]] virtual IFrameView* GetContextMenuTargetView() = 0;
    // --- The panes' frames, overlay and refresh
    // Draws the spacing bands and every cell frame of the pane on its window.
    virtual void DrawCellFrames(CMultipleViewPane& pane) = 0;
    // Draws that cell's frame again on the pane's window (as selected for the selected cell).
    virtual void DrawCellFrame(CMultipleViewPane& pane, int cell) = 0;

    // --- The grid picker and the expand button
    // Whether the pane may show several view cells (a pane of one fixed view may not).
    [[nodiscard]] virtual bool IsMultiCellAllowed(CMultipleViewPane& pane) = 0;
};

// The subsystem's answers before it registers: no object, false, 0, no action. A partial
// implementation derives from it and overrides only what it answers.
class WorkingAreaStandIn : public WorkingAreaServices {
public:
    CWorkingAreaWnd* CreateWorkingArea(int, int) override { return nullptr; }
    void DeleteWorkingArea(CWorkingAreaWnd*) override {}
    bool CreateWorkingAreaWindow(CWorkingAreaWnd&, LPCWSTR, DWORD, const RECT&, CWnd*, UINT) override { return false; }
    CWnd* GetWindowOf(CWorkingAreaWnd&) override { return nullptr; }
    void GetPanes(CWorkingAreaWnd&, std::vector<CMultipleViewPane*>&) override {}
    CMultipleViewPane* GetActivePane(CWorkingAreaWnd&) override { return nullptr; }
    void SelectView(CMultipleViewPane&, int) override {}
    int GetGridType(CMultipleViewPane&) override { return 0; }
    IFrameView* GetView(CMultipleViewPane&, int) override { return nullptr; }
    CMultipleViewPane* FindPaneWithSelection(CWorkingAreaWnd&) override { return nullptr; }
    IFrameView* GetSelectedView(CMultipleViewPane&) override { return nullptr; }
    std::vector<IFrameView*> GetViews(CMultipleViewPane&) override { return {}; }
    void ShowObjectInView(CMultipleViewPane&, IFrameView&, const utility::intrusive_ptr<odm::SeriesBase_C>&,
                          UINT) override
    {
    }
    int GetEmbeddedKind(IFrameView&) override { return 0; }
    IFrameView* CloseEmbeddedWorkingArea(IFrameView&) override { return nullptr; }
    IFrameView* GetCurvedMPRFirstSectionView(IFrameView&) override { return nullptr; }
    void RestoreEnlargedPane(CWorkingAreaWnd&) override {}
    bool IsCellInUse(CMultipleViewPane&, int) override { return false; }
    // Printing the working area.
    bool IsCellHidden(CMultipleViewPane&, int) override { return false; }

    void RecalcLayout(CWorkingAreaWnd&) override {}
    bool IsExtraScreenFrame(HWND) override { return false; }

    CWnd* GetPaneWindow(CMultipleViewPane&) override { return nullptr; }
    void RedrawViews(CMultipleViewPane&) override {}

    void ClearView(CMultipleViewPane&, int) override {}

    int GetAreaKind(CWorkingAreaWnd&) override { return 0; }
    int GetTrackingState(CWorkingAreaWnd&) override { return 0; }
    void ReleaseStudy(CMultipleViewPane&, const std::string&) override {}
    void SetExtraFrameFullScreen(CWorkingAreaFrameWnd&, bool) override {}
    void SetScrollBarsVisible(CWorkingAreaWnd&, bool) override {}
    // The main frame's shut-down and display changes.
    CFrameWnd* GetExtraScreenFrameWindow(CWorkingAreaFrameWnd&) override { return nullptr; }
    void CloseEmbeddedArea(CEmbeddedWorkingAreaGenericOwner&, bool) override {}
    // Segment and view-size commands of the main frame.
    CWorkingAreaWnd* GetWorkingAreaOf(CMultipleViewPane&) override { return nullptr; }
    bool CanEnlarge(CWorkingAreaWnd&) override { return false; }
    bool HasEnlargedPane(CWorkingAreaWnd&) override { return false; }
    void EnlargeSelectedPane(CWorkingAreaWnd&) override {}
    int GetEmbeddedKindOfArea(CWorkingAreaWnd&) override { return 0; }
    CWnd* GetEmbeddedAreaWindow(CEmbeddedWorkingAreaWnd&) override { return nullptr; }
    // Image sets of hanging protocols.
    void ReplaceView(CMultipleViewPane&, int, IFrameView*, bool, bool) override {}
    // Opening waveforms.
    CEmbeddedWorkingAreaGenericOwner* GetEmbeddedOwnerOf(CMultipleViewPane&) override { return nullptr; }
    int GetEmbeddedAreaKind(CEmbeddedWorkingAreaWnd&) override { return 0; }
    int GetCurrentLayoutIndex(CEmbeddedWorkingAreaWnd&) override { return 0; }
    void ShowWaveformContent(CEmbeddedWorkingAreaWnd&, int, const utility::intrusive_ptr<IWaveform>&) override {}
    CEmbeddedWorkingAreaWnd* OpenWaveformWorkingArea(CEmbeddedWorkingAreaGenericOwner&,
                                                     const utility::intrusive_ptr<IWaveform>&) override
    {
        return nullptr;
    }
    // Pane markers and repainting.
    void ShowMarker(CMultipleViewPane&, std::uint32_t, const std::wstring&) override {}
    void RefreshAll(CMultipleViewPane&) override {}
    CWorkingAreaWnd* GetInnerWorkingArea(CEmbeddedWorkingAreaWnd&) override { return nullptr; }
    // The main frame's hanging-protocol and layout commands.
    int GetEmbeddedLayoutCount(IFrameView&) override { return 0; }
    // Special views and extra windows.
    void SetGrid(CMultipleViewPane&, int, int) override {}
    CWorkingAreaFrameWnd* CreateWorkingAreaFrame(LPCWSTR, LPCWSTR, DWORD, const RECT&, CWnd*) override
    {
        return nullptr;
    }
    CWorkingAreaWnd* GetFrameWorkingArea(CWorkingAreaFrameWnd&) override { return nullptr; }
    void SetAnalysesArea(CWorkingAreaWnd&, bool) override {}
    bool IsAnalysesArea(CWorkingAreaWnd&) override { return false; }
    CEmbeddedWorkingAreaWnd* OpenRegistrationArea(CEmbeddedWorkingAreaGenericOwner&, int,
                                                  const std::shared_ptr<CImageSelection>&) override
    {
        return nullptr;
    }
    // The main frame's working areas.
    CEmbeddedWorkingAreaGenericOwner* GetFrameEmbeddedOwner(CWorkingAreaFrameWnd&) override { return nullptr; }
    // The main frame's analysis layout for a newly opened study.
    void ShowAnalysisInView(CMultipleViewPane&, IFrameView&, odm::QuantitativeAnalysis&) override {}
    // Pane picking and printing of the main frame.
    CMultipleViewPane* GetPaneOfWindow(HWND) override { return nullptr; }
    CMultipleViewPane* GetEnlargedPane(CWorkingAreaWnd&) override { return nullptr; }
    IFrameView* GetEnlargedView(CMultipleViewPane&) override { return nullptr; }
    SIZE GetScrollBarSizes(CWorkingAreaWnd&) override { return {}; }
    frames::FrameIndicator GetFrameIndicator(CMultipleViewPane&) override { return {}; }
    bool HidesFrameIndicators(CWorkingAreaWnd&) override { return false; }
    bool DrawsPaneFrames(CWorkingAreaWnd&) override { return false; }
    void PaintPaneFrame(CMultipleViewPane&, HDC, const RECT&) override {}
    void PaintFrameIndicator(CMultipleViewPane&, HDC, const RECT&, COLORREF) override {}
    utility::intrusive_ptr<IWaveform> GetWaveformOfView(IFrameView&) override;
    // Dimension navigation of the main frame.
    void ScrollDimensionRows(CWorkingAreaWnd&, int) override {}
    bool HasDimensionRowsToScroll(CWorkingAreaWnd&) override { return false; }
    void CycleSplitDimension(CWorkingAreaWnd&) override {}
    bool CanCycleSplitDimension(CWorkingAreaWnd&) override { return false; }
    // View-tool commands of the main frame.
    void ClearAllViews(CMultipleViewPane&) override {}
    // The main frame's reactions to structures and sort changes.
    bool ShowImageInView(CMultipleViewPane&, IFrameView&, const utility::intrusive_ptr<odm::Image>&) override
    {
        return false;
    }
    bool ShowImageListInView(CMultipleViewPane&, IFrameView&, const utility::intrusive_ptr<odm::ImageList_C>&) override
    {
        return false;
    }
    int GetSelectedCell(CMultipleViewPane&) override { return -1; }
    void UpdateWorkingArea(CMultipleViewPane&) override {}
    // The layout, hanging-protocol and grid pickers: no layouts, no areas, no windows.
    int GetLayoutListCount(int) override { return 0; }
    std::shared_ptr<Layouts::LAYOUTINFO> CopyLayoutListEntry(int, int) override { return nullptr; }
    std::wstring GetLayoutName(const Layouts::LAYOUTINFO&) override { return {}; }
    bool IsBuiltInLayout(const Layouts::LAYOUTINFO&) override { return false; }
    void ApplyLayoutToScreens(const Layouts::LAYOUTINFO&, bool, const std::shared_ptr<CImageSelection>&) override {}
    void AddRecentLayout(const Layouts::LAYOUTINFO&) override {}
    void RefreshScreenAreas() override {}
    bool GetScreenAreaOfRect(const RECT&, RECT&) override { return false; }
    // The touch-mode frame.
    void LoadPaneLayout(CWorkingAreaWnd&, const std::wstring&) override {}
    void SetPinnedCellFrameColour(CMultipleViewPane&, bool) override {}
    bool ChooseFreeScreenArea(RECT&) override { return false; }
    CEmbeddedWorkingAreaWnd* GetEmbeddedWorkingAreaOfView(IFrameView&) override { return nullptr; }
    std::vector<std::shared_ptr<Layouts::LAYOUTINFO>> GetLayoutVariants(CEmbeddedWorkingAreaWnd&) override
    {
        return {};
    }
    std::wstring GetEmbeddedAreaTitle(CEmbeddedWorkingAreaWnd&) override { return {}; }
    void ShowSelectionContent(CEmbeddedWorkingAreaWnd&, int, const std::shared_ptr<CImageSelection>&) override {}
    std::shared_ptr<CImageSelection> BuildLayoutSelection(IFrameView&, int) override { return nullptr; }
    std::unique_ptr<frames::LayoutsGrid> CreateLayoutsGrid() override { return nullptr; }
    std::unique_ptr<frames::GridExpandButton> CreateGridExpandButton(std::function<void()>) override { return nullptr; }
    CMFCPopupMenu* CreateGridSelectorPopupMenu() override { return nullptr; }
    // The main frame's MPR commands.
    CSegment* GetPaneSegment(CMultipleViewPane&) override { return nullptr; }
    CEmbeddedWorkingAreaWnd* OpenCurvedMPR(CEmbeddedWorkingAreaGenericOwner&,
                                           const std::shared_ptr<CImageSelection>&) override
    {
        return nullptr;
    }
    // The status bar's view-mode text.
    std::wstring GetSynchronisationIndicatorText(CMultipleViewPane&) override { return {}; }
    // The keep-orthogonal commands.
    bool HasOrthogonalLink(IFrameView&) override { return false; }
    bool IsKeepOrthogonal(IFrameView&) override { return false; }
    void SetKeepOrthogonal(IFrameView&, bool) override {}
    // The touch panel's cine and layout pages.
    int GetColumns(CMultipleViewPane&) override { return 0; }
    int GetRows(CMultipleViewPane&) override { return 0; }
    // The touch panel.
    void ShowImageInView(CMultipleViewPane&, IFrameView&, const utility::intrusive_ptr<odm::Image>&, bool,
                         bool) override
    {
    }
    // Closing and opening embedded working areas.
    bool CanClose(CEmbeddedWorkingAreaWnd&) override { return true; }
    CEmbeddedWorkingAreaWnd* OpenOrthogonalMPRForView(IFrameView&) override { return nullptr; }

    // The caption menu of an embedded working area.
    IFrameView* GetContextMenuTargetView() override { return nullptr; }
    // --- The panes' frames, overlay and refresh
    void DrawCellFrames(CMultipleViewPane&) override {}
    void DrawCellFrame(CMultipleViewPane&, int) override {}

    // --- The grid picker and the expand button
    bool IsMultiCellAllowed(CMultipleViewPane&) override { return true; }
};

// Null returns to the stand-in.
void SetWorkingAreaServices(std::unique_ptr<WorkingAreaServices> services);
[[nodiscard]] WorkingAreaServices& GetWorkingAreaServices();
