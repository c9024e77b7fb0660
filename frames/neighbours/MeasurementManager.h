#pragma once
// What the frames use of the measurement manager and the mouse tools: the frame's tools handler,
// which the frame creates and owns. Until measurements/ registers the subsystem's services at
// start-up, no tools handler is made and a view-mode change reaches no tool.
#include "app/core/ServiceSlot.h"
#include "core/events/intrusive_ptr.h"
#include "platform/base/Types.h"
#include "platform/gdi/Forward.h"

#include <cstddef>

#include <functional>
#include <memory>

class CDC;
class IFrameView;
class CGenericFrameWnd;
class CMeasurement;
class CMeasurementManager;
class CMouseTool;
class CToolsHandler;
class CWnd;
class MeasurementContainer;

namespace odm {
class SeriesBase_C;
}

namespace zolib {
class Plane;
}

using MeasurementPredicate = std::function<bool(CMeasurement& measurement)>;

class MeasurementManagerServices {
public:
    virtual ~MeasurementManagerServices() = default;

    // The mouse-tool registry of the frame's views, owned by the frame; null when none can be
    // made.
    [[nodiscard]] virtual CToolsHandler* CreateToolsHandler(CGenericFrameWnd& frame) = 0;
    virtual void DeleteToolsHandler(CToolsHandler* handler) = 0;

    // --- The manager, the tools and the measurement containers ---------------------------------
    // Tells every tool of the handler that the view mode changed.
    virtual void OnViewModeChanged(CToolsHandler& handler, int oldMode, int newMode) = 0;
    // The measurement manager, or null.
    virtual CMeasurementManager* GetMeasurementManager() = 0;
    // Whether the manager is creating a measurement in the view (the view's number, or its host
    // view's, is the manager's current non-zero view number, and it is in its creating state),
    // read under the manager's lock.
    virtual bool IsCreatingInView(CMeasurementManager& manager, IFrameView& view) = 0;
    // The number of the manager's current measurement tool.
    virtual int GetCurrentTool(CMeasurementManager& manager) = 0;
    // Ends the current creation and selects the measurement (the manager announces a change).
    virtual void SelectMeasurement(CMeasurementManager& manager, CMeasurement& measurement) = 0;
    // Walk the container's measurements in order, under the lock of the container's owner, each
    // held by a counted reference while it is examined: true at the first that passes the filter
    // (when one is given) and the predicate.
    virtual bool AnyOf(MeasurementContainer& container, const MeasurementPredicate& predicate) = 0;
    virtual bool AnyOf(MeasurementContainer& container, const MeasurementPredicate& filter,
                       const MeasurementPredicate& predicate) = 0;

    // --- Ending a creation when a frame turns modal ------------------------------------------------
    // Finishes or drops the measurement being created or edited in `view`, or in any view when
    // none is given.
    virtual void EndCurrentMeasurement(CMeasurementManager& manager, IFrameView* view) = 0;

    // --- The generic commands and notifications ----------------------------------------------------
    // Whether the value-ratio tool can start (two area measurements at least).
    virtual bool CanStartValueRatio(CMeasurementManager& manager) = 0;
    // The application's selected measurement when the selection belongs to the image number,
    // read under the lock of the selection's owner; null otherwise. The owner keeps it alive
    // while the handle lives, so it outlasts ending the current measurement and a modal question.
    virtual std::shared_ptr<CMeasurement> GetSelectedMeasurementOf(int imageNumber) = 0;
    // Whether the measurement is locked, asked under the lock of its group.
    virtual bool IsLocked(CMeasurement& measurement) = 0;
    virtual void DeleteMeasurement(CMeasurementManager& manager, CMeasurement& measurement) = 0;
    // The frame's measurements list (a dialog window made from the template, the frame its
    // parent, not shown yet); null when none can be made. Destroyed with DestroyMeasurementsList.
    [[nodiscard]] virtual CWnd* CreateMeasurementsList(CGenericFrameWnd& frame, UINT templateId) = 0;
    virtual void DestroyMeasurementsList(CWnd* list) = 0;

