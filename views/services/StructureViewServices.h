#pragma once
// What the bitmap views use of the structures of a series: the contours of the visible structures
// on a view's plane, the application's contour handle editor (dragging a selected contour by its
// handles), the structure handler's contour selection and the structure editor of action 100.
// The structures' folder registers its answers at start-up; until then there are no structures,
// no editors and every request does nothing.
#include "app/state/ContourRef_C.h"
#include "core/events/intrusive_ptr.h"
#include "core/geometry/Polygon.h"
#include "core/geometry/Polygon3.h"
#include "platform/base/Types.h"
#include "studies/StudyContainers.h"

#include <memory>
#include <vector>

class CBaseView;
class ImagePlaneGeometry;

namespace views {

class StructureViewServices {
public:
    virtual ~StructureViewServices() = default;

    // The contour of one visible structure on a plane, with its polygons in patient coordinates
    // (millimetres).
    struct ContourOnPlane {
        utility::intrusive_ptr<IStructure> structure;
        Contour_C* contour = nullptr; // the structure's geometry keeps it
        std::vector<zolib::Polygon3> polygons;
    };
    // The contours of the visible structures of the view's series on the plane, in the order of
    // the series' structures container; empty when the view shows no series with structures.
    [[nodiscard]] virtual std::vector<ContourOnPlane> GetContoursOnPlane(CBaseView& /*view*/,
                                                                         const ImagePlaneGeometry& /*plane*/)
    {
        return {};
    }

    // --- The contour handle editor of the application ------------------------------------------
    [[nodiscard]] virtual bool IsContourHandleEditorActive() { return false; }
    // The editor is bound to the view.
    [[nodiscard]] virtual bool IsContourHandleEditorView(CBaseView& /*view*/) { return false; }
    [[nodiscard]] virtual bool HasContourHandleAt(CBaseView& /*view*/, POINT /*point*/) { return false; }
    // A drag of the contour by its handles: started at a client point (whether it started),
    // moved (true when the contour changed), ended (true when the drag was accepted, with the
    // edited polygon in normalised image coordinates).
    [[nodiscard]] virtual bool BeginContourHandleDrag(CBaseView& /*view*/, POINT /*point*/) { return false; }
    [[nodiscard]] virtual bool DragContourHandle(CBaseView& /*view*/, POINT /*point*/) { return false; }
    [[nodiscard]] virtual bool EndContourHandleDrag(CBaseView& /*view*/, POINT /*point*/, zolib::Polygon& /*polygon*/)
    {
        return false;
    }

    // --- The structure handler -------------------------------------------------------------------
    // The hit contour becomes the edited one on the view. (Clearing the selection is the ROI
    // services' ResetEditing.)
    virtual void SelectContourForEditing(const ContourRef_C& /*hit*/, CBaseView& /*view*/) {}
    // A polygon (normalised image coordinates) on the view's plane added to the current
    // structure in the contour mode, or put in place of the selected contour.
    virtual void AddContourToCurrentStructure(const zolib::Polygon& /*polygon*/, const ImagePlaneGeometry& /*plane*/,
                                              int /*contourMode*/)
    {
    }
    virtual void ReplaceSelectedContour(const zolib::Polygon& /*polygon*/, const ImagePlaneGeometry& /*plane*/) {}
    // The structure editor's edited contour is cleared.
    virtual void ClearEditedContour() {}
    // The flag of the application state that sends a contour-selection press to the release
    // handler instead.
    [[nodiscard]] virtual bool SendsContourPressToRelease() { return false; }

    // --- The structure editor of the application (its entry count is the view services') -------
    [[nodiscard]] virtual bool HasStructureEditor() { return false; }
    // The editor takes a press at a client point of the view; false when it declines.
    [[nodiscard]] virtual bool StructureEditorPress(CBaseView& /*view*/, POINT /*point*/) { return false; }
    virtual void FinishStructureEditor() {}
    // The structure the editor works on; null without editor.
    [[nodiscard]] virtual IStructure* GetStructureEditorStructure() { return nullptr; }
    // The editor's hover state at a client point of the view; true when it changed.
    [[nodiscard]] virtual bool UpdateStructureEditorHover(CBaseView& /*view*/, POINT /*point*/) { return false; }
};

// Null returns to the answers of "none".
void SetStructureViewServices(std::unique_ptr<StructureViewServices> services);
[[nodiscard]] StructureViewServices& GetStructureViewServices();

}
