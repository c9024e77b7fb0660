#pragma once
// What the views use of the sections and projections: the section lines drawn over the views
// (their highlight, hit test, drag and cursor), a section view's plane, its 3D view and its
// window/level shared with the main window, the application's section cache, and the rotating
// projections shown in a view. The stand-in answers until mpr/ registers its services: no section
// line, no section view and no projection.
#include "app/core/ServiceSlot.h"
#include "platform/base/Types.h"

#include "core/geometry/Point3.h"

#include <array>
#include <memory>
#include <optional>

class CBaseView;
class CDC;
class ImagePlaneGeometry;
class PatientOrientation;

namespace views {

struct ProjectionPointSource;

// Where a section view's section lies along its normal, in millimetres: now, and the range it can
// move in.
struct SectionPosition {
    double current = 0;
    double minimum = 0;
    double maximum = 0;
};

// What a reprojection view shows: whether its projection is up to date, the direction it looks
// from (0 anterior, 1 right, 2 top, 3 a free view point), its window size, and the view and target
// points of a free view point, in patient millimetres.
struct ReprojectionState {
    bool upToDate = false;
    int direction = 0;
    double windowSize = 0;
    double viewPoint[3] = {0, 0, 0};
    double targetPoint[3] = {0, 0, 0};
};

class SectionServices {
public:
    virtual ~SectionServices() = default;

    // --- The section lines --------------------------------------------------------------------
    // Whether one is highlighted; the highlight is cleared.
    virtual bool IsSectionLineHighlighted() = 0;
    virtual void ClearSectionLineHighlight() = 0;
    // A section line lies at a client point of the view.
    virtual bool HitsSectionLine(CBaseView& view, POINT point) = 0;
    // A hover test at a client point of the view (true when the highlight changed); a drag
    // started at the point (whether the lines took it) and ended there; the view became active or
    // inactive (true when it needs a redraw).
    virtual bool HitTestSectionLines(CBaseView& view, POINT point) = 0;
    [[nodiscard]] virtual bool BeginSectionLineDrag(CBaseView& view, POINT point) = 0;
    virtual void EndSectionLineDrag(CBaseView& view, POINT point) = 0;
    virtual bool OnSectionLinesViewActivated(CBaseView& view) = 0;
    virtual bool OnSectionLinesViewDeactivated(CBaseView& view) = 0;
    // The section-line tracker's cursor at the point; null when it gives none.
    virtual HCURSOR GetSectionLineCursor(CBaseView& view, POINT point) = 0;
    // The tracker paints the section lines that lie in the view on its DC.
    virtual void DrawSectionLines(CDC& dc, CBaseView& view) = 0;

    // --- Section views ----------------------------------------------------------------------------
    // The section of a section view shares its window/level with the main window's views, so
    // that a change made without the view's window is told to the main window's frame.
    virtual bool SharesWindowLevelWithMainFrame(CBaseView& sectionView) = 0;
    // The plane of a section view's section as a x + b y + c z + d = 0; false when it shows none.
    [[nodiscard]] virtual bool GetSectionPlane(CBaseView& sectionView, double& a, double& b, double& c, double& d) = 0;
    // The 3D view linked to a section view; null when none.
    virtual CBaseView* GetLinked3DViewOfSection(CBaseView& sectionView) = 0;
    // The number of entries of the application-wide section cache.
    virtual int GetSectionCacheCount() = 0;
    // Whether a section view is in its linked (on-line) state, for its corner text; nothing for a
    // view that is no section view.
    virtual std::optional<bool> IsSectionViewLinked(CBaseView& view) = 0;
    // The patient orientation record a section view computes from its plane; false for a view
    // that is no section view or shows no section.
    [[nodiscard]] virtual bool GetSectionPatientOrientation(CBaseView& view, PatientOrientation& record) = 0;
    // The position of a section view's section with its range; nothing for a view that is no
    // section view or shows no section.
    virtual std::optional<SectionPosition> GetSectionPosition(CBaseView& view) = 0;
    // The type of a section view's section (1 axial, 2 sagittal, 3 coronal, 4 arbitrary, other
    // values undefined); nothing for a view that is no section view.
    virtual std::optional<int> GetSectionType(CBaseView& view) = 0;
    // The plane geometry of a section view's section; false when no section is set.
    [[nodiscard]] virtual bool GetSectionPlaneGeometry(CBaseView& view, ImagePlaneGeometry& geometry) = 0;
    // The kind of a section view's section, which chooses its colour in frames and lines (0 none,
    // 1 A, 2 C, 3 B, 4 a transversal of a curved reformation, others any other); nothing for a
    // view that is no section view or shows no section.
    virtual std::optional<int> GetSectionFrameStyle(CBaseView& view) = 0;
    // The eight corners of the box of the voxel volume a section view's section is cut from, in
    // that volume's patient space; nothing when the section has no volume.
    virtual std::optional<std::array<zolib::Point3, 8>> GetSectionVolumeBox(CBaseView& view) = 0;
    // What a reprojection view with a series shows; nothing for any other view.
    virtual std::optional<ReprojectionState> GetReprojectionState(CBaseView& view) = 0;

