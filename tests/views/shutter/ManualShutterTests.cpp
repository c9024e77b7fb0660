// The manual display shutter of a bitmap view drawn with the shutter tools: CT_small in a 512 x 512
// image view, a rectangle or ellipse press whose tracker (a stand-in that ends its mouse loop at
// once) reports the rectangle the user dragged, and the next paint of the view, which leaves the
// picture inside the shutter and fills the rest of the image with the background colour.
#include "tests/TestProgramPaths.h"
#include "tests/views/draw/ImageViewDrawScene.h"
#include "tests/views/shutter/ShutterServicesStandIn.h"

#include "frames/generic/ViewModes.h"
#include "platform/mfc/core/CRect.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace shuttertest {
namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);

class ManualShutter : public drawtest::ImageViewDrawScene {
protected:
    void SetUp() override
    {
        m_viewNeighbours.emplace(std::make_unique<StandInViewServices>(tracker, label, journal));
        graph = ShowCtSmall();
        ASSERT_NE(graph, nullptr);
        view = factoryView;
        // CT_small fills the cell, four view pixels per image pixel.
        picture = PictureOf(*graph, BitmapRectOf(*graph), kWhite, kCellSize, kCellSize);
    }
    void TearDown() override { m_viewNeighbours.reset(); }

    RECT ShutterRect()
    {
        RECT shutter{0, 0, 0, 0};
        EXPECT_TRUE(view->GetShutterRect(shutter, nullptr));
        return shutter;
    }

    TrackerAnswers tracker;
    LabelAnswers label;
    Journal journal;
    ImageData::Graph* graph = nullptr;
    CImageView* view = nullptr;
    drawtest::Picture picture;

private:
    std::optional<viewstest::ViewNeighboursScope> m_viewNeighbours;
};

TEST_F(ManualShutter, ADraggedRectangleShrunkByOneBecomesTheShutterAndThePaintFillsOutsideIt)
{
    tracker.dragged = RECT{100, 60, 301, 221};
    view->OnShutterRectangleButtonDown(MK_LBUTTON, POINT{100, 60});

    EXPECT_EQ(tracker.createdOver.right - tracker.createdOver.left, 0) << "no shutter yet: an empty tracker";
    EXPECT_TRUE(tracker.trackedNew) << "without a tracker a new rectangle is dragged";
    EXPECT_TRUE(view->HasManualShutter());
    const RECT shutter = ShutterRect();
    // The corners go to normalised image points and back: at four view pixels per image pixel
    // nothing is lost on the way.
    EXPECT_EQ(shutter.left, 101);
    EXPECT_EQ(shutter.top, 61);
    EXPECT_EQ(shutter.right, 300);
    EXPECT_EQ(shutter.bottom, 220);
    EXPECT_EQ(view->GetActionCode(0, POINT{0, 0}), 0);

    Paint(*view);
    const Json::Value& record = DrawContextOf(*view)["manualShutter"];
    EXPECT_EQ(record["type"].asString(), "RECTANGLE");
    EXPECT_EQ(record["left"].asInt(), shutter.left);
    EXPECT_EQ(record["bottom"].asInt(), shutter.bottom);

    // Inside the shutter the picture, outside it the background; the one-pixel band along the
    // shutter's edge is left out of the count.
    drawtest::Picture expected = picture;
    CRect inner(shutter);
    inner.DeflateRect(1, 1);
    CRect outer(shutter);
    outer.InflateRect(1, 1);
    int insideKept = 0;
    for (int y = 0; y < kCellSize; ++y)
        for (int x = 0; x < kCellSize; ++x) {
            const POINT at{x, y};
            if (outer.PtInRect(at) && !inner.PtInRect(at))
                expected.pixels[std::size_t(y) * kCellSize + std::size_t(x)] = CLR_INVALID;
            else if (!inner.PtInRect(at))
                expected.pixels[std::size_t(y) * kCellSize + std::size_t(x)] = kWhite;
            else if (expected.At(x, y) != kWhite)
                ++insideKept;
        }
    EXPECT_GT(insideKept, 1000) << "the shutter keeps part of the image";
    int differences = 0;
    std::string first;
    for (int y = 0; y < kCellSize; ++y)
        for (int x = 0; x < kCellSize; ++x) {
            if (expected.At(x, y) == CLR_INVALID)
                continue;
            COLORREF shown = CLR_INVALID;
            if (!screen->ReadWindowPixel(host.window.m_hWnd, POINT{x, y}, shown) || shown != expected.At(x, y))
                if (differences++ == 0)
                    first = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
        }
    EXPECT_EQ(differences, 0) << "first at " << first;
    std::string error;
    EXPECT_TRUE(screen->SaveWindowScreenshot(host.window.m_hWnd,
                                             qvtest::BesideThisProgram("views-manual-shutter-rectangle.png"), error))
        << error;
}

