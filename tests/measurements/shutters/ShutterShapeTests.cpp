// The drawing shutter shapes: the open area each one cuts out of the displayed image, worked by
// hand on the scene's mapping (image point (x, y) at view pixel (2x, 128 + 2y)), and what they
// answer for shapes without extent and for input they cannot place.
#include "measurements/objects/CBitmapShutter.h"
#include "measurements/objects/CCircularShutter.h"
#include "measurements/objects/CPolygonalShutter.h"
#include "measurements/objects/CRectangularShutter.h"
#include "tests/measurements/shutters/ShutterGraph.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

namespace shuttertest {

namespace {

// Edges are in image columns and rows and are passed on unsorted, so a case can hand the shape its
// corners the wrong way round.
std::unique_ptr<::CRectangularShutter> Rectangle(std::int32_t left, std::int32_t top, std::int32_t right,
                                                 std::int32_t bottom)
{
    auto shape = std::make_unique<::CRectangularShutter>();
    shape->left = left;
    shape->top = top;
    shape->right = right;
    shape->bottom = bottom;
    return shape;
}

// The column comes first here, whereas the DICOM centre attribute gives the row first. The radius
// is in image pixels and keeps its sign, which the case of radius -32 needs.
std::unique_ptr<::CCircularShutter> Circle(std::int32_t column, std::int32_t row, std::int32_t radius)
{
    auto shape = std::make_unique<::CCircularShutter>();
    shape->centreX = column;
    shape->centreY = row;
    shape->radius = radius;
    return shape;
}

// Each vertex is a (column, row) pair. The list is kept in the given order, because that order
// decides how a self-crossing outline is wound.
std::unique_ptr<::CPolygonalShutter> Polygon(std::vector<std::pair<std::int32_t, std::int32_t>> vertices)
{
    auto shape = std::make_unique<::CPolygonalShutter>();
    shape->vertices = std::move(vertices);
    return shape;
}

// One view pixel and whether the region must hold it after the shape has been applied. Probes
// catch what a bounding box cannot, such as the shut corners around a circle.
struct Probe {
    LONG x;
    LONG y;
    bool open;
};

}

using ShutterShapes = ShutterGraph;

TEST_F(ShutterShapes, EachShapeOpensWhatItCoversOfTheDisplayedImage)
{
    struct Case {
        const char* name;
        std::function<std::unique_ptr<::CShutterBase>()> make;
        // Empty: the box is not checked (a polygon's tips cover no whole pixel).
        std::string box;
        std::vector<Probe> probes;
    };
    // For the first rectangle, columns 64 and 192 become 128 and 384, and rows 32 and 96 become
    // 128 + 64 = 192 and 128 + 192 = 320. A region excludes its right and bottom edges, so pixel
    // (383, 319) is open and (384, 319) is not. The circle's centre falls on (256, 256) with a
    // radius of 64 pixels: (194, 256) lies 62 away and is open, (197, 197) about 83 away and is
    // shut, though still inside the box.
    const Case cases[] = {
        {"rectangle",
         [] { return Rectangle(64, 32, 192, 96); },
         "(128, 192, 384, 320)",
         {{128, 192, true},
          {127, 192, false},
          {128, 191, false},
          {383, 319, true},
          {384, 319, false},
          {383, 320, false}}},
        // Corners given the other way round span the same rectangle.
        {"rectangle from its bottom-right corner",
         [] { return Rectangle(192, 96, 64, 32); },
         "(128, 192, 384, 320)",
         {{128, 192, true}, {127, 192, false}, {383, 319, true}, {384, 319, false}}},
        // Radius 32 is a quarter of the image's width and half its height: each corner divided by
        // its own axis, the circle stays round on square pixels, 128 view pixels across both ways.
        {"circle",
         [] { return Circle(128, 64, 32); },
         "(192, 192, 320, 320)",
         {{256, 256, true},
          {194, 256, true},
          {256, 194, true},
          {317, 256, true},
          {256, 317, true},
          {197, 197, false},
          {318, 318, false},
          {190, 256, false},
          {256, 190, false}}},
        // A negative radius spans the same corners from the other side.
        {"circle of radius -32",
         [] { return Circle(128, 64, -32); },
         "(192, 192, 320, 320)",
         {{256, 256, true}, {194, 256, true}, {197, 197, false}, {190, 256, false}}},
        // A pentagram round (128, 64): its centre is wound twice, which the winding fill opens and
        // the alternate fill would leave shut.
        {"self-crossing polygon",
         [] {
             // The five tips are joined by skipping one each time, which makes the outline cross
             // itself. Probe (256, 180) is image point (128, 26), inside the upper spike. Probe
             // (256, 320) is (128, 96), in the gap between the two lower spikes, whose edges meet
             // at about row 83.
             return Polygon({{128, 14}, {157, 104}, {80, 49}, {176, 49}, {99, 104}});
         },
         "",
         {{256, 256, true}, {256, 180, true}, {170, 228, true}, {300, 180, false}, {256, 320, false}}},
        // Far beyond the image on every side: the displayed image stays open, nothing else is.
        {"rectangle far outside",
         [] { return Rectangle(-100000, -100000, 100000, 100000); },
         "(0, 128, 512, 384)",
         {{0, 128, true}, {511, 383, true}, {256, 100, false}}},
        {"circle far larger than the image",
         [] { return Circle(128, 64, 1000000); },
         "(0, 128, 512, 384)",
         {{0, 128, true}, {511, 383, true}}},
        // Centred far left of the image, its right edge at column 100 on row 64: view pixel 200.
        {"large circle ending inside the image",
         [] { return Circle(-600, 64, 700); },
         "",
         {{199, 256, true}, {200, 256, false}, {0, 128, true}, {0, 383, true}, {511, 256, false}}},
        {"polygon far larger than the image",
         [] {
             // At row 128 the triangle still reaches 49,936 columns to either side of column 0, so
             // it covers the image's 256 columns completely.
             return Polygon({{-100000, -100000}, {100000, -100000}, {0, 100000}});
         },
         "(0, 128, 512, 384)",
         {{0, 128, true}, {511, 383, true}}},
        // Far away and large: it opens nothing of the image.
        {"polygon far beside the image",
         [] {
             // The nearest vertex would lie at view pixel (10000, 10128). The shape has an area,
             // so it shuts the whole image, unlike the shapes without extent in the next test,
             // which leave it open.
             return Polygon({{5000, 5000}, {9000, 5000}, {9000, 9000}});
         },
         "",
         {{256, 256, false}, {0, 128, false}, {511, 383, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs fresh regions, since the call narrows the open one. If it were shared, a
        // case would see only what the cases before it had left.
        CRgn whole, open;
        ASSERT_TRUE(whole.CreateRectRgnIndirect(&kDisplayed));
        ASSERT_TRUE(open.CreateRectRgnIndirect(&kDisplayed));
        const std::unique_ptr<::CShutterBase> shape = c.make();
        // The call starts from a target equal to the source, so what remains open is just the part
        // of the displayed image that the shape covers.
        EXPECT_TRUE(shape->IntersectWithShape(kImageSize, &graph, &whole, &open));
        if (!c.box.empty()) {
            EXPECT_EQ(BoxText(open), c.box);
        }
        // In the case of the large circle, the right edge is at column -600 + 700 = 100, view
        // pixel 200, so 199 is open and 200 shut. Its image corner (0, 0) is about 603 from the
        // centre, within the radius of 700, and therefore open.
        for (const Probe& probe : c.probes)
            EXPECT_EQ(Holds(open, probe.x, probe.y), probe.open) << probe.x << ", " << probe.y;
    }
}

TEST_F(ShutterShapes, ShapesWithoutExtentChangeNothingAndSucceed)
{
    struct Case {
        const char* name;
        std::function<std::unique_ptr<::CShutterBase>()> make;
    };
    // Equal opposite edges, a zero radius, or vertices that enclose no area all count as no shape
    // at all. The alternative, an empty open area, would black out the whole image.
    const Case cases[] = {
        {"right edge on the left", [] { return Rectangle(100, 20, 100, 90); }},
        {"bottom edge on the top", [] { return Rectangle(20, 10, 100, 10); }},
        {"radius 0", [] { return Circle(128, 64, 0); }},
        {"no vertices", [] { return Polygon({}); }},
        {"two vertices",
         [] {
             // Two points make a line at most; an area takes three.
             return Polygon({{10, 10}, {200, 100}});
         }},
        {"coinciding vertices",
         [] {
             // Four vertices pass a mere count, so the shape also has to notice that they are all
             // the same point.
             return Polygon({{50, 50}, {50, 50}, {50, 50}, {50, 50}});
         }},
        {"vertices on one line",
         [] {
             return Polygon({{10, 10}, {100, 10}, {200, 10}});
         }},
        {"vertices on one line far beyond the image",
         [] {
             // The vertices differ, run past both sides of the image and then turn back to column
             // 300, but all lie on row 20. Neither their number nor their spread makes up for the
             // missing height.
             return Polygon({{-100000, 20}, {0, 20}, {100000, 20}, {300, 20}});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CRgn whole, open;
        ASSERT_TRUE(whole.CreateRectRgnIndirect(&kDisplayed));
        ASSERT_TRUE(open.CreateRectRgnIndirect(&kDisplayed));
        // True here means that the shape was handled, not that it cut something away. False is
        // kept for calls that could not be carried out, as in the next test.
        EXPECT_TRUE(c.make()->IntersectWithShape(kImageSize, &graph, &whole, &open));
        EXPECT_EQ(BoxText(open), "(0, 128, 512, 384)");
        EXPECT_TRUE(Holds(open, 256, 256));
        // The source has to come through untouched as well as the target.
        EXPECT_EQ(BoxText(whole), "(0, 128, 512, 384)");
    }
}

TEST_F(ShutterShapes, WhatCannotBePlacedFailsAndChangesNothing)
{
    struct Shape {
        const char* name;
        std::function<std::unique_ptr<::CShutterBase>()> make;
    };
    // All three have an extent and would cut the image if placed, so a failure below comes from
    // the call and not from the shape.
    const Shape shapes[] = {
        {"rectangle", [] { return Rectangle(64, 32, 192, 96); }},
        {"circle", [] { return Circle(128, 64, 32); }},
        {"polygon",
         [] {
             return Polygon({{64, 32}, {192, 32}, {128, 96}});
         }},
    };
    struct Call {
        const char* name;
        SIZE size;
        bool withGraph;
        bool withSource;
        bool withTarget;
    };
    // Each call spoils one argument and leaves the others usable, so every check is met on its
    // own. The negative size shows that testing for zero alone is not enough.
    const Call calls[] = {
        {"no graph", kImageSize, false, true, true},
        // The points would be divided by zero.
        {"image without width", SIZE{0, 128}, true, true, true},
        {"image without height", SIZE{256, 0}, true, true, true},
        {"image of negative size", SIZE{-256, 128}, true, true, true},
        {"no source region", kImageSize, true, false, true},
        {"no target region", kImageSize, true, true, false},
    };
    for (const Shape& shape : shapes)
        for (const Call& call : calls) {
            SCOPED_TRACE(std::string(shape.name) + ", " + call.name);
            CRgn whole, open;
            ASSERT_TRUE(whole.CreateRectRgnIndirect(&kDisplayed));
            ASSERT_TRUE(open.CreateRectRgnIndirect(&kDisplayed));
            EXPECT_FALSE(shape.make()->IntersectWithShape(call.size, call.withGraph ? &graph : nullptr,
                                                          call.withSource ? &whole : nullptr,
                                                          call.withTarget ? &open : nullptr));
            // A failed call must not leave the target half narrowed, so its full box is compared
            // even when only the source was missing.
            EXPECT_EQ(BoxText(open), "(0, 128, 512, 384)");
            EXPECT_TRUE(Holds(open, 0, 128));
        }
}

TEST_F(ShutterShapes, ABitmapShapeChangesNothingAndAnswersWhetherAGraphWasGiven)
{
    ::CBitmapShutter shape;
    // The group is set so that the shape does name an overlay. It still leaves the region alone,
    // so the same source and target can serve all the calls below.
    shape.overlayGroup = 0x6000;
    EXPECT_TRUE(shape.IntersectWithShape(kImageSize, &graph, &source, &target));
    EXPECT_EQ(BoxText(target), "(0, 128, 512, 384)");
    // Its overlay plane, not the image size, says what it hides.
    EXPECT_TRUE(shape.IntersectWithShape(SIZE{0, 0}, &graph, &source, &target));
    // Of the inputs varied here, only the missing graph makes the call fail; a size of 0 x 0,
    // which the other shapes refuse, was accepted above.
    EXPECT_FALSE(shape.IntersectWithShape(kImageSize, nullptr, &source, &target));
    EXPECT_EQ(BoxText(target), "(0, 128, 512, 384)");
}

TEST_F(ShutterShapes, TheTargetKeepsOnlyWhatBothTheSourceAndTheShapeOpen)
{
    // The target already lacks the displayed image's left half; the rectangle spans view columns
    // 128 to 384, so 256 to 384 stays open.
    CRgn rightHalf;
    ASSERT_TRUE(rightHalf.CreateRectRgn(256, 128, 512, 384));
    // The rectangle covers (128, 192) to (384, 320) in the view. Cut with a target that begins at
    // column 256, it leaves (256, 192) to (384, 320). If the target were replaced instead of
    // narrowed, the left edge would return to 128.
    EXPECT_TRUE(Rectangle(64, 32, 192, 96)->IntersectWithShape(kImageSize, &graph, &source, &rightHalf));
    EXPECT_EQ(BoxText(rightHalf), "(256, 192, 384, 320)");
    // The source is only read. One source can therefore serve several shapes in turn while the
    // same target shrinks with each of them.
    EXPECT_EQ(BoxText(source), "(0, 128, 512, 384)");
}

// Copying needs neither graph nor regions, so this test does without the scene.
TEST(ShutterShapeCopies, ACopyIsTheDrawingShapeWithEveryFieldOfItsOrigin)
{
    // The values differ from field to field, so a copy that exchanged two of them or left one at
    // its default would show.
    auto rectangle = Rectangle(1, 2, 3, 4);
    rectangle->presentationGrey = 0x808080;
    auto circle = Circle(5, 6, 7);
    circle->presentationColor = 0x0000FF;
    auto polygon = Polygon({{1, 2}, {3, 4}, {5, 0}});
    auto bitmap = std::make_unique<::CBitmapShutter>();
    bitmap->overlayGroup = 0x6002;

    // Clone answers with the object model's base type. The casts that follow check that the object
    // behind it is still a drawing shape, and not one of the object model's own that merely
    // carries the same fields.
    const std::unique_ptr<odm::CShutterBase> rectangleCopy = rectangle->Clone();
    const std::unique_ptr<odm::CShutterBase> circleCopy = circle->Clone();
    const std::unique_ptr<odm::CShutterBase> polygonCopy = polygon->Clone();
    const std::unique_ptr<odm::CShutterBase> bitmapCopy = bitmap->Clone();
    for (const odm::CShutterBase* copy : {rectangleCopy.get(), circleCopy.get(), polygonCopy.get(), bitmapCopy.get()})
        EXPECT_NE(dynamic_cast<const ::CShutterBase*>(copy), nullptr) << typeid(*copy).name();

    const auto* r = dynamic_cast<const ::CRectangularShutter*>(rectangleCopy.get());
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(std::vector<std::int32_t>({r->left, r->top, r->right, r->bottom}),
              std::vector<std::int32_t>({1, 2, 3, 4}));
    EXPECT_EQ(r->presentationGrey, std::optional<std::uint32_t>(0x808080));
    // The helper above does not set the kind; the shape has it from its own construction, and the
    // copy must report it too.
    EXPECT_EQ(r->shapeKind, odm::CShutterBase::kRectangular);
    const auto* c = dynamic_cast<const ::CCircularShutter*>(circleCopy.get());
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(std::vector<std::int32_t>({c->centreX, c->centreY, c->radius}), std::vector<std::int32_t>({5, 6, 7}));
    EXPECT_EQ(c->presentationColor, std::optional<std::uint32_t>(0x0000FF));
    const auto* p = dynamic_cast<const ::CPolygonalShutter*>(polygonCopy.get());
    ASSERT_NE(p, nullptr);
    // Compared with the original's list, which also shows that cloning copied the vertices and did
    // not move them out of their origin.
    EXPECT_EQ(p->vertices, polygon->vertices);
    const auto* b = dynamic_cast<const ::CBitmapShutter*>(bitmapCopy.get());
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->overlayGroup, 0x6002u);
}

}
