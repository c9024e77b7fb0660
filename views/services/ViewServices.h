#pragma once
// What the views use of the folders above them: the overlay objects drawn over a view (drawers),
// the mouse tools of the frame's tools handler, the measurement manager, the section-line tracker
// and the quantitative-analysis ROI editor. Those folders register their answers at start-up;
// until then every answer is "none" and a view does without the object.
#include "platform/base/Types.h"
#include "views/drawers/CDrawer.h"

#include <json/value.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

class CBaseView;
class CDC;
class CShutterRectTracker;
class CTool;
class CToolsHandler;

namespace views {

// The services of the later folders, each answering "none" until its folder registers.
class ViewServices {
public:
    virtual ~ViewServices() = default;

    // --- The frame's tools handler ----------------------------------------------------------------
    // Every tool of the handler works on the view from now on.
    virtual void SetViewForAllTools(CToolsHandler& /*handler*/, CBaseView& /*view*/) {}
    // The tool kept under the ROI segmentation key; null when there is none.
    [[nodiscard]] virtual CTool* GetRoiSegmentationTool(CToolsHandler& /*handler*/) { return nullptr; }
    virtual void ActivateTool(CToolsHandler& /*handler*/, CTool* /*tool*/) {}
    virtual void DeactivateTool(CToolsHandler& /*handler*/, CTool* /*tool*/) {}
    // The active tools give up the work they have begun.
    virtual void CancelActiveTools(CToolsHandler& /*handler*/) {}
    // The handler forgets the tools bound to the view (the view goes).
    virtual void DropToolsOfView(CToolsHandler& /*handler*/, CBaseView& /*view*/) {}
    // Whether the ROI segmentation tool belongs to the view and holds a traced contour; its
    // contour drawn on the DC.
    [[nodiscard]] virtual bool HasTracedContour(CTool* /*tool*/, CBaseView& /*view*/) { return false; }
    virtual void DrawTracedContour(CTool* /*tool*/, CDC& /*dc*/) {}

    // --- Measurements and the probe tool ----------------------------------------------------------
    virtual void OnMouseLeftView(CBaseView& /*view*/) {}
    virtual void RedrawMeasurementsOnView(CBaseView& /*view*/) {}
    // The calling thread's value-ratio measurement is active.
    [[nodiscard]] virtual bool IsValueRatioActive() { return false; }
    [[nodiscard]] virtual bool IsProbeToolActive(CBaseView& /*view*/) { return false; }
    // The probe tool's release at a client point of the view.
    virtual void ReleaseProbeTool(CBaseView& /*view*/, POINT /*point*/) {}
    // The probe tool writes its state into `state`.
    virtual void WriteProbeToolState(CBaseView& /*view*/, Json::Value& /*state*/) {}

    // --- Section lines and the quantitative-analysis ROI editor -----------------------------------
    virtual void ClearSectionLineHighlight() {}
    [[nodiscard]] virtual bool HasRoiEditorContent(CBaseView& /*view*/) { return false; }
    virtual void DrawRoiEditor(CBaseView& /*view*/, CDC& /*dc*/) {}

    // ---
    // The measurement manager: an active measurement lies in the view; it edits one there; the
    // view's active measurement takes a double click (whether it did).
    [[nodiscard]] virtual bool HasActiveMeasurementIn(CBaseView& /*view*/) { return false; }
    [[nodiscard]] virtual bool IsEditingMeasurementIn(CBaseView& /*view*/) { return false; }
    virtual bool HandleMeasurementDoubleClick(CBaseView& /*view*/, UINT /*flags*/, POINT /*point*/) { return false; }
    // A section line, or a handle of the ROI segmentation tool, lies at a client point of the view.
    [[nodiscard]] virtual bool HitsSectionLine(CBaseView& /*view*/, POINT /*point*/) { return false; }
    [[nodiscard]] virtual bool HitsRoiSegmentationHandle(CBaseView& /*view*/, POINT /*point*/) { return false; }
    // The probe tool starts at a client point of the view.
    virtual void StartProbeTool(CBaseView& /*view*/, POINT /*point*/) {}
    // The quantitative-analysis ROI editor ends its edit.
    virtual void EndRoiEdit() {}

