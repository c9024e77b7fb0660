// How the cardiothoracic ratio draws on the mapped view (200 client pixels across the image):
// the shapes it records (three solid lines with arrows at both ends, taken in by their pen width,
// shadowed; the grabbed segment three times as wide; the dotted green guide lines of half of
// "CTRGuidelineLength" above and below the guided points while highlighted), worked out by hand
// on CT_small (84.667 mm a side) and on a phantom of 1000 x 1000 pixels of 0.2 mm, where the
// default 25 mm are 0.125 of the image; then pixel probes on a memory DC, kept as a PNG beside
// the test program.
#include "measurements/objects/CMeasurementSettings.h"
#include "measurements/objects/LineDrawing.h"
#include "platform/gdi/Png.h"
#include "platform/mfc/core/CDC.h"
#include "tests/TestProgramPaths.h"
#include "tests/measurements/ctr/CTRScene.h"
#include "tests/platform/gdi/GdiTestSupport.h"
#include "tests/views/frames/FramePhantom.h"
#include "views/drawers/ShadowDrawing.h"

#include <json/value.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ctr_draw_tests {

using ctrtest::CTRScene;
using ctrtest::ImagePtr;
using ctrtest::StoredSetting;

constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kGrey = RGB(96, 96, 96);

// One line as the recorder saw it.
struct DrawnLine {
    POINT from;
    POINT to;
    int width;
    std::string style;
    std::string mode;
    std::string ends;
    COLORREF colour;
};

bool operator==(POINT a, POINT b)
{
    return a.x == b.x && a.y == b.y;
}

class CTRDraw : public CTRScene {
protected:
    void ImportBeforeMainFrame() override
    {
        framestest::PhantomSpec spec;
        spec.frames = 1;
        spec.columns = 1000;
        spec.rows = 1000;
        spec.pixelSpacing = "0.2\\0.2";
        const std::string path = framestest::WritePhantom(raw, "ctr-phantom.dcm", spec);
        ASSERT_FALSE(path.empty());
        const auto object = Store(path);
        ASSERT_TRUE(object);
        const std::vector<ImagePtr> images = Load(object->GetStudyInstanceUID(), {object->GetSOPInstanceUID()});
        ASSERT_EQ(images.size(), 1u);
        phantom = images.front();
    }

    // The lines the ratio draws with the draw flags, as the recorder keeps them: its segments
    // (arrows at their ends) and its guides (green), not the lines its label boxes draw.
    std::vector<DrawnLine> DrawnLines(CMeasurementCTR& ctr, std::int32_t flags)
    {
        Json::Value records;
        gditest::MemorySurface surface(kCellSize, kCellSize);
        CDC dc;
        dc.Attach(surface.Dc());
        {
            ShadowDrawing::CPrimitivesRecorder recorder;
            recorder.AttachTo(records, "shapes");
            EXPECT_EQ(ctr.Draw(dc, view, flags), S_OK);
        }
        dc.Detach();
        std::vector<DrawnLine> lines;
        for (const Json::Value& record : records["shapes"]) {
            if (record["type"].asString() != "LINE")
                continue;

            const Json::Value& ends = record["ends"];
            const bool segment = ends[0]["endType"].asString() == "Arrow";
            const bool guide = static_cast<COLORREF>(record["color"].asUInt()) == kGreen;
            if (!segment && !guide)
                continue;
            lines.push_back({POINT{ends[0]["x"].asInt(), ends[0]["y"].asInt()},
                             POINT{ends[1]["x"].asInt(), ends[1]["y"].asInt()}, record["width"].asInt(),
                             record["style"].asString(), record["mode"].asString(),
                             ends[0]["endType"].asString() + "," + ends[1]["endType"].asString(),
                             static_cast<COLORREF>(record["color"].asUInt())});
        }
        return lines;
    }

    ImagePtr phantom;
};