    // --- The region tools of the main frame -------------------------------------------------------
    // A new region brush or region segmentation tool for the handler, or null when it cannot be
    // made.
    [[nodiscard]] virtual CMouseTool* CreateRoiBrushTool(CToolsHandler& handler) = 0;
    [[nodiscard]] virtual CMouseTool* CreateRoiSegmentationTool(CToolsHandler& handler) = 0;
    // Inserts the tool into the handler's tools, keyed by the tool's class; a tool of a class
    // already present is deleted instead. Takes the tool in both cases; whether it was inserted.
    virtual bool InsertToolOnce(CToolsHandler& handler, CMouseTool* tool) = 0;
    // --- The measurement display commands, each on the view's active measurement ---------------
    // Flips value switch `index` (0 SHOW_SIZE, 1 SHOW_PERIMETER, 2 SHOW_MIN, 3 SHOW_MAX, 4
    // SHOW_MEAN, 5 SHOW_DEV) and lays the label out again on the view.
    virtual void ToggleValueSwitch(CMeasurementManager& manager, IFrameView& view, int index) = 0;
    // Its colour, font and value switches go to every measurement and become the defaults of
    // every type (`all`), or of its own type only; notification 69, then the current
    // measurement ends.
    virtual void KeepActiveSettings(CMeasurementManager& manager, IFrameView& view, bool all) = 0;
    // Shows the density profile's graph for the view, or removes it when shown.
    virtual void ToggleProfileWindow(CMeasurementManager& manager, IFrameView& view) = 0;
    virtual void SetActiveColor(CMeasurementManager& manager, IFrameView& view, COLORREF colour) = 0;
    virtual void SetActiveFont(CMeasurementManager& manager, IFrameView& view, const LOGFONTW& font) = 0;
    // Ends the view's active measurement unless the point (in the view's client coordinates)
    // lies on it.
    virtual void EndCurrentUnlessHit(CMeasurementManager& manager, IFrameView& view, POINT point) = 0;
    // Every measurement shown on a view computes its values again.
    virtual void InvalidateLinkedValues(CMeasurementManager& manager) = 0;
    // --- Enlarging and restoring a pane --------------------------------------------------------
    // Recomputes the hot measurement and the cursor at the view, without a point.
    virtual void UpdateCursorState(CMeasurementManager& manager, IFrameView& view) = 0;
    // --- A section view's depth moves
    // The measurements shown on the view learn its new plane.
    virtual void OnViewPlaneChanged(CMeasurementManager& manager, IFrameView& view, const zolib::Plane& plane) = 0;
    // --- The switch to the touch-screen window
    // Every linked measurement lets go of its view.
    virtual void ReleaseLinkedMeasurementViews(CMeasurementManager& manager) = 0;
    // --- Loading completion
    // Ends the measurement being drawn and lets every measurement not linked to its images try
    // again (notification 69 when any changed).
    virtual void RelinkMeasurements(CMeasurementManager& manager) = 0;
    // --- The active measurement of a view
    // The manager's active measurement when the view number stored with it is the number of
    // `view` (the caller passes the host view of a nested view), read under the manager's lock
    // and returned as a counted reference; null otherwise.
    virtual std::shared_ptr<CMeasurement> GetActiveMeasurementOf(CMeasurementManager& manager, IFrameView& view) = 0;

