#pragma once
// What the frames ask of a view of a pane. The view classes implement it themselves; the
// operations with a body here answer for a view that lacks the ability (a view that is no 3D,
// fusion or curved-reformation view, ...), and the views that have it override them.
#include "core/events/intrusive_ptr.h"
#include "core/geometry/Plane.h"
#include "core/geometry/Point2.h"
#include "core/geometry/Point3.h"
#include "imagedata/ImageProcessingType.h"
#include "frames/roles/PinState.h"
#include "objectmodel/SeriesSubset.h"
#include "platform/base/Types.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class C3DView;
class CGenericFrameWnd;
class CMagnifierInfo;
class CViewContext;
class CWnd;
class IFrameBitmapView;
class IFrameImageView;
class IFramePane;
class IFrameSegment;
class Study_C;
struct LOGFONTW;

namespace odm {
class Image;
class SeriesBase_C;
class VirtualImage_C;
}

namespace ImageData {
class Graph;
class ViewDataProvider;
class ViewSettings;
class WindowLevelPreset;
}

class IFrameView {
public:
    virtual ~IFrameView() = default;

    // --- The view's window, frame, pane and segment
    // The view's window object.
    virtual CWnd* GetWnd() const = 0;
    // The frame whose working area holds the view, or null.
    virtual CGenericFrameWnd* GetFrame() = 0;
    // The pane that holds the view, or null.
    virtual IFramePane* GetFramePane() = 0;
    // The segment the view belongs to, or null.
    virtual IFrameSegment* GetFrameSegment() = 0;
    // The view that holds a nested view, or null for a view of its own.
    virtual IFrameView* GetFrameHostView() { return nullptr; }
    // Whether the view holds a pane of views of its own.
    virtual bool HasChildPane() { return false; }
    // Makes the view the selected view of its pane.
    virtual void Select() = 0;

    // --- What kind of view it is
    // The view's kind flags; 0x803 and 0x1003 mark the curved-reformation views.
    virtual std::uint32_t GetViewType() = 0;
    // The view as an image view, a bitmap view (an image or section view), a 3D view, or a view
    // of series objects; null when it is none.
    virtual IFrameImageView* AsFrameImageView() { return nullptr; }
    virtual IFrameBitmapView* AsFrameBitmapView() { return nullptr; }
    virtual C3DView* As3DView() { return nullptr; }
    virtual CViewContext* GetViewContext() = 0;
    virtual bool IsFusionView() { return false; }
    // Whether the tools address what they change on the view to its segment, working on the
    // segment's view at its current grid position.
    virtual bool DefersToSegment() { return false; }
    virtual bool IsMammographyView() { return false; }
    // The view's data provider.
    virtual ImageData::ViewDataProvider* GetDataProvider() = 0;

    // --- Pinning
    virtual bool IsPinned() const = 0;
    virtual PinState GetPinState() const = 0;
    // Gives the view pin state `state` (0 lets it go, 2 keeps what it shows now), redrawn with
    // `redraw`.
    virtual void PinView(int /*state*/, bool /*redraw*/) {}

    // --- What the view shows
    // Whether the view shows nothing.
    virtual bool IsEmpty() = 0;
    // The series the view shows now, or null.
    virtual utility::intrusive_ptr<odm::SeriesBase_C> GetCurrentSeriesBase() = 0;
    // The number of the image the view shows (0 for none).
    virtual int GetImageNumber() { return 0; }
    // The view's image selection (series and dimension key; empty when it shows none); with
    // `base`, the selection the images of its derived image were made from.
    virtual odm::SeriesSubset GetViewImageSelection(bool base) = 0;
    // Gives the view a virtual slice holding the image, or the placeholder of one not read yet,
    // together with the item (a thumbnail's item number; -1 none).
    virtual void ShowVirtualSlice(const utility::intrusive_ptr<odm::Image>& image,
                                  const utility::intrusive_ptr<odm::VirtualImage_C>& placeholder, int item) = 0;
    // The on-demand load status of what the view shows: 0 nothing to load, 1 loaded, 2 failed,
    // 3 still loading.
    virtual int GetLoadStatus() { return 0; }
    // Whether the view's image requests completed without displayable content.
    virtual bool IsContentUnavailable() { return false; }
    // Adds the view's loaded and total loading units.
    virtual void GetLoadProgress(std::uint64_t& done, std::uint64_t& total) = 0;
    // The study of the analysis a quantitative-analysis view shows; null for any other view.
    virtual utility::intrusive_ptr<Study_C> GetAnalysisViewStudy();
    // The study of the DICOM object a waveform view shows; null for any other view.
    virtual utility::intrusive_ptr<Study_C> GetWaveformViewStudy();
    // Fusion views: the fused (layer 0) or second fused (layer 1) series, and the fusion flag
    // (the second series is shown fused).
    virtual utility::intrusive_ptr<odm::SeriesBase_C> GetFusedSeries(int layer);
    virtual bool IsFusionFlagSet() { return true; }
    // A curved-reformation view's reference image; null for other views.
    virtual utility::intrusive_ptr<odm::Image> GetCprReferenceImage();

