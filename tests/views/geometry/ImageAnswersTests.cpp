// The shown image's stored pan, patient-orientation record, plane geometries and stored
// orientation code, as the image view answers them with and without an image.
#include "objectmodel/PatientOrientation.h"
#include "tests/views/geometry/ImageGeometryFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using geometrytest::ImageGeometryTest;

TEST_F(ImageGeometryTest, AnswersFollowTheShownImage)
{
    ::PatientOrientation record;
    std::wstring text = L"x";
    double x = 1, y = 1;
    // Without an image.
    EXPECT_FALSE(view->GetPatientOrientation(record));
    EXPECT_FALSE(view->GetPatientOrientation(text));
    EXPECT_EQ(view->GetPlaneGeometry(), nullptr);
    EXPECT_EQ(view->GetFramePlaneGeometry(), nullptr);
    EXPECT_EQ(view->GetStoredOrientationCode(), 0u);
    view->GetInitialPan(x, y);
    EXPECT_EQ(x, 0.0);
    EXPECT_EQ(y, 0.0);

    image->SetZoomPan(2.0, 0.25, -0.125);
    ImageData::ImageProcessingType stored;
    stored.orientation = 3;
    image->SetStoredProcessingType(stored);
    view->ShowObject(At(image), 0, false, false);

    ASSERT_TRUE(view->GetPatientOrientation(record));
    EXPECT_TRUE(record.IsValid());
    EXPECT_EQ(record.rowCode, ::PatientOrientation::kLeft);
    EXPECT_EQ(record.columnCode, ::PatientOrientation::kPosterior);
    ASSERT_TRUE(view->GetPatientOrientation(text));
    EXPECT_EQ(text, L"L\\P");
    EXPECT_EQ(view->GetPlaneGeometry(), image->GetPlaneGeometry());
    EXPECT_NE(view->GetPlaneGeometry(), nullptr);
    // CT_small describes no frame on its own: its one frame has no record, though it lies in
    // the image's plane.
    EXPECT_EQ(image->GetFramePlaneGeometry(0), nullptr);
    EXPECT_EQ(view->GetFramePlaneGeometry(), nullptr);
    EXPECT_FALSE(view->HasFramePlaneGeometry());
    EXPECT_EQ(view->GetStoredOrientationCode(), 3u);
    view->GetInitialPan(x, y);
    EXPECT_EQ(x, 0.25);
    EXPECT_EQ(y, -0.125);

    // A single frame that keeps a record of its own answers it.
    std::vector<std::unique_ptr<ImagePlaneGeometry>> frames;
    frames.push_back(std::make_unique<ImagePlaneGeometry>(*image->GetPlaneGeometry()));
    const ImagePlaneGeometry* ownRecord = frames.back().get();
    image->SetFramePlaneGeometries(std::move(frames));
    EXPECT_EQ(view->GetFramePlaneGeometry(), ownRecord);
    EXPECT_TRUE(view->HasFramePlaneGeometry());
}

}
