// Picking up a density area on its pixels and moving it by whole pixels: the hit test through the
// region's mask, the move that waits for the next draw, and the view left and entered again.
#include "tests/measurements/densityarea/DensityAreaScene.h"

#include "measurements/objects/MeasurementReleaseCodes.h"

namespace density_area_moving_tests {

using namespace densityareatest;

class DensityAreaMoving : public DensityAreaScene {
protected:
    std::int32_t Grab(CMeasurementDensityArea& area, POINT at) { return densityareatest::Grab(area, view, at); }

    // A mouse move with the button held, then the paint that follows it.
    void MoveTo(CMeasurementDensityArea& area, POINT to, std::int32_t flags)
    {
        EXPECT_TRUE(area.Drag(to, view, flags));
        area.ApplyPendingMove(view, flags);
    }

    static std::vector<zolib::Point2> Shifted(std::vector<zolib::Point2> points, double dx, double dy)
    {
        for (zolib::Point2& point : points)
            point = point + zolib::Point2{dx, dy};
        return points;
    }

    static PixelSet Shifted(const PixelSet& pixels, int dx, int dy)
    {
        PixelSet moved;
        for (const auto& [x, y] : pixels)
            moved.insert({x + dx, y + dy});
        return moved;
    }

    void ExpectVertices(CMeasurementDensityArea& area, const std::vector<zolib::Point2>& expected)
    {
        const std::vector<zolib::Point2> vertices = PixelVertices(area);
        ASSERT_EQ(vertices.size(), expected.size());
        for (std::size_t k = 0; k < vertices.size(); ++k) {
            EXPECT_NEAR(vertices[k].x, expected[k].x, 1e-9) << k;
            EXPECT_NEAR(vertices[k].y, expected[k].y, 1e-9) << k;
        }
    }
};

TEST_F(DensityAreaMoving, TheAreaMovesByTheWholePixelsTheMouseWentSinceThePress)
{
    struct Case {
        const char* name;
        // Where the mouse goes from the press, in image pixels, one paint after each.
        std::vector<zolib::Point2> moves;
        int dx;
        int dy;
    };
    const Case cases[] = {
        {"3.7 to the right", {{3.7, 0}}, 3, 0},
        {"3.7 to the left", {{-3.7, 0}}, -3, 0},
        {"down and right by parts of pixels", {{1.9, 2.4}}, 1, 2},
        {"less than a pixel", {{0.9, -0.6}}, 0, 0},
        // Each paint measures from the press, so parts of pixels never add up.
        {"on in steps of 2.6", {{2.6, 0}, {5.2, 0}, {7.8, 0}}, 7, 0},
        {"out beyond the image's left edge", {{-10.2, 0}}, -10, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AreaPtr area = DrawAreaAtPixels({{8.3, 8.3}, {16.7, 8.3}, {16.7, 16.7}, {8.3, 16.7}});
        const std::vector<zolib::Point2> drawn = PixelVertices(*area);
        const PixelSet region = RegionPixels(*area);
        const zolib::Point2 press{12.5, 12.5};
        const std::int32_t flags = Grab(*area, ClientOfPixel(press.x, press.y));
        EXPECT_EQ(flags, measurements::kHitHandle);
        EXPECT_EQ(area->GetDragPolygon().GetSize(), static_cast<int>(drawn.size()));
        for (const zolib::Point2& move : c.moves) {
            const zolib::Point2 to = press + move;
            std::int32_t dragFlags = flags;
            ASSERT_TRUE(area->Drag(ClientOfPixel(to.x, to.y), view, dragFlags));
            // The points wait for the paint.
            EXPECT_EQ(area->IsMoved(), move.x != 0 || move.y != 0);
            area->ApplyPendingMove(view, flags);
            EXPECT_FALSE(area->IsMoved());
        }
        ExpectVertices(*area, Shifted(drawn, c.dx, c.dy));
        EXPECT_EQ(RegionPixels(*area), Shifted(region, c.dx, c.dy)) << "the same pixels, moved";
        std::int32_t release = -1;
        area->GetHitFlags(release, view, flags);
        EXPECT_NE(release & measurements::kReleaseNotify, 0);
        EXPECT_EQ(release & (measurements::kReleaseUnite | measurements::kReleaseSubtract), 0);
        ExpectVertices(*area, Shifted(drawn, c.dx, c.dy));
    }
}

TEST_F(DensityAreaMoving, LeavingTheViewPutsTheAreaBackAndComingBackMovesItFromThePressAgain)
{
    const AreaPtr area = DrawAreaAtPixels({{8.3, 8.3}, {16.7, 8.3}, {16.7, 16.7}, {8.3, 16.7}});
    const std::vector<zolib::Point2> drawn = PixelVertices(*area);
    const std::int32_t flags = Grab(*area, ClientOfPixel(12.5, 12.5));
    MoveTo(*area, ClientOfPixel(16.2, 14.6), flags);
    ExpectVertices(*area, Shifted(drawn, 3, 2));

    // Out of the client area (512 x 512) to the right.
    std::int32_t dragFlags = flags;
    EXPECT_TRUE(area->Drag(POINT{600, 300}, view, dragFlags));
    ExpectVertices(*area, drawn);
    EXPECT_TRUE(area->GetMovedPolygon().GetSize() == 0);
    area->ApplyPendingMove(view, flags);
    ExpectVertices(*area, drawn);

    // Back in: the move counts from the press once more.
    MoveTo(*area, ClientOfPixel(13.7, 12.5), flags);
    ExpectVertices(*area, Shifted(drawn, 1, 0));
    MoveTo(*area, ClientOfPixel(12.5, 12.5), flags);
    ExpectVertices(*area, drawn);
}

// A phantom wider than high, shown as it is and turned by a quarter either way.
class DensityAreaMovingOnTurnedViews : public DensityAreaMoving {
protected:
    void ImportBeforeMainFrame() override
    {
        DensityAreaMoving::ImportBeforeMainFrame();
        oblong = ImportPhantom("oblong-phantom.dcm", kColumns, kRows);
        ASSERT_TRUE(oblong);
    }
    // The client point of an image position in the oblong phantom's pixels, however the view turns.
    POINT ClientOfOblongPixel(double x, double y)
    {
        const zolib::Point2 client = view->NormalizedToView(zolib::Point2{x / kColumns, y / kRows}, 0);
        return POINT{static_cast<LONG>(std::lround(client.x)), static_cast<LONG>(std::lround(client.y))};
    }
    std::vector<zolib::Point2> OblongVertices(CMeasurementDensityArea& area)
    {
        return PixelVertices(area, kColumns, kRows);
    }

    static constexpr int kColumns = 32;
    static constexpr int kRows = 16;
    labeltest::ImagePtr oblong;
};

TEST_F(DensityAreaMovingOnTurnedViews, TheMoveIsCountedInTheImagesPixelsHoweverTheViewTurnsIt)
{
    for (const int code : {0, 2, 3}) {
        SCOPED_TRACE(code);
        lineView->Show(oblong, 0);
        view->SetOrientationCode(code);
        AreaPtr area(new CMeasurementDensityArea(nullptr));
        const std::int32_t creation =
            BeginDrawing(*area, {ClientOfOblongPixel(8.3, 4.3), ClientOfOblongPixel(16.7, 4.3),
                                 ClientOfOblongPixel(16.7, 10.7), ClientOfOblongPixel(8.3, 10.7)});
        std::int32_t release = -1;
        area->GetHitFlags(release, view, creation);
        const std::vector<zolib::Point2> drawn = OblongVertices(*area);
        ASSERT_EQ(drawn.front().x, 8.5);
        ASSERT_EQ(drawn.front().y, 4.5);

        const POINT press = ClientOfOblongPixel(12.5, 7.5);
        const std::int32_t flags = Grab(*area, press);
        // The button held where it went down moves nothing.
        std::int32_t dragFlags = flags;
        EXPECT_TRUE(area->Drag(press, view, dragFlags));
        EXPECT_FALSE(area->IsMoved());
        MoveTo(*area, ClientOfOblongPixel(16.2, 7.5), flags);
        const std::vector<zolib::Point2> moved = OblongVertices(*area);
        ASSERT_EQ(moved.size(), drawn.size());
        for (std::size_t k = 0; k < moved.size(); ++k) {
            EXPECT_NEAR(moved[k].x, drawn[k].x + 3, 1e-9) << k;
            EXPECT_NEAR(moved[k].y, drawn[k].y, 1e-9) << k;
        }
    }
}

// The area with the region its values were last computed over.
class RecordingArea : public CMeasurementDensityArea {
public:
    RecordingArea() : CMeasurementDensityArea(nullptr) {}
    bool UpdateValues(CBaseView* view, bool, std::int32_t flags) override
    {
        measurements::RegionBounds bounds;
        const std::unique_ptr<zolib::Bitmap> mask = GetRegionMask(view, bounds, flags);
        measured = mask ? PixelsOfMask(*mask, bounds) : PixelSet{};
        return true;
    }
    PixelSet measured;
};

TEST_F(DensityAreaMoving, TheValuesOfAnAreaPutBackAreThoseOfWhereItIsShown)
{
    utility::intrusive_ptr<RecordingArea> area(new RecordingArea);
    const std::int32_t creation = BeginDrawing(*area, {ClientOfPixel(8.3, 8.3), ClientOfPixel(16.7, 8.3),
                                                       ClientOfPixel(16.7, 16.7), ClientOfPixel(8.3, 16.7)});
    std::int32_t release = -1;
    area->GetHitFlags(release, view, creation);
    EXPECT_EQ(area->measured, Square(8, 8, 16, 16));
    const std::int32_t flags = Grab(*area, ClientOfPixel(12.5, 12.5));
    MoveTo(*area, ClientOfPixel(17.5, 12.5), flags);
    ASSERT_EQ(RegionPixels(*area), Square(13, 8, 21, 16));
    std::int32_t dragFlags = flags;
    EXPECT_TRUE(area->Drag(POINT{600, 300}, view, dragFlags));
    EXPECT_EQ(RegionPixels(*area), Square(8, 8, 16, 16));
    EXPECT_EQ(area->measured, Square(8, 8, 16, 16));
}

TEST_F(DensityAreaMoving, OnlyAPixelOfTheRegionHitsTheArea)
{
    // An L: the left column and the top row of a square, so that its box holds pixels it does not.
    const AreaPtr area =
        DrawAreaAtPixels({{0.3, 4.3}, {20.7, 4.3}, {20.7, 10.7}, {10.7, 10.7}, {10.7, 20.7}, {0.3, 20.7}});
    ASSERT_EQ(RegionPixels(*area), [] {
        PixelSet l = Square(0, 4, 20, 10);
        const PixelSet leg = Square(0, 4, 10, 20);
        l.insert(leg.begin(), leg.end());
        return l;
    }());
    struct Case {
        const char* name;
        POINT client;
        std::int32_t hit;
    };
    const Case cases[] = {
        {"inside the leg", ClientOfPixel(5.5, 18.5), 0},
        {"inside the top row", ClientOfPixel(18.5, 6.5), 0},
        {"on the outline's first pixel", ClientOfPixel(0.1, 4.1), 0},
        {"on the last pixel of the corner", ClientOfPixel(20.9, 10.9), 0},
        {"in the box, off the region", ClientOfPixel(15.5, 15.5), -1},
        {"just past the inner corner", ClientOfPixel(11.1, 11.1), -1},
        {"just above the top row", ClientOfPixel(6.5, 3.9), -1},
        // Left of the image lies pixel -1, not pixel 0.
        {"just left of the image beside the leg", ClientOfPixel(-0.4, 12.5), -1},
        {"outside the box", ClientOfPixel(26.5, 26.5), -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(area->HitTestPoint(c.client, view, 0), c.hit);
    }
    // An area with no region is never hit.
    AreaPtr none(new CMeasurementDensityArea(nullptr));
    EXPECT_EQ(none->HitTestPoint(ClientOfPixel(5.5, 18.5), view, 0), -1);
    // Nor is one whose point 0 has no place on a view showing another image.
    lineView->Show(image, 0);
    POINT first{0, 0};
    ASSERT_FALSE(area->GetScreenPoint(0, 0, view, first, 0));
    EXPECT_EQ(area->HitTestPoint(ClientOfPixel(5.5, 18.5), view, 0), -1);
}

}
