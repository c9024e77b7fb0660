#pragma once
// What the frames use of the view base: every view of a pane is a `CBaseView`. The subsystem
// registers its services at start-up; until then no view exists, so nothing is asked of one.
#include "core/events/intrusive_ptr.h"
#include "core/geometry/Plane.h"
#include "core/geometry/Point2.h"
#include "core/geometry/Point3.h"
#include "objectmodel/SeriesSubset.h"
#include "platform/base/Types.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class C3DView;
class CBaseView;
class CGenericFrameWnd;
class CImageSelection;
class CMagnifierInfo;
class IFramePane;
struct LOGFONTW;
class IFrameSegment;
class CViewContext;
class CWnd;
class Study_C;

namespace odm {
class Image;
class SeriesBase_C;
class VirtualImage_C;
}

namespace ImageData {
class Graph;
class WindowLevelPreset;
class ViewSettings;
class ViewDataProvider;
}

class ViewBaseServices {
public:
    virtual ~ViewBaseServices() = default;

    // Asks the view to draw itself again.
    virtual void RedrawView(CBaseView& view) = 0;
    // The view's window object.
    [[nodiscard]] virtual CWnd* GetWindowOf(CBaseView& view) = 0;
    // The view as a 3D view, or null when it is none.
    [[nodiscard]] virtual C3DView* As3DView(CBaseView& view) = 0;

    // --- Views as the frame's view services and linked views use them ---------------------------
    // The frame whose working area holds the view, or null.
    [[nodiscard]] virtual CGenericFrameWnd* GetFrameOf(CBaseView& view) = 0;
    // The pane that holds the view, or null.
    [[nodiscard]] virtual IFramePane* GetPane(CBaseView& view) = 0;
    // The segment the view belongs to, or null.
    [[nodiscard]] virtual IFrameSegment* GetSegment(CBaseView& view) = 0;
    // The view as a view of series objects, or null when it is none.
    [[nodiscard]] virtual CViewContext* GetViewContext(CBaseView& view) = 0;
    [[nodiscard]] virtual bool IsPinned(CBaseView& view) = 0;
    // --- Pin state: 0 not pinned, 1 pinned by the user, 2 pinned because a view of another class
    // took its cell.
    [[nodiscard]] virtual int GetPinState(CBaseView& view) { return IsPinned(view) ? 1 : 0; }
    // Whether the view shows nothing.
    [[nodiscard]] virtual bool IsEmpty(CBaseView& view) = 0;
    // Marks the view for repainting, erasing its background when asked.
    virtual void Invalidate(CBaseView& view, bool erase) = 0;
    // The view's kind flags; 0x803 and 0x1003 mark the curved-reformation views.
    [[nodiscard]] virtual std::uint32_t GetViewKind(CBaseView& view) = 0;
    // Makes the view the selected view of its pane.
    virtual void ActivateView(CBaseView& view) = 0;
    // The grey-scale inversion of what the view shows; the change applies to the view's scope.
    [[nodiscard]] virtual bool IsInverted(CBaseView& view) = 0;
    virtual void SetInversion(CBaseView& view, bool inverted) = 0;
    // Refreshes the cursor of the view under the mouse; the view's answer.
    virtual BOOL RefreshCursorOfViewUnderMouse() = 0;
    // An image selection of the series (its series object and its images, read under the series
    // lock) in a selection mode; null without a series.
    [[nodiscard]] virtual std::shared_ptr<CImageSelection> BuildImageSelection(
        int mode, const utility::intrusive_ptr<odm::SeriesBase_C>& series) = 0;
    // Whether a view of the mode can show the selection.
    [[nodiscard]] virtual bool CanShowSelectionInViewMode(int mode, const CImageSelection& selection) = 0;
    // --- Modal state, focus and the thread's input hooks ----------------------------------------
    // A modal state begins: the view drops its pending mouse action.
    virtual void OnModalStateBegins(CBaseView& view) = 0;
    // Installs (or removes) the views' mouse and keyboard hooks of the calling thread.
    virtual void InstallViewMouseHooks(bool install) = 0;

    // --- Leaving the measuring mode -------------------------------------------------------------
    // As after a finished measurement: single-shot measuring ends the view's measuring mode (true),
    // otherwise only its drag ends (false).
    virtual bool EndMeasuringMode(CBaseView& view) = 0;

