#pragma once
// What the frames use of the regions of interest: the main frame's modeless ROI administration
// dialog, which goes with the frame's tool windows, and the end of analysis-region editing when a
// pane is enlarged or restored. Until roi/ registers the subsystem's services at start-up, the
// dialog is never made, so nothing is asked of it.
#include "app/core/ServiceSlot.h"
#include "core/events/intrusive_ptr.h"
#include "core/geometry/Plane.h"
#include "core/geometry/Point3.h"
#include "core/geometry/Polygon.h"
#include "core/geometry/Polygon3.h"
#include "core/geometry/Rectangle.h"
#include "objectmodel/Series.h"
#include "studies/StudyContainers.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class IFrameView;
class CMouseTool;
class CRoiAdministrationDlg;
class PlainSection;
class CWnd;
class Study_C;

namespace state {
class RoiEditor;
}

// What the naming dialog of a new structure returns.
struct RoiNameChoice {
    std::wstring name;
    std::uint32_t color = 0; // 0xRRGGBB
    utility::intrusive_ptr<odm::Series> series;
    std::wstring roiType; // the RT ROI interpreted type
};

// What an automatic segmentation run takes besides its extent: the thresholds (modality values),
// whether the upper one counts, the contour options and the constraint box (image-relative, 0 to
// 1 on both axes) when `constrained`.
struct AutoRoiThresholds {
    double lower = 0.0;
    double upper = 0.0;
    bool useUpper = true;
    bool withHoles = false;
    bool singlePolygon = false;
    bool constrained = false;
    zolib::Rectangle box;
};

// A segmentation worker set up for one run (CAutoROI, CAutoRoiMPR).
class AutoRoiWorker {
public:
    virtual ~AutoRoiWorker() = default;
};

// The contours of a geometry nearest to a position along its reference normal: the last one
// below it and the first at or above it, each with its polygons and its plane's position.
struct NearbyContour {
    double position = 0.0;
    std::vector<zolib::Polygon3> polygons;
};
struct NearbyContours {
    std::optional<NearbyContour> below;
    std::optional<NearbyContour> atOrAbove;
};

class RoiServices {
public:
    virtual ~RoiServices() = default;

    // Destroys the dialog's window (when it has one) and deletes the dialog.
    virtual void DestroyAdministrationDialog(CRoiAdministrationDlg* dialog) = 0;
    // --- Enlarging and restoring a pane --------------------------------------------------------
    // The analysis-region editor of the application state ends its editing and gives the view
    // its tool back.
    virtual void EndAnalysisRoiEdit(state::RoiEditor& editor) = 0;

    // --- The administration window of the main frame
    // The modeless dialog made for the owner, not shown yet; null when it cannot be made.
    [[nodiscard]] virtual CRoiAdministrationDlg* CreateAdministrationDialog(CWnd& owner) = 0;
    virtual void ShowAdministrationDialog(CRoiAdministrationDlg& dialog) = 0;

    // --- Contour editing in a view
    // The series whose images the structure's contours are drawn on, or null.
    virtual utility::intrusive_ptr<odm::Series> GetStructureImages(IStructure& structure) = 0;
    // Whether the structure is a contour structure that holds contours.
    virtual bool HasContours(IStructure& structure) = 0;
    // Whether the structure has a contour geometry, and the reference plane of its contours when
    // one is set.
    virtual bool HasGeometry(IStructure& structure) = 0;
    virtual std::optional<zolib::Plane> GetReferencePlane(IStructure& structure) = 0;

    // --- The main frame's reactions to structures
    // The planes the structure's contours lie in, in contour order.
    virtual std::vector<zolib::Plane> GetContourPlanes(IStructure& structure) = 0;
    // Whether the view shows the structure (its contours are drawn there).
    virtual bool IsStructureShownInView(IFrameView& view, IStructure& structure) = 0;
    // The study the structure names as its own, or null.
    virtual utility::intrusive_ptr<Study_C> GetStructureStudy(IStructure& structure) = 0;
    // Takes the structure off the application's structure handler and off the study's
    // structures container.
    virtual void RemoveStructure(IStructure& structure, Study_C& study) = 0;
    // --- The main frame's projection commands
    // The structures the open studies hold for the series, and a structure's ROI number.
    virtual std::vector<utility::intrusive_ptr<IStructure>> GetStructuresForSeries(
        const utility::intrusive_ptr<odm::Series>& series) = 0;
    virtual std::int32_t GetRoiNumber(IStructure& structure) = 0;

