#pragma once
// The scene of the density area's view tests: the line scene's mapped image view (a real image
// view with the main frame and the headless monitor) showing a phantom of 256 x 256 16-bit pixels
// written with DCMTK at test time (pixel (x, y) stores x + 256 y), zoomed so that image pixel p
// covers client pixels 2 p and 2 p + 1: a pixel centre p + 0.5 lies at client 2 p + 1. Areas are
// made there with their outline set vertex by vertex in image pixels, as a traced outline lies
// (through pixel centres, closed by repeating the first vertex); a print cell on the same mapping.
#include "measurements/objects/CMeasurementDensityArea.h"
#include "measurements/objects/CMeasurementPointGroup.h"
#include "measurements/objects/CMeasurementSettings.h"
#include "objectmodel/ImagePlaneGeometry.h"
#include "tests/measurements/densityarea/AreaGrab.h"
#include "tests/measurements/distance/DistanceScene.h"
#include "tests/measurements/ellipse/EllipseScene.h"
#include "tests/measurements/line/LineScene.h"
#include "tests/views/frames/FramePhantom.h"

#include <json/value.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace densityareaviewtest {

using ImagePtr = utility::intrusive_ptr<odm::Image>;
using densityareatest::Grab;

inline constexpr int kPhantomSide = 256;
// The mapped view shows the image 200 zoom client pixels wide: 512, two per image pixel.
inline constexpr double kTwoClientPixelsZoom = 2.0 * kPhantomSide / labeltest::kImagePixels;

// The client point of an image point given in pixels.
inline POINT ClientOfPixel(double x, double y)
{
    return POINT{static_cast<LONG>(std::lround(2 * x)), static_cast<LONG>(std::lround(2 * y))};
}

// An L of pixels (60, 60) to (119, 89) and (60, 90) to (89, 139), traced through the centres of
// its boundary pixels and closed; and the same in client pixels.
inline const std::vector<zolib::Point2> kLShape{{60.5, 60.5},  {119.5, 60.5}, {119.5, 89.5}, {89.5, 89.5},
                                                {89.5, 139.5}, {60.5, 139.5}, {60.5, 60.5}};
inline const std::vector<POINT> kLShapeClient{{121, 121}, {239, 121}, {239, 179}, {179, 179},
                                              {179, 279}, {121, 279}, {121, 121}};

// The density area with its values counted (and, with `countOnly`, not computed: on views that
// lend no pixels) and its transversal binding open to the tests.
class AreaUnderTest : public CMeasurementDensityArea {
public:
    AreaUnderTest() : CMeasurementDensityArea(nullptr) {}

    using CMeasurement::SetLoaded;
    using CMeasurement::SetTransversalId;

    bool UpdateValues(CBaseView* view, bool force, std::int32_t flags) override
    {
        ++valueUpdates;
        return countOnly || CMeasurementDensityArea::UpdateValues(view, force, flags);
    }

    int valueUpdates = 0;
    bool countOnly = false;
};

// Group 0 of the area made on the image at its frame, vertex by vertex in the image's pixels.
inline void SetOutline(CMeasurementDensityArea& area, const ImagePtr& image, const std::vector<zolib::Point2>& pixels,
                       std::int32_t frame = 0)
{
    ImagePlaneGeometry geometry;
    ASSERT_TRUE(image && image->CopyPlaneGeometry(geometry) && geometry.IsValid());
    const double width = image->GetColumns();
    const double height = image->GetRows();
    auto group = std::make_unique<CMeasurementPointGroup>(0);
    for (const zolib::Point2& pixel : pixels)
        ASSERT_GT(
            group->AttachToImage(geometry.ImageToPatient({pixel.x / width, pixel.y / height}), image, frame, area), 0);
    area.AddGroup(std::move(group));
}

// The outline through the pixel centres of the square of `side` pixels from (left, top), closed.
inline std::vector<zolib::Point2> SquareOutline(double left, double top, double side)
{
    const double first = 0.5;
    const double last = side - 0.5;
    return {{left + first, top + first},
            {left + last, top + first},
            {left + last, top + last},
            {left + first, top + last},
            {left + first, top + first}};
}

// What a measurement's Draw answered and the polylines it drew in its colour for the view, in
// drawing order (its label boxes draw no polylines).
struct OutlineDrawing {
    HRESULT result = E_FAIL;
    std::vector<Json::Value> outlines;
};

inline OutlineDrawing DrawOutlines(CMeasurement& area, CBaseView* view, std::int32_t flags)
{
    OutlineDrawing drawing;
    const Json::Value shapes = ellipsetest::RecordShapes([&](CDC& dc) { drawing.result = area.Draw(dc, view, flags); });
    const COLORREF colour = area.GetSettings().GetColorForView(view);
    for (const Json::Value& record : shapes)
        if (record["type"].asString() == "POLYLINE" && static_cast<COLORREF>(record["color"].asUInt()) == colour)
            drawing.outlines.push_back(record);
    return drawing;
}

class AreaViewScene : public linetest::LineScene {
protected:
    void TearDown() override
    {
        printCell.reset();
        LineScene::TearDown();
    }

    void ImportBeforeMainFrame() override
    {
        framestest::PhantomSpec spec;
        spec.frames = 1;
        spec.columns = kPhantomSide;
        spec.rows = kPhantomSide;
        spec.value = [](int, int x, int y) { return static_cast<std::uint16_t>(x + kPhantomSide * y); };
        spec.pixelSpacing = "0.5\\0.5";
        const std::string path = framestest::WritePhantom(raw, "area-phantom.dcm", spec);
        ASSERT_FALSE(path.empty());
        const auto object = Store(path);
        ASSERT_TRUE(object);
        const std::vector<ImagePtr> images = Load(object->GetStudyInstanceUID(), {object->GetSOPInstanceUID()});
        ASSERT_EQ(images.size(), 1u);
        phantom = images.front();
        ASSERT_EQ(phantom->GetColumns(), kPhantomSide);
        ASSERT_EQ(phantom->GetRows(), kPhantomSide);
        ctSmall = image;
        image = phantom;
        lineView->Show(phantom, 0);
        lineView->zoom = kTwoClientPixelsZoom;
    }

    // An area whose outline runs through the pixels on the phantom.
    utility::intrusive_ptr<AreaUnderTest> MakeArea(const std::vector<zolib::Point2>& pixels)
    {
        utility::intrusive_ptr<AreaUnderTest> area(new AreaUnderTest());
        SetOutline(*area, phantom, pixels);
        return area;
    }

    // A print cell in the pane on the view's mapping, showing the phantom; null when its window
    // cannot be made.
    distancetest::PrintCellView* MakePrintCell()
    {
        printCell = std::make_unique<distancetest::PrintCellView>();
        if (pane == nullptr || !printCell->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, RECT{0, 0, kCellSize, kCellSize},
                                                  pane, CImageView::kImageViewControlId + 1))
            return nullptr;
        printCell->zoom = lineView->zoom;
        printCell->Show(phantom, 0);
        return printCell.get();
    }

    ImagePtr phantom;
    // The scene's CT_small, which the view showed before the phantom.
    ImagePtr ctSmall;
    std::unique_ptr<distancetest::PrintCellView> printCell;
};

}
