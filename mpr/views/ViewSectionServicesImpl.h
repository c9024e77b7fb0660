#pragma once
// The views' questions to the sections and projections, as the section views answer them: a
// section view's plane, kind, orientation, position, plane geometry, volume box, linked 3D view
// and online state, the size of the application's section cache, and the drawing of the section
// lines by the application's tracker. The other answers of the section lines (hover, drag,
// cursor), the projections and the reprojection view keep the stand-in's "none" until theirs come.
#include "views/neighbours/Sections.h"

namespace mpr {

class ViewSectionServicesImpl final : public views::SectionStandIn {
public:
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
};
}