TEST_F(ManualShutter, TheEllipseToolStoresAnEllipseThatLeavesTheCornersOfItsRectangleOutside)
{
    tracker.dragged = RECT{99, 99, 401, 301};
    view->OnShutterEllipseButtonDown(MK_LBUTTON, POINT{99, 99});
    EXPECT_TRUE(view->HasManualShutter());
    Paint(*view);
    EXPECT_EQ(DrawContextOf(*view)["manualShutter"]["type"].asString(), "ELLIPSE");

    const RECT shutter = ShutterRect();
    const struct {
        const char* name;
        POINT point;
        bool inside;
    } probes[] = {
        {"centre", {(shutter.left + shutter.right) / 2, (shutter.top + shutter.bottom) / 2}, true},
        {"top-left corner of the rectangle", {shutter.left + 3, shutter.top + 3}, false},
        {"bottom-right corner of the rectangle", {shutter.right - 4, shutter.bottom - 4}, false},
        {"outside the rectangle", {20, 450}, false},
    };
    for (const auto& probe : probes) {
        SCOPED_TRACE(probe.name);
        COLORREF shown = CLR_INVALID;
        ASSERT_TRUE(screen->ReadWindowPixel(host.window.m_hWnd, probe.point, shown));
        EXPECT_EQ(shown, probe.inside ? picture.At(probe.point.x, probe.point.y) : kWhite);
    }
}

TEST_F(ManualShutter, AnUnfinishedDragOrNoTrackerLeavesTheViewWithoutShutter)
{
    const struct {
        const char* name;
        bool canCreate;
        bool finished;
    } cases[] = {
        {"the user gave up the drag", true, false},
        {"no tracker can be made", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tracker.canCreate = c.canCreate;
        tracker.finished = c.finished;
        tracker.dragged = RECT{100, 100, 200, 200};
        view->OnShutterRectangleButtonDown(MK_LBUTTON, POINT{100, 100});
        EXPECT_FALSE(view->HasManualShutter());
        EXPECT_EQ(view->GetActionCode(0, POINT{0, 0}), 0);
        view->ClearManualShutter();
        EXPECT_EQ(tracker.live, 0) << "clearing the shutter destroys its tracker";
    }
}

TEST_F(ManualShutter, EditingMovesTheShutterWithItsTypeAndAnEmptyRectangleClearsIt)
{
    // Without a tracker the edit press does nothing.
    view->OnShutterEditButtonDown(MK_LBUTTON, POINT{150, 150});
    EXPECT_EQ(journal.Count("track"), 0);

    tracker.dragged = RECT{100, 100, 301, 301};
    view->OnShutterEllipseButtonDown(MK_LBUTTON, POINT{100, 100});
    EXPECT_EQ(view->GetActionCode(0, POINT{0, 0}), 0);
    EXPECT_EQ(tracker.live, 0) << "with code 0 the drag's tracker is not left behind";
    // The mouse over the shutter: hover, with a tracker over it for the edit.
    view->SetCurrentAction(frames::VM_SHUTTER_HI, false);
    ASSERT_EQ(tracker.live, 1);
    tracker.dragged = RECT{200, 200, 401, 401};
    view->OnShutterEditButtonDown(MK_LBUTTON, POINT{150, 150});
    EXPECT_EQ(journal.Count("track"), 1);
    EXPECT_EQ(view->GetActionCode(0, POINT{0, 0}), 0);
    EXPECT_EQ(tracker.live, 0) << "nor the edit's";
    const RECT moved = ShutterRect();
    EXPECT_EQ(moved.left, 201);
    EXPECT_EQ(moved.right, 400);
    Paint(*view);
    EXPECT_EQ(DrawContextOf(*view)["manualShutter"]["type"].asString(), "ELLIPSE") << "the edit keeps the type";

    view->SetManualShutter(RECT{10, 10, 10, 50}, 1);
    EXPECT_FALSE(view->HasManualShutter());
    EXPECT_EQ(tracker.live, 0);
    RECT none{};
    EXPECT_FALSE(view->GetShutterRect(none, nullptr)) << "the corners are back at the origin";
}

TEST_F(ManualShutter, APointIsInTheShutterOnlyInsideItsRectangleAndOnlyForTheTwoShapes)
{
    view->SetManualShutter(RECT{100, 100, 200, 200}, 1);
    const RECT shutter = ShutterRect();
    EXPECT_TRUE(view->IsPointInShutter(POINT{(shutter.left + shutter.right) / 2, (shutter.top + shutter.bottom) / 2}));
    EXPECT_FALSE(view->IsPointInShutter(POINT{shutter.left - 2, shutter.top}));
    // The base's form with normalised corners and another type: no manual shutter to be in.
    view->SetManualShutter(3, zolib::Point2{0.25, 0.25}, zolib::Point2{0.75, 0.75});
    EXPECT_FALSE(view->HasManualShutter());
    EXPECT_FALSE(view->IsPointInShutter(POINT{256, 256}));
    view->SetManualShutter(2, zolib::Point2{0.25, 0.25}, zolib::Point2{0.75, 0.75});
    EXPECT_TRUE(view->IsPointInShutter(POINT{256, 256}));
}

}
}
