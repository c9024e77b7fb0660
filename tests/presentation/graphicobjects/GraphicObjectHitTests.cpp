// Which client points pick a graphic object: within the pick tolerance (3 pixels while no frame
// has measured its monitor) and half the line's width of what is drawn, by type.
#include "tests/presentation/graphicobjects/GraphicObjectScene.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <string>
#include <vector>

namespace graphicobjectstest {

using presentation::CGraphicObject;

class GraphicObjectHit : public GraphicObjectScene {};

struct HitCase {
    POINT point;
    bool hit;
};

void ExpectHits(CGraphicObject& object, CBaseView& view, const std::vector<HitCase>& cases)
{
    for (const HitCase& c : cases)
        EXPECT_EQ(object.HitTest(c.point, view), c.hit) << "(" << c.point.x << ", " << c.point.y << ")";
}

TEST_F(GraphicObjectHit, APointIsPickedNearEitherArmOfItsCross)
{
    view.size = {1000, 1000}; // arms of 10 pixels
    GraphicObjectPtr point = MakeGraphic(CGraphicObject::kTypePoint, {{50, 50}});
    ExpectHits(*point, view,
               {{{50, 50}, true},
                {{58, 53}, true},    // 3 from the horizontal arm
                {{47, 41}, true},    // 3 from the vertical arm
                {{58, 54}, false},   // 4 from the one, 8 from the other
                {{45, 45}, false},   // between the arms
                {{64, 50}, false}}); // beyond the arm's end
}

TEST_F(GraphicObjectHit, ALineIsPickedWithinHalfItsWidthAndTheTolerance)
{
    struct Case {
        double thickness;
        int reach; // pixels from the line still picked: half the width in whole pixels, plus 3
        bool unbounded = false; // picked at any distance from the line
    };
    const Case cases[] = {
        {1, 3},
        {6, 6},
        {7, 6},
        {8, 7},
        {-1, 3},
        // The largest thickness a file can hold: beyond every integer, still half of it.
        {FLT_MAX, 100, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("thickness " + std::to_string(c.thickness));
        for (const int type : {CGraphicObject::kTypePolyline, CGraphicObject::kTypeInterpolated}) {
            GraphicObjectPtr line = MakeGraphic(type, {{10, 100}, {60, 100}, {110, 100}});
            line->lineStyle->thickness = c.thickness;
            ExpectHits(*line, view,
                       {{{55, 100 + c.reach}, true},
                        {{30, 100 - c.reach}, true},
                        {{90, 101 + c.reach}, c.unbounded},
                        {{120, 100}, false}}); // beyond the line's end
        }
    }
}

TEST_F(GraphicObjectHit, AnOpenPolylineHasNoClosingSegmentAndACurveIsPickedAlongItsControlPolygon)
{
    GraphicObjectPtr open = MakeGraphic(CGraphicObject::kTypePolyline, {{10, 10}, {50, 10}, {50, 50}});
    ExpectHits(*open, view, {{{30, 11}, true}, {{49, 30}, true}, {{30, 30}, false}});
    GraphicObjectPtr curve = MakeGraphic(CGraphicObject::kTypeInterpolated, {{10, 10}, {50, 10}, {50, 50}});
    ExpectHits(*curve, view, {{{30, 12}, true}, {{30, 30}, false}});
}

TEST_F(GraphicObjectHit, ACircleIsPickedOnItsRingAndNotInside)
{
    GraphicObjectPtr circle = MakeGraphic(CGraphicObject::kTypeCircle, {{64, 64}, {94, 64}});
    ExpectHits(*circle, view,
               {{{94, 64}, true},
                {{64, 97}, true},
                {{31, 64}, true},
                {{64, 98}, false},
                {{91, 64}, true},
                {{90, 64}, false},
                {{64, 64}, false}});
}

TEST_F(GraphicObjectHit, AnEllipseIsPickedOnItsOutlineUnlessItsMinorAxisIsTheLonger)
{
    GraphicObjectPtr ellipse = MakeGraphic(CGraphicObject::kTypeEllipse, {{104, 64}, {24, 64}, {64, 44}, {64, 84}});
    ExpectHits(*ellipse, view,
               {{{104, 64}, true},
                {{24, 64}, true},
                {{64, 84}, true},
                {{64, 45}, true},
                {{64, 64}, false},
                {{64, 90}, false},
                {{110, 64}, false}});
    // The same outline given with its axes the other way round.
    GraphicObjectPtr swapped = MakeGraphic(CGraphicObject::kTypeEllipse, {{64, 44}, {64, 84}, {104, 64}, {24, 64}});
    ExpectHits(*swapped, view,
               {{{104, 64}, false}, {{24, 64}, false}, {{64, 84}, false}, {{64, 44}, false}, {{64, 64}, false}});
    // Axes that do not cross.
    GraphicObjectPtr apart = MakeGraphic(CGraphicObject::kTypeEllipse, {{24, 64}, {104, 64}, {64, 70}, {64, 90}});
    ExpectHits(*apart, view, {{{24, 64}, false}, {{104, 64}, false}});
}

TEST_F(GraphicObjectHit, NothingIsPickedWithoutPointsOrWithTheWrongCount)
{
    GraphicObjectPtr empty = MakeGraphic(CGraphicObject::kTypePolyline, {});
    GraphicObjectPtr circle = MakeGraphic(CGraphicObject::kTypeCircle, {{64, 64}, {94, 64}, {1, 1}});
    GraphicObjectPtr none = MakeGraphic(CGraphicObject::kTypeNone, {{10, 10}, {20, 10}});
    EXPECT_FALSE(empty->HitTest(POINT{10, 10}, view));
    EXPECT_FALSE(circle->HitTest(POINT{94, 64}, view));
    EXPECT_FALSE(none->HitTest(POINT{15, 10}, view));
}

}