    // --- Painting
    // Asks the view to draw itself again.
    virtual void RedrawView() = 0;
    // Marks the view for repainting, erasing its background when asked.
    virtual void Invalidate(BOOL erase) = 0;
    // Marks a 3D view for a full re-render at its next paint.
    virtual void MarkForFullRender() {}
    // The view renders its display again (`full`: its processing too).
    virtual void RefreshDisplay(bool /*full*/) {}
    // Print modes: 0 screen, 1 to 3 the print layouts; the view renders itself into the DC at
    // (0, 0) with the size given, false when it cannot.
    virtual void SetPrintMode(int /*mode*/) {}
    [[nodiscard]] virtual bool RenderInto(HDC /*dc*/, int /*width*/, int /*height*/) { return false; }
    virtual COLORREF GetBackgroundColor() = 0;
    // The edge length in pixels of the icons drawn over the view.
    virtual int GetIconSize() { return 32; }
    // The font of the view's texts; false: none of its own.
    virtual bool GetTextFont(LOGFONTW& /*font*/) { return false; }
    // The scale mark of a mammography view drawn into the rectangle with the graph; whether it
    // drew one.
    virtual bool DrawScaleMark(HDC /*dc*/, const RECT& /*rect*/, ImageData::Graph* /*graph*/) { return false; }
    // The view copies its picture to the clipboard; false when it cannot be produced or placed.
    [[nodiscard]] virtual bool CopyViewToClipboard() = 0;

    // --- Modes, cursors and the mouse
    // The view's mode (its frame's mode as the view applies it).
    virtual int GetViewMode() = 0;
    // The view takes the mode: its own tools, magnifier and cursor follow, then, when it has a
    // frame, the frame's last mode is cleared (with `reset`) and the frame's mode set.
    virtual void SetViewMode(int mode, bool reset) = 0;
    // Whether the view offers the mouse tool of the mode.
    virtual bool IsActionAvailable(int code) = 0;
    // The view's cursor kind (79: the magnifier) and its recomputation.
    virtual int GetCursorActionCode() = 0;
    virtual void RefreshCursor() = 0;
    // A modal state begins: the view drops its pending mouse action.
    virtual void OnModalStateBegins() {}
    // As after a finished measurement: single-shot measuring ends the view's measuring mode (true),
    // otherwise only its drag ends (false).
    virtual bool EndMeasuringMode() { return false; }
    // Draws the info's magnified area at the info's corner; with no DC only answers whether the
    // view can draw one.
    virtual bool DrawMagnifiedImage(HDC dc, CMagnifierInfo* info) = 0;

    // --- Display settings and the changes since the last image apply
    // The view's zoom factor; 0 or less while it fits the image to the window.
    virtual double GetZoom() = 0;
    virtual void SetZoom(double zoom) = 0;
    // A bitmap view's zoom mode; 4 and 5 are the zoom manager's modes.
    virtual int GetZoomMode() const = 0;
    // The view takes a copy of the settings (`resetUnset`: what they leave unset returns to the
    // view's defaults).
    virtual void ApplyViewSettings(const ImageData::ViewSettings* settings, bool resetUnset) = 0;
    // The view's display settings now.
    virtual void CopyViewSettingsTo(ImageData::ViewSettings& settings) = 0;
    // Writes the display-setting groups (0x01 and 0x02 zoom and pan, 0x04 window/level, 0x10
    // orientation, 0x20 subtraction mask) into the view's current image; whether it applied.
    [[nodiscard]] virtual bool ApplyDisplaySettingsToImage(std::uint32_t /*groups*/) { return false; }
    // Takes the groups off the view's groups changed since the last image apply, or off both
    // sets (image and series).
    virtual void ClearImageChanges(std::uint32_t /*groups*/) {}
    virtual void ClearAllChanges(std::uint32_t /*groups*/) {}
    // The view's first (0) or second (1) mask of groups changed since the last image apply.
    virtual WPARAM GetPendingChangeMask(int /*which*/) { return 0; }
    // Resets zoom, pan, orientation and processing; with `toScope` the reset goes to the frame's
    // scope manager, else to the view's segment, else to the view alone.
    virtual void ResetViewInScope(bool /*toScope*/) {}