    // --- Projections ------------------------------------------------------------------------------
    // Whether the view's current image is a frame of a projection computed from a volume and
    // shown in it (such a view has no scroll position of its own).
    virtual bool ShowsProjectionImage(CBaseView& view) = 0;
    // The source of the projection pixel at a normalised point of a frame of the view's current
    // image; false when the projection does not locate it.
    [[nodiscard]] virtual bool LocateProjectionPoint(CBaseView& view, int frame, double x, double y,
                                                     ProjectionPointSource& source) = 0;
    // The series the projection shown in the view was computed from, in `source`; false when
    // none.
    [[nodiscard]] virtual bool GetProjectionSourceSeries(CBaseView& view, ProjectionPointSource& source) = 0;
};

class SectionStandIn : public SectionServices {
public:
    // The section lines.
    bool IsSectionLineHighlighted() override { return false; }
    void ClearSectionLineHighlight() override {}
    bool HitsSectionLine(CBaseView&, POINT) override { return false; }
    bool HitTestSectionLines(CBaseView&, POINT) override { return false; }
    bool BeginSectionLineDrag(CBaseView&, POINT) override { return false; }
    void EndSectionLineDrag(CBaseView&, POINT) override {}
    bool OnSectionLinesViewActivated(CBaseView&) override { return false; }
    bool OnSectionLinesViewDeactivated(CBaseView&) override { return false; }
    HCURSOR GetSectionLineCursor(CBaseView&, POINT) override { return nullptr; }
    void DrawSectionLines(CDC&, CBaseView&) override {}
    // Section views.
    bool SharesWindowLevelWithMainFrame(CBaseView&) override { return false; }
    bool GetSectionPlane(CBaseView&, double&, double&, double&, double&) override { return false; }
    CBaseView* GetLinked3DViewOfSection(CBaseView&) override { return nullptr; }
    int GetSectionCacheCount() override { return 0; }
    std::optional<bool> IsSectionViewLinked(CBaseView&) override { return std::nullopt; }
    bool GetSectionPatientOrientation(CBaseView&, PatientOrientation&) override { return false; }
    std::optional<SectionPosition> GetSectionPosition(CBaseView&) override { return std::nullopt; }
    std::optional<int> GetSectionType(CBaseView&) override { return std::nullopt; }
    bool GetSectionPlaneGeometry(CBaseView&, ImagePlaneGeometry&) override { return false; }
    std::optional<int> GetSectionFrameStyle(CBaseView&) override { return std::nullopt; }
    std::optional<std::array<zolib::Point3, 8>> GetSectionVolumeBox(CBaseView&) override { return std::nullopt; }
    std::optional<ReprojectionState> GetReprojectionState(CBaseView&) override { return std::nullopt; }
    // Projections.
    bool ShowsProjectionImage(CBaseView&) override { return false; }
    bool LocateProjectionPoint(CBaseView&, int, double, double, ProjectionPointSource&) override { return false; }
    bool GetProjectionSourceSeries(CBaseView&, ProjectionPointSource&) override { return false; }
};

// Null returns to the stand-in.
void SetSectionServices(std::unique_ptr<SectionServices> services);
SectionServices& GetSectionServices();
// A test's answers while the override lives.
app::ServiceOverride<SectionServices> OverrideSectionServices(SectionServices& services);
}