    // --- Clearing and editing measurements -----------------------------------------------------
    // Removes the measurements that lie on what the view shows (a bitmap view's plane key, an
    // image view's image and frame, a section view's plane).
    virtual void ClearViewMeasurements(CMeasurementManager& manager, IFrameView& view) = 0;
    // Remove every measurement of the series, or of the study of the series.
    virtual void ClearSeriesMeasurements(CMeasurementManager& manager,
                                         const utility::intrusive_ptr<odm::SeriesBase_C>& series) = 0;
    virtual void ClearStudyMeasurements(CMeasurementManager& manager,
                                        const utility::intrusive_ptr<odm::SeriesBase_C>& series) = 0;
    // Drops the active measurement and removes every measurement.
    virtual void ClearAllMeasurements(CMeasurementManager& manager) = 0;
    // Whether that scope holds at least one measurement.
    virtual bool HasViewMeasurements(CMeasurementManager& manager, IFrameView& view) = 0;
    virtual bool HasSeriesMeasurements(CMeasurementManager& manager,
                                       const utility::intrusive_ptr<odm::SeriesBase_C>& series) = 0;
    virtual bool HasStudyMeasurements(CMeasurementManager& manager,
                                      const utility::intrusive_ptr<odm::SeriesBase_C>& series) = 0;
    // The number of stored measurements, read under the container's lock.
    virtual std::size_t GetMeasurementCount(CMeasurementManager& manager) = 0;
    // The manager's measurement container, to walk with AnyOf; null when there is none.
    virtual MeasurementContainer* GetMeasurementContainer(CMeasurementManager& manager) = 0;
    // Locks the active measurement of the view when it is unlocked, unlocks it when locked; true
    // when there was one.
    virtual bool ToggleActiveLock(CMeasurementManager& manager, IFrameView& view) = 0;
    // Stores the pixel calibration the view's active measurement defines for its image, or with
    // `wholeSeries` for every image of its series.
    virtual void ApplyCalibration(CMeasurementManager& manager, IFrameView& view, bool wholeSeries) = 0;
    // Replaces every locked measurement by an unlocked copy.
    virtual void UnlockAll(CMeasurementManager& manager) = 0;
    // The tool type becomes NONE; the view's locked active measurement ends unless the cursor is
    // on it.
    virtual void ResetToolForView(CMeasurementManager& manager, IFrameView& view) = 0;
    // Runs the calibration dialog modally.
    virtual void RunCalibrationDialog() = 0;
    // --- The measurement tools of the main frame
    // Ends the measurement being created unless the type is NONE (14), makes the type current
    // and broadcasts notification 40.
    virtual void SetMeasurementType(CMeasurementManager& manager, int type) = 0;
    // A cardiothoracic-ratio measurement for the image a "CR" or "DX" image view shows, unless
    // one with points is there already (notification 69); nothing for any other view.
    virtual void AddCTRToView(CMeasurementManager& manager, IFrameView& view) = 0;
    // False, changing nothing, for a seed not of type AREA, RECTANGLE or ELLIPSE; otherwise
    // VALUE_RATIO becomes current, the seed's region on the view joins the calling thread's
    // value ratio, and the answer is whether the value ratio waits for a region.
    [[nodiscard]] virtual bool BeginValueRatio(CMeasurementManager& manager, IFrameView& view, CMeasurement* seed) = 0;
    // The value ratio's hint as the tooltip of a measuring bitmap view under the cursor.
    virtual void ShowValueRatioHint(CMeasurementManager& manager, IFrameView& view, CMeasurement* seed) = 0;
    // Whether the calling thread's value ratio has both regions and the region the measurement
    // forms on the view is one of them.
    virtual bool IsValueRatioCompleteFor(CMeasurement& measurement, IFrameView& view) = 0;
    // Empties the calling thread's value ratio.
    virtual void ClearValueRatio() = 0;
    // --- The view's measurements drawer
    // Paints the measurements shown on the view onto its DC, in client pixels.
    virtual void DrawForView(CMeasurementManager& manager, IFrameView& view, CDC& dc) = 0;
};

// The subsystem's answers before it registers: no object, false, 0, no action. A partial
// implementation derives from it and overrides only what it answers.
class MeasurementManagerStandIn : public MeasurementManagerServices {
public:
    CToolsHandler* CreateToolsHandler(CGenericFrameWnd&) override { return nullptr; }
    void DeleteToolsHandler(CToolsHandler*) override {}

    void OnViewModeChanged(CToolsHandler&, int, int) override {}
    CMeasurementManager* GetMeasurementManager() override { return nullptr; }
    bool IsCreatingInView(CMeasurementManager&, IFrameView&) override { return false; }
    int GetCurrentTool(CMeasurementManager&) override { return 0; }
    void SelectMeasurement(CMeasurementManager&, CMeasurement&) override {}
    bool AnyOf(MeasurementContainer&, const MeasurementPredicate&) override { return false; }
    bool AnyOf(MeasurementContainer&, const MeasurementPredicate&, const MeasurementPredicate&) override
    {
        return false;
    }
    void EndCurrentMeasurement(CMeasurementManager&, IFrameView*) override {}

    bool CanStartValueRatio(CMeasurementManager&) override { return false; }
    std::shared_ptr<CMeasurement> GetSelectedMeasurementOf(int) override { return nullptr; }
    bool IsLocked(CMeasurement&) override { return false; }
    void DeleteMeasurement(CMeasurementManager&, CMeasurement&) override {}
    CWnd* CreateMeasurementsList(CGenericFrameWnd&, UINT) override { return nullptr; }
    void DestroyMeasurementsList(CWnd*) override {}

