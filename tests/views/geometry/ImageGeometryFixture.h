#pragma once
// The fixture of the geometry answer tests: a copy of CT_small with rows 0.5 mm and columns
// 0.8 mm apart and a patient orientation, in a view of the geometry scene's own class.
#include "tests/views/geometry/GeometryScene.h"

#include <dcmtk/dcmdata/dcdeftag.h>

#include <gtest/gtest.h>

#include <vector>

namespace geometrytest {

class ImageGeometryTest : public GeometryScene {
protected:
    void SetUp() override
    {
        // Rows 0.5 mm apart, columns 0.8 mm apart, and the patient's left along the rows.
        const std::vector<ImagePtr> images = ImportSeries("1.2.826.0.1.3680043.8.498.72.1", 1, [](DcmDataset& data) {
            data.putAndInsertString(DCM_PixelSpacing, "0.5\\0.8");
            data.putAndInsertString(DCM_PatientOrientation, "L\\P");
        });
        ASSERT_EQ(images.size(), 1u);
        image = images[0];
        view = MakeGeometryView();
        ASSERT_NE(view, nullptr);
    }
    ImagePtr image;
    GeometryView* view = nullptr;
};

}