    // --- The main frame's ROI, contour and undo commands
    // The application's current structure (counted, under its lock); setting it notifies.
    virtual utility::intrusive_ptr<IStructure> GetCurrentStructure() = 0;
    virtual void SetCurrentStructure(const utility::intrusive_ptr<IStructure>& structure) = 0;
    // The modal naming dialog, proposing the series (may be null); none unless it ends with OK.
    [[nodiscard]] virtual std::optional<RoiNameChoice> RunRoiNameDialog(
        const utility::intrusive_ptr<odm::Series>& proposed, CWnd& parent) = 0;
    // A new structure of the series initialised with the name (no geometry, automatic
    // resolution, grey, transparency 0.75); null when none can be made.
    virtual utility::intrusive_ptr<IStructure> CreateStructure(const utility::intrusive_ptr<odm::Series>& series,
                                                               const std::wstring& name) = 0;
    virtual void SetRoiType(IStructure& structure, const std::wstring& type) = 0;
    virtual void SetColorValue(IStructure& structure, std::uint8_t red, std::uint8_t green, std::uint8_t blue) = 0;
    virtual void SetDisplayMode(IStructure& structure, int mode) = 0;
    virtual void SetResolution(IStructure& structure, double resolution) = 0;
    virtual void SetVisible(IStructure& structure, bool visible) = 0;
    virtual void SetTransparency(IStructure& structure, double transparency) = 0;
    // What the structure drawers read of a structure: its colour value 0xTTRRGGBB (red, green and
    // blue in the low bytes, the transparency byte on top), its display mode (0 stripes, 1 opaque,
    // 2 transparent, 3 transparent with stripes), its visible flag, and the same of its margin
    // (the grown or shrunk copy of its geometry) when it has one.
    virtual std::uint32_t GetColorValue(IStructure& structure) = 0;
    virtual int GetDisplayMode(IStructure& structure) = 0;
    virtual bool IsVisible(IStructure& structure) = 0;
    virtual bool HasMargin(IStructure& structure) = 0;
    virtual bool IsMarginVisible(IStructure& structure) = 0;
    virtual std::uint32_t GetMarginColorValue(IStructure& structure) = 0;
    virtual int GetMarginDisplayMode(IStructure& structure) = 0;
    // Adds the structure to the structures container of its series' owner, which notifies.
    virtual void AddStructure(IStructure& structure) = 0;
    // The structure handler: the selected contour and the edit outline cleared, the view that
    // showed the outline repainted.
    virtual void ResetEditing() = 0;
    // The add/remove contour mode: 1 new outlines are added, 0 they are removed.
    virtual int GetContourMode() = 0;
    virtual void SetContourMode(int mode) = 0;
    virtual void DeleteContourOnPlane(IStructure& structure, const zolib::Plane& plane) = 0;
    virtual bool HasContourOnPlane(IStructure& structure, const zolib::Plane& plane) = 0;
    virtual std::int32_t GetContourCount(IStructure& structure) = 0;
    virtual bool HasReconstructedSurface(IStructure& structure) = 0;
    // Whether the structure handler finds an interpolated outline on the plane for the view.
    virtual bool HasOutlineOnPlane(IStructure& structure, const zolib::Plane& plane, IFrameView& view) = 0;
    // The cut of the reconstructed surface with the plane; empty without a surface.
    virtual std::vector<zolib::Polygon3> GetInterpolatedOutline(IStructure& structure, const zolib::Plane& plane) = 0;
    // A contour on the plane filled from the polygons (simplified as the structure settings
    // say), carrying the undo action number (0: a step of its own), added to the geometry;
    // false, the contour deleted, when the geometry refuses it.
    virtual bool AddContour(IStructure& structure, const zolib::Plane& plane,
                            const std::vector<zolib::Polygon3>& polygons, std::uint32_t actionId) = 0;
    virtual NearbyContours FindContoursAround(IStructure& structure, double position) = 0;
    // The planes of the images with plane geometry of the structure's series.
    virtual std::vector<zolib::Plane> GetSeriesImagePlanes(IStructure& structure) = 0;
    // The state code 0, and the structures container of the referenced image list modified.
    virtual void ResetState(IStructure& structure) = 0;
    virtual void SetStructuresModified(IStructure& structure) = 0;
    // The geometry's background surface reconstruction: cancelled (to be resumed), restarted.
    virtual void CancelReconstruction(IStructure& structure) = 0;
    virtual void RestartReconstruction(IStructure& structure) = 0;
    // The structure recomputed: derived outlines invalidated, the volume marked -3 without a
    // series (none can be had) and -2 otherwise (being computed) until the geometry gives it,
    // notification 65 posted, the reconstruction restarted.
    virtual void OnGeometryChanged(IStructure& structure) = 0;
    // The contour edit state holds an outline of at least 3 points with a non-empty box.
    virtual bool HasValidEditOutline() = 0;
    // Deletes the selected contour and clears the edit state.
    virtual void DeleteSelectedContour() = 0;
    // The outline (the view's 2D coordinates) added to or removed from the structure on the
    // view's plane, or on the plane of every image of the structure's series.
    virtual void PasteOutline(IStructure& structure, const zolib::Polygon& outline, IFrameView& view, int mode,
                              bool allPlanes) = 0;
    // The edit state takes the outline for the view; false below 3 points or with an empty box.
    virtual bool SetEditOutline(const zolib::Polygon& outline, IFrameView& view) = 0;
    // When the edit outline is hit at the client point: the view marked as moving a contour and
    // the move started there; false otherwise.
    virtual bool StartContourMove(IFrameView& view, POINT point) = 0;
    // The undo manager of the application state. The structure whose geometry owns the next
    // undo or redo step, or null for another owner.
    virtual bool CanUndo() = 0;
    virtual bool CanRedo() = 0;
    virtual utility::intrusive_ptr<IStructure> GetUndoOwnerStructure() = 0;
    virtual utility::intrusive_ptr<IStructure> GetRedoOwnerStructure() = 0;
    virtual bool Undo() = 0;
    virtual bool Redo() = 0;
    virtual std::uint32_t NewUndoActionId() = 0;