    // --- Window/level and inversion
    // The grey-scale inversion of what the view shows; with `toScope` the change applies to the
    // view's scope.
    virtual bool IsInverted() = 0;
    virtual void SetInvert(bool invert, bool toScope) = 0;
    // The view's own current window/level preset.
    virtual const ImageData::WindowLevelPreset& GetCurrentWindowLevel() const = 0;
    // A bitmap view's window/level: with `scoped` handed to the scope or the segment; `absolute`
    // keeps it as the previous window/level too. Other views take none.
    virtual void ApplyWindowLevelPreset(const ImageData::WindowLevelPreset& /*preset*/, bool /*scoped*/,
                                        bool /*absolute*/)
    {
    }
    // A preset named "%PRESET<n>" becomes the view's current image's DICOM preset n (with
    // `fused`, of the fused series of a fusion view); false when there is no such preset or it
    // does not fit the view's display.
    virtual bool ResolvePresetPlaceholder(ImageData::WindowLevelPreset& preset, bool fused) = 0;
    // The view resets its own window/level.
    virtual void ResetWindowLevel() = 0;
    // A fusion view's switch: window/level goes to its fused series; and a preset applied to its
    // fused layer.
    virtual bool IsFusedWindowLevelOn() { return false; }
    virtual void ApplyFusedWindowLevelPreset(const ImageData::WindowLevelPreset& /*preset*/) {}
    // A value the view shows, formatted as the view writes it: as a window width or as a value,
    // with that many decimals at most.
    virtual std::wstring FormatPixelValue(double value, bool isWidth, int digits, bool fixed, bool fromFused) = 0;
    // Whether the view converts pixel values into value units (an image view showing an image,
    // a section view).
    virtual bool HasValueConversion() { return false; }

    // --- Processing, subtraction and orientation
    // Whether the view's processing flags ask for subtraction, and whether its subtraction shows
    // the anatomic background, as its data provider says.
    virtual bool IsSubtractionOn() = 0;
    virtual bool ShowsAnatomicBackground() = 0;
    // The view's own processing flags (8 soften, 16 sharpen, 1 and 2 subtraction) and filter
    // strength.
    virtual void GetProcessingFlags(std::uint32_t& flags, std::int32_t& strength);
    // Sets the filter flags 8 and 16 and the strength; with `toScope` the change goes to the
    // frame's scope manager, else to the view's segment, else to the view itself.
    virtual void SetProcessingFlags(std::uint32_t /*flags*/, std::int32_t /*strength*/, bool /*toScope*/) {}
    // One orientation step (back to the image's own orientation, a quarter turn, a flip), routed
    // as SetProcessingFlags.
    virtual void ChangeOrientation(ImageData::ImageProcessingType::OrientationOperation /*operation*/, bool /*toScope*/)
    {
    }
    // Resets the image processing of the view's display properties.
    virtual void ResetImageProcessing() {}
    // The numbers of the view's two colour maps, as its data provider holds them; empty when it
    // has none.
    virtual std::vector<std::int32_t> GetColourMapNumbers() { return {}; }
    virtual bool IsSlabAvailable() = 0;

    // --- Cut lines and alignment
    // Empties the view's explicit cut-line sources and drops the source it holds.
    virtual void ClearCutLineSources() = 0;
    // The number of explicitly chosen views whose cut lines the view draws.
    virtual std::size_t GetCutLineSourceCount() const = 0;
    // The view's automatic-cut-lines flag; switching it on empties the explicit sources.
    virtual bool GetAutoCutLines() const = 0;
    virtual void SetAutoCutLines(bool on) = 0;
    virtual void ToggleCutLines() {}
    // Whether the image the view shows now can draw cut lines of other views.
    virtual bool CurrentImageAllowsCutLines() { return false; }
    // The image alignment bits of the view: vertical 1 centre, 2 top, 4 bottom; horizontal 16
    // centre, 32 left, 64 right.
    virtual std::uint32_t GetAlignmentCode() const = 0;
    // Sets the alignment bits; with `toSegment` and a segment of the view, the segment gives them
    // to each of its views.
    virtual void SetOrientationBits(std::uint32_t bits, bool toSegment) = 0;

    // --- Pop-up menus
    // The view inserts its own items into the menu at the position.
    virtual void InsertMenuItems(HMENU /*menu*/, UINT /*position*/) {}
    // The view builds the menu's cut-line items anew after its first item.
    virtual void BuildCutLineMenuItems(HMENU /*menu*/) {}

    // --- Measurements, shutters and the tools
    // Shows or hides the view's measurement drawers and redraws it.
    virtual void ShowMeasurements(bool on) = 0;
    // A curved-reformation view that has (or can make) its image-data graph and accepts the
    // measurement type (1 to 9, 12, 15, 16); false for every other view.
    virtual bool CprSupportsMeasurementType(int /*type*/) { return false; }
    // A bitmap view opens the in-place label editor of its active measurement.
    virtual void EditMeasurementLabel() {}
    // The display shutter of a bitmap view: whether it has one of kind 1 (rectangle) or 2
    // (ellipse), and its removal (the high shutter mode ends when it is current; the view
    // repaints).
    virtual bool HasShutter() { return false; }
    virtual void DeleteShutter() {}
    // Ends the bolus-point collection of the structure handler when one is in progress; the view
    // mode becomes 0 and the view repaints.
    virtual void StopBolusPoints() {}

    // --- The view's geometry
    // The plane of the view's transformation; none when the view has no transformation.
    virtual std::optional<zolib::Plane> GetTransformationPlane() { return std::nullopt; }
    // Whether the view's transformation holds a valid plane geometry of its current image and
    // none of the current frame's own (as a frame of a multi-frame image may carry).
    virtual bool ShowsImagePlane() { return false; }
    // A patient point in the 2D coordinates of the view; none without a valid transformation.
    virtual std::optional<zolib::Point2> ToViewCoordinates(const zolib::Point3& point) = 0;
};
