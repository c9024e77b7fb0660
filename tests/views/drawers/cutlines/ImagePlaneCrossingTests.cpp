// Where an image's edges meet a view's plane, over corners and planes made by hand: the two
// meeting points of a plain crossing, nothing for a plane through two opposite corners or along an
// edge, one corner twice for a plane touching it; and the corners themselves, left out for a
// geometry without a plane or a correlation that carries them nowhere.
#include "objectmodel/CorrelationBase_C.h"
#include "objectmodel/ImagePlaneGeometry.h"
#include "tests/objectmodel/MappedCorrelation.h"
#include "views/drawers/ImagePlaneCrossing.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <utility>

namespace cutlinestest::crossing {

using zolib::Point3;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// The unit square at z = 0, the corners in the order (0,0), (0,1), (1,0), (1,1) of image x, y.
constexpr std::array<Point3, 4> kSquare{Point3{0, 0, 0}, Point3{0, 1, 0}, Point3{1, 0, 0}, Point3{1, 1, 0}};

void ExpectPoint(const Point3& actual, const Point3& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-12);
    EXPECT_NEAR(actual.y, expected.y, 1e-12);
    EXPECT_NEAR(actual.z, expected.z, 1e-12);
}

TEST(ImagePlaneCrossing, TheEdgesMeetThePlaneInExactlyTwoPointsOrNothingIsDrawn)
{
    struct Case {
        const char* name;
        zolib::Plane plane;
        std::optional<std::pair<Point3, Point3>> expected;
    };
    const Case cases[] = {
        {"across the middle", zolib::Plane(1, 0, 0, -0.5), std::pair{Point3{0.5, 0, 0}, Point3{0.5, 1, 0}}},
        {"across a corner, edges in their order", zolib::Plane(1, 1, 0, -1.5),
         std::pair{Point3{0.5, 1, 0}, Point3{1, 0.5, 0}}},
        {"touching the corner (0,0) only", zolib::Plane(1, 1, 0, 0), std::pair{Point3{0, 0, 0}, Point3{0, 0, 0}}},
        {"touching the corner (1,1) only", zolib::Plane(1, 1, 0, -2), std::pair{Point3{1, 1, 0}, Point3{1, 1, 0}}},
        {"through the opposite corners (0,0) and (1,1)", zolib::Plane(1, -1, 0, 0), std::nullopt},
        {"through the opposite corners (0,1) and (1,0)", zolib::Plane(1, 1, 0, -1), std::nullopt},
        {"along the edge (0,0)-(0,1)", zolib::Plane(1, 0, 0, 0), std::nullopt},
        {"along the edge (1,1)-(1,0)", zolib::Plane(1, 0, 0, -1), std::nullopt},
        {"parallel beside the image", zolib::Plane(0, 0, 1, -1), std::nullopt},
        {"the image's own plane", zolib::Plane(0, 0, 1, 0), std::nullopt},
        {"missing the image", zolib::Plane(1, 0, 0, -3), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto crossing = views::CrossCornersWithPlane(kSquare, c.plane);
        ASSERT_EQ(crossing.has_value(), c.expected.has_value());
        if (!crossing)
            continue;
        ExpectPoint(crossing->first, c.expected->first);
        ExpectPoint(crossing->second, c.expected->second);
    }
}

using correlationtest::MappedCorrelation;

TEST(ImagePlaneCrossing, CornersAreCarriedIntoTheViewOrLeftOut)
{
    // 2 x 2 pixels of 1 mm, the first pixel's centre at (0.5, 0.5, 0): the corners span 0..2.
    const auto geometryOf = [](Point3 position, Point3 row, Point3 column) {
        ImagePlaneGeometry geometry;
        const bool built = geometry.SetFromPositionAndOrientation(2, 2, 1.0, 1.0, position, row, column);
        return std::pair{geometry, built};
    };
    const auto [square, built] = geometryOf({0.5, 0.5, 0}, {1, 0, 0}, {0, 1, 0});
    ASSERT_TRUE(built);
    const std::array<Point3, 4> corners{Point3{0, 0, 0}, Point3{0, 2, 0}, Point3{2, 0, 0}, Point3{2, 2, 0}};

    // Image points of three corners whose patient points lie on one line: a map without a plane.
    ImagePlaneGeometry flat;
    const zolib::Point2 imagePoints[3] = {{0, 0}, {1, 0}, {0, 1}};
    const Point3 patientPoints[3] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
    static_cast<void>(flat.SetFromThreePoints(imagePoints, patientPoints));

    const MappedCorrelation shift([](const Point3& p) { return Point3{p.x + 10, p.y, p.z - 5}; });
    const MappedCorrelation nowhere([](const Point3&) { return Point3{kNaN, kNaN, kNaN}; });
    const MappedCorrelation oneCornerAway([](const Point3& p) {
        return p.x > 1 && p.y > 1 ? Point3{kInfinity, p.y, p.z} : p;
    });

    struct Case {
        const char* name;
        ImagePlaneGeometry geometry;
        const odm::CorrelationBase_C* correlation;
        std::optional<Point3> shiftOfCorners; // nothing: no corners
    };
    const Case cases[] = {
        {"without correlation", square, nullptr, Point3{0, 0, 0}},
        {"through a correlation", square, &shift, Point3{10, 0, -5}},
        {"a geometry never built", ImagePlaneGeometry(), nullptr, std::nullopt},
        {"a correlation answering not-a-number", square, &nowhere, std::nullopt},
        {"a correlation carrying one corner to infinity", square, &oneCornerAway, std::nullopt},
        {"three corners on one line", flat, nullptr, std::nullopt},
        {"parallel directions", geometryOf({0.5, 0.5, 0}, {1, 0, 0}, {1, 0, 0}).first, nullptr, std::nullopt},
        {"zero directions", geometryOf({0.5, 0.5, 0}, {0, 0, 0}, {0, 0, 0}).first, nullptr, std::nullopt},
        {"a position not finite", geometryOf({kNaN, 0.5, 0}, {1, 0, 0}, {0, 1, 0}).first, nullptr, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto carried = views::ImageCornersInView(c.geometry, c.correlation);
        ASSERT_EQ(carried.has_value(), c.shiftOfCorners.has_value());
        if (!carried)
            continue;
        for (std::size_t i = 0; i < corners.size(); ++i)
            ExpectPoint((*carried)[i], corners[i] + *c.shiftOfCorners);
    }
}

}
