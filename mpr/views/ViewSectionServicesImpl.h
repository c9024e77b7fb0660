#pragma once
// The views' questions to the sections and projections, as the section views answer them: a
// section view's plane, kind, orientation, position, plane geometry, volume box, linked 3D view
// and online state, the size of the application's section cache, and the drawing of the section
// lines by the application's tracker, which also answers their highlight, hover, drag and cursor;
// the stored projection a view shows, and what a reprojection view shows.
#include "views/neighbours/Sections.h"

namespace mpr {

class ViewSectionServicesImpl final : public views::SectionStandIn {
public:
    // The section lines, through the application's tracker; none while it has none.
    bool IsSectionLineHighlighted() override;
    void ClearSectionLineHighlight() override;
    bool HitsSectionLine(CBaseView& view, POINT point) override;
    bool HitTestSectionLines(CBaseView& view, POINT point) override;
    [[nodiscard]] bool BeginSectionLineDrag(CBaseView& view, POINT point) override;
    void EndSectionLineDrag(CBaseView& view, POINT point) override;
    bool OnSectionLinesViewActivated(CBaseView& view) override;
    bool OnSectionLinesViewDeactivated(CBaseView& view) override;
    HCURSOR GetSectionLineCursor(CBaseView& view, POINT point) override;
    void DrawSectionLines(CDC& dc, CBaseView& view) override;
    bool SharesWindowLevelWithMainFrame(CBaseView& sectionView) override;
    [[nodiscard]] bool GetSectionPlane(CBaseView& sectionView, double& a, double& b, double& c, double& d) override;
    CBaseView* GetLinked3DViewOfSection(CBaseView& sectionView) override;
    int GetSectionCacheCount() override;
    std::optional<bool> IsSectionViewLinked(CBaseView& view) override;
    [[nodiscard]] bool GetSectionPatientOrientation(CBaseView& view, PatientOrientation& record) override;
    std::optional<views::SectionPosition> GetSectionPosition(CBaseView& view) override;
    std::optional<int> GetSectionType(CBaseView& view) override;
    [[nodiscard]] bool GetSectionPlaneGeometry(CBaseView& view, ImagePlaneGeometry& geometry) override;
    std::optional<int> GetSectionFrameStyle(CBaseView& view) override;
    std::optional<std::array<zolib::Point3, 8>> GetSectionVolumeBox(CBaseView& view) override;

    // --- The stored projections a view shows (mpr/projection/ViewSectionServicesImplProjection.cpp)
    // A view's current image is a projection this program made. The image carries no reference
    // naming it a projection; what stands for one is the test that it references the images it
    // was computed from and records how it projected them (a description of version other than 0).
    bool ShowsProjectionImage(CBaseView& view) override;
    // The source voxel of a point of the shown frame, traced back through the stack the current
    // image references.
    [[nodiscard]] bool LocateProjectionPoint(CBaseView& view, int frame, double x, double y,
                                             views::ProjectionPointSource& source) override;
    // The series the current image was projected from.
    [[nodiscard]] bool GetProjectionSourceSeries(CBaseView& view, views::ProjectionPointSource& source) override;

    // --- The reprojection view (mpr/reprojection/ViewSectionServicesImplReprojection.cpp)
    std::optional<views::ReprojectionState> GetReprojectionState(CBaseView& view) override;
};
}
