#pragma once
// The scene of the density-area tests: the line scene's mapped image view (which names the series
// of its image) showing a 32 x 32 phantom of 16-bit values written with DCMTK, at the zoom that
// makes one image pixel ten client pixels: pixel (x, y) covers the client square from
// (96 + 10 x, 96 + 10 y), so that the image lies on the client square (96, 96) to (416, 416).
// Areas are drawn there as the manager draws them: the press begins the creation with the cursor
// at the press, every further mouse point is a drag, and the release asks for the hit flags.
#include "core/geometry/Bitmap.h"
#include "core/geometry/FreemanCode.h"
#include "measurements/objects/CMeasurementDensityArea.h"
#include "measurements/objects/CMeasurementPointGroup.h"
#include "measurements/objects/MeasurementHitFlags.h"
#include "platform/window/InputFunctions.h"
#include "tests/measurements/CreationDriver.h"
#include "tests/measurements/HeldKey.h"
#include "tests/measurements/densityarea/AreaGrab.h"
#include "tests/measurements/line/LineScene.h"
#include "tests/platform/mfc/HeadlessDialogTest.h"
#include "tests/views/frames/FramePhantom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace densityareatest {

using AreaPtr = utility::intrusive_ptr<CMeasurementDensityArea>;
using Pixel = std::pair<int, int>;
using PixelSet = std::set<Pixel>;

inline constexpr int kPhantomSide = 32;
inline constexpr double kClientPerPixel = 10.0;
inline constexpr double kImageLeft = 96.0;
// 200 client pixels times this zoom are the image's 320.
inline constexpr double kZoom = 1.6;

// The client point of an image position given in pixels (x = 10.5 is the centre of column 10).
inline POINT ClientOfPixel(double x, double y)
{
    return POINT{static_cast<LONG>(std::lround(kImageLeft + kClientPerPixel * x)),
                 static_cast<LONG>(std::lround(kImageLeft + kClientPerPixel * y))};
}

// The pixels of every square from (left, top) to (right, bottom), both included.
inline PixelSet Square(int left, int top, int right, int bottom)
{
    PixelSet pixels;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            pixels.insert({x, y});
    return pixels;
}

// The set pixels of a region mask, as the image pixels they stand for.
inline PixelSet PixelsOfMask(const zolib::Bitmap& mask, const measurements::RegionBounds& bounds)
{
    PixelSet pixels;
    for (int j = 0; j < mask.GetHeight(); ++j)
        for (int i = 0; i < mask.GetWidth(); ++i)
            if (mask.GetAt(i, j) != 0)
                pixels.insert({bounds.minX - 1 + i, bounds.minY - 1 + j});
    return pixels;
}

using measurementtest::HeldKey;

class DensityAreaScene : public linetest::LineScene {
protected:
    void ImportBeforeMainFrame() override
    {
        phantom = ImportPhantom("density-area-phantom.dcm", kPhantomSide, kPhantomSide);
        ASSERT_TRUE(phantom);
    }
    // A single-frame phantom of the size (value 1000 + 100 y + x, cut to 16 bits) written with
    // DCMTK and imported; its image, or null.
    labeltest::ImagePtr ImportPhantom(const std::string& name, int columns, int rows)
    {
        framestest::PhantomSpec spec;
        spec.frames = 1;
        spec.columns = columns;
        spec.rows = rows;
        spec.value = [](int, int x, int y) { return static_cast<std::uint16_t>(1000 + 100 * y + x); };
        const std::string path = framestest::WritePhantom(raw, name, spec);
        const auto object = path.empty() ? nullptr : Store(path);
        if (!object)
            return nullptr;
        const std::vector<labeltest::ImagePtr> images =
            Load(object->GetStudyInstanceUID(), {object->GetSOPInstanceUID()});
        return images.size() == 1 ? images.front() : nullptr;
    }
    void SetUp() override
    {
        LineScene::SetUp();
        if (HasFatalFailure())
            return;
        lineView->Show(phantom, 0);
        lineView->zoom = kZoom;
    }
    void TearDown() override
    {
        platform::ResetInputState();
        LineScene::TearDown();
    }

    // A new area pressed at the first client point and dragged through the others, the button still
    // held: the creation flags the manager keeps.
    std::int32_t BeginDrawing(CMeasurementDensityArea& area, const std::vector<POINT>& path)
    {
        measurementtest::CreationDriver driver(area, view);
        const std::int32_t flags = driver.Press(path.front());
        for (std::size_t k = 1; k < path.size(); ++k)
            driver.MoveTo(path[k]);
        return flags;
    }

    // An area drawn along the client points and let go at the last: the answer of the release.
    AreaPtr DrawArea(const std::vector<POINT>& path, std::int32_t* release = nullptr)
    {
        AreaPtr area(new CMeasurementDensityArea(nullptr));
        const std::int32_t flags = BeginDrawing(*area, path);
        std::int32_t answer = -1;
        area->GetHitFlags(answer, view, flags);
        if (release != nullptr)
            *release = answer;
        return area;
    }

    // The same along image positions in pixels.
    AreaPtr DrawAreaAtPixels(const std::vector<zolib::Point2>& path, std::int32_t* release = nullptr)
    {
        std::vector<POINT> clients;
        for (const zolib::Point2& point : path)
            clients.push_back(ClientOfPixel(point.x, point.y));
        return DrawArea(clients, release);
    }

    // The outline's vertices on the view in the pixels of an image of columns x rows.
    std::vector<zolib::Point2> PixelVertices(CMeasurementDensityArea& area, int columns = kPhantomSide,
                                             int rows = kPhantomSide)
    {
        std::vector<zolib::Point2> vertices;
        for (std::int32_t k = 0; k < area.GetPointCount(); ++k) {
            zolib::Point3 point;
            EXPECT_TRUE(area.GetPoint(k, 0, view, point, 0));
            vertices.emplace_back(point.x * columns, point.y * rows);
        }
        return vertices;
    }

    // The pixels of the area's region on the view; empty without a mask.
    PixelSet RegionPixels(CMeasurementDensityArea& area)
    {
        measurements::RegionBounds bounds;
        const std::unique_ptr<zolib::Bitmap> mask = area.GetRegionMask(view, bounds, 0);
        return mask ? PixelsOfMask(*mask, bounds) : PixelSet{};
    }

    labeltest::ImagePtr phantom;
};

}
