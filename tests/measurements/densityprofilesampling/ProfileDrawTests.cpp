// The density profile drawn on CT_small's view, its shapes read from the primitives recorder: the
// line once wide while the manager highlights the profile and once thin otherwise, the end being
// placed without a mark during creation, and the window polyline of each end.
#include "tests/measurements/densityprofile/ProfileScene.h"

#include "measurements/objects/LineDrawing.h"
#include "measurements/objects/MeasurementHitFlags.h"
#include "platform/mfc/core/CDC.h"
#include "tests/platform/gdi/GdiTestSupport.h"
#include "views/drawers/DrawerMetrics.h"
#include "views/drawers/ShadowDrawing.h"

#include <json/value.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace densityprofilesamplingtest {

using densityprofiletest::MakeProfile;
using densityprofiletest::Profile;
using densityprofiletest::ProfilePtr;

// The view's client size.
constexpr int kSurfaceSize = 512;

// The first line a draw of the profile records, and the draw's answer.
struct DrawnLine {
    // Starts as a failure until Draw answers. The line beside it stays a null value if no line was
    // recorded, which is why the tests check isObject before reading its fields.
    HRESULT result = E_FAIL;
    Json::Value line;
};

DrawnLine DrawFirstLine(Profile& profile, CBaseView* view, std::int32_t flags)
{
    gditest::MemorySurface surface(kSurfaceSize, kSurfaceSize);
    ShadowDrawing::CPrimitivesRecorder recorder;
    Json::Value record(Json::objectValue);
    // The recorder has to be attached before the draw, since the shapes are read back from this
    // record afterwards.
    recorder.AttachTo(record, "shapes");
    CDC dc;
    dc.Attach(surface.Dc());
    DrawnLine drawn;
    drawn.result = profile.Draw(dc, view, flags);
    // The device context belongs to the surface. Detaching it keeps the wrapper from deleting it
    // at the end of the function.
    dc.Detach();
    // Shapes of other types are passed over and the search stops at the first line. With nothing
    // recorded the loop does not run.
    for (const Json::Value& shape : record["shapes"]) {
        if (shape["type"].asString() == "LINE") {
            drawn.line = shape;
            break;
        }
    }
    return drawn;
}

class ProfileDrawing : public densityprofiletest::ProfileScene {};

TEST_F(ProfileDrawing, TheLineIsWideWhileTheManagerHighlightsTheProfile)
{
    CImageView* view = ShowCtSmall();
    ASSERT_NE(view, nullptr);
    const ProfilePtr profile = MakeProfile(view, {20.5, 60.5}, {100.5, 60.5});
    const int thin = views::GetLineWidthForView(view);
    // Highlighting takes two things together: a hot or active bit and a bit for the part that was
    // hit. The last two cases give one without the other and stay thin.
    const struct {
        const char* name;
        std::int32_t flags;
        int width;
    } cases[] = {
        {"not highlighted", 0, thin},
        {"hot, its segment", LineDrawing::kDrawHot | measurements::kHitSegment, 3 * thin},
        {"active, its label", LineDrawing::kDrawActive | measurements::kHitLabel, 3 * thin},
        {"hot without a state bit", LineDrawing::kDrawHot, thin},
        {"a state bit alone", measurements::kHitSegment, thin},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DrawnLine drawn = DrawFirstLine(*profile, view, c.flags);
        EXPECT_EQ(drawn.result, S_OK);
        ASSERT_TRUE(drawn.line.isObject());
        EXPECT_EQ(drawn.line["width"].asInt(), c.width);
        EXPECT_EQ(drawn.line["ends"][0]["endType"].asString(), "Diamond");
        EXPECT_EQ(drawn.line["ends"][1]["endType"].asString(), "Diamond");
    }
}

TEST_F(ProfileDrawing, TheEndBeingPlacedCarriesNoMarkDuringCreation)
{
    CImageView* view = ShowCtSmall();
    ASSERT_NE(view, nullptr);
    // Made without a view or points, so that both ends come from screen positions as they do
    // during creation.
    const ProfilePtr profile(new Profile(nullptr));
    std::int32_t flags = measurements::kHitCreating;
    ASSERT_GT(profile->AddPointAtScreen(POINT{150, 250}, view, flags), 0);
    // The second point starts on the same pixel as the first and becomes the hot one, index 1. The
    // move below then draws the line out from x = 150 to x = 350.
    ASSERT_GT(profile->AddPointAtScreen(POINT{150, 250}, view, flags), 0);
    ASSERT_EQ(profile->GetHotPoint(), 1);
    ASSERT_GE(profile->MovePoint(1, 0, POINT{350, 250}, view), 0);

    const DrawnLine placing = DrawFirstLine(*profile, view, measurements::kHitCreating);
    EXPECT_EQ(placing.result, S_OK);
    ASSERT_TRUE(placing.line.isObject());
    EXPECT_EQ(placing.line["ends"][0]["endType"].asString(), "Diamond");
    // Only the hot end loses its mark. The fixed end keeps its diamond in the same draw.
    EXPECT_EQ(placing.line["ends"][1]["endType"].asString(), "None");
    EXPECT_NEAR(placing.line["ends"][1]["x"].asInt(), 350, 1);

    // Once placed, the end carries its mark.
    const DrawnLine placed = DrawFirstLine(*profile, view, 0);
    ASSERT_TRUE(placed.line.isObject());
    EXPECT_EQ(placed.line["ends"][1]["endType"].asString(), "Diamond");
    // Null closes the graph windows of all views, so none is left open when the test ends.
    profile->CloseGraphWindows(nullptr);
}

TEST_F(ProfileDrawing, EachEndsPolylineRunsFromItToTheOtherEnd)
{
    CImageView* view = ShowCtSmall();
    ASSERT_NE(view, nullptr);
    // The line slopes, so its ends differ in both x and y and a swapped order shows in either
    // coordinate.
    const ProfilePtr profile = MakeProfile(view, {20.5, 60.5}, {100.5, 70.5});
    POINT first{};
    POINT second{};
    // These pixels, asked for by point index, are the reference for the polylines below.
    ASSERT_TRUE(profile->GetScreenPointByIndex(0, view, first, 0));
    ASSERT_TRUE(profile->GetScreenPointByIndex(1, view, second, 0));
    // A failed ASSERT leaves only this lambda, not the test. It still guards the reads of
    // points[0] and points[1] that follow it.
    const auto expectRun = [](const std::vector<zolib::Point2>& points, POINT from, POINT to) {
        ASSERT_EQ(points.size(), 2u);
        EXPECT_NEAR(points[0].x, from.x, 1.0);
        EXPECT_NEAR(points[0].y, from.y, 1.0);
        EXPECT_NEAR(points[1].x, to.x, 1.0);
        EXPECT_NEAR(points[1].y, to.y, 1.0);
    };
    std::vector<zolib::Point2> points;
    ASSERT_TRUE(profile->GetScreenPolyline(view, 0, 0, points, 0));
    expectRun(points, first, second);
    // Cleared before each call, so that the count of two covers that call's points alone, even if
    // it appends.
    points.clear();
    // The third argument picks the end the polyline starts from, so the same two points come back
    // in the opposite order.
    ASSERT_TRUE(profile->GetScreenPolyline(view, 0, 1, points, 0));
    expectRun(points, second, first);
    points.clear();
    EXPECT_FALSE(profile->GetScreenPolyline(view, 1, 0, points, 0));
}

}
