#pragma once
// The views' questions to the sections and projections, as the section views answer them: a
// section view's plane, kind, orientation, position, plane geometry, volume box, linked 3D view
// and online state, and the size of the application's section cache. The section lines answer
// "none" until the section-line tracker comes, the projections and the reprojection view until
// theirs.
#include "views/neighbours/Sections.h"

namespace mpr {

class ViewSectionServicesImpl final : public views::SectionServices {
public:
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
    std::optional<views::ReprojectionState> GetReprojectionState(CBaseView& view) override;

    bool ShowsProjectionImage(CBaseView& view) override;
    [[nodiscard]] bool LocateProjectionPoint(CBaseView& view, int frame, double x, double y,
                                             views::ProjectionPointSource& source) override;
    [[nodiscard]] bool GetProjectionSourceSeries(CBaseView& view, views::ProjectionPointSource& source) override;
};

}