    // ---
    // The measurement manager's cursor for the view; null when it gives none.
    [[nodiscard]] virtual HCURSOR GetMeasurementCursor(CBaseView& /*view*/) { return nullptr; }
    // The cursor of a tool of the frame's tools handler; null when the tool shows none.
    [[nodiscard]] virtual HCURSOR GetMouseToolCursor(CTool* /*tool*/) { return nullptr; }
    // The handler's region brush tool; null when there is none.
    [[nodiscard]] virtual CTool* GetRoiBrushTool(CToolsHandler& /*handler*/) { return nullptr; }
    // The number of filled entries (0 to 4) of the application's structure editor; -1 when there
    // is no editor.
    [[nodiscard]] virtual int GetStructureEditorEntryCount() { return -1; }
    // The density probe's tooltip on the view follows the cursor again.
    virtual void RetrackProbeTooltip(CBaseView& /*view*/) {}

    // ---
    // The overlay objects of an image view, in the order they paint.
    enum class DrawerKind : int {
        Unknown = 0,
        Ruler,
        CutLines,
        ReferenceLine,
        CroppingCube,
        Section,
        Structure,
        Margin,
        GraphicAnnotations,
        Measurements,
        SectionLines,
        RoiConstrain,
        InformationContainer,
        QuantitativeAnalyses,
    };
    // A new drawer of that kind for the view, not yet added to it; null for a kind the drawers'
    // factory (views/drawers/DrawerFactory.h) makes none of.
    [[nodiscard]] virtual std::unique_ptr<CDrawer> CreateDrawer(DrawerKind kind, CBaseView& view);
    // The kind of a drawer this factory made; Unknown for any other.
    [[nodiscard]] virtual DrawerKind GetDrawerKind(const CDrawer& drawer);
    // The face (0 to 5) a cropping-cube drawer has selected; -1 when none.
    [[nodiscard]] virtual int GetSelectedCropFace(const CDrawer& /*drawer*/) { return -1; }
    // The 3D view takes the patient point (millimetres) into its own space and moves that face of
    // its cropping box there, Ctrl held or not; false when no 3D view answers.
    [[nodiscard]] virtual bool MoveCropFaceOf3DView(CBaseView& /*view3D*/, double /*x*/, double /*y*/, double /*z*/,
                                                    int /*face*/, bool /*ctrlHeld*/)
    {
        return false;
    }

    // ---
    // The manual-shutter tracker of a bitmap view (the view's running shutter edit) draws itself.
    virtual void DrawShutterTracker(CShutterRectTracker* /*tracker*/, CDC& /*dc*/) {}
    // The application's contour outline draws itself on the view when it is active there.
    virtual void DrawContourOutline(CBaseView& /*view*/, CDC& /*dc*/) {}

    // ---
    // The fusion view `active` shows `view` as its base or its overlay view.
    [[nodiscard]] virtual bool IsFusionViewOver(CBaseView& /*active*/, CBaseView& /*view*/) { return false; }
    // The section of a section view shares its window/level with the main window's views, so
    // that a change made without the view's window is told to the main window's frame.
    [[nodiscard]] virtual bool SharesWindowLevelWithMainFrame(CBaseView& /*sectionView*/) { return false; }
    // The plane of a section view's section as a x + b y + c z + d = 0; false when it shows none.
    [[nodiscard]] virtual bool GetSectionPlane(CBaseView& /*sectionView*/, double& /*a*/, double& /*b*/, double& /*c*/,
                                               double& /*d*/)
    {
        return false;
    }

    // ---
    // The calibrated size in millimetres of one pixel of the monitor that shows `screenRect`;
    // false when that monitor is not calibrated. Answered from the application state's monitors.
    [[nodiscard]] virtual bool GetMonitorPixelSize(const RECT& screenRect, double& size);