    // --- The generic commands and notifications ----------------------------------------------------
    // Whether the view's processing flags ask for subtraction (1 or 2), as its data provider says.
    [[nodiscard]] virtual bool IsSubtractionOn(CBaseView& view) = 0;
    virtual void ToggleCutLines(CBaseView& view) = 0;
    // The view that holds a nested view, or null for a view of its own.
    [[nodiscard]] virtual CBaseView* GetHostView(CBaseView& view) = 0;
    // The view's first (0) or second (1) mask of groups changed since the last image apply.
    [[nodiscard]] virtual WPARAM GetPendingChangeMask(CBaseView& view, int which) = 0;
    // The number of the image the view shows (0 for none).
    [[nodiscard]] virtual int GetImageNumber(CBaseView& view) = 0;
    // Fusion views: whether the view is one, its fused (layer 0) or second fused (layer 1)
    // series, and a window/level preset applied to its fused layer.
    [[nodiscard]] virtual bool IsFusionView(CBaseView& view) = 0;
    [[nodiscard]] virtual utility::intrusive_ptr<odm::SeriesBase_C> GetFusedSeries(CBaseView& view, int layer) = 0;
    virtual void ApplyFusedWindowLevelPreset(CBaseView& view, const ImageData::WindowLevelPreset& preset) = 0;

    // --- What the main frame asks of a view -----------------------------------------------------
    // The series the view shows now, or null.
    [[nodiscard]] virtual utility::intrusive_ptr<odm::SeriesBase_C> GetCurrentSeries(CBaseView& view) = 0;
    // The view's mode (its frame's mode as the view applies it).
    [[nodiscard]] virtual int GetViewMode(CBaseView& view) = 0;
    // Whether the view holds a pane of views of its own.
    [[nodiscard]] virtual bool HasChildPane(CBaseView& view) = 0;

    // --- View modes -----------------------------------------------------------------------------
    // The view takes the mode: its own tools, magnifier and cursor follow, then, when it has a
    // frame, the frame's last mode is cleared (with `reset`) and the frame's mode set.
    virtual void SetViewMode(CBaseView& view, int mode, bool reset) = 0;

    // --- Showing one image and repainting, for the automation commands --------------------------
    // Marks a 3D view for a full re-render at its next paint (nothing for other views).
    virtual void MarkForFullRender(CBaseView& view) = 0;
    // Gives the view a virtual slice holding the image, or the placeholder of one not read yet,
    // together with the item (a thumbnail's item number; -1 none).
    virtual void ShowVirtualSlice(CBaseView& view, const utility::intrusive_ptr<odm::Image>& image,
                                  const utility::intrusive_ptr<odm::VirtualImage_C>& placeholder, int item) = 0;

    // --- The window title -----------------------------------------------------------------------
    // The study of the analysis a quantitative-analysis view shows; null for any other view.
    [[nodiscard]] virtual utility::intrusive_ptr<Study_C> GetAnalysisViewStudy(CBaseView& view) = 0;
    // The study of the DICOM object a waveform view shows; null for any other view.
    [[nodiscard]] virtual utility::intrusive_ptr<Study_C> GetWaveformViewStudy(CBaseView& view) = 0;
    // --- The display configuration changed: the views' display devices are enumerated again.
    virtual void RefreshDisplayDevices() = 0;

    // --- Projection parameters and the base series of derived views ------------------------------
    // The view's image selection (series and dimension key; empty when it shows none); with
    // `base`, the selection the images of its derived image were made from.
    [[nodiscard]] virtual odm::SeriesSubset GetViewImageSelection(CBaseView& view, bool base) = 0;
    // The selection a view of the type shows of the series at the dimension key (an image's
    // index); empty without a series.
    [[nodiscard]] virtual odm::SeriesSubset BuildKeySelection(int viewType,
                                                              const utility::intrusive_ptr<odm::SeriesBase_C>& series,
                                                              const std::vector<std::int32_t>& key) = 0;
    // The base series of the 3D view's fusion settings with its slice selection.
    [[nodiscard]] virtual odm::SeriesSubset Get3DViewBaseSeries(C3DView& view) = 0;

