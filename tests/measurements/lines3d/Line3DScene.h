#pragma once
// The slice stack scene with the copies of CT_small the line family's base needs beyond it, each
// series of its own:
// - `closePair`: two copies 10.000 and 10.003 mm from CT_small's position, so that a point
//   between them lies within 0.01 mm of both and nearer to one;
// - `enhanced`: a copy whose SOP class is the enhanced CT class, on slice 1's plane;
// - `withoutPlane`: a copy without Image Orientation (Patient), so without a plane geometry;
// - `zeroSpacing`: a copy on slice 1's plane whose pixel spacing is set to 0 on the image after
//   the import: a file with a Pixel Spacing of 0 gets no plane geometry at all.
#include "tests/measurements/lines3d/SliceStackScene.h"

#include "objectmodel/ImagePlaneGeometry.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dctk.h>

#include <vector>

namespace lines3dtest {

inline constexpr const char* kEnhancedCtClass = "1.2.840.10008.5.1.4.1.1.2.1";

inline SliceEdit AsEnhancedCt()
{
    return [](DcmDataset& data) { data.putAndInsertString(DCM_SOPClassUID, kEnhancedCtClass); };
}

inline SliceEdit WithoutOrientation()
{
    return [](DcmDataset& data) {
        data.findAndDeleteElement(DCM_ImageOrientationPatient);
        data.findAndDeleteElement(DCM_ImagePositionPatient);
    };
}

class Line3DScene : public SliceStackScene {
protected:
    void ImportMoreBeforeMainFrame() override
    {
        closePair = ImportSeries({ShiftedAlongNormal(10.0), ShiftedAlongNormal(10.003)});
        ASSERT_EQ(closePair.size(), 2u);
        std::vector<ImagePtr> images = ImportSeries({Then(ShiftedAlongNormal(kSliceGap), AsEnhancedCt())});
        ASSERT_EQ(images.size(), 1u);
        enhanced = images[0];
        images = ImportSeries({WithoutOrientation()});
        ASSERT_EQ(images.size(), 1u);
        withoutPlane = images[0];
        images = ImportSeries({ShiftedAlongNormal(kSliceGap)});
        ASSERT_EQ(images.size(), 1u);
        zeroSpacing = images[0];
        zeroSpacing->SetPixelSpacing(0, 0);
    }

    // The plane of an image of the scene.
    static zolib::Plane PlaneOf(const ImagePtr& image)
    {
        const ImagePlaneGeometry* geometry = image->GetPlaneGeometry();
        EXPECT_NE(geometry, nullptr);
        return geometry != nullptr ? geometry->GetPlane() : zolib::Plane{};
    }

    // The point at the normalised image point of slice k, moved `offset` mm along its normal.
    zolib::Point3 OnSlice(int k, const zolib::Point2& at, double offset = 0.0)
    {
        const ImagePlaneGeometry* geometry = stack[static_cast<std::size_t>(k)]->GetPlaneGeometry();
        EXPECT_NE(geometry, nullptr);
        if (geometry == nullptr)
            return {};
        return geometry->ImageToPatient(at) + geometry->GetPlane().GetNormal() * offset;
    }

    std::vector<ImagePtr> closePair;
    ImagePtr enhanced;
    ImagePtr withoutPlane;
    ImagePtr zeroSpacing;
};

}