    // ---
    // The view's hot drawer has an item under the cursor; its state asks for a redraw.
    [[nodiscard]] virtual bool HotDrawerHasActiveItem(CDrawer& /*drawer*/) { return false; }
    [[nodiscard]] virtual bool HotDrawerWantsRedraw(CDrawer& /*drawer*/) { return false; }
    // The measurement manager: a measurement lies under a client point of the view; its hover
    // test there, true when the hover state changed.
    [[nodiscard]] virtual bool HitsMeasurement(CBaseView& /*view*/, POINT /*point*/) { return false; }
    virtual bool HoverMeasurements(CBaseView& /*view*/, POINT /*point*/) { return false; }
    // The region tools of the frame's tools handler take a move when active (whether they did);
    // the segmentation tool's release ends its stroke.
    virtual bool MoveRoiSegmentationTool(CBaseView& /*view*/, UINT /*flags*/, POINT /*point*/) { return false; }
    virtual void ReleaseRoiSegmentationTool(CBaseView& /*view*/, POINT /*point*/) {}
    virtual bool MoveRoiBrushTool(CBaseView& /*view*/, UINT /*flags*/, POINT /*point*/) { return false; }
    // The application's contour handle editor (the rest of it is the structure view services'):
    // its cursor for the handle at a client point of the view (null: none); the view goes, so
    // the editor lets it go.
    [[nodiscard]] virtual HCURSOR GetContourHandleCursor(CBaseView& /*view*/, POINT /*point*/) { return nullptr; }
    virtual void ReleaseContourHandleEditor(CBaseView& /*view*/) {}
    // The current structure, when it exists and is hidden, is made visible and answered (the
    // view announces it); null otherwise.
    [[nodiscard]] virtual const void* ShowHiddenCurrentStructure() { return nullptr; }
    // The quantitative-analysis ROI editor holds an ROI: the editor is reset, its value window
    // closed and the ROI removed from the analyses of the open studies; false when it held none.
    virtual bool RemoveEditedAnalysisRoi() { return false; }

    // ---
    // The manual-shutter tracker of a bitmap view: a rectangle in client pixels with handles, made
    // over `rect` for the view (null when none can be made) and destroyed with
    // DestroyShutterTracker. TrackShutter runs the mouse from the client point until the button
    // is released (with `newRectangle` a new rectangle is dragged, otherwise the press moves or
    // resizes the tracker's one); true when the user finished a rectangle.
    [[nodiscard]] virtual CShutterRectTracker* CreateShutterTracker(CBaseView& /*view*/, const RECT& /*rect*/)
    {
        return nullptr;
    }
    virtual void DestroyShutterTracker(CShutterRectTracker* /*tracker*/) {}
    [[nodiscard]] virtual bool TrackShutter(CShutterRectTracker* /*tracker*/, CBaseView& /*view*/, POINT /*point*/,
                                            UINT /*flags*/, bool /*newRectangle*/)
    {
        return false;
    }
    [[nodiscard]] virtual RECT GetShutterTrackerRect(CShutterRectTracker* /*tracker*/) { return RECT{0, 0, 0, 0}; }
    virtual void SetShutterTrackerRect(CShutterRectTracker* /*tracker*/, const RECT& /*rect*/) {}

    // The measurement manager. The measurement being created on the view wants a label: its
    // point (normalised image coordinates x, y), the current text and the measurement kind.
    [[nodiscard]] virtual bool QueryMeasurementLabel(CBaseView& /*view*/, double& /*x*/, double& /*y*/,
                                                     std::wstring& /*text*/, int& /*kind*/)
    {
        return false;
    }
    // The label's text; the action code the view goes on with (0 none).
    [[nodiscard]] virtual int SetMeasurementLabel(CBaseView& /*view*/, const std::wstring& /*text*/) { return 0; }
    // Starts or continues a measurement at a client point of the view; the flags answered are
    // kMeasurementWantsLabel and kMeasurementResetsTool.
    static constexpr UINT kMeasurementWantsLabel = 0x80;
    static constexpr UINT kMeasurementResetsTool = 0x08;
    [[nodiscard]] virtual UINT StartMeasurementAt(CBaseView& /*view*/, POINT /*point*/, bool /*labelBoxOpen*/)
    {
        return 0;
    }
    // The view's active measurement takes the client point (the end of a measurement drag).
    virtual void MoveActiveMeasurement(CBaseView& /*view*/, POINT /*point*/) {}
    // The application holds a measurement waiting to be placed on the view of that serial number
    // (read under the application state's lock).
    [[nodiscard]] virtual bool HasPendingMeasurementFor(int /*viewNumber*/) { return false; }

