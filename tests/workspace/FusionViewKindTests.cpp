// Which views count as fusion section views: a fusion view that is a section view too; neither a
// fusion image view nor a section view that only carries fusion settings.
#include "objectmodel/FusionSettings.h"
#include "tests/workspace/SegmentStandIns.h"
#include "workspace/segments/FusionViewKind.h"
#include "workspace/segments/IFusionView.h"

#include <gtest/gtest.h>

namespace workspacetest {
namespace {

class FusionSide : public IFusionView {
public:
    const FusionSettings& GetFusionSettings() const override { return settings; }
    utility::intrusive_ptr<odm::Image> GetFusedImage() const override { return nullptr; }
    bool HasCorrelationWithSeriesOf(const utility::intrusive_ptr<odm::Image>&) const override { return false; }
    bool IsFusionView() const override { return fusionView; }

    FusionSettings settings;
    // Public so that a test can change the answer of IsFusionView on a live object while its type
    // stays the same.
    bool fusionView = true;
};

class FusionImageView final : public StandInView, public FusionSide {};
class FusionSectionView final : public PlainView, public StandInSectionSide, public FusionSide {};

TEST(FusionViewKind, AFusionViewThatIsASectionViewIsAFusionSectionView)
{
    FusionSectionView view;
    // The view converts to both interface pointers, so the cast is needed to pick the overload;
    // each overload has to find the other side of the object from its own pointer.
    EXPECT_TRUE(fusionviewkind::IsFusionSectionView(static_cast<const ISegmentView*>(&view)));
    EXPECT_TRUE(fusionviewkind::IsFusionSectionView(static_cast<const IFusionView*>(&view)));

    // Fusion settings without being a fusion view.
    view.fusionView = false;
    // The object still has its fusion and section sides, so finding both interfaces is not enough:
    // IsFusionView must be asked too.
    EXPECT_FALSE(fusionviewkind::IsFusionSectionView(static_cast<const ISegmentView*>(&view)));
    EXPECT_FALSE(fusionviewkind::IsFusionSectionView(static_cast<const IFusionView*>(&view)));
}

TEST(FusionViewKind, AFusionImageViewAndAPlainSectionViewAreNot)
{
    FusionImageView image;
    // Here fusionView keeps its default of true, so the result is false for want of a section
    // side.
    EXPECT_FALSE(fusionviewkind::IsFusionSectionView(static_cast<const ISegmentView*>(&image)));
    EXPECT_FALSE(fusionviewkind::IsFusionSectionView(static_cast<const IFusionView*>(&image)));

    PlainView plain;
    EXPECT_FALSE(fusionviewkind::IsFusionSectionView(&plain));
    // A bare nullptr would fit both overloads; each must answer false for null.
    EXPECT_FALSE(fusionviewkind::IsFusionSectionView(static_cast<const ISegmentView*>(nullptr)));
    EXPECT_FALSE(fusionviewkind::IsFusionSectionView(static_cast<const IFusionView*>(nullptr)));
}

}
}
