/*
 * Default-constructs the recording views and three segment classes, so a pure virtual left without
 * an override breaks the build here. The test then checks the kind answers of the pinned and MPR
 * segments.
 */
#include "tests/workspace/PinnedViewStandIns.h"
#include "workspace/CSegment_MPR.h"
#include "workspace/CSegment_MammoImage.h"
#include <gtest/gtest.h>
namespace pinnedtest {
TEST(PinnedStandInsCompile, EveryClassCanBeMade)
{
    SectionView section;
    FusionSectionView fusionSection;
    TransversalView transversal;
    CPRView cpr;
    View3D view3d;
    ReprojectionView reprojection;
    ImageView image;
    FusionImageView fusionImage;
    AnalysisView analysis;
    WaveformView waveform;
    CSegment_Pinned pinned;
    CSegment_MPR mpr;
    CSegment_MammoImage mammo;
    EXPECT_EQ(pinned.GetSegmentType(), 5);
    EXPECT_TRUE(mpr.IsMprSegment());
}
}
