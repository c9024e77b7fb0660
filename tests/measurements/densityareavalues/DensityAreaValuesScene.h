#pragma once
// The scene of the density area's values: images imported into the bridge scene's store (pydicom's
// CT_small, 16-bit phantoms written with DCMTK at test time) shown in the views' own image views
// of 512 x 512 cells with their pixels loaded, and areas whose outlines are set on those images
// straight from vertices in image pixels, as a stored area's are.
#include "measurements/objects/CMeasurementDensityArea.h"
#include "measurements/objects/CMeasurementPointGroup.h"
#include "objectmodel/Image.h"
#include "objectmodel/ImagePlaneGeometry.h"
#include "studies/ViewLoadQueue.h"
#include "tests/MessageQueue.h"
#include "tests/views/bridge/BridgeScene.h"
#include "tests/views/frames/FramePhantom.h"
#include "workspace/segments/ISegmentImageView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace densityareavaluestest {

using bridgetest::ImagePtr;

// The stored point of an image pixel position on the view's image: normalised, and through the
// image's plane geometry when it has one, as the view stores a point drawn on it.
inline zolib::Point3 StoredPointOf(CImageView& view, const zolib::Point2& pixel)
{
    const ImagePtr image = view.GetCurrentImage();
    const zolib::Point2 normalised{pixel.x / image->GetColumns(), pixel.y / image->GetRows()};
    const ImagePlaneGeometry* geometry = image->GetPlaneGeometry();
    if (geometry != nullptr && geometry->IsValid())
        return geometry->ImageToPatient(normalised);
    return zolib::Point3{normalised.x, normalised.y, -1.0};
}

// An area on the view's image whose outline runs through the vertices (image pixels), closed
// by the first again, with every value switch on.
inline utility::intrusive_ptr<CMeasurementDensityArea> MakeArea(CImageView* view,
                                                                const std::vector<zolib::Point2>& vertices)
{
    utility::intrusive_ptr<CMeasurementDensityArea> area(new CMeasurementDensityArea(nullptr));
    area->SetValueSwitches({true, true, true, true, true, true});
    const ImagePtr image = view->GetCurrentImage();
    for (const zolib::Point2& vertex : vertices)
        EXPECT_GT(area->AddPoint(StoredPointOf(*view, vertex), view, 0, image, CMeasurementPointGroup::NoPlane()), 0);
    EXPECT_GT(area->AddPoint(StoredPointOf(*view, vertices.front()), view, 0, image, CMeasurementPointGroup::NoPlane()),
              0);
    return area;
}

// The outline of the square of pixels [x0, x0 + size) x [y0, y0 + size), through the centres of
// its corner pixels, as the tracing leaves it.
inline std::vector<zolib::Point2> SquareOutline(double x0, double y0, double size)
{
    return {{x0 + 0.5, y0 + 0.5},
            {x0 + size - 0.5, y0 + 0.5},
            {x0 + size - 0.5, y0 + size - 0.5},
            {x0 + 0.5, y0 + size - 0.5}};
}

// The outline of the pixels |x - cx| + |y - cy| <= radius, through the centres of its four tips.
inline std::vector<zolib::Point2> DiamondOutline(double cx, double cy, double radius)
{
    return {{cx + 0.5, cy - radius + 0.5},
            {cx + radius + 0.5, cy + 0.5},
            {cx + 0.5, cy + radius + 0.5},
            {cx - radius + 0.5, cy + 0.5}};
}

class DensityAreaValuesScene : public bridgetest::BridgeScene {
protected:
    // pydicom's CT_small imported and shown in a new pane's image view; null when a step failed.
    CImageView* ShowCtSmall()
    {
        const ImagePtr image = ImportFile("CT_small.dcm");
        return image ? Show(image) : nullptr;
    }

    // A 16-bit phantom of 256 x 256 pixels written, filed and imported; its image, or null.
    ImagePtr ImportPhantom(const std::string& name, const std::function<std::uint16_t(int, int)>& value,
                           bool calibrated)
    {
        framestest::PhantomSpec spec;
        spec.frames = 1;
        spec.columns = 256;
        spec.rows = 256;
        spec.value = [value](int, int x, int y) { return value(x, y); };
        // Without plane geometry the phantom has no pixel spacing either.
        spec.planeGeometry = calibrated;
        spec.pixelSpacing = "0.5\\0.5";
        const std::string path = framestest::WritePhantom(raw, name, spec);
        return path.empty() ? nullptr : ImportPath(path);
    }

    static std::string PathOf(const char* name) { return std::string(QV_PYDICOM_TEST_FILES) + "/" + name; }
};

}
