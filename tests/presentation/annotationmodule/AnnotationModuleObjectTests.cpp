// The module's objects: the texts, graphics and compound graphics of its annotation item, in that
// order, with their points, keywords, identifiers and texts.
#include "tests/presentation/annotationmodule/AnnotationModuleFixture.h"

#include <gmock/gmock.h>

namespace annotationmoduletest {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using zolib::Point2;

// Fills one annotation item with texts, graphics or compound graphics, reads it into a module and
// checks the resulting objects field by field. InMarks supplies the surrounding layer and
// annotation item, so a test writes only the content it is about. ObjectsOf then picks the objects
// of one type, and the tests index them in the order in which they were added. Sizes are asserted
// before indexing, because a lost object would otherwise mean access past the end.
class AnnotationModuleObjectTest : public AnnotationModuleScene {
protected:
    // One annotation item in the layer MARKS, filled by `fill`.
    static Recipe InMarks(const std::function<bool(DcmItem&)>& fill, editedstates::Expected expected = {})
    {
        // The filling function is copied into the recipe, since the recipe outlives this call.
        // What that function itself captured by reference must still live when the recipe runs.
        return {[fill](DcmDataset& data) {
                    DcmItem* annotation = AddAnnotation(data, "MARKS");
                    // The order of the conditions matters: the null check has to come before the
                    // item is handed to the filling function.
                    return AddLayer(data, {"MARKS"}) && annotation != nullptr && fill(*annotation);
                },
                std::move(expected)};
    }
};

TEST_F(AnnotationModuleObjectTest, TextsComeFirstThenGraphicsThenCompoundGraphics)
{
    // Written in the reverse order.
    const ModulePtr module = ReadModule("order", InMarks([](DcmItem& annotation) {
                                            // The && chain runs from left to right, so the
                                            // compound graphic is added first and the text last.
                                            // The objects must still come out by kind, not by the
                                            // time they were added.
                                            return AddCompound(annotation, 4, "MULTILINE") != nullptr &&
                                                   AddGraphic(annotation, {"POINT", {1, 2}}) != nullptr &&
                                                   AddAnchoredText(annotation, "A", {3, 4}) != nullptr;
                                        }));
    ASSERT_NE(module, nullptr);
    const auto objects = module->GetObjects();
    ASSERT_EQ(objects.size(), 3U);
    // A pointer cast gives null for an object of another type, so each line checks the kind found
    // at that position.
    EXPECT_NE(dynamic_cast<CTextObject*>(objects[0].get()), nullptr);
    EXPECT_NE(dynamic_cast<CGraphicObject*>(objects[1].get()), nullptr);
    EXPECT_NE(dynamic_cast<CCompoundObject*>(objects[2].get()), nullptr);
}

TEST_F(AnnotationModuleObjectTest, AGraphicHasItsPointsOnlyWhenTheDataHoldsTwoValuesForEach)
{
    const ModulePtr module = ReadModule(
        "points", InMarks(
                      [](DcmItem& annotation) {
                          // The third field is the stated number of points, 3 for the first three
                          // graphics. They carry 6, 5 and 8 values; only 6 equals 2 * 3. The last
                          // graphic states 1 and carries 2 values, so a single point is accepted
                          // too.
                          return AddGraphic(annotation, {"POLYLINE", {1, 2, 3, 4, 5, 6}, 3}) != nullptr &&
                                 AddGraphic(annotation, {"POLYLINE", {1, 2, 3, 4, 5}, 3}) != nullptr &&
                                 AddGraphic(annotation, {"POLYLINE", {1, 2, 3, 4, 5, 6, 7, 8}, 3}) != nullptr &&
                                 AddGraphic(annotation, {"POLYLINE", {7, 8}, 1}) != nullptr;
                      },
                      // dciodvfy counts the values of Graphic Data against nothing.
                      {}));
    ASSERT_NE(module, nullptr);
    const auto graphics = ObjectsOf<CGraphicObject>(*module);
    ASSERT_EQ(graphics.size(), 4U);
    EXPECT_THAT(graphics[0]->points, ElementsAre(Point2(1, 2), Point2(3, 4), Point2(5, 6)));
    // Both too few and too many values leave the list empty: neither the two whole pairs among the
    // five values nor the first three pairs among the eight are kept. The object itself stays in
    // the module.
    EXPECT_THAT(graphics[1]->points, IsEmpty());
    EXPECT_THAT(graphics[2]->points, IsEmpty());
    EXPECT_THAT(graphics[3]->points, ElementsAre(Point2(7, 8)));
    // The points are dropped alone: units and type are still read for the graphics whose list is
    // empty.
    for (const CGraphicObject* graphic : graphics) {
        EXPECT_EQ(graphic->units, presentation::kUnitsPixel);
        EXPECT_EQ(graphic->graphicType, CGraphicObject::kTypePolyline);
    }
    // The count is kept as stored.
    EXPECT_EQ(graphics[1]->numberOfGraphicPoints, 3);
}

TEST_F(AnnotationModuleObjectTest, OnlyShapesThatEncloseAnAreaAreFilled)
{
    // The filled field here is the expected result; the wish to fill is the fourth field of the
    // graphic, and the two differ where the shape encloses nothing.
    struct Case {
        const char* what;
        GraphicSpec graphic;
        bool filled;
    };
    // For polylines, closed means that the last point repeats the first, as (1, 1) does here.
    // Circle and ellipse need no such repeat: the circle's points (10, 10) and (15, 10) differ and
    // it is filled all the same.
    const std::vector<Case> cases{
        {"closed polyline", {"POLYLINE", {1, 1, 20, 1, 20, 20, 1, 1}, {}, "Y"}, true},
        {"open polyline", {"POLYLINE", {1, 1, 20, 1, 20, 20}, {}, "Y"}, false},
        // "YES" is no enumerated value of Graphic Filled, but it is read as one.
        {"circle", {"CIRCLE", {10, 10, 15, 10}, {}, "YES"}, true},
        {"ellipse", {"ELLIPSE", {10, 5, 10, 15, 5, 10, 15, 10}, {}, "Y"}, true},
        {"circle not filled", {"CIRCLE", {10, 10, 15, 10}, {}, "N"}, false},
        {"closed interpolated", {"INTERPOLATED", {1, 1, 20, 1, 20, 20, 1, 1}, {}, "Y"}, true},
        // A point has no area, though its first point is its last.
        {"point", {"POINT", {3, 3}, {}, "Y"}, false},
    };
    // The table is captured by reference, which holds because the recipe runs within this
    // statement while the table is in scope.
    const ModulePtr module = ReadModule("filled", InMarks(
                                                      [&cases](DcmItem& annotation) {
                                                          // One graphic is added per case, in table order, so
                                                          // graphic i belongs to case i.
                                                          for (const Case& c : cases)
                                                              if (AddGraphic(annotation, c.graphic) == nullptr)
                                                                  return false;
                                                          return true;
                                                      },
                                                      {{"Unrecognized enumerated value <YES> for value 1 of "
                                                        "attribute <Graphic Filled>"},
                                                       {}}));
    ASSERT_NE(module, nullptr);
    const auto graphics = ObjectsOf<CGraphicObject>(*module);
    ASSERT_EQ(graphics.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(graphics[i]->filled, cases[i].filled) << cases[i].what;
    // These indexes are positions in the table above: 2 is the circle, 3 the ellipse and 5 the
    // closed interpolated curve. A row inserted before them shifts them.
    EXPECT_EQ(graphics[2]->graphicType, CGraphicObject::kTypeCircle);
    EXPECT_EQ(graphics[3]->graphicType, CGraphicObject::kTypeEllipse);
    EXPECT_EQ(graphics[5]->graphicType, CGraphicObject::kTypeInterpolated);
}

TEST_F(AnnotationModuleObjectTest, ATextKeepsTheCornersAndTheAnchorItIsGivenAsIndexedPoints)
{
    const ModulePtr module =
        ReadModule("texts", InMarks([](DcmItem& annotation) {
                       // This text is created before the chain below, so it becomes the first of
                       // the three. It is checked for null there before its anchor values are put
                       // in.
                       DcmItem* both = AddBoxedText(annotation, "Both", "RIGHT");
                       return AddAnchoredText(annotation, "Anchor", {7, 9}) != nullptr &&
                              AddBoxedText(annotation, "Box", "LEFT") != nullptr && both != nullptr &&
                              both->putAndInsertString(DCM_AnchorPointAnnotationUnits, "DISPLAY").good() &&
                              PutFloats(*both, DCM_AnchorPoint, {0.5F, 0.25F}) &&
                              both->putAndInsertString(DCM_AnchorPointVisibility, "N").good();
                   }));
    ASSERT_NE(module, nullptr);
    const auto texts = ObjectsOf<CTextObject>(*module);
    ASSERT_EQ(texts.size(), 3U);
    // The names follow the order of creation: the boxed and anchored text, then the anchored one,
    // then the boxed one.
    const CTextObject& both = *texts[0];
    const CTextObject& anchor = *texts[1];
    const CTextObject& box = *texts[2];

    EXPECT_EQ(anchor.text, L"Anchor");
    // All positions of a text go into one list, and the indexes say which entry is what. With an
    // anchor alone the list has one entry, so the anchor is at 0.
    EXPECT_THAT(anchor.points, ElementsAre(Point2(7, 9)));
    EXPECT_EQ(anchor.numberOfGraphicPoints, 1);
    EXPECT_EQ(anchor.anchorIndex, 0);
    // An index of -1 marks a part that was not given and must be tested for before it is used to
    // index the list.
    EXPECT_EQ(anchor.boundingBoxTopLeftIndex, -1);
    EXPECT_EQ(anchor.boundingBoxBottomRightIndex, -1);
    EXPECT_EQ(anchor.anchorUnits, presentation::kUnitsPixel);
    // Without a box its units stay at the value for unknown units, while the anchor has units of
    // its own.
    EXPECT_EQ(anchor.boundingBoxUnits, presentation::kUnitsOther);
    EXPECT_TRUE(anchor.anchorVisible);

    EXPECT_THAT(box.points, ElementsAre(Point2(2, 3), Point2(40, 12)));
    // The corners take the first two places, top left at 0 and bottom right at 1.
    EXPECT_EQ(box.boundingBoxTopLeftIndex, 0);
    EXPECT_EQ(box.boundingBoxBottomRightIndex, 1);
    EXPECT_EQ(box.anchorIndex, -1);
    EXPECT_EQ(box.horizontalJustification, CTextObject::kJustifyLeft);
    // A text without an anchor counts as having an invisible one, so visibility alone can be asked
    // before drawing it.
    EXPECT_FALSE(box.anchorVisible);

    // Corners come first and the anchor last: two corners at 0 and 1 put the anchor at 2. The
    // values 0.5 and 0.25 are exact in binary, so the comparison needs no tolerance.
    EXPECT_THAT(both.points, ElementsAre(Point2(2, 3), Point2(40, 12), Point2(0.5, 0.25)));
    EXPECT_EQ(both.numberOfGraphicPoints, 3);
    EXPECT_EQ(both.anchorIndex, 2);
    // Box and anchor carry separate units, so an entry of the list must be read with the units of
    // its own part. The anchor (0.5, 0.25) is in display units.
    EXPECT_EQ(both.anchorUnits, presentation::kUnitsDisplay);
    EXPECT_EQ(both.horizontalJustification, CTextObject::kJustifyRight);
    EXPECT_FALSE(both.anchorVisible);
}

TEST_F(AnnotationModuleObjectTest, KeywordsWrittenInLowerCaseAreRead)
{
    // Lower-case keywords are no valid code strings: both checkers say so, and nothing else.
    const ModulePtr module = ReadModule(
        "lower-case", InMarks(
                          [](DcmItem& annotation) {
                              // The empty fourth field leaves the fill wish unset; the fifth gives
                              // the units, so type and units are both in lower case here.
                              DcmItem* graphic = AddGraphic(annotation, {"polyline", {1, 1, 9, 9}, {}, "", "pixel"});
                              return graphic != nullptr && AddBoxedText(annotation, "Centred", "center") != nullptr;
                          },
                          {{"<center>", "<pixel>", "<polyline>", "invalid data values for Value Representations"},
                           {"Attribute value does not conform to data type definition"}}));
    ASSERT_NE(module, nullptr);
    const auto graphics = ObjectsOf<CGraphicObject>(*module);
    const auto texts = ObjectsOf<CTextObject>(*module);
    ASSERT_EQ(graphics.size(), 1U);
    ASSERT_EQ(texts.size(), 1U);
    // The type, the units and the justification go through different keywords, so each is checked
    // on its own.
    EXPECT_EQ(graphics[0]->graphicType, CGraphicObject::kTypePolyline);
    EXPECT_EQ(graphics[0]->units, presentation::kUnitsPixel);
    EXPECT_EQ(texts[0]->horizontalJustification, CTextObject::kJustifyCenter);
}

TEST_F(AnnotationModuleObjectTest, EveryObjectTakesItsIdentifiersFromItsOwnItem)
{
    // The identifiers at the top level of the state and of the annotation item belong to no
    // object.
    const ModulePtr module =
        ReadModule("identifiers", {[](DcmDataset& data) {
                                       DcmItem* annotation = AddAnnotation(data, "MARKS");
                                       // Each level gets its own number, 90 and 91 at the top and
                                       // 92 in the annotation item, so a wrong result shows where
                                       // it was taken from.
                                       if (!AddLayer(data, {"MARKS"}) || annotation == nullptr ||
                                           data.putAndInsertUint32(DCM_GraphicGroupID, 90).bad() ||
                                           data.putAndInsertUint32(DCM_CompoundGraphicInstanceID, 91).bad() ||
                                           annotation->putAndInsertUint32(DCM_GraphicGroupID, 92).bad())
                                           return false;
                                       DcmItem* text = AddAnchoredText(*annotation, "Own", {1, 1});
                                       DcmItem* graphic = AddGraphic(*annotation, {"POINT", {2, 2}});
                                       // This text gets no identifiers at all. Its return value is
                                       // not looked at here; the count of two texts below shows
                                       // that it was added.
                                       AddAnchoredText(*annotation, "None", {3, 3});
                                       return text != nullptr && graphic != nullptr &&
                                              text->putAndInsertUint32(DCM_GraphicGroupID, 7).good() &&
                                              text->putAndInsertUint32(DCM_CompoundGraphicInstanceID, 8).good() &&
                                              graphic->putAndInsertUint32(DCM_GraphicGroupID, 9).good() &&
                                              graphic->putAndInsertUint32(DCM_CompoundGraphicInstanceID, 10).good();
                                   },
                                   {}});
    ASSERT_NE(module, nullptr);
    const auto texts = ObjectsOf<CTextObject>(*module);
    const auto graphics = ObjectsOf<CGraphicObject>(*module);
    ASSERT_EQ(texts.size(), 2U);
    ASSERT_EQ(graphics.size(), 1U);
    // The four numbers 7 to 10 are all different, so a swap between group and instance, or between
    // text and graphic, is seen.
    EXPECT_EQ(texts[0]->graphicGroupId, 7);
    EXPECT_EQ(texts[0]->compoundGraphicInstanceId, 8);
    EXPECT_EQ(graphics[0]->graphicGroupId, 9);
    EXPECT_EQ(graphics[0]->compoundGraphicInstanceId, 10);
    // An identifier that is not given reads as -1 and is not inherited: a lookup that went on to
    // the enclosing item would give 92 here.
    EXPECT_EQ(texts[1]->graphicGroupId, -1);
    EXPECT_EQ(texts[1]->compoundGraphicInstanceId, -1);
}

TEST_F(AnnotationModuleObjectTest, TheTextIsReadInTheCharacterSetOfItsOwnItemElseOfTheState)
{
    // dcmpsmk's state declares ISO_IR 100 (Latin-1); one text declares UTF-8 for itself, which
    // DCMTK's checker does not look at: it takes the UTF-8 bytes for Latin-1 that ST does not
    // allow.
    const ModulePtr module = ReadModule(
        "character-sets", InMarks(
                              [](DcmItem& annotation) {
                                  // The byte E9 is é in Latin-1. This item names no character set,
                                  // so it depends on the one the state declares.
                                  DcmItem* latin = AddAnchoredText(annotation, "Caf\xE9", {1, 1});
                                  // C3 A9 is é and E2 82 AC is the euro sign in UTF-8. The space
                                  // between them also ends the hex escape \xA9, which would
                                  // otherwise go on over any hex digit that follows.
                                  DcmItem* utf8 = AddAnchoredText(annotation, "Caf\xC3\xA9 \xE2\x82\xAC", {2, 2});
                                  // The character set is put into the second text's item only, so
                                  // the first text must not be affected by it.
                                  return latin != nullptr && utf8 != nullptr &&
                                         utf8->putAndInsertString(DCM_SpecificCharacterSet, "ISO_IR 192").good();
                              },
                              {{}, {"Affected attribute: UnformattedTextValue (0070,0006)"}}));
    ASSERT_NE(module, nullptr);
    const auto texts = ObjectsOf<CTextObject>(*module);
    ASSERT_EQ(texts.size(), 2U);
    EXPECT_EQ(texts[0]->text, L"Caf\u00E9");
    // The nine stored bytes become six characters. Read as Latin-1 they would give nine, since
    // each byte would be a character of its own.
    EXPECT_EQ(texts[1]->text, L"Caf\u00E9 \u20AC");
}

TEST_F(AnnotationModuleObjectTest, ACompoundGraphicKeepsWhatItsItemAndItsTicksGive)
{
    const ModulePtr module = ReadModule(
        "compound",
        InMarks(
            [](DcmItem& annotation) {
                // The axis is the one that gets ticks and the crosshair the one that gets
                // rotation, gap and diameter, so each shows what the other's values are when not
                // given.
                DcmItem* axis = AddCompound(annotation, 3, "AXIS");
                DcmItem* cross = AddCompound(annotation, 6, "CROSSHAIR");
                // Both items are checked for null before anything is put into the crosshair, and
                // the axis is used only after this check has passed.
                if (axis == nullptr || cross == nullptr || cross->putAndInsertFloat64(DCM_RotationAngle, 30.0).bad() ||
                    !PutFloats(*cross, DCM_RotationPoint, {22, 4}) || !PutFloats(*cross, DCM_GapLength, {2.5F}) ||
                    !PutFloats(*cross, DCM_DiameterOfVisibility, {8}))
                    return false;
                // Ticks are appended in the order half, end, and are expected back in that order.
                DcmItem* half = editedstates::AppendItem(*axis, DCM_MajorTicksSequence);
                DcmItem* end = editedstates::AppendItem(*axis, DCM_MajorTicksSequence);
                // The annotation item needs a text or graphic object beside its compound graphics.
                return half != nullptr && end != nullptr && AddGraphic(annotation, {"POINT", {1, 1}}) != nullptr &&
                       PutFloats(*half, DCM_TickPosition, {0.5F}) &&
                       half->putAndInsertString(DCM_TickLabel, "half").good() &&
                       half->putAndInsertString(DCM_TickAlignment, "TOP").good() &&
                       half->putAndInsertString(DCM_TickLabelAlignment, "RIGHT").good() &&
                       half->putAndInsertString(DCM_ShowTickLabel, "Y").good() &&
                       half->putAndInsertUint32(DCM_GraphicGroupID, 5).good() &&
                       PutFloats(*end, DCM_TickPosition, {1}) && end->putAndInsertString(DCM_TickLabel, "end").good() &&
                       end->putAndInsertString(DCM_TickAlignment, "BOTTOM").good() &&
                       end->putAndInsertString(DCM_TickLabelAlignment, "BOTTOM").good() &&
                       end->putAndInsertString(DCM_ShowTickLabel, "N").good();
            },
            // dciodvfy asks for the ticks' alignments and label switch of an axis whether they are
            // given in its tick items, in the axis item or in both.
            {{"Element=<TickAlignment>", "Element=<TickLabelAlignment>", "Element=<ShowTickLabel>"}, {}}));
    ASSERT_NE(module, nullptr);
    const auto compounds = ObjectsOf<CCompoundObject>(*module);
    ASSERT_EQ(compounds.size(), 2U);
    const CCompoundObject& axis = *compounds[0];
    const CCompoundObject& cross = *compounds[1];
    EXPECT_EQ(axis.compoundGraphicInstanceId, 3);
    EXPECT_EQ(axis.units, presentation::kUnitsPixel);
    EXPECT_THAT(axis.points, ElementsAre(Point2(4, 4), Point2(40, 4)));
    // AXIS reads as 0, and so does CROSSHAIR below, so this field can't be used to tell the two
    // apart.
    EXPECT_EQ(axis.compoundType, 0);
    // No angle was put into the axis, and 0 is what is read then.
    EXPECT_DOUBLE_EQ(axis.rotationAngle, 0.0);
    ASSERT_EQ(axis.majorTicks.size(), 2U);
    const presentation::GraphicMajorTick& half = *axis.majorTicks[0];
    EXPECT_FLOAT_EQ(half.position, 0.5F);
    EXPECT_EQ(half.label, L"half");
    // Tick and label alignment are different words in this item, TOP and RIGHT, so reading one in
    // place of the other would fail.
    EXPECT_EQ(half.tickAlignment, presentation::GraphicTextStyle::kAlignTop);
    EXPECT_EQ(half.labelAlignment, presentation::GraphicTextStyle::kAlignRight);
    EXPECT_TRUE(half.showLabel);
    // Nothing in the tick item asks for filling, so the flag is off.
    EXPECT_FALSE(half.filled);
    // A tick has a group identifier of its own: 5 for this one and -1 for the other, which was
    // given none.
    EXPECT_EQ(half.graphicGroupId, 5);
    const presentation::GraphicMajorTick& end = *axis.majorTicks[1];
    EXPECT_FLOAT_EQ(end.position, 1.0F);
    EXPECT_EQ(end.label, L"end");
    EXPECT_EQ(end.tickAlignment, presentation::GraphicTextStyle::kAlignBottom);
    EXPECT_EQ(end.labelAlignment, presentation::GraphicTextStyle::kAlignBottom);
    EXPECT_FALSE(end.showLabel);
    EXPECT_EQ(end.graphicGroupId, -1);

    EXPECT_EQ(cross.compoundGraphicInstanceId, 6);
    EXPECT_EQ(cross.compoundType, 0);
    EXPECT_DOUBLE_EQ(cross.rotationAngle, 30.0);
    EXPECT_EQ(cross.rotationPoint, Point2(22, 4));
    // The gap is stored as a single-precision number and compared as a double. This works without
    // a tolerance because 2.5 is exact in both.
    EXPECT_DOUBLE_EQ(cross.gapLength, 2.5);
    EXPECT_DOUBLE_EQ(cross.diameterOfVisibility, 8.0);
    EXPECT_TRUE(cross.majorTicks.empty());
}

}
