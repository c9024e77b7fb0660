#pragma once
// The shutter-shape tests' scene: the zoom and pan of a 256 x 128 image (square pixels) in a
// 512 x 512 view at zoom 1, which shows it twice as large, 512 x 256 from view row 128: image
// point (x, y) lies at view pixel (2x, 128 + 2y). The source and target regions start as that
// displayed rectangle, as the bitmap view passes them.
#include "imagedata/Graph.h"
#include "imagedata/ZoomPan.h"
#include "platform/mfc/core/CRgn.h"
#include "tests/imagedata/GreyPhantomStage.h"
#include "tests/imagedata/TestSettingsProvider.h"
#include "tests/imagedata/TestViewProvider.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace shuttertest {

inline constexpr SIZE kImageSize{256, 128};
inline constexpr RECT kDisplayed{0, 128, 512, 384};

class ShutterGraph : public ::testing::Test {
protected:
    ShutterGraph()
    {
        view.clientWidth = 512;
        view.clientHeight = 512;
        view.zoom = 1;
        auto phantom = std::make_unique<ImageDataTests::GreyPhantomStage>(&graph);
        phantom->SetBytes(256, 128, 1, std::vector<std::uint8_t>(256 * 128, 100));
        graph.AppendStage(std::move(phantom));
        graph.AppendStage(std::make_unique<ImageData::ZoomPan>(&graph, view));
    }

    void SetUp() override
    {
        ASSERT_TRUE(source.CreateRectRgnIndirect(&kDisplayed));
        ASSERT_TRUE(target.CreateRectRgnIndirect(&kDisplayed));
    }

    static bool Holds(const CRgn& region, LONG x, LONG y) { return ::PtInRegion(region, x, y) != FALSE; }

    ImageDataTests::ScopedTestSettings settings;
    ImageDataTests::TestViewProvider view;
    ImageData::Graph graph;
    CRgn source;
    CRgn target;
};

// The region's bounding box as "(left, top, right, bottom)", for comparisons that print.
inline std::string BoxText(const CRgn& region)
{
    RECT box{};
    region.GetRgnBox(&box);
    return "(" + std::to_string(box.left) + ", " + std::to_string(box.top) + ", " + std::to_string(box.right) + ", " +
           std::to_string(box.bottom) + ")";
}

}
