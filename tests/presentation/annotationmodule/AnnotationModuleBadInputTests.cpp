// What the module makes of values no writer should store but a float element can hold
// (infinities and NaN) and of a layer order no 32-bit number holds: objects without points,
// the view's own thickness, offsets not given, no turn, no order.
#include "tests/presentation/annotationmodule/AnnotationModuleFixture.h"

#include <gmock/gmock.h>

#include <limits>

namespace annotationmoduletest {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Each test builds a presentation state with the fixture's helpers, reads its annotation item 0
// through ReadModule and checks the objects or the layer order that come out. Bad values are
// inserted as ordinary elements next to sound ones, so an assertion can tell a value that was
// turned away from one that was kept. Reading must still succeed: ReadModule gives null when Read
// answers false, which stops the test at its ASSERT_NE. Recipes are kept by name for the whole
// process and the first one registered counts, so every state needs a name of its own.
constexpr Float32 kNaN = std::numeric_limits<Float32>::quiet_NaN();
constexpr Float32 kInfinity = std::numeric_limits<Float32>::infinity();

class AnnotationModuleBadInputTest : public AnnotationModuleScene {};

TEST_F(AnnotationModuleBadInputTest, PointsThatAreNotFiniteLeaveTheObjectWithoutPoints)
{
    const ModulePtr module = ReadModule(
        "not-finite-points", {[](DcmDataset& data) {
                                  DcmItem* annotation = AddAnnotation(data, "MARKS");
                                  // The annotation is tested for null before the later operands
                                  // dereference it, and the objects are appended in the order in
                                  // which the assertions index them.
                                  if (!AddLayer(data, {"MARKS"}) || annotation == nullptr ||
                                      AddGraphic(*annotation, {"POLYLINE", {1, kNaN, 3, 4}}) == nullptr ||
                                      AddGraphic(*annotation, {"POLYLINE", {1, 2, kInfinity, 4}}) == nullptr ||
                                      AddGraphic(*annotation, {"POLYLINE", {1, 2, 3, 4}}) == nullptr ||
                                      AddAnchoredText(*annotation, "Anchor", {-kInfinity, 3}) == nullptr)
                                      return false;
                                  // A sound box whose anchor lies nowhere.
                                  DcmItem* boxed = AddBoxedText(*annotation, "Boxed", "LEFT");
                                  // AddBoxedText writes only the box, from (2, 3) to (40, 12), so
                                  // the anchor with its NaN is added by hand.
                                  return boxed != nullptr &&
                                         boxed->putAndInsertString(DCM_AnchorPointAnnotationUnits, "PIXEL").good() &&
                                         PutFloats(*boxed, DCM_AnchorPoint, {kNaN, 1}) &&
                                         boxed->putAndInsertString(DCM_AnchorPointVisibility, "Y").good();
                              },
                              {}});
    ASSERT_NE(module, nullptr);
    const auto graphics = ObjectsOf<CGraphicObject>(*module);
    const auto texts = ObjectsOf<CTextObject>(*module);
    // Objects with bad points are kept in the list, not dropped.
    ASSERT_EQ(graphics.size(), 3U);
    ASSERT_EQ(texts.size(), 2U);
    // One bad coordinate empties the whole list: {1, NaN, 3, 4} does not leave (3, 4) behind.
    EXPECT_THAT(graphics[0]->points, IsEmpty());
    EXPECT_THAT(graphics[1]->points, IsEmpty());
    EXPECT_THAT(graphics[2]->points, ElementsAre(zolib::Point2(1, 2), zolib::Point2(3, 4)));
    for (const CTextObject* text : texts) {
        SCOPED_TRACE(std::string(text->text.begin(), text->text.end()));
        // This holds for the boxed text too: its finite corners go along with the bad anchor, so
        // both corner indices are -1 as well.
        EXPECT_THAT(text->points, IsEmpty());
        EXPECT_EQ(text->numberOfGraphicPoints, 0);
        EXPECT_EQ(text->anchorIndex, -1);
        EXPECT_EQ(text->boundingBoxTopLeftIndex, -1);
        EXPECT_EQ(text->boundingBoxBottomRightIndex, -1);
    }
}

TEST_F(AnnotationModuleBadInputTest, StyleAndTurnValuesThatAreNotFiniteCountAsNotGiven)
{
    const ModulePtr module = ReadModule(
        "not-finite-styles",
        {[](DcmDataset& data) {
             DcmItem* annotation = AddAnnotation(data, "MARKS");
             if (!AddLayer(data, {"MARKS"}) || annotation == nullptr)
                 return false;
             // The line, the text and the compound all have finite points, so only their styles
             // and the turn are at stake.
             DcmItem* line = AddGraphic(*annotation, {"POLYLINE", {1, 1, 9, 9}});
             DcmItem* lineStyle = line != nullptr ? editedstates::AppendItem(*line, DCM_LineStyleSequence) : nullptr;
             DcmItem* text = AddAnchoredText(*annotation, "T", {2, 2});
             DcmItem* textStyle = text != nullptr ? editedstates::AppendItem(*text, DCM_TextStyleSequence) : nullptr;
             DcmItem* cross = AddCompound(*annotation, 2, "MULTILINE");
             LineStyleSpec look;
             look.thickness = kNaN;
             look.shadowX = kInfinity;
             // A finite offset beside the infinite one shows that each axis is judged on its own.
             look.shadowY = 2;
             return lineStyle != nullptr && textStyle != nullptr && cross != nullptr &&
                    PutLineStyle(*lineStyle, look) && PutFloats(*textStyle, DCM_ShadowOffsetX, {kNaN}) &&
                    PutFloats(*textStyle, DCM_ShadowOffsetY, {-kInfinity}) &&
                    cross->putAndInsertFloat64(DCM_RotationAngle, std::numeric_limits<Float64>::quiet_NaN()).good() &&
                    PutFloats(*cross, DCM_RotationPoint, {5, 5});
         },
         {}});
    ASSERT_NE(module, nullptr);
    const auto graphics = ObjectsOf<CGraphicObject>(*module);
    const auto texts = ObjectsOf<CTextObject>(*module);
    const auto compounds = ObjectsOf<CCompoundObject>(*module);
    ASSERT_EQ(graphics.size(), 1U);
    ASSERT_EQ(texts.size(), 1U);
    ASSERT_EQ(compounds.size(), 1U);
    const presentation::GraphicLineStyle& line = *graphics[0]->lineStyle;
    // -1 stands for a thickness that was not given.
    EXPECT_DOUBLE_EQ(line.thickness, -1.0);
    EXPECT_FALSE(line.shadowOffsetX.present);
    EXPECT_TRUE(line.shadowOffsetY.present);
    EXPECT_DOUBLE_EQ(line.shadowOffsetY.value, 2.0);
    presentation::GraphicTextStyle defaults;
    defaults.SetDefaults();
    // The text style is compared with a freshly defaulted one, so the test does not depend on what
    // the default offsets are.
    EXPECT_EQ(texts[0]->textStyle->shadowOffsetX, defaults.shadowOffsetX);
    EXPECT_EQ(texts[0]->textStyle->shadowOffsetY, defaults.shadowOffsetY);
    // NaN equals nothing, not even itself, so this would fail if the stored angle came through.
    // The rotation point (5, 5) is finite, which leaves the angle as the only bad value.
    EXPECT_EQ(compounds[0]->rotationAngle, 0.0);
}

TEST_F(AnnotationModuleBadInputTest, ALayerOrderBeyond32BitsIsNoOrder)
{
    struct Case {
        std::string name;
        std::string order;
        // The order expected from the module, -1 meaning none. Plain narrowing to 32 bits would
        // give -2147483648 for 2147483648 and 2147483647 for -2147483649, so -1 tells a refused
        // value from a wrapped one.
        std::int32_t read;
        std::vector<std::string> faults;
    };
    // Integer strings beyond 32 bits are out of their range for both checkers.
    const std::vector<Case> cases{
        {"order-highest", "2147483647", 2147483647, {}},
        {"order-above", "2147483648", -1, {"Range invalid for this VR", "invalid data values"}},
        {"order-below", "-2147483649", -1, {"Range invalid for this VR", "invalid data values"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The order is captured by value because the recipe is stored in the process-wide
        // AnnotationStates, which outlives this loop and its cases.
        const Recipe recipe{[order = c.order](DcmDataset& data) {
                                DcmItem* annotation = AddAnnotation(data, "MARKS");
                                return AddLayer(data, {"MARKS", order}) && annotation != nullptr &&
                                       AddGraphic(*annotation, {"POINT", {3, 3}}) != nullptr;
                            },
                            {c.faults, c.faults.empty() ? std::vector<std::string>{}
                                                        : std::vector<std::string>{"GraphicLayerOrder (0070,0062)"}}};
        // The case name doubles as the state name; with a shared name, every case would read the
        // first case's state.
        const ModulePtr module = ReadModule(c.name, recipe);
        ASSERT_NE(module, nullptr);
        EXPECT_EQ(module->GetLayerOrder(), c.read);
    }
}

}