    // The section lines: whether one is highlighted; a hover test at a client point of the view
    // (true when the highlight changed); a drag started at the point (whether the lines took it)
    // and ended there; the view became active or inactive (true when it needs a redraw).
    [[nodiscard]] virtual bool IsSectionLineHighlighted() { return false; }
    [[nodiscard]] virtual bool HitTestSectionLines(CBaseView& /*view*/, POINT /*point*/) { return false; }
    [[nodiscard]] virtual bool BeginSectionLineDrag(CBaseView& /*view*/, POINT /*point*/) { return false; }
    virtual void EndSectionLineDrag(CBaseView& /*view*/, POINT /*point*/) {}
    [[nodiscard]] virtual bool OnSectionLinesViewActivated(CBaseView& /*view*/) { return false; }
    [[nodiscard]] virtual bool OnSectionLinesViewDeactivated(CBaseView& /*view*/) { return false; }
    // The structures, the contour handle editor and the structure editor the views use are in
    // views/StructureViewServices.h.

    // ---
    // The video of the image the view shows plays in the external player.
    virtual void PlayVideoExternally(CBaseView& /*view*/) {}
    // The view's annotation editor takes a mouse move; its answer: 0 not taken, else bit 1
    // (value 1) taken and bit 2 (value 2) a redraw wanted. 0 without an editor.
    virtual int AnnotationEditorMouseMove(CBaseView& /*view*/, UINT /*keys*/, POINT /*point*/) { return 0; }
    // The point lies on an annotation of the view's editor.
    [[nodiscard]] virtual bool IsPointOnAnnotation(CBaseView& /*view*/, POINT /*point*/) { return false; }
    // A mouse tool of the tools handler: the index of its part at the point (-1 none), made the
    // only active tool (whether it could be), and its drag started at the point.
    [[nodiscard]] virtual int HitTestMouseTool(CTool* /*tool*/, CBaseView& /*view*/, POINT /*point*/) { return -1; }
    virtual bool ActivateToolExclusively(CTool* /*tool*/) { return false; }
    virtual void StartMouseToolDrag(CTool* /*tool*/, CBaseView& /*view*/, POINT /*point*/) {}
    // The section-line tracker's cursor at the point; null when it gives none.
    [[nodiscard]] virtual HCURSOR GetSectionLineCursor(CBaseView& /*view*/, POINT /*point*/) { return nullptr; }
    // The running shutter edit sets its handle cursor at the point itself (then true).
    virtual bool SetShutterHandleCursor(CShutterRectTracker* /*tracker*/, CBaseView& /*view*/, POINT /*point*/)
    {
        return false;
    }
    // The application-wide mode in which contour tools add to the contour.
    [[nodiscard]] virtual bool IsContourAddModeOn() { return false; }
    // Whether a cube or section drawer has changed since it last painted.
    [[nodiscard]] virtual bool IsDrawerDirty(const CDrawer& /*drawer*/) { return false; }
    // The quantitative analysis under way: whether there is one; it selects the ROI inside the
    // probe's square (two image corners); it ends the probe's selection.
    [[nodiscard]] virtual bool HasCurrentAnalysis() { return false; }
    virtual void SelectAnalysisROIInSquare(CBaseView& /*view*/, double /*left*/, double /*top*/, double /*right*/,
                                           double /*bottom*/)
    {
    }
    virtual void EndAnalysisProbeSelection() {}
    // The probe's square side in view pixels; 0 without a probe.
    [[nodiscard]] virtual int GetProbeSize(CBaseView& /*view*/) { return 0; }
    // The hot-key dispatcher learns that the wheel was used.
    virtual void MarkWheelUsed() {}