    // --- The 3D page's clipping list
    // The identifier of the structure's RT ROI interpreted type; 0 without one. The list marks
    // the first structure of type 1 of a series.
    virtual int GetRoiInterpretedTypeId(IStructure& structure) = 0;
    // The structure order: structures with a series before those without; of one series by
    // creation serial number, of one study by series number, else by study serial number.
    virtual bool StructureOrderLess(IStructure& first, IStructure& second) = 0;

    // --- The ROI drawing page's brush and magic-wand options
    // A view's region brush tool (the tool CBaseView::GetBrushTool gives): whether it is active,
    // its radius in millimetres, and a new radius, which the tool clamps to [1, 50] (a negative
    // one selects the default), stores in the settings and shows in its cursor.
    virtual bool IsBrushToolActive(CMouseTool& tool) = 0;
    virtual double GetBrushRadius(CMouseTool& tool) = 0;
    virtual void SetBrushRadius(CMouseTool& tool, double radius) = 0;
    // The structure handler's magic-wand options, kept for the process only. With holes and
    // single polygon exclude each other: setting one clears the other. No notification.
    virtual bool Get3DGrowing() = 0;
    virtual void Set3DGrowing(bool on) = 0;
    virtual bool GetWithHoles() = 0;
    virtual void SetWithHoles(bool on) = 0;
    virtual bool GetSinglePolygon() = 0;
    virtual void SetSinglePolygon(bool on) = 0;

    // --- The AutoROI page's segmentation runs
    // SetupAutoRoi makes a CAutoROI and carries out CAutoROI::Setup with the structure, the
    // thresholds (lower, upper, use-upper), with holes, single polygon, the images `first` to
    // `last` (indexes into the series' geometric image list), the constraint flag and rectangle.
    // SetupAutoRoiMPR makes a CAutoRoiMPR and carries out CAutoRoiMPR::Setup with the structure,
    // `section`, the planes `start` and `end`, `interval` and the same thresholds, options and
    // constraint. Either answers the worker holding the run's parameters, the handler's add/remove
    // mode and the rectangle scaled to the image size (creating the structure's geometry when it
    // has none); null when the structure has no series, or after the message IDS_DIFFERENT_PLANE
    // when its contours lie in another plane.
    [[nodiscard]] virtual std::unique_ptr<AutoRoiWorker> SetupAutoRoi(IStructure& structure,
                                                                      const AutoRoiThresholds& thresholds,
                                                                      std::int32_t first, std::int32_t last) = 0;
    [[nodiscard]] virtual std::unique_ptr<AutoRoiWorker> SetupAutoRoiMPR(IStructure& structure, PlainSection& section,
                                                                         const zolib::Plane& start,
                                                                         const zolib::Plane& end, double interval,
                                                                         const AutoRoiThresholds& thresholds) = 0;
    // The structure handler runs the worker behind a modal wait dialog, then rebuilds the
    // structure, marks its study modified and notifies (85).
    virtual bool RunAutoRoi(AutoRoiWorker& worker) = 0;
    virtual bool RunAutoRoiMPR(AutoRoiWorker& worker) = 0;