TEST_F(CTRDraw, ThreeShadowedSegmentsWithArrowsAreTakenInByTheirPenWidth)
{
    const auto ctr = MakeCTR();
    const COLORREF colour = ctr->GetSettings().GetColorForView(view);
    const std::vector<DrawnLine> lines = DrawnLines(*ctr, 0);
    // Points 0 to 5 at (236, 276), (256, 276), (256, 286), (296, 286), (176, 326), (336, 326).
    const DrawnLine expected[] = {
        {{237, 276}, {255, 276}, 1, "Solid", "Object,Shadow", "Arrow,Arrow", colour},
        {{257, 286}, {295, 286}, 1, "Solid", "Object,Shadow", "Arrow,Arrow", colour},
        {{177, 326}, {335, 326}, 1, "Solid", "Object,Shadow", "Arrow,Arrow", colour},
    };
    ASSERT_EQ(lines.size(), std::size(expected));
    for (std::size_t k = 0; k < lines.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_TRUE(lines[k].from == expected[k].from) << lines[k].from.x << "," << lines[k].from.y;
        EXPECT_TRUE(lines[k].to == expected[k].to) << lines[k].to.x << "," << lines[k].to.y;
        EXPECT_EQ(lines[k].width, expected[k].width);
        EXPECT_EQ(lines[k].style, expected[k].style);
        EXPECT_EQ(lines[k].mode, expected[k].mode);
        EXPECT_EQ(lines[k].ends, expected[k].ends);
        EXPECT_EQ(lines[k].colour, expected[k].colour);
    }
}

