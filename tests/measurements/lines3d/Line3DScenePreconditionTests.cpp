// What the line family's tests rely on in the copies of their scene, read from the imported
// images: planes, classes and spacings as the files were edited.
#include "tests/measurements/lines3d/Line3DScene.h"

#include <gtest/gtest.h>

namespace lines3dtest {
namespace line3d_scene_precondition_tests {

class Line3DScenePreconditions : public Line3DScene {};

TEST_F(Line3DScenePreconditions, TheCopiesCarryWhatTheirEditsGaveThem)
{
    EXPECT_TRUE(enhanced->IsEnhancedMultiFrame());
    EXPECT_FALSE(stack[1]->IsEnhancedMultiFrame());
    EXPECT_TRUE(enhanced->HasPlaneGeometry());
    EXPECT_FALSE(withoutPlane->HasPlaneGeometry());
    EXPECT_TRUE(zeroSpacing->HasPlaneGeometry());
    EXPECT_FALSE(zeroSpacing->GetHorizontalSpacing() > 0);
    EXPECT_NEAR(PlaneOf(enhanced).DistanceTo(OnSlice(1, {0.5, 0.5})), 0.0, 1e-9);
    EXPECT_NEAR(PlaneOf(closePair[1]).DistanceTo(OnSlice(2, {0.5, 0.5})), 0.003, 1e-9);
}

}
}
