#pragma once
// The segments' and working areas' questions to the section views, as the section views answer
// them: section views made in a pane or in place of a view, their kind (the orthogonal role of a
// layout's three views), standard orientation and volume centre, their lines drawn again, and
// whether a selection forms a volume. The projection view in a cell comes with the projections.
#include "workspace/neighbours/Sections.h"

namespace mpr {

class WorkspaceSectionServicesImpl final : public workspace::SectionServices {
public:
    [[nodiscard]] ISegmentView* CreateSectionView(ISegmentPane& pane, const ImageSelection& selection,
                                                  std::int32_t orientation) override;
    ISegmentView* ReplaceWithSectionView(ISegmentView& view, const ImageSelection& selection,
                                         const ImageData::ViewSettings& settings,
                                         const std::shared_ptr<void>& curvedPath, std::int32_t orientation,
                                         std::int32_t role, std::int32_t segmentFlags) override;
    std::int32_t GetSectionOrthogonalRole(const ISegmentView& view) override;
    void SetSectionOrthogonalRole(ISegmentView& view, std::int32_t role) override;
    void SetSectionOrientation(ISegmentView& view, std::int32_t orientation) override;
    [[nodiscard]] bool GetSectionVolumeCenter(const ISegmentView& view, zolib::Point3& center) override;
    [[nodiscard]] bool GetSelectionVolumeCenter(const ImageSelection& selection, zolib::Point3& center) override;
    void UpdateSection(ISectionView& view) override;
    void ResetSectionLineHandles(ISectionView& view) override;
    bool CanBuildVolumeFromSelection(std::int32_t viewKind, const ImageSelection& selection) override;
    [[nodiscard]] ISegmentView* OpenMIPViewInCell(ISegmentView& view, const LayoutContent& content) override;
};

}