    CMouseTool* CreateRoiBrushTool(CToolsHandler&) override { return nullptr; }
    CMouseTool* CreateRoiSegmentationTool(CToolsHandler&) override { return nullptr; }
    bool InsertToolOnce(CToolsHandler&, CMouseTool*) override { return false; }
    // The measurement display commands.
    void ToggleValueSwitch(CMeasurementManager&, IFrameView&, int) override {}
    void KeepActiveSettings(CMeasurementManager&, IFrameView&, bool) override {}
    void ToggleProfileWindow(CMeasurementManager&, IFrameView&) override {}
    void SetActiveColor(CMeasurementManager&, IFrameView&, COLORREF) override {}
    void SetActiveFont(CMeasurementManager&, IFrameView&, const LOGFONTW&) override {}
    void EndCurrentUnlessHit(CMeasurementManager&, IFrameView&, POINT) override {}
    void InvalidateLinkedValues(CMeasurementManager&) override {}
    // Enlarging and restoring a pane.
    void UpdateCursorState(CMeasurementManager&, IFrameView&) override {}
    // A section view's depth moves.
    void OnViewPlaneChanged(CMeasurementManager&, IFrameView&, const zolib::Plane&) override {}
    // The switch to the touch-screen window.
    void ReleaseLinkedMeasurementViews(CMeasurementManager&) override {}
    // Loading completion.
    void RelinkMeasurements(CMeasurementManager&) override {}
    // The active measurement of a view.
    std::shared_ptr<CMeasurement> GetActiveMeasurementOf(CMeasurementManager&, IFrameView&) override { return nullptr; }

    // Clearing and editing measurements.
    void ClearViewMeasurements(CMeasurementManager&, IFrameView&) override {}
    void ClearSeriesMeasurements(CMeasurementManager&, const utility::intrusive_ptr<odm::SeriesBase_C>&) override {}
    void ClearStudyMeasurements(CMeasurementManager&, const utility::intrusive_ptr<odm::SeriesBase_C>&) override {}
    void ClearAllMeasurements(CMeasurementManager&) override {}
    bool HasViewMeasurements(CMeasurementManager&, IFrameView&) override { return false; }
    bool HasSeriesMeasurements(CMeasurementManager&, const utility::intrusive_ptr<odm::SeriesBase_C>&) override
    {
        return false;
    }
    bool HasStudyMeasurements(CMeasurementManager&, const utility::intrusive_ptr<odm::SeriesBase_C>&) override
    {
        return false;
    }
    std::size_t GetMeasurementCount(CMeasurementManager&) override { return 0; }
    MeasurementContainer* GetMeasurementContainer(CMeasurementManager&) override { return nullptr; }
    bool ToggleActiveLock(CMeasurementManager&, IFrameView&) override { return false; }
    void ApplyCalibration(CMeasurementManager&, IFrameView&, bool) override {}
    void UnlockAll(CMeasurementManager&) override {}
    void ResetToolForView(CMeasurementManager&, IFrameView&) override {}
    void RunCalibrationDialog() override {}
    // The measurement tools of the main frame.
    void SetMeasurementType(CMeasurementManager&, int) override {}
    void AddCTRToView(CMeasurementManager&, IFrameView&) override {}
    bool BeginValueRatio(CMeasurementManager&, IFrameView&, CMeasurement*) override { return false; }
    void ShowValueRatioHint(CMeasurementManager&, IFrameView&, CMeasurement*) override {}
    bool IsValueRatioCompleteFor(CMeasurement&, IFrameView&) override { return false; }
    void ClearValueRatio() override {}
    // The view's measurements drawer.
    void DrawForView(CMeasurementManager&, IFrameView&, CDC&) override {}
};

// Null returns to the stand-in.
void SetMeasurementManagerServices(std::unique_ptr<MeasurementManagerServices> services);
MeasurementManagerServices& GetMeasurementManagerServices();
// A test's answers while the override lives.
app::ServiceOverride<MeasurementManagerServices> OverrideMeasurementManagerServices(
    MeasurementManagerServices& services);