    // --- Image sets of hanging protocols ----------------------------------------------------------
    // Switches the view's automatic cut lines (on empties its explicit sources) and repaints.
    virtual void SetAutoCutLines(CBaseView& view, bool on) = 0;
    // The other open series that have a registration with the series; empty when none.
    [[nodiscard]] virtual std::vector<utility::intrusive_ptr<odm::SeriesBase_C>> GetFusionCandidateSeries(
        const utility::intrusive_ptr<odm::SeriesBase_C>& series) = 0;
    // --- Tool buttons: whether the view offers the mouse tool of the mode.
    [[nodiscard]] virtual bool CanUseViewMode(CBaseView& view, int mode) = 0;
    // --- Special views ------------------------------------------------------------------------------
    // Whether the images of the selection can form a volume for the purpose (5 a 3D view, 11 an
    // image view).
    [[nodiscard]] virtual bool CanBuildVolumeFromSelection(int purpose, const CImageSelection& selection) = 0;
    // The series of the selection and the position key of its images.
    [[nodiscard]] virtual odm::SeriesSubset GetSelectionSubset(const CImageSelection& selection) = 0;
    // The view takes a copy of the settings.
    virtual void ApplyViewSettings(CBaseView& view, const ImageData::ViewSettings& settings) = 0;
    // --- Contour editing in a view
    // The plane of the view's transformation; none when the view has no transformation.
    [[nodiscard]] virtual std::optional<zolib::Plane> GetTransformationPlane(CBaseView& view) = 0;
    // --- The main frame's pop-up menus
    // The view inserts its own items into the menu at the position.
    virtual void InsertMenuItems(CBaseView& view, HMENU menu, UINT position) = 0;
    // The view builds the menu's cut-line items anew after its first item.
    virtual void BuildCutLineMenuItems(CBaseView& view, HMENU menu) = 0;
    // Whether the image the view shows now can draw cut lines of other views.
    [[nodiscard]] virtual bool CurrentImageAllowsCutLines(CBaseView& view) = 0;
    // --- Private messages, pane picking and printing of the main frame -----------------------------
    // The view that is this window, or null; the view under a screen point, or null.
    [[nodiscard]] virtual CBaseView* GetViewOfWindow(HWND window) = 0;
    [[nodiscard]] virtual CBaseView* FindViewAtScreenPoint(POINT point) = 0;
    // The view's zoom factor; 0 or less while it fits the image to the window.
    [[nodiscard]] virtual double GetZoomFactor(CBaseView& view) = 0;
    // Writes the display-setting groups (0x01 and 0x02 zoom and pan, 0x04 window/level, 0x10
    // orientation, 0x20 subtraction mask) into the view's current image; whether it applied.
    [[nodiscard]] virtual bool ApplyDisplaySettingsToImage(CBaseView& view, std::uint32_t groups) = 0;
    // Takes the groups off the view's groups changed since the last image apply, or off both
    // sets (image and series).
    virtual void ClearImageChanges(CBaseView& view, std::uint32_t groups) = 0;
    virtual void ClearAllChanges(CBaseView& view, std::uint32_t groups) = 0;
    // The view's display settings now.
    virtual void GetViewSettings(CBaseView& view, ImageData::ViewSettings& settings) = 0;
    // Print modes: 0 screen, 1 to 3 the print layouts; the view renders itself into the DC at
    // (0, 0) with the size given, false when it cannot.
    virtual void SetPrintMode(CBaseView& view, int mode) = 0;
    [[nodiscard]] virtual bool RenderInto(CBaseView& view, HDC dc, int width, int height) = 0;
    // Pins the view (kind 2: to what it shows now) or lets it go.
    virtual void PinView(CBaseView& view, int kind, bool pin) = 0;
    // --- The measurement tools of the main frame
    // Shows or hides the view's measurement drawers and redraws it.
    virtual void ShowMeasurements(CBaseView& view, bool show) = 0;
    // A CPR view that has (or can make) its image-data graph and accepts the measurement type
    // (1 to 9, 12, 15, 16); false for every other view.
    [[nodiscard]] virtual bool CprSupportsMeasurementType(CBaseView& view, int type) = 0;
    // --- Cut lines and image alignment, as the overlay commands change them
    // Empties the view's explicit cut-line sources and drops the source it holds.
    virtual void ClearCutLineSources(CBaseView& view) = 0;
    // Whether the view draws the cut lines of explicitly chosen views.
    [[nodiscard]] virtual bool HasCutLineSources(CBaseView& view) = 0;
    // The view's automatic-cut-lines flag.
    [[nodiscard]] virtual bool GetAutoCutLines(CBaseView& view) = 0;
    // The image alignment bits of the view: vertical 1 centre, 2 top, 4 bottom; horizontal 16
    // centre, 32 left, 64 right.
    [[nodiscard]] virtual std::uint32_t GetAlignment(CBaseView& view) = 0;
    // Sets the alignment bits; with `segment` and a segment of the view, the segment gives them
    // to each of its views. A view that draws a computed image lays out and repaints.
    virtual void SetAlignment(CBaseView& view, std::uint32_t bits, bool segment) = 0;
    // --- View-tool commands of the main frame
    // Resets zoom, pan, orientation and processing; with `toScope` the reset goes to the frame's
    // scope manager, else to the view's segment, else to the view alone.
    virtual void ResetView(CBaseView& view, bool toScope) = 0;
    // The on-demand load status of what the view shows: 0 nothing to load, 1 loaded, 2 failed,
    // 3 still loading.
    [[nodiscard]] virtual int GetLoadStatus(CBaseView& view) = 0;
    // Whether the view's image requests completed without displayable content.
    [[nodiscard]] virtual bool IsContentUnavailable(CBaseView& view) = 0;
    // --- Printing the working area
    // Adds the view's loaded and total loading units.
    virtual void GetLoadProgress(CBaseView& view, std::uint64_t& loaded, std::uint64_t& total) = 0;
    // --- The measurement display commands
    // Whether the view converts pixel values into value units (an image view showing an image,
    // a section view).
    [[nodiscard]] virtual bool HasValueConversion(CBaseView& view) = 0;
    // --- Image processing: filters, orientation, window/level keys and slabs
    // The view's own processing flags (8 soften, 16 sharpen, 1 and 2 subtraction) and filter
    // strength.
    virtual void GetProcessing(CBaseView& view, std::uint32_t& flags, std::int32_t& strength) = 0;
    // Sets the filter flags 8 and 16 and the strength; with `toScope` the change goes to the
    // frame's scope manager, else to the view's segment, else to the view itself.
    virtual void SetProcessing(CBaseView& view, std::uint32_t flags, std::int32_t strength, bool toScope) = 0;
    // 0 original, 1 rotate right, 2 rotate left, 3 flip horizontally, 4 flip vertically; routed as
    // SetProcessing.
    virtual void SetOrientation(CBaseView& view, int action, bool toScope) = 0;
    // Fills a preset named "%PRESET<n>" from window n of the displayed image; false when the image
    // has no such window or the preset does not fit the view's processing state.
    [[nodiscard]] virtual bool ResolveWindowLevelPreset(CBaseView& view, ImageData::WindowLevelPreset& preset,
                                                        bool fused) = 0;
    [[nodiscard]] virtual bool CanShowSlab(CBaseView& view) = 0;
    // A fusion view's switch: window/level goes to its fused series.
    [[nodiscard]] virtual bool IsFusedWindowLevelOn(CBaseView& view) = 0;
    // A bitmap view's window/level path, routed as SetProcessing; the view refreshes.
    virtual void ApplyWindowLevelPreset(CBaseView& view, const ImageData::WindowLevelPreset& preset, bool toScope) = 0;
    // A CPR view's reference image; null for other views.
    [[nodiscard]] virtual utility::intrusive_ptr<odm::Image> GetCprReferenceImage(CBaseView& view) = 0;
    // --- The main frame's reactions to structures and fusion drops
    // Whether the view's transformation holds a valid plane geometry of its current image and
    // none of the current frame's own (as a frame of a multi-frame image may carry).
    [[nodiscard]] virtual bool ShowsImagePlane(CBaseView& view) = 0;
    // Whether both selections hold the same series object and the same image list.
    [[nodiscard]] virtual bool IsSameSelection(const CImageSelection& first, const CImageSelection& second) = 0;
    // --- The main frame's MPR commands
    // The image selection a volume tool of the view type works on, for the view (null: the
    // active view); its series may be missing. Null when there is none at all.
    [[nodiscard]] virtual std::shared_ptr<CImageSelection> GetVolumeSelectionForView(int viewType, CBaseView* view) = 0;
    // --- Subtraction commands of the main frame
    // Whether the view's subtraction shows the anatomic background, as its data provider says.
    [[nodiscard]] virtual bool ShowsAnatomicBackground(CBaseView& view) = 0;
    // The view renders its display again (`full`: its processing too).
    virtual void RefreshDisplay(CBaseView& view, bool full) = 0;
    // The numbers of the view's two colour maps, as its data provider holds them; empty when it
    // has none.
    [[nodiscard]] virtual std::vector<std::int32_t> GetColourMaps(CBaseView& view) = 0;
    // --- The main frame's contour and clipboard commands
    // The point in the 2D coordinates of the view (its transformation); none without a valid
    // transformation.
    [[nodiscard]] virtual std::optional<zolib::Point2> ToViewCoordinates(CBaseView& view,
                                                                         const zolib::Point3& point) = 0;
    // The view copies its picture to the clipboard; false when it cannot be produced or placed.
    virtual bool CopyToClipboard(CBaseView& view) = 0;
    // --- The status bar's view-mode text
    // The fusion flag of a fusion view (its second series is shown fused).
    [[nodiscard]] virtual bool IsFusionFlagSet(CBaseView& view) = 0;
    // The flag of the context's current object that ties the selected point to the object's own
    // series.
    [[nodiscard]] virtual bool IsCurrentObjectFlagSet(CViewContext& context) = 0;
    // --- The magnifier
    [[nodiscard]] virtual bool IsMammographyView(CBaseView& view) = 0;
    [[nodiscard]] virtual COLORREF GetBackgroundColour(CBaseView& view) = 0;
    // Draws the info's magnified area at the info's corner (building its graph through
    // CMagnifierCursor::UpdateFromView when it has none); with no DC only answers whether the
    // view can draw one.
    virtual bool DrawMagnifiedImage(CBaseView& view, HDC dc, CMagnifierInfo* info) = 0;
    // The view's cursor kind (79: the magnifier) and its recomputation.
    [[nodiscard]] virtual int GetCursorKind(CBaseView& view) = 0;
    virtual void RefreshCursor(CBaseView& view) = 0;
    // The view's data provider, or null.
    [[nodiscard]] virtual ImageData::ViewDataProvider* GetDataProvider(CBaseView& view) = 0;
    // The edge length in pixels of the icons drawn over the view.
    [[nodiscard]] virtual int GetIconSize(CBaseView& view) = 0;
    // The overlay drawers: the font of the view's texts (false: none of its own), and the scale
    // mark of a mammography view drawn into the rectangle with the graph (whether it drew one).
    virtual bool GetTextFontForView(CBaseView& view, LOGFONTW& font) = 0;
    virtual bool DrawScaleMark(HDC dc, const RECT& rect, CBaseView& view, ImageData::Graph* graph) = 0;
    // --- The touch panel's window/level page
    // The view's current window/level preset, from its display properties; false without one.
    virtual bool GetWindowLevelPreset(CBaseView& view, ImageData::WindowLevelPreset& preset) = 0;
    // A value the view shows, formatted as the view writes it: as a window width or as a value.
    [[nodiscard]] virtual std::wstring FormatPixelValue(CBaseView& view, double value, bool asWidth) = 0;
    // The view resets its own window/level and switches inversion off.
    virtual void ResetWindowLevel(CBaseView& view) = 0;
    // --- The touch panel
    // Resets the image processing of the view's display properties.
    virtual void ResetImageProcessing(CBaseView& view) = 0;
};

