// The pointer over the section lines of the CT fixture's views: which line and part a move
// highlights, the cursor it gives, the sections' frame highlight, and the slab band.
#include "core/geometry/Line2.h"
#include "mpr/lines/SectionLine.h"
#include "mpr/lines/SectionLineTracker.h"
#include "mpr/sections/SectionOrientation.h"
#include "platform/resources/ImageResources.h"
#include "platform/resources/ResourceModule.h"
#include "tests/mpr/lines/SectionLineMouseScene.h"
#include "views/neighbours/Sections.h"

#include <gtest/gtest.h>
#include <json/value.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <tuple>

namespace mprtest {
namespace {

using SectionLineHover = SectionLineMouseScene;

// The sagittal plane through the volume's centre turned about the patient's z axis, so that its
// line in an axial view leans by the angle from the vertical.
zolib::Plane TurnedSagittal(const zolib::Point3& centre, double radians)
{
    return zolib::Plane(centre, zolib::Point3{std::cos(radians), -std::sin(radians), 0.0});
}

TEST_F(SectionLineHover, APointOnALineHighlightsItWithTheArrowAcrossIt)
{
    const mpr::SectionLineSegment sagittalLine = PixelSegment(sagittal, *imageView);
    const mpr::SectionLineSegment coronalLine = PixelSegment(coronal, *imageView);
    ASSERT_NEAR(sagittalLine.first.x, sagittalLine.second.x, 1e-6) << "the sagittal line stands upright";
    ASSERT_NEAR(coronalLine.first.y, coronalLine.second.y, 1e-6) << "the coronal line lies flat";
    const POINT crossing{static_cast<LONG>(std::lround(sagittalLine.first.x)),
                         static_cast<LONG>(std::lround(coronalLine.first.y))};
    const struct {
        const char* what;
        POINT point;
        std::int32_t sagittalState;
        std::int32_t coronalState;
        std::uint16_t cursor; // 0: none
    } cases[] = {
        {"on the upright sagittal line", Along(sagittalLine, 0.3), 1, 0, mpr::kLineCursorWestEast},
        {"a pixel beside it", Shifted(Along(sagittalLine, 0.3), 2, 0), 1, 0, mpr::kLineCursorWestEast},
        {"on the flat coronal line", Along(coronalLine, 0.7), 0, 1, mpr::kLineCursorNorthSouth},
        {"where the two cross", crossing, 1, 1, mpr::kLineCursorMove},
        {"off both", Shifted(crossing, 25, 25), 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MoveTo(*imageView, c.point);
        EXPECT_EQ(LineOf(sagittal).GetState(), c.sagittalState);
        EXPECT_EQ(LineOf(coronal).GetState(), c.coronalState);
        EXPECT_EQ(views::GetSectionServices().IsSectionLineHighlighted(), c.cursor != 0);
        EXPECT_EQ(views::GetSectionServices().GetSectionLineCursor(*imageView, c.point),
                  c.cursor != 0 ? Loaded(c.cursor) : nullptr);
        EXPECT_EQ(sagittal->GetSectionHighlight(), c.sagittalState != 0 ? 1 : 0) << "the frame of its view";
        EXPECT_EQ(coronal->GetSectionHighlight(), c.coronalState != 0 ? 1 : 0);
    }
}

TEST_F(SectionLineHover, TheArrowFollowsTheSlopeOfTheLineAcrossItsLimits)
{
    const zolib::Point3 centre = sagittal->GetSectionObject().GetVolumeObject()->GetCenter();
    // The slope is the line's run across per row down the view (dx / dy); the axial images run
    // right along +x and down along +y, so a turn by a gives tan(a).
    // A slab edge's arrow turns at steeper limits (0.57 and 1.73) than the line's (0.41, 2.41).
    const struct {
        double slope;
        std::uint16_t cursor;
        std::uint16_t edgeCursor;
    } cases[] = {
        {0.0, mpr::kLineCursorWestEast, mpr::kLineCursorWestEast},
        {0.40, mpr::kLineCursorWestEast, mpr::kLineCursorWestEast},
        {0.42, mpr::kLineCursorNorthEastSouthWest, mpr::kLineCursorWestEast},
        {0.56, mpr::kLineCursorNorthEastSouthWest, mpr::kLineCursorWestEast},
        {0.58, mpr::kLineCursorNorthEastSouthWest, mpr::kLineCursorNorthEastSouthWest},
        {1.72, mpr::kLineCursorNorthEastSouthWest, mpr::kLineCursorNorthEastSouthWest},
        {1.74, mpr::kLineCursorNorthEastSouthWest, mpr::kLineCursorNorthSouth},
        {2.40, mpr::kLineCursorNorthEastSouthWest, mpr::kLineCursorNorthSouth},
        {2.42, mpr::kLineCursorNorthSouth, mpr::kLineCursorNorthSouth},
        {-0.42, mpr::kLineCursorNorthWestSouthEast, mpr::kLineCursorWestEast},
        {-0.58, mpr::kLineCursorNorthWestSouthEast, mpr::kLineCursorNorthWestSouthEast},
        {-1.74, mpr::kLineCursorNorthWestSouthEast, mpr::kLineCursorNorthSouth},
        {-2.40, mpr::kLineCursorNorthWestSouthEast, mpr::kLineCursorNorthSouth},
        {-2.42, mpr::kLineCursorNorthSouth, mpr::kLineCursorNorthSouth},
    };
    SetSlab(sagittal, 1, 20.0);
    for (const auto& c : cases) {
        SCOPED_TRACE("slope " + std::to_string(c.slope));
        sagittal->SetPlane(TurnedSagittal(centre, std::atan(c.slope)), true);
        const mpr::SectionLineSegment line = PixelSegment(sagittal, *imageView);
        const double dx = line.second.x - line.first.x;
        const double dy = line.second.y - line.first.y;
        ASSERT_NEAR(dx / dy, c.slope, 1e-6) << "the line leans as the plane turned";
        Tracker()->ClearHighlight();
        // Off the handles and off the coronal line.
        const POINT on = Along(line, 0.6);
        EXPECT_TRUE(Tracker()->HoverTest(on, *imageView));
        ASSERT_EQ(LineOf(sagittal).GetState(), 1);
        EXPECT_EQ(Tracker()->GetCursorId(), c.cursor);
        // Straight across on to the slab's edge while the line is hovered.
        const mpr::SectionLineSegment edge = PixelSegment(sagittal, *imageView, 10.0);
        const zolib::Point2 foot = zolib::Line2(edge.first, edge.second).ProjectPoint(zolib::Point2(on));
        const POINT onEdge{static_cast<LONG>(std::lround(foot.x)), static_cast<LONG>(std::lround(foot.y))};
        EXPECT_TRUE(Tracker()->HoverTest(onEdge, *imageView));
        ASSERT_EQ(LineOf(sagittal).GetState(), 48) << "on the edge";
        EXPECT_EQ(Tracker()->GetCursorId(), c.edgeCursor) << "the edge's arrow";
    }
}

TEST_F(SectionLineHover, OfTwoLinesOnOneAnotherOnlyTheNearerTakesThePointer)
{
    const mpr::SectionLineSegment sagittalLine = PixelSegment(sagittal, *imageView);
    const POINT on = Along(sagittalLine, 0.3);
    const double lineX = sagittalLine.first.x;
    // A second section of the series whose line passes `apart` pixels to the right of that point
    // of the sagittal line, turned from it by a small angle about z.
    WindowlessSectionView owner;
    mpr::CSection& section = owner.GetSectionObject();
    Bind(section, series);
    const LineRemovedOnExit second(section);
    const struct {
        const char* what;
        double radians;
        double apart;
        double pointerX; // from the sagittal line
        std::int32_t sagittalState;
        std::int32_t otherState;
        std::uint16_t cursor;
    } cases[] = {
        {"0.01 rad apart, the pointer on the sagittal line", 0.01, 1.5, 0.0, 1, 0, mpr::kLineCursorWestEast},
        {"0.01 rad apart, the pointer on the other line", 0.01, 1.5, 1.5, 0, 1, mpr::kLineCursorWestEast},
        {"0.05 rad apart: lines that cross at the pointer", 0.05, 0.0, 0.0, 1, 1, mpr::kLineCursorMove},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const zolib::Point2 pixel{lineX + c.apart, static_cast<double>(on.y)};
        const zolib::Point3 through =
            ToPatient(*imageView, imageView->NormalizedToImage(imageView->ViewToImage(pixel)));
        section.SetPlane(zolib::Plane(through, zolib::Point3{std::cos(c.radians), -std::sin(c.radians), 0.0}));
        Tracker()->SetSection(&section, &owner, 0.0, false);
        Tracker()->ClearHighlight();
        const POINT pointer{static_cast<LONG>(std::lround(lineX + c.pointerX)), on.y};
        Tracker()->HoverTest(pointer, *imageView);
        EXPECT_EQ(LineOf(sagittal).GetState(), c.sagittalState);
        EXPECT_EQ(Tracker()->FindLine(&section)->GetState(), c.otherState);
        EXPECT_EQ(Tracker()->GetCursorId(), c.cursor);
    }
}

TEST_F(SectionLineHover, TheNearerOfTwoLinesOnOneAnotherWinsWhicheverTheTrackerMeetsFirst)
{
    // Two sections of the series away from the scene's lines, whose lines the tracker meets in
    // the order of the array (its lines go by section address); each takes the upright place in
    // turn, the other lies 0.01 rad from it, 1.5 pixels to its right at the pointer's row.
    std::array<WindowlessSectionView, 2> owners;
    for (WindowlessSectionView& owner : owners)
        Bind(owner.GetSectionObject(), series);
    const LineRemovedOnExit firstLine(owners[0].GetSectionObject());
    const LineRemovedOnExit secondLine(owners[1].GetSectionObject());
    const mpr::SectionLineSegment sagittalLine = PixelSegment(sagittal, *imageView);
    const POINT on = Along(sagittalLine, 0.3);
    const double uprightX = sagittalLine.first.x + 30.0;
    const auto placeThrough = [&](WindowlessSectionView& owner, double x, double radians) {
        const zolib::Point2 pixel{x, static_cast<double>(on.y)};
        const zolib::Point3 through =
            ToPatient(*imageView, imageView->NormalizedToImage(imageView->ViewToImage(pixel)));
        owner.GetSectionObject().SetPlane(
            zolib::Plane(through, zolib::Point3{std::cos(radians), -std::sin(radians), 0.0}));
        Tracker()->SetSection(&owner.GetSectionObject(), &owner, 0.0, false);
    };
    for (const std::size_t upright : {0u, 1u}) {
        WindowlessSectionView& straight = owners[upright];
        WindowlessSectionView& leaning = owners[1 - upright];
        placeThrough(straight, uprightX, 0.0);
        placeThrough(leaning, uprightX + 1.5, 0.01);
        for (const auto& [pointerX, straightState, leaningState] : {std::tuple{0.0, 1, 0}, std::tuple{1.5, 0, 1}}) {
            SCOPED_TRACE("upright line " + std::to_string(upright) + ", the pointer " + std::to_string(pointerX) +
                         " px right of it");
            Tracker()->ClearHighlight();
            Tracker()->HoverTest(POINT{static_cast<LONG>(std::lround(uprightX + pointerX)), on.y}, *imageView);
            EXPECT_EQ(Tracker()->FindLine(&straight.GetSectionObject())->GetState(), straightState);
            EXPECT_EQ(Tracker()->FindLine(&leaning.GetSectionObject())->GetState(), leaningState);
            EXPECT_EQ(LineOf(sagittal).GetState(), 0);
        }
    }
}

TEST_F(SectionLineHover, AHandleHoveredAgainReportsNoChangeAndItsCursorIsTheHandles)
{
    // Free lines have their handles wherever the view's segment is.
    const mpr::SectionLineSegment line = PixelSegment(sagittal, *imageView);
    const std::optional<mpr::SectionLineHandles> handles = LineOf(sagittal).GetHandles(*imageView, true);
    ASSERT_TRUE(handles);
    const POINT handle{static_cast<LONG>(handles->handles[1].x), static_cast<LONG>(handles->handles[1].y)};
    ASSERT_GT(std::fabs(handles->handles[1].y - line.second.y), 10.0) << "the handle lies inside the line";

    EXPECT_TRUE(Tracker()->HoverTest(handle, *imageView));
    EXPECT_EQ(LineOf(sagittal).GetState(), 2);
    EXPECT_EQ(LineOf(sagittal).GetGrabbedPart(), 1);
    EXPECT_EQ(views::GetSectionServices().GetSectionLineCursor(*imageView, handle), Loaded(mpr::kLineHandleCursor));
    EXPECT_NE(Loaded(mpr::kLineHandleCursor), nullptr) << "the pack holds the handle's cursor";
    EXPECT_FALSE(Tracker()->HoverTest(Shifted(handle, 1, 1), *imageView)) << "the same handle again";
    EXPECT_EQ(Tracker()->GetState(), 2);
}

TEST_F(SectionLineHover, InsideTheSlabBandTheViewKeepsItsCursorAndTheEdgesStayShown)
{
    SetSlab(sagittal, 1, 16.0);
    ASSERT_DOUBLE_EQ(LineOf(sagittal).GetThickness(), 16.0);
    const mpr::SectionLineSegment centre = PixelSegment(sagittal, *imageView);
    const mpr::SectionLineSegment plus = PixelSegment(sagittal, *imageView, 8.0);
    const double across = plus.first.x - centre.first.x;
    ASSERT_GT(std::fabs(across), 15.0) << "the edge lies well apart from the line";
    const POINT onLine = Along(centre, 0.3);

    // The edges take part only once the line is hovered.
    MoveTo(*imageView, Shifted(onLine, static_cast<LONG>(std::lround(across / 2)), 0));
    EXPECT_EQ(LineOf(sagittal).GetState(), 0) << "the band of a line that is not hovered";

    MoveTo(*imageView, onLine);
    ASSERT_EQ(LineOf(sagittal).GetState(), 1);
    MoveTo(*imageView, Shifted(onLine, static_cast<LONG>(std::lround(across / 2)), 0));
    EXPECT_EQ(LineOf(sagittal).GetState(), 16) << "in the band";
    EXPECT_FALSE(views::GetSectionServices().IsSectionLineHighlighted());
    EXPECT_EQ(views::GetSectionServices().GetSectionLineCursor(*imageView, onLine), nullptr);
    EXPECT_EQ(sagittal->GetSectionHighlight(), 1) << "its frame stays highlighted with the edges shown";

    const POINT onEdge = Along(plus, 0.3);
    MoveTo(*imageView, onEdge);
    const std::int32_t edge = LineOf(sagittal).GetState();
    EXPECT_TRUE(edge == 48 || edge == 80) << edge;
    EXPECT_EQ(views::GetSectionServices().GetSectionLineCursor(*imageView, onEdge), Loaded(mpr::kLineCursorWestEast));
}

TEST_F(SectionLineHover, ClearingTheHighlightLetsGoOfEveryLineAndFrame)
{
    const mpr::SectionLineSegment sagittalLine = PixelSegment(sagittal, *imageView);
    const mpr::SectionLineSegment coronalLine = PixelSegment(coronal, *imageView);
    MoveTo(*imageView,
           {static_cast<LONG>(std::lround(sagittalLine.first.x)), static_cast<LONG>(std::lround(coronalLine.first.y))});
    ASSERT_EQ(sagittal->GetSectionHighlight(), 1);
    ASSERT_EQ(coronal->GetSectionHighlight(), 1);
    EXPECT_EQ(axial->GetSectionHighlight(), 0) << "the axial line lies in no axial view";

    EXPECT_TRUE(Tracker()->ClearHighlight());
    EXPECT_EQ(Tracker()->GetState(), 0);
    EXPECT_EQ(LineOf(sagittal).GetState(), 0);
    EXPECT_EQ(LineOf(coronal).GetState(), 0);
    EXPECT_EQ(sagittal->GetSectionHighlight(), 0);
    EXPECT_EQ(coronal->GetSectionHighlight(), 0);
    EXPECT_FALSE(Tracker()->ClearHighlight()) << "nothing left to clear";
}

TEST_F(SectionLineHover, TheCrossingDraggedInAnMprViewShowsTheCrossingCursor)
{
    // In the axial section view (the A view) the sagittal and coronal lines cross at the centre.
    ASSERT_TRUE(pane->SelectView(kAxialCell));
    const mpr::SectionLineSegment sagittalLine = PixelSegment(sagittal, *axial);
    const mpr::SectionLineSegment coronalLine = PixelSegment(coronal, *axial);
    zolib::Point2 crossing;
    ASSERT_TRUE(zolib::Line2(sagittalLine.first, sagittalLine.second)
                    .Intersect(zolib::Line2(coronalLine.first, coronalLine.second), crossing));
    const POINT at{static_cast<LONG>(std::lround(crossing.x)), static_cast<LONG>(std::lround(crossing.y))};
    ASSERT_TRUE(Tracker()->HoverTest(at, *axial));
    ASSERT_EQ(Tracker()->GetCursorId(), mpr::kLineCursorMove);

    const struct {
        const char* what;
        CBaseView* view;
        int action;
        std::uint16_t cursor;
    } cases[] = {
        {"hovered in the A view", axial, 0, mpr::kLineCursorMove},
        {"dragged in the A view", axial, 33, mpr::kLineCrossingDragCursor},
        {"dragged in the image view", imageView, 33, mpr::kLineCursorMove},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.view->SetCurrentAction(c.action, true);
        EXPECT_EQ(mpr::GetSectionLineCursor(Tracker(), *c.view), Loaded(c.cursor));
    }
    EXPECT_NE(Loaded(mpr::kLineCrossingDragCursor), nullptr) << "the pack holds it";

    // The section-line tools without a line under the pointer show the point cursor.
    Tracker()->ClearHighlight();
    for (const int action : {32, 33, 0}) {
        SCOPED_TRACE("action " + std::to_string(action));
        imageView->SetCurrentAction(action, true);
        EXPECT_EQ(mpr::GetSectionLineCursor(Tracker(), *imageView), action != 0 ? Loaded(142) : nullptr);
    }
    imageView->SetCurrentAction(0, true);
}

TEST_F(SectionLineHover, ASectionViewDescribesTheLinesInItAndTheirCursor)
{
    ASSERT_TRUE(pane->SelectView(kAxialCell));
    const mpr::SectionLineSegment sagittalLine = PixelSegment(sagittal, *axial);
    ASSERT_TRUE(Tracker()->HoverTest(Along(sagittalLine, 0.3), *axial));
    Json::Value state;
    ASSERT_TRUE(axial->BuildViewStateJson(state));
    ASSERT_EQ(state["sectionLines"].size(), 2u) << "the coronal and sagittal lines";
    bool described = false;
    for (const Json::Value& line : state["sectionLines"]) {
        if (line["sectionKind"].asInt() != mpr::kSectionKindB)
            continue;
        described = true;
        EXPECT_EQ(line["owner"].asUInt64(), reinterpret_cast<std::uintptr_t>(sagittal->GetSafeHwnd()));
        EXPECT_EQ(line["state"].asInt(), 1);
        EXPECT_DOUBLE_EQ(line["from"]["x"].asDouble(), sagittalLine.first.x);
        EXPECT_DOUBLE_EQ(line["to"]["y"].asDouble(), sagittalLine.second.y);
    }
    EXPECT_TRUE(described);
    EXPECT_EQ(state["sectionLineCursor"].asInt(), mpr::GetSectionLineCursorId(Tracker(), *axial));
    EXPECT_NE(state["sectionLineCursor"].asInt(), 0);
}
}
}
