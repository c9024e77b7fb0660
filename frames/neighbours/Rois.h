#pragma once
// What the frames use of the regions of interest: the main frame's modeless ROI administration
// dialog, which goes with the frame's tool windows, and the end of analysis-region editing when
// a pane is enlarged or restored. The subsystem registers its services at start-up; until then
// the dialog is never made, so nothing is asked of it.
#include "core/events/intrusive_ptr.h"
#include "core/geometry/Plane.h"
#include "objectmodel/Series.h"
#include "studies/StudyContainers.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class CRoiAdministrationDlg;
class CWnd;
class Study_C;

namespace state {
class RoiEditor;
}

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
    [[nodiscard]] virtual utility::intrusive_ptr<odm::Series> GetStructureImages(IStructure& structure) = 0;
    // Whether the structure is a contour structure that holds contours.
    [[nodiscard]] virtual bool HasContours(IStructure& structure) = 0;
    // Whether the structure has a contour geometry, and the reference plane of its contours when
    // one is set.
    [[nodiscard]] virtual bool HasGeometry(IStructure& structure) = 0;
    [[nodiscard]] virtual std::optional<zolib::Plane> GetReferencePlane(IStructure& structure) = 0;

    // --- The main frame's reactions to structures
    // The planes the structure's contours lie in, in contour order.
    [[nodiscard]] virtual std::vector<zolib::Plane> GetContourPlanes(IStructure& structure) = 0;
    // The study the structure names as its own, or null.
    [[nodiscard]] virtual utility::intrusive_ptr<Study_C> GetStructureStudy(IStructure& structure) = 0;
    // Takes the structure off the application's structure handler and off the study's
    // structures container.
    virtual void RemoveStructure(IStructure& structure, Study_C& study) = 0;
    // --- The main frame's projection commands
    // The structures the open studies hold for the series, and a structure's ROI number.
    [[nodiscard]] virtual std::vector<utility::intrusive_ptr<IStructure>> GetStructuresForSeries(
        const utility::intrusive_ptr<odm::Series>& series) = 0;
    [[nodiscard]] virtual std::int32_t GetRoiNumber(IStructure& structure) = 0;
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
    utility::intrusive_ptr<Study_C> GetStructureStudy(IStructure&) override;
    void RemoveStructure(IStructure&, Study_C&) override {}
    // The main frame's projection commands.
    std::vector<utility::intrusive_ptr<IStructure>> GetStructuresForSeries(
        const utility::intrusive_ptr<odm::Series>&) override
    {
        return {};
    }
    std::int32_t GetRoiNumber(IStructure&) override { return -1; }
};

// Null returns to the stand-in.
void SetRoiServices(std::unique_ptr<RoiServices> services);
[[nodiscard]] RoiServices& GetRoiServices();