// The subsystem's answers before it registers: no object, false, 0, no action, and every view
// empty. A partial implementation derives from it and overrides only what it answers.
class ViewBaseStandIn : public ViewBaseServices {
public:
    void RedrawView(CBaseView&) override {}
    CWnd* GetWindowOf(CBaseView&) override { return nullptr; }
    C3DView* As3DView(CBaseView&) override { return nullptr; }

    CGenericFrameWnd* GetFrameOf(CBaseView&) override { return nullptr; }
    IFramePane* GetPane(CBaseView&) override { return nullptr; }
    IFrameSegment* GetSegment(CBaseView&) override { return nullptr; }
    CViewContext* GetViewContext(CBaseView&) override { return nullptr; }
    bool IsPinned(CBaseView&) override { return false; }
    bool IsEmpty(CBaseView&) override { return true; }
    void Invalidate(CBaseView&, bool) override {}
    std::uint32_t GetViewKind(CBaseView&) override { return 0; }
    void ActivateView(CBaseView&) override {}
    bool IsInverted(CBaseView&) override { return false; }
    void SetInversion(CBaseView&, bool) override {}
    BOOL RefreshCursorOfViewUnderMouse() override { return FALSE; }
    std::shared_ptr<CImageSelection> BuildImageSelection(int, const utility::intrusive_ptr<odm::SeriesBase_C>&) override
    {
        return nullptr;
    }
    bool CanShowSelectionInViewMode(int, const CImageSelection&) override { return false; }
    void OnModalStateBegins(CBaseView&) override {}
    void InstallViewMouseHooks(bool) override {}
    bool EndMeasuringMode(CBaseView&) override { return false; }

