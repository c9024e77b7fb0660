// Whether an image's own display shutter applies: only a shutter that holds shapes hides part of
// the image.
#include "objectmodel/CShutter.h"
#include "objectmodel/Image.h"
#include "tests/objectmodel/ImageAttributesTestImages.h"
#include "tests/objectmodel/PlainShutterFactory.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dctk.h>

#include <gtest/gtest.h>

#include <memory>

namespace ownshuttertests {

class OwnShutterApplied : public testing::Test {
protected:
    void SetUp() override { odm::InstallShutterFactory(std::make_unique<shuttertest::PlainShutterFactory>(true)); }
    void TearDown() override { odm::InstallShutterFactory(nullptr); }

    static void PutRectangle(DcmItem& item)
    {
        item.putAndInsertString(DCM_ShutterShape, "RECTANGULAR");
        item.putAndInsertString(DCM_ShutterLeftVerticalEdge, "10");
        item.putAndInsertString(DCM_ShutterRightVerticalEdge, "100");
        item.putAndInsertString(DCM_ShutterUpperHorizontalEdge, "20");
        item.putAndInsertString(DCM_ShutterLowerHorizontalEdge, "90");
    }
};

TEST_F(OwnShutterApplied, OnlyAShutterWithShapesApplies)
{
    const auto image = imageattributestest::MakeImage();
    // No shutter at all.
    EXPECT_FALSE(image->IsOwnShutterApplied());

    // A shutter whose only shape the factory cannot make holds no shapes: nothing to apply.
    DcmItem circle;
    circle.putAndInsertString(DCM_ShutterShape, "CIRCULAR");
    circle.putAndInsertString(DCM_CenterOfCircularShutter, "64\\64");
    circle.putAndInsertString(DCM_RadiusOfCircularShutter, "30");
    ASSERT_TRUE(image->SetShutter(circle));
    ASSERT_NE(image->GetShutter(), nullptr);
    EXPECT_FALSE(image->IsOwnShutterApplied());

    DcmItem rectangle;
    PutRectangle(rectangle);
    ASSERT_TRUE(image->SetShutter(rectangle));
    ASSERT_EQ(image->GetShutter()->GetShapes().size(), 1u);
    EXPECT_TRUE(image->IsOwnShutterApplied());
}

TEST_F(OwnShutterApplied, WithoutAFactoryAFileShutterDoesNotApply)
{
    odm::InstallShutterFactory(nullptr);
    const auto image = imageattributestest::MakeImage();
    DcmItem rectangle;
    PutRectangle(rectangle);
    // Without a factory the shutter cannot be made: the test checks what that leaves.
    (void)image->SetShutter(rectangle);
    EXPECT_FALSE(image->IsOwnShutterApplied());
}

}
