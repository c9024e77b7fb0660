// The view transformation's own answers: those of a view without graph, and the composed
// operations over the mappings a view gives (integer points truncated, rectangles corner by
// corner, the two by-value helpers).
#include "views/base/CViewTransformation.h"

#include "objectmodel/ImagePlaneGeometry.h"

#include <gtest/gtest.h>

#include <type_traits>
#include <utility>
#include <vector>

namespace viewtransformationtest {

namespace {

// Without graph: the interface's answers as they stand.
class NoGraph : public CViewTransformation {};

// The geometry a view answers is the object model's own plane geometry, which an image view
// hands on as it stands.
static_assert(
    std::is_same_v<decltype(std::declval<CViewTransformation&>().GetPlaneGeometry()), const ImagePlaneGeometry*>);
static_assert(
    std::is_same_v<decltype(std::declval<CViewTransformation&>().GetFramePlaneGeometry()), const ImagePlaneGeometry*>);

// A view of twice the image's size shifted by (10, 20): image (x, y) is view (2x + 10, 2y + 20);
// normalised points are image points over a 100 x 50 frame.
class Doubling : public CViewTransformation {
public:
    zolib::Point2 ImageToView(const zolib::Point2& p, int flag) override
    {
        flags.push_back(flag);
        return {2 * p.x + 10, 2 * p.y + 20};
    }
    std::optional<POINT> ImageToViewPoint(const zolib::Point2& p, int flag) override
    {
        return ImageToView(p, flag).ToPOINT();
    }
    zolib::Point2 NormalizedToView(const zolib::Point2& p, int flag) override
    {
        flags.push_back(flag);
        return ImageToView({p.x * 100, p.y * 50}, flag);
    }
    zolib::Point2 ViewToImage(const zolib::Point2& p) override { return {(p.x - 10) / 200, (p.y - 20) / 100}; }

    std::vector<int> flags;
};

}

TEST(ViewTransformation, AViewWithoutGraphMapsEverythingToTheOrigin)
{
    NoGraph view;
    const zolib::Point2 point(12.5, -3);
    EXPECT_EQ(view.ImageToNormalized(point), zolib::Point2());
    EXPECT_EQ(view.NormalizedToImage(point), zolib::Point2());
    EXPECT_EQ(view.ImageToView(point, 1), zolib::Point2());
    EXPECT_EQ(view.ViewToImage(point), zolib::Point2());
    EXPECT_EQ(view.NormalizedToView(point, 0), zolib::Point2());
    EXPECT_FALSE(view.ImageToViewPoint(point, 0).has_value());
    const POINT origin = view.NormalizedToViewPoint(point);
    EXPECT_EQ(origin.x, 0);
    EXPECT_EQ(origin.y, 0);
    const zolib::Point2 image = view.ToImagePoint(POINT{40, 50});
    EXPECT_EQ(image, zolib::Point2());
    RECT rect{1, 2, 3, 4};
    view.ImageRectToView(rect);
    EXPECT_EQ(rect.left, 0);
    EXPECT_EQ(rect.bottom, 0);
    EXPECT_EQ(view.GetPlaneGeometry(), nullptr);
    EXPECT_FALSE(view.HasPlaneGeometry());
    EXPECT_EQ(view.GetFramePlaneGeometry(), nullptr);
    EXPECT_FALSE(view.HasFramePlaneGeometry());
}

TEST(ViewTransformation, IntegerViewPointsAreTruncatedNotRounded)
{
    Doubling view;
    struct Case {
        zolib::Point2 normalized;
        POINT view;
    };
    const Case cases[] = {
        // 0.0149 x 100 = 1.49: 2 x 1.49 + 10 = 12.98, kept as 12.
        {{0.0149, 0.0149}, {12, 21}},
        // Below the origin: -5.2 x 2 + 10 = -0.4, towards zero.
        {{-0.052, -0.5}, {0, -30}},
    };
    for (const Case& c : cases) {
        const POINT point = view.NormalizedToViewPoint(c.normalized);
        EXPECT_EQ(point.x, c.view.x);
        EXPECT_EQ(point.y, c.view.y);
        const POINT byValue = view.ToViewPoint(c.normalized);
        EXPECT_EQ(byValue.x, c.view.x);
        EXPECT_EQ(byValue.y, c.view.y);
    }
    // Without flag: the frame extent of the view's own frame.
    for (const int flag : view.flags)
        EXPECT_EQ(flag, 0);
}

TEST(ViewTransformation, ARectangleIsMappedCornerByCorner)
{
    Doubling view;
    RECT rect{1, 2, 30, 40};
    view.ImageRectToView(rect);
    EXPECT_EQ(rect.left, 12);
    EXPECT_EQ(rect.top, 24);
    EXPECT_EQ(rect.right, 70);
    EXPECT_EQ(rect.bottom, 100);
}

TEST(ViewTransformation, AnIntegerViewPointGoesThroughTheViewsMapping)
{
    Doubling view;
    const zolib::Point2 normalized = view.ToImagePoint(POINT{110, 70});
    EXPECT_DOUBLE_EQ(normalized.x, 0.5);
    EXPECT_DOUBLE_EQ(normalized.y, 0.5);
}

}
