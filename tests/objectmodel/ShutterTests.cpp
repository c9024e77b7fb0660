/*
 * Checks how CShutter turns shutter attributes into shape objects, their geometry and their fill
 * colours. The tests assemble a DICOM data set from tag and text pairs, parse it with
 * CreateFromItem or through a stored object with CreateFromDataset, then inspect GetShapes.
 * Parsing depends on one process-wide shape factory, which must be installed before a parse and is
 * taken out again after a test. Tests that build a shape directly, or manage the factory
 * themselves, stay outside the fixture.
 */
#include "objectmodel/CShutter.h"

#include "dcmtk/config/osconfig.h"
#include "dcmtk/dcmdata/dctk.h"

#include <gtest/gtest.h>

#include "tests/objectmodel/FakeDicomObject.h"
#include "tests/objectmodel/PlainShutterFactory.h"

using odm::CShutter;
using odm::CShutterBase;

namespace {

using PlainFactory = shuttertest::PlainShutterFactory;

// Brackets a test with a fresh factory, so a test that swaps or removes it cannot affect the next
// one.
class Shutters : public testing::Test {
protected:
    void SetUp() override { odm::InstallShutterFactory(std::make_unique<PlainFactory>()); }
    void TearDown() override { odm::InstallShutterFactory(nullptr); }
};

struct Attribute {
    DcmTagKey tag;
    // Multiple values are separated by a single backslash, written as two in the literal:
    // "100\\200" holds the two values 100 and 200.
    const char* value;
};

// A value that DCMTK rejects is reported with its tag, but the data set is still returned, so the
// calling test carries on without that attribute.
std::unique_ptr<DcmDataset> MakeDataset(const std::vector<Attribute>& attributes)
{
    auto data = std::make_unique<DcmDataset>();
    for (const Attribute& a : attributes)
        EXPECT_TRUE(data->putAndInsertString(a.tag, a.value).good()) << a.tag.toString();
    return data;
}

const std::vector<Attribute> kRectangle = {{DCM_ShutterLeftVerticalEdge, "10"},
                                           {DCM_ShutterRightVerticalEdge, "500"},
                                           {DCM_ShutterUpperHorizontalEdge, "20"},
                                           {DCM_ShutterLowerHorizontalEdge, "400"}};
const std::vector<Attribute> kCircle = {{DCM_CenterOfCircularShutter, "100\\200"}, {DCM_RadiusOfCircularShutter, "90"}};

// The first list is taken by value, so joining onto kRectangle or kCircle leaves the shared
// constants unchanged.
std::vector<Attribute> Join(std::vector<Attribute> a, const std::vector<Attribute>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST_F(Shutters, ShapesAreBuiltInTheOrderOfTheShapeValues)
{
    struct Case {
        const char* name;
        std::vector<Attribute> attributes;
        bool result;
        std::vector<std::int32_t> kinds;
    };
    // Building stops at the first shape that fails, and earlier shapes stay. With
    // RECTANGULAR\CIRCULAR\POLYGONAL and no circle attributes, the rectangle is kept, the circle
    // fails, and the polygon is not reached although it would succeed even without vertices. A
    // rectangle, by contrast, needs its four edges, and a bitmap needs its overlay group (24576 is
    // 0x6000).
    const Case cases[] = {
        {"rectangle and circle", Join(Join({{DCM_ShutterShape, "RECTANGULAR\\CIRCULAR"}}, kRectangle), kCircle), true,
         {CShutterBase::kRectangular, CShutterBase::kCircular}},
        {"polygon without vertices", {{DCM_ShutterShape, "POLYGONAL"}}, true, {CShutterBase::kPolygonal}},
        {"unknown shape", {{DCM_ShutterShape, "ELLIPSE"}}, false, {}},
        {"a shape after an unknown one is not built", Join({{DCM_ShutterShape, "ELLIPSE\\RECTANGULAR"}}, kRectangle),
         false, {}},
        {"shapes before an incomplete one stay",
         Join({{DCM_ShutterShape, "RECTANGULAR\\CIRCULAR\\POLYGONAL"}}, kRectangle), false,
         {CShutterBase::kRectangular}},
        {"bitmap needs its overlay group", {{DCM_ShutterShape, "BITMAP"}}, false, {}},
        {"bitmap", {{DCM_ShutterShape, "BITMAP"}, {DCM_ShutterOverlayGroup, "24576"}}, true, {CShutterBase::kBitmap}},
        {"rectangle missing an edge",
         {{DCM_ShutterShape, "RECTANGULAR"}, {DCM_ShutterLeftVerticalEdge, "1"}, {DCM_ShutterRightVerticalEdge, "2"},
          {DCM_ShutterUpperHorizontalEdge, "3"}},
         false, {}},
        {"no shutter shape", kRectangle, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto data = MakeDataset(c.attributes);
        CShutter shutter;
        EXPECT_EQ(shutter.CreateFromItem(*data), c.result);
        std::vector<std::int32_t> kinds;
        for (const auto& shape : shutter.GetShapes())
            kinds.push_back(shape->shapeKind);
        // Compared for failed parses too, because a false result does not imply an empty list.
        EXPECT_EQ(kinds, c.kinds);
    }
}

TEST_F(Shutters, ShapesReadTheirGeometry)
{
    // The geometry attributes are joined in a different order from the shape values; the indexes
    // 0, 1 and 2 used below follow the shape values.
    auto data = MakeDataset(Join(Join({{DCM_ShutterShape, "RECTANGULAR\\CIRCULAR\\POLYGONAL"},
                                       {DCM_VerticesOfThePolygonalShutter, "1\\2\\3\\4\\5\\6\\7"}},
                                      kRectangle),
                                 kCircle));
    CShutter shutter;
    ASSERT_TRUE(shutter.CreateFromItem(*data));
    // Must stop the test on a mismatch, since the code below indexes three elements. The reference
    // casts then throw std::bad_cast if a shape has the wrong type.
    ASSERT_EQ(shutter.GetShapes().size(), 3u);
    const auto& rectangle = dynamic_cast<const odm::CRectangularShutter&>(*shutter.GetShapes()[0]);
    EXPECT_EQ(rectangle.left, 10);
    EXPECT_EQ(rectangle.top, 20);
    EXPECT_EQ(rectangle.right, 500);
    EXPECT_EQ(rectangle.bottom, 400);
    // The centre is stored as (row, column).
    const auto& circle = dynamic_cast<const odm::CCircularShutter&>(*shutter.GetShapes()[1]);
    EXPECT_EQ(circle.centreX, 200);
    EXPECT_EQ(circle.centreY, 100);
    EXPECT_EQ(circle.radius, 90);
    // Seven values make three (row, column) pairs, kept as (column, row).
    const auto& polygon = dynamic_cast<const odm::CPolygonalShutter&>(*shutter.GetShapes()[2]);
    const std::vector<std::pair<std::int32_t, std::int32_t>> vertices = {{2, 1}, {4, 3}, {6, 5}};
    EXPECT_EQ(polygon.vertices, vertices);

    // Copies clone every shape.
    CShutter copy;
    copy = shutter;
    ASSERT_EQ(copy.GetShapes().size(), 3u);
    // Different addresses show that the copy owns its own shapes; the checks after it show that
    // the derived fields survived, not just the base part.
    EXPECT_NE(copy.GetShapes()[0].get(), shutter.GetShapes()[0].get());
    EXPECT_EQ(dynamic_cast<const odm::CCircularShutter&>(*copy.GetShapes()[1]).centreX, 200);
    EXPECT_EQ(dynamic_cast<const odm::CPolygonalShutter&>(*copy.GetShapes()[2]).vertices, vertices);
}

TEST_F(Shutters, PresentationValueAndColour)
{
    struct Case {
        const char* name;
        std::vector<Attribute> attributes;
        std::optional<std::uint32_t> grey;
        std::optional<std::uint32_t> colour;
    };
    // Grey is scaled from 16 to 8 bits and repeated in three channels: 32768 * 255 / 65535 is
    // 127.5, cut to 127 (0x7F), whereas taking the high byte would give 0x80. In CIELab, 32896 is
    // 128 * 257, the neutral point of a and b; full lightness ends one step short of 255 in one
    // channel. Two of the three CIELab values yield no colour, yet the parse still succeeds.
    const Case cases[] = {
        {"white", {{DCM_ShutterPresentationValue, "65535"}}, 0xFFFFFFu, std::nullopt},
        {"middle grey", {{DCM_ShutterPresentationValue, "32768"}}, 0x7F7F7Fu, std::nullopt},
        {"CIELab white", {{DCM_ShutterPresentationColorCIELabValue, "65535\\32896\\32896"}}, std::nullopt,
         0xFEFFFFu},
        {"CIELab with two values", {{DCM_ShutterPresentationColorCIELabValue, "65535\\32896"}}, std::nullopt,
         std::nullopt},
        {"both", {{DCM_ShutterPresentationValue, "0"}, {DCM_ShutterPresentationColorCIELabValue, "0\\32896\\32896"}},
         0u, 0u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A polygon is used because it parses without geometry, which leaves the presentation
        // attributes as the only variable.
        auto data = MakeDataset(Join({{DCM_ShutterShape, "POLYGONAL"}}, c.attributes));
        CShutter shutter;
        ASSERT_TRUE(shutter.CreateFromItem(*data));
        const CShutterBase& shape = *shutter.GetShapes().at(0);
        // The optionals tell black from absent: in the case "both" the expected 0 is a set value
        // and would not equal nullopt.
        EXPECT_EQ(shape.presentationGrey, c.grey);
        EXPECT_EQ(shape.presentationColor, c.colour);
    }
}

// The argument picks the preferred value, grey for true and colour for false. The other one serves
// as fallback, and nullopt comes back only when neither is set.
TEST(ShutterPresentation, PreferenceChoosesBetweenGreyAndColour)
{
    odm::CPolygonalShutter shape;
    EXPECT_EQ(shape.GetPresentationColor(true), std::nullopt);
    shape.presentationColor = 0x123456;
    EXPECT_EQ(shape.GetPresentationColor(true), 0x123456u);
    shape.presentationGrey = 0x7F7F7F;
    EXPECT_EQ(shape.GetPresentationColor(true), 0x7F7F7Fu);
    EXPECT_EQ(shape.GetPresentationColor(false), 0x123456u);
    shape.presentationColor.reset();
    EXPECT_EQ(shape.GetPresentationColor(false), 0x7F7F7Fu);
}

TEST(ShutterFactory, WithoutAFactoryOrAShapeNothingIsBuilt)
{
    auto data = MakeDataset(Join(Join({{DCM_ShutterShape, "RECTANGULAR\\CIRCULAR"}}, kRectangle), kCircle));
    // The data set is complete for both shapes, so the failure below can come only from the
    // missing factory.
    odm::InstallShutterFactory(nullptr);
    CShutter shutter;
    EXPECT_FALSE(shutter.CreateFromItem(*data));
    EXPECT_TRUE(shutter.GetShapes().empty());
    // With this argument the same attributes give one shape instead of two and the parse reports
    // false: a shape the factory does not deliver ends the parse like an incomplete one.
    odm::InstallShutterFactory(std::make_unique<PlainFactory>(true));
    EXPECT_FALSE(shutter.CreateFromItem(*data));
    EXPECT_EQ(shutter.GetShapes().size(), 1u);
    // No fixture cleans up here. The checks above are EXPECTs, so a failed one still lets control
    // reach this reset.
    odm::InstallShutterFactory(nullptr);
}

TEST_F(Shutters, StoredObjectsLendTheirDataSet)
{
    auto data = MakeDataset(Join({{DCM_ShutterShape, "RECTANGULAR"}, {DCM_ShutterPresentationValue, "65535"}},
                                 kRectangle));
    utility::intrusive_ptr<objectmodeltest::FakeDicomObject> object(new objectmodeltest::FakeDicomObject(*data));
    ASSERT_TRUE(object->IsReady());
    CShutter shutter;
    ASSERT_TRUE(shutter.CreateFromDataset(object));
    ASSERT_EQ(shutter.GetShapes().size(), 1u);
    EXPECT_EQ(shutter.GetShapes()[0]->presentationGrey, 0xFFFFFFu);
    // The same object parsed a moment ago, so the refusal below is due to its data set being
    // unavailable. A new CShutter is used to keep the earlier shapes out of it.
    object->SetDatasetAvailable(false);
    CShutter none;
    EXPECT_FALSE(none.CreateFromDataset(object));
    EXPECT_FALSE(none.CreateFromDataset(nullptr));
}

}