    bool IsSubtractionOn(CBaseView&) override { return false; }
    void ToggleCutLines(CBaseView&) override {}
    CBaseView* GetHostView(CBaseView&) override { return nullptr; }
    WPARAM GetPendingChangeMask(CBaseView&, int) override { return 0; }
    int GetImageNumber(CBaseView&) override { return 0; }
    bool IsFusionView(CBaseView&) override { return false; }
    utility::intrusive_ptr<odm::SeriesBase_C> GetFusedSeries(CBaseView&, int) override;
    void ApplyFusedWindowLevelPreset(CBaseView&, const ImageData::WindowLevelPreset&) override {}

    utility::intrusive_ptr<odm::SeriesBase_C> GetCurrentSeries(CBaseView&) override;
    int GetViewMode(CBaseView&) override { return 0; }
    bool HasChildPane(CBaseView&) override { return false; }

    void SetViewMode(CBaseView&, int, bool) override {}

    void MarkForFullRender(CBaseView&) override {}
    void ShowVirtualSlice(CBaseView&, const utility::intrusive_ptr<odm::Image>&,
                          const utility::intrusive_ptr<odm::VirtualImage_C>&, int) override
    {
    }

    utility::intrusive_ptr<Study_C> GetAnalysisViewStudy(CBaseView&) override;
    utility::intrusive_ptr<Study_C> GetWaveformViewStudy(CBaseView&) override;
    // The display configuration changed: the views use no device of their own here.
    void RefreshDisplayDevices() override {}

