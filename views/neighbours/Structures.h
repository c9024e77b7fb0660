#pragma once
// What the views use of the structures (the regions of interest): the contours of the visible
// structures on a view's plane and where a structure or its margin cuts it, the current structure
// and the contour add mode, the structure handler's contour selection and outline, the contour
// handle editor (dragging a selected contour by its handles), the structure editor, the ROI tools
// that feed contours (the magic wand's region, the brush tool of the frame's tools handler, which
// also draws the structure it edits) and the bolus points. The stand-in answers until roi/
// registers its services: there are no structures, no editors, and every request does nothing.
#include "app/core/ServiceSlot.h"
#include "app/state/ContourRef_C.h"
#include "core/events/intrusive_ptr.h"
#include "core/geometry/Polygon.h"
#include "core/geometry/Polygon3.h"
#include "platform/base/Types.h"
#include "studies/StudyContainers.h"
#include "views/neighbours/OverlayPoint.h"

#include <memory>
#include <vector>

class CBaseView;
class CDC;
class CMouseTool;
class CToolsHandler;
class ImagePlaneGeometry;

namespace odm {
class CorrelationBase_C;
}

namespace views {

// A structure's geometry: its contour stack, or the margin grown or shrunk from it.
struct StructureGeometry {
    utility::intrusive_ptr<IStructure> structure;
    bool margin = false;
};

// Where a geometry cuts a view's plane: its polygons in normalised image coordinates of the
// plane's geometry, and whether one of the geometry's stored contours lies in that plane (and
// then whether that contour carries its flag). Without a stored contour the polygons are cut
// from the contour stack.
struct SectionContours {
    std::vector<zolib::Polygon> polygons;
    bool storedContour = false;
    bool flaggedContour = false;
};

class StructureServices {
public:
    virtual ~StructureServices() = default;

    // The contour of one visible structure on a plane, with its polygons in patient coordinates
    // (millimetres).
    struct ContourOnPlane {
        utility::intrusive_ptr<IStructure> structure;
        Contour_C* contour = nullptr; // the structure's geometry keeps it
        std::vector<zolib::Polygon3> polygons;
    };
    // The contours of the visible structures of the view's series on the plane, in the order of
    // the series' structures container; empty when the view shows no series with structures.
    virtual std::vector<ContourOnPlane> GetContoursOnPlane(CBaseView& view, const ImagePlaneGeometry& plane) = 0;
    // Where the geometry, carried through the correlation when one is given, cuts the plane of
    // the view; the structure handler keeps the answer per view window. False when there is
    // nothing to draw.
    // A given correlation is the one stored between the geometry's series and the view's, and
    // it may run either way: from the geometry's series to the view's, or, when only that one is
    // stored, from the view's series to the geometry's. Its source series key tells which: the
    // view's plane reaches the geometry's space through the inverse of a correlation whose source
    // is the geometry's series, and through the correlation itself when its source is the view's.
    [[nodiscard]] virtual bool GetSectionContours(CBaseView& view, const StructureGeometry& geometry,
                                                  const odm::CorrelationBase_C* correlation,
                                                  const ImagePlaneGeometry& plane, SectionContours& contours) = 0;

    // --- The current structure --------------------------------------------------------------------
    // The current structure, when it exists and is hidden, is made visible and answered (the view
    // announces it); null otherwise.
    virtual const void* ShowHiddenCurrentStructure() = 0;
    // The application-wide mode in which contour tools add to the contour.
    virtual bool IsContourAddModeOn() = 0;

    // --- The structure handler --------------------------------------------------------------------
    // The hit contour becomes the edited one on the view. (Clearing the selection is the frames'
    // ROI services' ResetEditing.)
    virtual void SelectContourForEditing(const ContourRef_C& hit, CBaseView& view) = 0;
    // A polygon (normalised image coordinates) on the view's plane added to the current structure
    // in the contour mode, or put in place of the selected contour.
    virtual void AddContourToCurrentStructure(const zolib::Polygon& polygon, const ImagePlaneGeometry& plane,
                                              int contourMode) = 0;
    virtual void ReplaceSelectedContour(const zolib::Polygon& polygon, const ImagePlaneGeometry& plane) = 0;
    // The flag of the application state that sends a contour-selection press to the release
    // handler instead.
    virtual bool SendsContourPressToRelease() = 0;
    // The handler's contour outline draws itself on the view when it is active there.
    virtual void DrawContourOutline(CBaseView& view, CDC& dc) = 0;
    // The handler turns the magic wand's region (one byte per pixel of the wand's image, 255
    // inside) into contours of the current structure on the view's plane; false when it declines.
    virtual bool TakeMagicWandRegion(CBaseView& view, const BYTE* mask, int width, int height) = 0;
    // The bolus-point set: its four points labelled "L", "R", "T" and "B", in that order, and how
    // many of them are set (the first ones); false when there is no set.
    [[nodiscard]] virtual bool GetBolusPoints(std::vector<OverlayPoint>& points, int& setCount) = 0;