    // ---
    // The clickable regions of the image a view shows, as the object model lays them over it.
    // They live with the image; the view uses them only during the call that handed them out.
    class HotRegions {
    public:
        virtual ~HotRegions() = default;
        // The (title, text) pairs of the region under the view's client point, which becomes
        // the highlighted one; empty when no region lies there. `highlightChanged` tells whether
        // the highlight moved to another region (or went).
        [[nodiscard]] virtual std::vector<std::pair<std::wstring, std::wstring>> GetTextsAt(CBaseView& view,
                                                                                            POINT point,
                                                                                            bool& highlightChanged) = 0;
        // No region stays highlighted; whether one was.
        virtual bool DropHighlight() = 0;
    };
    // The clickable regions of the view's shown image; null when it has none.
    [[nodiscard]] virtual HotRegions* GetShownImageHotRegions(CBaseView& /*view*/) { return nullptr; }

    // The face (0 to 5) of the 3D view's cropping box whose edge lies near the client point of
    // the image view, in that view's image plane and transformation; -1 when none.
    [[nodiscard]] virtual int HitTestCropBoxEdgeOf3DView(CBaseView& /*view3D*/, CBaseView& /*view*/, POINT /*point*/)
    {
        return -1;
    }
    // A cropping-cube drawer highlights that face (-1 none) and marks itself dirty when the face
    // changes.
    virtual void SetSelectedCropFace(CDrawer& /*drawer*/, int /*face*/) {}
    // The 3D view forgets the drag of its cropping box that the image view ran.
    virtual void EndCropDragOf3DView(CBaseView& /*view3D*/) {}
    // A patient point (millimetres) in the 3D view's volume space, in place; false when no 3D
    // view answers.
    [[nodiscard]] virtual bool TransformPointOf3DView(CBaseView& /*view3D*/, double& /*x*/, double& /*y*/,
                                                      double& /*z*/)
    {
        return false;
    }
    // The 3D view pans by the distance in its volume space.
    virtual void SetPanOf3DView(CBaseView& /*view3D*/, double /*x*/, double /*y*/, double /*z*/) {}
    // The 3D view zooms as a wheel with those keys would, by the pointer's move in pixels.
    virtual void ZoomByWheelOf3DView(CBaseView& /*view3D*/, UINT /*flags*/, POINT /*move*/) {}

    // ---
    // Whether the image the view shows carries the mark that leaves its series out of the series
    // listings (such an image is shown wherever a point is selected).
    [[nodiscard]] virtual bool ShowsExcludedImage(CBaseView& /*view*/) { return false; }
    // Whether the view shows a projection: see the geometry services below.

    // ---
    // A point the tools outside the view place over it, in patient millimetres, with its label.
    struct OverlayPoint {
        double x = 0.0;
        double y = 0.0;
        double z = 0.0;
        std::wstring label;
    };
    // The AC, PC and M points (in that order) that the main frame's open AC-PC dialog holds for
    // the series of the view's shown image; false without such a dialog open and visible, or
    // when it holds none for the series.
    [[nodiscard]] virtual bool GetACPCPoints(CBaseView& /*view*/, std::vector<OverlayPoint>& /*points*/)
    {
        return false;
    }
    // The landmarks of the open landmark dialog for that series, and the index of the active one.
    [[nodiscard]] virtual bool GetLandmarks(CBaseView& /*view*/, std::vector<OverlayPoint>& /*points*/, int& /*active*/)
    {
        return false;
    }
    // The points of the open surface-matching dialog for that series.
    [[nodiscard]] virtual bool GetSurfaceMatchingPoints(CBaseView& /*view*/, std::vector<OverlayPoint>& /*points*/)
    {
        return false;
    }
    // The application's bolus-point set: its four points labelled "L", "R", "T" and "B", in that
    // order, and how many of them are set (the first ones); false when there is no set.
    [[nodiscard]] virtual bool GetBolusPoints(std::vector<OverlayPoint>& /*points*/, int& /*setCount*/)
    {
        return false;
    }
    // The pen width and the shadow offset (the thin line width) the overlay drawers use in the
    // view, as views/drawers/DrawerMetrics.h sizes them.
    [[nodiscard]] virtual int GetLineWidthForView(CBaseView& view);
    [[nodiscard]] virtual int GetShadowOffsetForView(CBaseView& view);
    // A curve stored with an image: its type of data, dimensions and point count, and its axes
    // (start, step, kind 0 for the axis the samples advance along and 1 for the value axis, and
    // the values, one per point, when the file holds them).
    struct ImageCurve {
        struct Axis {
            std::int32_t start = 0;
            std::uint32_t step = 0;
            std::int32_t kind = 0;
            std::vector<double> values;
        };
        std::wstring typeOfData;
        std::int32_t dimensions = 0;
        std::int32_t points = 0;
        std::vector<Axis> axes;
    };
    // The curves of the view's shown image, in the image's order: by default those the image
    // holds, each dimension's data descriptor its axis kind.
    [[nodiscard]] virtual std::vector<ImageCurve> GetCurvesOfShownImage(CBaseView& view);