    // --- The ROI properties page's structure getters and setters
    // The closure: 0 open, 1 closed, 2 open at the top, 3 open at the bottom.
    virtual int GetClosure(IStructure& structure) = 0;
    virtual void SetClosure(IStructure& structure, int closure) = 0;
    // The resolution mode (0 none, 1 manual, 2 automatic) and the resolution, mm.
    virtual int GetResolutionMode(IStructure& structure) = 0;
    virtual void SetResolutionMode(IStructure& structure, int mode) = 0;
    virtual double GetResolution(IStructure& structure) = 0;
    // The resolution computed from the structure's series; without series or geometry the mode
    // becomes 0 and the answer is 2.
    virtual double GetAutomaticResolution(IStructure& structure) = 0;
    // The volume the geometry holds, cm³; -1 none measured yet, -2 being computed, -3 without a
    // series (no volume can be had).
    virtual double GetVolume(IStructure& structure) = 0;
    // Forgets how the structure's series was found, so that it is looked up again.
    virtual void ResetSeriesLookup(IStructure& structure) = 0;
};

// The subsystem's answers before it registers: no action. A partial implementation derives
// from it and overrides only what it answers.
class RoiStandIn : public RoiServices {
public:
    void DestroyAdministrationDialog(CRoiAdministrationDlg*) override {}
    // Enlarging and restoring a pane.
    void EndAnalysisRoiEdit(state::RoiEditor&) override {}
    // The administration window of the main frame.
    CRoiAdministrationDlg* CreateAdministrationDialog(CWnd&) override { return nullptr; }
    void ShowAdministrationDialog(CRoiAdministrationDlg&) override {}
    // Contour editing in a view.
    utility::intrusive_ptr<odm::Series> GetStructureImages(IStructure&) override { return nullptr; }
    bool HasContours(IStructure&) override { return false; }
    bool HasGeometry(IStructure&) override { return false; }
    std::optional<zolib::Plane> GetReferencePlane(IStructure&) override { return std::nullopt; }
    // The main frame's reactions to structures.
    std::vector<zolib::Plane> GetContourPlanes(IStructure&) override { return {}; }
    bool IsStructureShownInView(IFrameView&, IStructure&) override { return false; }
    utility::intrusive_ptr<Study_C> GetStructureStudy(IStructure&) override;
    void RemoveStructure(IStructure&, Study_C&) override {}
    // The main frame's projection commands.
    std::vector<utility::intrusive_ptr<IStructure>> GetStructuresForSeries(
        const utility::intrusive_ptr<odm::Series>&) override
    {
        return {};
    }
    std::int32_t GetRoiNumber(IStructure&) override { return -1; }
    // The main frame's ROI, contour and undo commands.
    utility::intrusive_ptr<IStructure> GetCurrentStructure() override { return nullptr; }
    void SetCurrentStructure(const utility::intrusive_ptr<IStructure>&) override {}
    std::optional<RoiNameChoice> RunRoiNameDialog(const utility::intrusive_ptr<odm::Series>&, CWnd&) override
    {
        return std::nullopt;
    }
    utility::intrusive_ptr<IStructure> CreateStructure(const utility::intrusive_ptr<odm::Series>&,
                                                       const std::wstring&) override
    {
        return nullptr;
    }
    void SetRoiType(IStructure&, const std::wstring&) override {}
    void SetColorValue(IStructure&, std::uint8_t, std::uint8_t, std::uint8_t) override {}
    void SetDisplayMode(IStructure&, int) override {}
    void SetResolution(IStructure&, double) override {}
    void SetVisible(IStructure&, bool) override {}
    void SetTransparency(IStructure&, double) override {}
    std::uint32_t GetColorValue(IStructure&) override { return 0; }
    int GetDisplayMode(IStructure&) override { return -1; }
    bool IsVisible(IStructure&) override { return false; }
    bool HasMargin(IStructure&) override { return false; }
    bool IsMarginVisible(IStructure&) override { return false; }
    std::uint32_t GetMarginColorValue(IStructure&) override { return 0; }
    int GetMarginDisplayMode(IStructure&) override { return -1; }
    void AddStructure(IStructure&) override {}
    void ResetEditing() override {}
    int GetContourMode() override { return 1; }
    void SetContourMode(int) override {}
    void DeleteContourOnPlane(IStructure&, const zolib::Plane&) override {}
    bool HasContourOnPlane(IStructure&, const zolib::Plane&) override { return false; }
    std::int32_t GetContourCount(IStructure&) override { return 0; }
    bool HasReconstructedSurface(IStructure&) override { return false; }
    bool HasOutlineOnPlane(IStructure&, const zolib::Plane&, IFrameView&) override { return false; }
    std::vector<zolib::Polygon3> GetInterpolatedOutline(IStructure&, const zolib::Plane&) override { return {}; }
    bool AddContour(IStructure&, const zolib::Plane&, const std::vector<zolib::Polygon3>&, std::uint32_t) override
    {
        return false;
    }
    NearbyContours FindContoursAround(IStructure&, double) override { return {}; }
    std::vector<zolib::Plane> GetSeriesImagePlanes(IStructure&) override { return {}; }
    void ResetState(IStructure&) override {}
    void SetStructuresModified(IStructure&) override {}
    void CancelReconstruction(IStructure&) override {}
    void RestartReconstruction(IStructure&) override {}
    void OnGeometryChanged(IStructure&) override {}
    bool HasValidEditOutline() override { return false; }
    void DeleteSelectedContour() override {}
    void PasteOutline(IStructure&, const zolib::Polygon&, IFrameView&, int, bool) override {}
    bool SetEditOutline(const zolib::Polygon&, IFrameView&) override { return false; }
    bool StartContourMove(IFrameView&, POINT) override { return false; }
    bool CanUndo() override { return false; }
    bool CanRedo() override { return false; }
    utility::intrusive_ptr<IStructure> GetUndoOwnerStructure() override { return nullptr; }
    utility::intrusive_ptr<IStructure> GetRedoOwnerStructure() override { return nullptr; }
    bool Undo() override { return false; }
    bool Redo() override { return false; }
    std::uint32_t NewUndoActionId() override { return 0; }
    // The 3D page's clipping list.
    int GetRoiInterpretedTypeId(IStructure&) override { return 0; }
    bool StructureOrderLess(IStructure&, IStructure&) override { return false; }
    // The ROI drawing page's brush and magic-wand options.
    bool IsBrushToolActive(CMouseTool&) override { return false; }
    double GetBrushRadius(CMouseTool&) override { return 0; }
    void SetBrushRadius(CMouseTool&, double) override {}
    bool Get3DGrowing() override { return false; }
    void Set3DGrowing(bool) override {}
    bool GetWithHoles() override { return false; }
    void SetWithHoles(bool) override {}
    bool GetSinglePolygon() override { return false; }
    void SetSinglePolygon(bool) override {}