    // --- The contour handle editor of the application ---------------------------------------------
    virtual bool IsContourHandleEditorActive() = 0;
    // The editor is bound to the view.
    virtual bool IsContourHandleEditorView(CBaseView& view) = 0;
    virtual bool HasContourHandleAt(CBaseView& view, POINT point) = 0;
    // The editor's cursor for the handle at a client point of the view (null: none).
    virtual HCURSOR GetContourHandleCursor(CBaseView& view, POINT point) = 0;
    // A drag of the contour by its handles: started at a client point (whether it started),
    // moved (true when the contour changed), ended (true when the drag was accepted, with the
    // edited polygon in normalised image coordinates).
    [[nodiscard]] virtual bool BeginContourHandleDrag(CBaseView& view, POINT point) = 0;
    virtual bool DragContourHandle(CBaseView& view, POINT point) = 0;
    [[nodiscard]] virtual bool EndContourHandleDrag(CBaseView& view, POINT point, zolib::Polygon& polygon) = 0;
    // The view goes, so the editor lets it go.
    virtual void ReleaseContourHandleEditor(CBaseView& view) = 0;

    // --- The structure editor of the application ------------------------------------------------
    virtual bool HasStructureEditor() = 0;
    // The number of filled entries (0 to 4) of the editor; -1 when there is no editor.
    virtual int GetStructureEditorEntryCount() = 0;
    // The editor takes a press at a client point of the view; false when it declines.
    virtual bool StructureEditorPress(CBaseView& view, POINT point) = 0;
    virtual void FinishStructureEditor() = 0;
    // The structure the editor works on; null without editor.
    virtual IStructure* GetStructureEditorStructure() = 0;
    // The editor's hover state at a client point of the view; true when it changed.
    [[nodiscard]] virtual bool UpdateStructureEditorHover(CBaseView& view, POINT point) = 0;
    // The editor's edited contour is cleared.
    virtual void ClearEditedContour() = 0;

    // --- The region brush tool of the frame's tools handler ---------------------------------------
    // The handler's brush tool; null when there is none.
    virtual CMouseTool* GetRoiBrushTool(CToolsHandler& handler) = 0;
    // The brush takes a move when active (whether it did); when it is the active tool, it takes
    // the release of a stroke at a client point of the view and ends the stroke it holds.
    virtual bool MoveRoiBrushTool(CBaseView& view, UINT flags, POINT point) = 0;
    virtual void ReleaseRoiBrushTool(CMouseTool* tool, CBaseView& view, POINT point) = 0;
    // Whether the brush tool is active and works on the view; while it is, it paints the current
    // structure there itself, on the view's DC.
    virtual bool IsRoiBrushToolActiveOn(CMouseTool& tool, CBaseView& view) = 0;
    virtual void DrawRoiBrushTool(CMouseTool& tool, CBaseView& view, CDC& dc) = 0;
};

class StructureStandIn : public StructureServices {
public:
    std::vector<ContourOnPlane> GetContoursOnPlane(CBaseView&, const ImagePlaneGeometry&) override { return {}; }
    bool GetSectionContours(CBaseView&, const StructureGeometry&, const odm::CorrelationBase_C*,
                            const ImagePlaneGeometry&, SectionContours&) override
    {
        return false;
    }
    // The current structure.
    const void* ShowHiddenCurrentStructure() override { return nullptr; }
    bool IsContourAddModeOn() override { return false; }
    // The structure handler.
    void SelectContourForEditing(const ContourRef_C&, CBaseView&) override {}
    void AddContourToCurrentStructure(const zolib::Polygon&, const ImagePlaneGeometry&, int) override {}
    void ReplaceSelectedContour(const zolib::Polygon&, const ImagePlaneGeometry&) override {}
    bool SendsContourPressToRelease() override { return false; }
    void DrawContourOutline(CBaseView&, CDC&) override {}
    bool TakeMagicWandRegion(CBaseView&, const BYTE*, int, int) override { return false; }
    bool GetBolusPoints(std::vector<OverlayPoint>&, int&) override { return false; }
    // The contour handle editor.
    bool IsContourHandleEditorActive() override { return false; }
    bool IsContourHandleEditorView(CBaseView&) override { return false; }
    bool HasContourHandleAt(CBaseView&, POINT) override { return false; }
    HCURSOR GetContourHandleCursor(CBaseView&, POINT) override { return nullptr; }
    bool BeginContourHandleDrag(CBaseView&, POINT) override { return false; }
    bool DragContourHandle(CBaseView&, POINT) override { return false; }
    bool EndContourHandleDrag(CBaseView&, POINT, zolib::Polygon&) override { return false; }
    void ReleaseContourHandleEditor(CBaseView&) override {}
    // The structure editor.
    bool HasStructureEditor() override { return false; }
    int GetStructureEditorEntryCount() override { return -1; }
    bool StructureEditorPress(CBaseView&, POINT) override { return false; }
    void FinishStructureEditor() override {}
    IStructure* GetStructureEditorStructure() override { return nullptr; }
    bool UpdateStructureEditorHover(CBaseView&, POINT) override { return false; }
    void ClearEditedContour() override {}
    // The region brush tool.
    CMouseTool* GetRoiBrushTool(CToolsHandler&) override { return nullptr; }
    bool MoveRoiBrushTool(CBaseView&, UINT, POINT) override { return false; }
    void ReleaseRoiBrushTool(CMouseTool*, CBaseView&, POINT) override {}
    bool IsRoiBrushToolActiveOn(CMouseTool&, CBaseView&) override { return false; }
    void DrawRoiBrushTool(CMouseTool&, CBaseView&, CDC&) override {}
};

// Null returns to the stand-in.
void SetStructureServices(std::unique_ptr<StructureServices> services);
StructureServices& GetStructureServices();
// A test's answers while the override lives.
app::ServiceOverride<StructureServices> OverrideStructureServices(StructureServices& services);
}