    // ---
    // The presentation states of the image's series (an odm::Image) apply the state selected for
    // the image when the image's applied version is out of date.
    virtual void UpdatePresentationStateOfImage(const void* /*image*/) {}
    // The application's quantitative-analysis ROI editor (its editing state is among the
    // analysis services): it takes note of a changed ROI; the id of the ROI it edits, as the
    // removal of a ROI names it (false when it edits none).
    virtual void OnAnalysisRoiChanged(const void* /*roi*/) {}
    [[nodiscard]] virtual bool GetEditedAnalysisRoiId(UINT_PTR& /*id*/) { return false; }
    // The analysis `other` is among the analyses linked to `shown` (both CQuantitativeAnalysis;
    // an analysis counts as linked to itself).
    [[nodiscard]] virtual bool IsLinkedAnalysis(const void* shown, const void* other) { return other == shown; }
    // The state bits of the view's information container drawer; bit 2 marks content that
    // depends on where the mouse is.
    [[nodiscard]] virtual std::uint32_t GetInformationContainerState(CDrawer& /*drawer*/) { return 0; }

    // ---
    // What a rotating intensity projection tells of one of its pixels: the patient point it
    // comes from and the object it lies in (a located image, or else a series). Defined in
    // views/ProjectionPointSource.h.
    struct ProjectionPointSource;
    // Whether the view's current image is a frame of a projection computed from a volume and
    // shown in it (such a view has no scroll position of its own).
    [[nodiscard]] virtual bool ShowsProjectionImage(CBaseView& /*view*/) { return false; }
    // The source of the projection pixel at a normalised point of a frame of the view's
    // current image; false when the projection does not locate it.
    [[nodiscard]] virtual bool LocateProjectionPoint(CBaseView& /*view*/, int /*frame*/, double /*x*/, double /*y*/,
                                                     ProjectionPointSource& /*source*/)
    {
        return false;
    }
    // The series the projection shown in the view was computed from, in `source`; false when
    // none.
    [[nodiscard]] virtual bool GetProjectionSourceSeries(CBaseView& /*view*/, ProjectionPointSource& /*source*/)
    {
        return false;
    }

    // ---
    // The regions of the quantitative analyses and their editor, as the image views draw, pick
    // and drag them, are in views/AnalysisROIServices.h (they need the analyses' and the object
    // model's types, which this interface does not know).

    // ---
    // The frame's region brush tool, when it is the active tool, takes the release of a stroke at
    // a client point of the view and ends the stroke it holds.
    virtual void ReleaseRoiBrushTool(CTool* /*tool*/, CBaseView& /*view*/, POINT /*point*/) {}
    // The structure handler turns the magic wand's region (one byte per pixel of the wand's
    // image, 255 inside) into contours of the current structure on the view's plane; false when
    // it declines.
    virtual bool TakeMagicWandRegion(CBaseView& /*view*/, const BYTE* /*mask*/, int /*width*/, int /*height*/)
    {
        return false;
    }

