#pragma once
// What the segments use of the sections and projections: the section views made in a pane or in
// place of a view, their orthogonal role, orientation and volume centre, the section lines drawn
// again for a section and their handles reset, whether a selection can be made a volume, and the
// projection view made in a cell. The stand-in answers until mpr/ registers its services: no section view is made, none
// exists, and no selection makes a volume.
#include "app/core/ServiceSlot.h"
#include "core/geometry/Point3.h"
#include "objectmodel/SeriesSubset.h"
#include "workspace/Forward.h"

#include <cstdint>
#include <memory>

class ISectionView;
struct LayoutContent;

namespace ImageData {
class ViewSettings;
}

namespace workspace {

class SectionServices {
public:
    virtual ~SectionServices() = default;

    // A section view of the selection with the orientation (1, 2, 3 standard, else oblique) as a
    // child window of the pane; null when none can be made.
    [[nodiscard]] virtual ISegmentView* CreateSectionView(ISegmentPane& pane, const ImageSelection& selection,
                                                          std::int32_t orientation) = 0;
    // A section view of the orientation through the centre of the selection's volume, with the
    // view settings, the curved-reformation path (may be empty), orthogonal role and segment
    // flags, in place of `view` in its pane cell; null when none is made (the old view stays).
    virtual ISegmentView* ReplaceWithSectionView(ISegmentView& view, const ImageSelection& selection,
                                                 const ImageData::ViewSettings& settings,
                                                 const std::shared_ptr<void>& curvedPath, std::int32_t orientation,
                                                 std::int32_t role, std::int32_t segmentFlags) = 0;
    // 0 an ordinary section view, 1 to 3 the three linked orthogonal views of an embedded area.
    virtual std::int32_t GetSectionOrthogonalRole(const ISegmentView& view) = 0;
    // Stores the role; the application's section tracker is told when it changed.
    virtual void SetSectionOrthogonalRole(ISegmentView& view, std::int32_t role) = 0;
    // Records the standard orientation the section view now shows.
    virtual void SetSectionOrientation(ISegmentView& view, std::int32_t orientation) = 0;
    // The centre of the volume the section view shows, and of the selection's volume; false (and
    // the point left alone) when there is none.
    [[nodiscard]] virtual bool GetSectionVolumeCenter(const ISegmentView& view, zolib::Point3& center) = 0;
    [[nodiscard]] virtual bool GetSelectionVolumeCenter(const ImageSelection& selection, zolib::Point3& center) = 0;
    // The section lines that other views draw for the view's section are drawn again.
    virtual void UpdateSection(ISectionView& view) = 0;
    // The handles of the view's section line go back to the places of its mode, as the mode of
    // the view's orthogonal group was switched.
    virtual void ResetSectionLineHandles(ISectionView& view) = 0;
    // Whether the selection can be built into a volume for a view of that kind.
    virtual bool CanBuildVolumeFromSelection(std::int32_t viewKind, const ImageSelection& selection) = 0;
    // A projection view of the content's primary selection in place of `view`; null when none is
    // made.
    [[nodiscard]] virtual ISegmentView* OpenMIPViewInCell(ISegmentView& view, const LayoutContent& content) = 0;
};

class SectionStandIn : public SectionServices {
public:
    ISegmentView* CreateSectionView(ISegmentPane&, const ImageSelection&, std::int32_t) override { return nullptr; }
    ISegmentView* ReplaceWithSectionView(ISegmentView&, const ImageSelection&, const ImageData::ViewSettings&,
                                         const std::shared_ptr<void>&, std::int32_t, std::int32_t,
                                         std::int32_t) override
    {
        return nullptr;
    }
    std::int32_t GetSectionOrthogonalRole(const ISegmentView&) override { return 0; }
    void SetSectionOrthogonalRole(ISegmentView&, std::int32_t) override {}
    void SetSectionOrientation(ISegmentView&, std::int32_t) override {}
    bool GetSectionVolumeCenter(const ISegmentView&, zolib::Point3&) override { return false; }
    bool GetSelectionVolumeCenter(const ImageSelection&, zolib::Point3&) override { return false; }
    void UpdateSection(ISectionView&) override {}
    void ResetSectionLineHandles(ISectionView&) override {}
    bool CanBuildVolumeFromSelection(std::int32_t, const ImageSelection&) override { return false; }
    ISegmentView* OpenMIPViewInCell(ISegmentView&, const LayoutContent&) override { return nullptr; }
};

// Null returns to the stand-in.
void SetSectionServices(std::unique_ptr<SectionServices> services);
SectionServices& GetSectionServices();
// A test's answers while the override lives.
app::ServiceOverride<SectionServices> OverrideSectionServices(SectionServices& services);
}