TEST_F(CTRDraw, WhileHighlightedTheGrabbedSegmentIsThickAndItsEndsGetGuideLines)
{
    const auto ctr = MakeCTR();
    ctr->Grab(10);
    // 25 mm are 0.29527 of CT_small: 59.05 pixels above and below y 326.
    const struct {
        const char* name;
        std::int32_t flags;
        std::vector<int> widths;
        std::size_t guides;
    } rows[] = {
        {"hot, the segment moving", LineDrawing::kDrawHot | measurements::kHitSegment, {1, 1, 3}, 2},
        {"active, a label moving", LineDrawing::kDrawActive | measurements::kHitLabel, {3, 3, 3}, 2},
        {"not highlighted", measurements::kHitSegment, {1, 1, 1}, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::vector<DrawnLine> lines = DrawnLines(*ctr, row.flags);
        ASSERT_EQ(lines.size(), 3 + row.guides);
        for (std::size_t k = 0; k < 3; ++k)
            EXPECT_EQ(lines[k].width, row.widths[k]) << k;
        // The thick segment's ends go in by 3 pixels.
        if (row.widths[2] == 3) {
            EXPECT_EQ(lines[2].from.x, 179);
            EXPECT_EQ(lines[2].to.x, 333);
        }
        if (row.guides == 0)
            continue;
        const POINT guideEnds[][2] = {{{176, 267}, {176, 385}}, {{336, 267}, {336, 385}}};
        for (std::size_t g = 0; g < 2; ++g) {
            const DrawnLine& guide = lines[3 + g];
            EXPECT_TRUE(guide.from == guideEnds[g][0]) << guide.from.x << "," << guide.from.y;
            EXPECT_TRUE(guide.to == guideEnds[g][1]) << guide.to.x << "," << guide.to.y;
            EXPECT_EQ(guide.style, "Dot");
            EXPECT_EQ(guide.mode, "Object");
            EXPECT_EQ(guide.colour, kGreen);
            EXPECT_EQ(guide.width, 1);
            EXPECT_EQ(guide.ends, "None,None");
        }
    }
}

TEST_F(CTRDraw, OnAThousandPixelsOfPointTwoMillimetresTheDefaultGuideIsAnEighthOfTheImage)
{
    view->Show(phantom, 0);
    const auto ctr = MakeCTR();
    ASSERT_EQ(ctr->GetPointCount(), 6);
    // Point 1 moves: the guides of points 0 and 1; the midline's spans points 1 (y 276) and 2
    // (y 286), each 0.125 of 200 pixels beyond.
    ctr->Grab(1);
    const std::vector<DrawnLine> lines = DrawnLines(*ctr, LineDrawing::kDrawActive | measurements::kHitPoint);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_TRUE(lines[3].from == (POINT{236, 251})) << lines[3].from.y;
    EXPECT_TRUE(lines[3].to == (POINT{236, 301})) << lines[3].to.y;
    EXPECT_TRUE(lines[4].from == (POINT{256, 251})) << lines[4].from.y;
    EXPECT_TRUE(lines[4].to == (POINT{256, 311})) << lines[4].to.y;
}

TEST_F(CTRDraw, TheGuideLengthSettingChangesOrRemovesTheGuides)
{
    const auto ctr = MakeCTR();
    ctr->Grab(4);
    const std::int32_t flags = LineDrawing::kDrawHot | measurements::kHitPoint;
    const struct {
        const wchar_t* stored;
        std::size_t lines;
        LONG top; // of the first guide
    } rows[] = {{L"nan", 5, 267}, {L"inf", 5, 267}, {L"100", 5, 208}, {L"0", 3, 0}, {L"-3", 3, 0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << std::wstring(row.stored));
        const StoredSetting setting(L"CTRGuidelineLength", row.stored);
        const std::vector<DrawnLine> lines = DrawnLines(*ctr, flags);
        ASSERT_EQ(lines.size(), row.lines);
        if (row.lines == 5) {
            EXPECT_EQ(lines[3].from.y, row.top);
        }
    }
}

TEST_F(CTRDraw, TheArrowsAndDottedGuidesShowInThePixelsAndAreKeptAsAPicture)
{
    const auto ctr = MakeCTR();
    const COLORREF colour = ctr->GetSettings().GetColorForView(view);
    ctr->Grab(8);
    gditest::MemorySurface surface(kCellSize, kCellSize, kGrey);
    CDC dc;
    dc.Attach(surface.Dc());
    EXPECT_EQ(ctr->Draw(dc, view, LineDrawing::kDrawHot | measurements::kHitSegment), S_OK);
    dc.Detach();
    std::string error;
    EXPECT_TRUE(platform::WritePng(surface.Bitmap(), qvtest::BesideThisProgram("measurements-ctr-drawing.png"),
                                   platform::PngAlpha::Opaque, error))
        << error;

    // Segment 2-3 is 3 pixels wide along y 286, from x 259 to 293; its arrow heads open back from
    // the ends, above and below the line, and the middle of the line has none.
    EXPECT_EQ(surface.At(276, 286), colour);
    EXPECT_GT(surface.Count(colour, RECT{259, 279, 267, 284}), 0);
    EXPECT_GT(surface.Count(colour, RECT{285, 289, 294, 294}), 0);
    EXPECT_EQ(surface.Count(colour, RECT{272, 279, 281, 284}), 0);
    // Segment 4-5 stays one pixel wide.
    EXPECT_EQ(surface.At(300, 326), colour);
    EXPECT_NE(surface.At(300, 328), colour);
    // The guides of points 1 and 3: dotted (green and not green by turns) over their whole
    // length and nowhere else.
    for (const LONG x : {256L, 296L}) {
        SCOPED_TRACE(x);
        const int top = x == 256 ? 217 : 227;
        const int green = surface.Count(kGreen, RECT{x, top, x + 1, 346});
        EXPECT_GT(green, 30);
        EXPECT_LT(green, 346 - top);
        EXPECT_EQ(surface.Count(kGreen, RECT{x, 0, x + 1, top}), 0);
        EXPECT_EQ(surface.Count(kGreen, RECT{x, 346, x + 1, kCellSize}), 0);
    }
    EXPECT_EQ(surface.Count(kGreen, RECT{0, 0, 250, kCellSize}), 0);

    // Zoomed by 2.5 the boxes have room; the guide of point 3 reaches 2.5 times as far: from
    // y 256 + 2.5 * 200 * (0.65 - 0.295 - 0.5) = 183.4.
    view->zoom = 2.5;
    gditest::MemorySurface zoomed(kCellSize, kCellSize, kGrey);
    dc.Attach(zoomed.Dc());
    EXPECT_EQ(ctr->Draw(dc, view, LineDrawing::kDrawHot | measurements::kHitSegment), S_OK);
    dc.Detach();
    EXPECT_TRUE(platform::WritePng(zoomed.Bitmap(), qvtest::BesideThisProgram("measurements-ctr-drawing-zoomed.png"),
                                   platform::PngAlpha::Opaque, error))
        << error;
    EXPECT_EQ(zoomed.Count(kGreen, RECT{356, 0, 357, 183}), 0);
    EXPECT_GT(zoomed.Count(kGreen, RECT{356, 184, 357, 200}), 0);
}

}