    // ---
    // A fusion view answers true; its fused view is the view of the fused series inside it (its
    // current image lies at the fusion section), null while it has none.
    [[nodiscard]] virtual bool IsFusionView(CBaseView& /*view*/) { return false; }
    [[nodiscard]] virtual CBaseView* GetFusedView(CBaseView& /*fusionView*/) { return nullptr; }
    // A 3D view's values: the rescale slope of its volume (`fused`: of the fused volume), the
    // larger absolute modality value of 0 and of the largest stored value the volume's bits allow,
    // and that largest stored value; false when the view has no such volume.
    [[nodiscard]] virtual bool GetVolumeValueScale(CBaseView& /*view3D*/, bool /*fused*/, double& /*slope*/,
                                                   double& /*magnitude*/, double& /*fullScale*/)
    {
        return false;
    }

    // ---
    // The accessible object (a CAccessibleChild) of a drawer: the drawer itself.
    [[nodiscard]] virtual void* GetDrawerAccessibleChild(CDrawer& drawer);
    // What a 3D view (by its view type) or a fusion view (`IsFusionView`) contributes to its
    // colour maps; nothing for every other view. A modality is empty when its series is not
    // there. A fusion view's fused and third series are those of
    // `ContextMenuServices::GetFusionSeries`.
    struct ColorMapSources {
        // A 3D view: its shown series' modality, whether a fused series is there and its modality.
        std::string shownModality;
        bool hasFusedSeries = false;
        std::string fusedModality;
        // A fusion view: it follows the application's current fusion colour map; the base series.
        bool followsCurrentFusionMap = false;
        bool hasBaseSeries = false;
        std::string baseModality;
    };
    [[nodiscard]] virtual ColorMapSources GetColorMapSources(CBaseView& /*view*/) { return {}; }
    // The identifier of the application's current fusion colour map (its selected form); -1
    // while none is chosen.
    [[nodiscard]] virtual std::int32_t GetCurrentFusionColorMapId() { return -1; }

    // ---
    // The number of entries of the application-wide section cache.
    [[nodiscard]] virtual int GetSectionCacheCount() { return 0; }

    // ---
    // The series-menu builder, measurement types and counts, 3D, section and fusion answers the
    // views' popup menus need are in views/ContextMenuServices.h (they need the series' and the
    // waiting pictures' types, which this interface does not know).

    // ---
    // How the corner texts of a print or export view look: the child text drawers of an
    // information container take the colours, the font and (with `setVisibility`) the
    // visibility; its mammography projection drawer takes the font and the visibility. Such a
    // view's colours stay its own: the screen views' shared text colours do not change. The
    // font is given by the fields a font description of it holds (the rest zero).
    struct ContainerTextLook {
        COLORREF shadowColour = 0;
        COLORREF textColour = 0xFFFFFF;
        std::int32_t fontHeight = 0;
        std::int32_t fontWeight = 0;
        std::uint8_t fontCharSet = 0;
        std::string fontFaceName; // UTF-8
        bool visible = true;
        bool setVisibility = true;
    };
    virtual void SetContainerTextLook(CDrawer& /*container*/, const ContainerTextLook& /*look*/) {}
    // The colour a ruler drawer draws in.
    virtual void SetRulerColour(CDrawer& /*ruler*/, COLORREF /*colour*/) {}
    // Whether the view's frame is the DICOM print frame; that film's colour flag (print mode 2).
    [[nodiscard]] virtual bool GetPrintFrameColourFlag(CBaseView& /*view*/, bool& /*colour*/) { return false; }

    // ---
    // The annotations a graphic annotations drawer draws for an off-screen view (a
    // CImageGraphicAnnotations, null for none); nothing until the drawers' folder registers.
    virtual void SetGraphicAnnotations(CDrawer& /*drawer*/, const void* /*annotations*/) {}

};

// Null returns to the answers of "none".
void SetViewServices(std::unique_ptr<ViewServices> services);
[[nodiscard]] ViewServices& GetViewServices();

}