    // The AutoROI page's segmentation runs: no worker is set up (CAutoROI::Setup and
    // CAutoRoiMPR::Setup are the structures subsystem's).
    std::unique_ptr<AutoRoiWorker> SetupAutoRoi(IStructure&, const AutoRoiThresholds&, std::int32_t,
                                                std::int32_t) override
    {
        return nullptr;
    }
    std::unique_ptr<AutoRoiWorker> SetupAutoRoiMPR(IStructure&, PlainSection&, const zolib::Plane&, const zolib::Plane&,
                                                   double, const AutoRoiThresholds&) override
    {
        return nullptr;
    }
    bool RunAutoRoi(AutoRoiWorker&) override { return false; }
    bool RunAutoRoiMPR(AutoRoiWorker&) override { return false; }

    // The ROI properties page's structure getters and setters.
    int GetClosure(IStructure&) override { return 0; }
    void SetClosure(IStructure&, int) override {}
    int GetResolutionMode(IStructure&) override { return 0; }
    void SetResolutionMode(IStructure&, int) override {}
    double GetResolution(IStructure&) override { return 0.0; }
    double GetAutomaticResolution(IStructure&) override { return 2.0; }
    double GetVolume(IStructure&) override { return 0.0; }
    void ResetSeriesLookup(IStructure&) override {}
};

// The structures in the structure order of the services (StructureOrderLess); structures equal in
// that order keep their order. Null entries go last.
std::vector<utility::intrusive_ptr<IStructure>> SortStructures(
    std::vector<utility::intrusive_ptr<IStructure>> structures);

// Null returns to the stand-in.
void SetRoiServices(std::unique_ptr<RoiServices> services);
RoiServices& GetRoiServices();
// A test's answers while the override lives.
app::ServiceOverride<RoiServices> OverrideRoiServices(RoiServices& services);