    // Projection parameters and the base series of derived views.
    odm::SeriesSubset GetViewImageSelection(CBaseView&, bool) override;
    odm::SeriesSubset BuildKeySelection(int, const utility::intrusive_ptr<odm::SeriesBase_C>&,
                                        const std::vector<std::int32_t>&) override;
    odm::SeriesSubset Get3DViewBaseSeries(C3DView&) override;
    // Image sets of hanging protocols.
    void SetAutoCutLines(CBaseView&, bool) override {}
    std::vector<utility::intrusive_ptr<odm::SeriesBase_C>> GetFusionCandidateSeries(
        const utility::intrusive_ptr<odm::SeriesBase_C>&) override;
    // Tool buttons.
    bool CanUseViewMode(CBaseView&, int) override { return false; }
    // Special views.
    bool CanBuildVolumeFromSelection(int, const CImageSelection&) override { return false; }
    odm::SeriesSubset GetSelectionSubset(const CImageSelection&) override { return {}; }
    void ApplyViewSettings(CBaseView&, const ImageData::ViewSettings&) override {}
    // Contour editing in a view.
    std::optional<zolib::Plane> GetTransformationPlane(CBaseView&) override { return std::nullopt; }
    // The main frame's pop-up menus.
    void InsertMenuItems(CBaseView&, HMENU, UINT) override {}
    void BuildCutLineMenuItems(CBaseView&, HMENU) override {}
    bool CurrentImageAllowsCutLines(CBaseView&) override { return false; }
    // Private messages, pane picking and printing of the main frame.
    CBaseView* GetViewOfWindow(HWND) override { return nullptr; }
    CBaseView* FindViewAtScreenPoint(POINT) override { return nullptr; }
    double GetZoomFactor(CBaseView&) override { return 0; }
    bool ApplyDisplaySettingsToImage(CBaseView&, std::uint32_t) override { return false; }
    void ClearImageChanges(CBaseView&, std::uint32_t) override {}
    void ClearAllChanges(CBaseView&, std::uint32_t) override {}
    void GetViewSettings(CBaseView&, ImageData::ViewSettings&) override {}
    void SetPrintMode(CBaseView&, int) override {}
    bool RenderInto(CBaseView&, HDC, int, int) override { return false; }
    void PinView(CBaseView&, int, bool) override {}
    // The measurement tools of the main frame.
    void ShowMeasurements(CBaseView&, bool) override {}
    bool CprSupportsMeasurementType(CBaseView&, int) override { return false; }
    // Cut lines and image alignment.
    void ClearCutLineSources(CBaseView&) override {}
    bool HasCutLineSources(CBaseView&) override { return false; }
    bool GetAutoCutLines(CBaseView&) override { return false; }
    std::uint32_t GetAlignment(CBaseView&) override { return 0; }
    void SetAlignment(CBaseView&, std::uint32_t, bool) override {}
    // View-tool commands of the main frame.
    void ResetView(CBaseView&, bool) override {}
    int GetLoadStatus(CBaseView&) override { return 0; }
    bool IsContentUnavailable(CBaseView&) override { return false; }
    // Printing the working area.
    void GetLoadProgress(CBaseView&, std::uint64_t&, std::uint64_t&) override {}
    // The measurement display commands.
    bool HasValueConversion(CBaseView&) override { return false; }
    // Image processing.
    void GetProcessing(CBaseView&, std::uint32_t& flags, std::int32_t& strength) override
    {
        flags = 0;
        strength = 0;
    }
    void SetProcessing(CBaseView&, std::uint32_t, std::int32_t, bool) override {}
    void SetOrientation(CBaseView&, int, bool) override {}
    bool ResolveWindowLevelPreset(CBaseView&, ImageData::WindowLevelPreset&, bool) override { return false; }
    bool CanShowSlab(CBaseView&) override { return false; }
    bool IsFusedWindowLevelOn(CBaseView&) override { return false; }
    void ApplyWindowLevelPreset(CBaseView&, const ImageData::WindowLevelPreset&, bool) override {}
    utility::intrusive_ptr<odm::Image> GetCprReferenceImage(CBaseView&) override;
    // The main frame's reactions to structures and fusion drops.
    bool ShowsImagePlane(CBaseView&) override { return false; }
    bool IsSameSelection(const CImageSelection&, const CImageSelection&) override { return false; }
    // The main frame's MPR commands.
    std::shared_ptr<CImageSelection> GetVolumeSelectionForView(int, CBaseView*) override { return nullptr; }
    // Subtraction commands of the main frame.
    bool ShowsAnatomicBackground(CBaseView&) override { return false; }
    void RefreshDisplay(CBaseView&, bool) override {}
    std::vector<std::int32_t> GetColourMaps(CBaseView&) override { return {}; }
    // The main frame's contour and clipboard commands.
    std::optional<zolib::Point2> ToViewCoordinates(CBaseView&, const zolib::Point3&) override { return std::nullopt; }
    bool CopyToClipboard(CBaseView&) override { return false; }
    // The status bar's view-mode text.
    bool IsFusionFlagSet(CBaseView&) override { return true; }
    bool IsCurrentObjectFlagSet(CViewContext&) override { return false; }
    // The magnifier.
    bool IsMammographyView(CBaseView&) override { return false; }
    COLORREF GetBackgroundColour(CBaseView&) override { return 0; }
    bool DrawMagnifiedImage(CBaseView&, HDC, CMagnifierInfo*) override { return false; }
    int GetCursorKind(CBaseView&) override { return 0; }
    void RefreshCursor(CBaseView&) override {}
    ImageData::ViewDataProvider* GetDataProvider(CBaseView&) override { return nullptr; }
    int GetIconSize(CBaseView&) override { return 32; }
    bool GetTextFontForView(CBaseView&, LOGFONTW&) override { return false; }
    bool DrawScaleMark(HDC, const RECT&, CBaseView&, ImageData::Graph*) override { return false; }
    // The touch panel's window/level page.
    bool GetWindowLevelPreset(CBaseView&, ImageData::WindowLevelPreset&) override { return false; }
    std::wstring FormatPixelValue(CBaseView&, double, bool) override { return {}; }
    void ResetWindowLevel(CBaseView&) override {}
    // The touch panel.
    void ResetImageProcessing(CBaseView&) override {}
};

// Null returns to the stand-in.
void SetViewBaseServices(std::unique_ptr<ViewBaseServices> services);
[[nodiscard]] ViewBaseServices& GetViewBaseServices();
