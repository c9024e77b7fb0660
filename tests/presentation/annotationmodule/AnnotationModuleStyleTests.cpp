// The styles of the module's objects: the layer's colours as their start, the first item of each
// style sequence over them, and the fill style only where a fill style item is given.
#include "presentation/annotations/GraphicFillStyle.h"
#include "presentation/annotations/GraphicLineStyle.h"
#include "presentation/annotations/GraphicTextStyle.h"
#include "tests/presentation/annotationmodule/AnnotationModuleFixture.h"

#include <gtest/gtest.h>

namespace annotationmoduletest {

using presentation::GraphicFillStyle;
using presentation::GraphicLineStyle;
using presentation::GraphicTextStyle;

// Puts style sequence items on graphics and texts in a layer that is red, then checks the style
// objects after a read. InRed builds the layer and annotation item, and StyleItem appends style
// items to an object. Each kind of style is tested with two items that disagree, so it shows that
// the first is used. Objects with no or incomplete style values show the starting values: layer
// colours for lines and texts, and a black pattern-off colour for fills.
constexpr COLORREF kGrey85 = RGB(85, 85, 85);

class AnnotationModuleStyleTest : public AnnotationModuleScene {
protected:
    // One annotation item in the layer RED, given only in colour (red, its grey 85), filled by
    // `fill`.
    static Recipe InRed(const std::function<bool(DcmItem&)>& fill, editedstates::Expected expected = {})
    {
        // The filling function is copied, since the recipe is run after this function has
        // returned.
        return {[fill](DcmDataset& data) {
                    DcmItem* annotation = AddAnnotation(data, "RED");
                    // The grey is left out on purpose of the cases: the grey use then gets the
                    // computed 85 and the others red, so a mix-up of the two is visible.
                    return AddLayer(data, {"RED", "1", std::nullopt, kRedLab}) && annotation != nullptr &&
                           fill(*annotation);
                },
                std::move(expected)};
    }

    // Each call appends one more item, so calling it twice on the same object gives a sequence of
    // two. The object must not be null, which is why the callers test it first.
    static DcmItem* StyleItem(DcmItem& object, const DcmTagKey& sequence)
    {
        return editedstates::AppendItem(object, sequence);
    }
};

TEST_F(AnnotationModuleStyleTest, AGraphicWithoutStyleItemsDrawsInTheLayersColoursAndIsNotFilled)
{
    const ModulePtr module =
        ReadModule("no-styles", InRed([](DcmItem& annotation) {
                       // The polyline is closed and asks to be filled, so the null fill style
                       // below comes from the absent style item and not from the shape.
                       return AddGraphic(annotation, {"POLYLINE", {1, 1, 9, 1, 9, 9, 1, 1}, {}, "Y"}) != nullptr;
                   }));
    ASSERT_NE(module, nullptr);
    const auto graphics = ObjectsOf<CGraphicObject>(*module);
    ASSERT_EQ(graphics.size(), 1U);
    // A line style exists even without a style item, while the fill style is null. Code that draws
    // must test the fill style before using it.
    ASSERT_NE(graphics[0]->lineStyle, nullptr);
    EXPECT_EQ(graphics[0]->fillStyle, nullptr);
    const GraphicLineStyle& line = *graphics[0]->lineStyle;
    // Screen, grey print cell, mammography.
    const COLORREF expected[] = {kRed, kGrey85, kRed};
    for (int kind = 0; kind < 3; ++kind) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(line.patternOnColours[kind].colour, expected[kind]);
        EXPECT_EQ(line.patternOffColours[kind].colour, expected[kind]);
        // The layer gave a colour, so the style must not refer back to the settings.
        EXPECT_FALSE(line.patternOnColours[kind].useSetting);
        EXPECT_FALSE(line.patternOffColours[kind].useSetting);
    }
    // Opacities of a line run from 0 to 255, and a line without an item is fully opaque in both
    // parts of its pattern.
    EXPECT_DOUBLE_EQ(line.patternOnOpacity, 255.0);
    EXPECT_DOUBLE_EQ(line.patternOffOpacity, 255.0);
    // A thickness of -1 says that none was given; it is no width to draw with.
    EXPECT_DOUBLE_EQ(line.thickness, -1.0);
    EXPECT_EQ(line.dashingStyle, GraphicLineStyle::kSolid);
    // The shadow values carry a flag for whether they were given, so an offset of 0 can be told
    // from no offset.
    EXPECT_FALSE(line.shadowStyle.present);
    EXPECT_FALSE(line.shadowOffsetX.present);
    EXPECT_FALSE(line.shadowOffsetY.present);
    EXPECT_FALSE(line.shadowColour.present);
}

TEST_F(AnnotationModuleStyleTest, TheFirstLineStyleItemGivesTheLineItsLook)
{
    const ModulePtr module = ReadModule(
        "line-style",
        InRed(
            [](DcmItem& annotation) {
                DcmItem* dashed = AddGraphic(annotation, {"POLYLINE", {1, 1, 9, 9}});
                DcmItem* unpatterned = AddGraphic(annotation, {"POLYLINE", {1, 9, 9, 1}});
                // Each item is made only if its graphic exists; a failure leaves a null that the
                // final chain turns into a failed recipe.
                DcmItem* first = dashed != nullptr ? StyleItem(*dashed, DCM_LineStyleSequence) : nullptr;
                DcmItem* second = dashed != nullptr ? StyleItem(*dashed, DCM_LineStyleSequence) : nullptr;
                DcmItem* only = unpatterned != nullptr ? StyleItem(*unpatterned, DCM_LineStyleSequence) : nullptr;
                // The values are positional: on and off colour, on and off opacity, thickness,
                // dashing, pattern, then the shadow's style, x and y offset, colour and opacity.
                // They differ from what a line without an item has, so a value that was not read
                // shows up.
                const LineStyleSpec look{kWhiteLab,  kRedLab,    0.5F, 0,  2.5F,      "DASHED",
                                         0xF0F0F0F0, "OUTLINED", 1,    -2, kWhiteLab, 0.25F};
                LineStyleSpec ignored;
                // If the second item were read over the first, the thickness would be 7 and not
                // 2.5.
                ignored.thickness = 7;
                // A dashing style without the pattern it dashes with.
                LineStyleSpec unpatternedLook;
                unpatternedLook.dashing = "DASHED";
                return first != nullptr && second != nullptr && only != nullptr && PutLineStyle(*first, look) &&
                       PutLineStyle(*second, ignored) && PutLineStyle(*only, unpatternedLook);
            },
            // A second item is one too many, as both its number and its multiplicity; a dashed line
            // needs its pattern.
            {{"Element=<LineStyleSequence>", "Element=<LinePattern>"}, {}}));
    ASSERT_NE(module, nullptr);
    const auto graphics = ObjectsOf<CGraphicObject>(*module);
    ASSERT_EQ(graphics.size(), 2U);
    ASSERT_NE(graphics[0]->lineStyle, nullptr);
    const GraphicLineStyle& line = *graphics[0]->lineStyle;
    for (int kind = 0; kind < 3; ++kind) {
        SCOPED_TRACE(kind);
        // A colour from the item goes to all three kinds as it is. The off colour is plain red
        // even for the grey print cell, where the layer's own red had become grey 85.
        EXPECT_EQ(line.patternOnColours[kind].colour, kLabWhite);
        EXPECT_EQ(line.patternOffColours[kind].colour, kRed);
    }
    // Stored opacities from 0 to 1 are scaled by 255 and not rounded: 0.5 gives 127.5, and 0 stays
    // 0.
    EXPECT_DOUBLE_EQ(line.patternOnOpacity, 127.5);
    EXPECT_DOUBLE_EQ(line.patternOffOpacity, 0.0);
    EXPECT_DOUBLE_EQ(line.thickness, 2.5);
    EXPECT_EQ(line.dashingStyle, GraphicLineStyle::kDashed);
    // The pattern became dashes.
    EXPECT_FALSE(line.onDashArray.empty());
    EXPECT_FALSE(line.offDashArray.empty());
    EXPECT_TRUE(line.shadowColour.present);
    EXPECT_EQ(line.shadowColour.value, kLabWhite);
    EXPECT_TRUE(line.shadowOffsetX.present);
    EXPECT_DOUBLE_EQ(line.shadowOffsetX.value, 1.0);
    // Offsets may be negative, so the present flag and not the sign tells whether one was given.
    EXPECT_TRUE(line.shadowOffsetY.present);
    EXPECT_DOUBLE_EQ(line.shadowOffsetY.value, -2.0);
    // The shadow's opacity is scaled like the others: 0.25 * 255 = 63.75.
    EXPECT_DOUBLE_EQ(line.shadowOpacity, 63.75);
    EXPECT_TRUE(line.shadowStyle.present);
    EXPECT_EQ(line.shadowStyle.value, GraphicLineStyle::kShadowOutlined);

    ASSERT_NE(graphics[1]->lineStyle, nullptr);
    // A dashing style without a pattern falls back to solid, as there are no lengths to dash with;
    // the dash list stays empty to match.
    EXPECT_EQ(graphics[1]->lineStyle->dashingStyle, GraphicLineStyle::kSolid);
    EXPECT_TRUE(graphics[1]->lineStyle->onDashArray.empty());
    // Not given: the layer's colour.
    EXPECT_EQ(graphics[1]->lineStyle->patternOffColours[0].colour, kRed);
}

TEST_F(AnnotationModuleStyleTest, OnlyTheFirstTextStyleItemIsRead)
{
    const ModulePtr module =
        ReadModule("text-style", InRed([](DcmItem& annotation) {
                       // Both texts are in one annotation item, so the second shows that the first
                       // one's style does not carry over to it.
                       DcmItem* styled = AddAnchoredText(annotation, "Styled", {1, 1});
                       DcmItem* plain = AddAnchoredText(annotation, "Plain", {2, 2});
                       // Two items go on the styled text. The second gives other values for the
                       // font names, the horizontal alignment and bold, so a mix of the two items
                       // would be seen in those fields.
                       DcmItem* first = styled != nullptr ? StyleItem(*styled, DCM_TextStyleSequence) : nullptr;
                       DcmItem* second = styled != nullptr ? StyleItem(*styled, DCM_TextStyleSequence) : nullptr;
                       return plain != nullptr && first != nullptr && second != nullptr &&
                              first->putAndInsertString(DCM_FontName, "DejaVu Sans").good() &&
                              first->putAndInsertString(DCM_FontNameType, "ISO_32000").good() &&
                              first->putAndInsertString(DCM_CSSFontName, "serif").good() &&
                              PutLab(*first, DCM_TextColorCIELabValue, kWhiteLab) &&
                              first->putAndInsertString(DCM_HorizontalAlignment, "RIGHT").good() &&
                              first->putAndInsertString(DCM_VerticalAlignment, "BOTTOM").good() &&
                              first->putAndInsertString(DCM_ShadowStyle, "OUTLINED").good() &&
                              PutFloats(*first, DCM_ShadowOffsetX, {3}) && PutFloats(*first, DCM_ShadowOffsetY, {4}) &&
                              PutLab(*first, DCM_ShadowColorCIELabValue, kRedLab) &&
                              PutFloats(*first, DCM_ShadowOpacity, {0.5F}) &&
                              first->putAndInsertString(DCM_Underlined, "Y").good() &&
                              first->putAndInsertString(DCM_Bold, "N").good() &&
                              first->putAndInsertString(DCM_Italic, "Y").good() &&
                              second->putAndInsertString(DCM_FontName, "Other").good() &&
                              second->putAndInsertString(DCM_CSSFontName, "monospace").good() &&
                              second->putAndInsertString(DCM_HorizontalAlignment, "LEFT").good() &&
                              second->putAndInsertString(DCM_Bold, "Y").good();
                   }));
    ASSERT_NE(module, nullptr);
    const auto texts = ObjectsOf<CTextObject>(*module);
    ASSERT_EQ(texts.size(), 2U);
    ASSERT_NE(texts[0]->textStyle, nullptr);
    // Text styles keep the shadow opacity on another scale than line styles do: 0.5 stays 0.5
    // here, while a line's 0.25 becomes 63.75. Code that handles both must not share one
    // conversion.
    const GraphicTextStyle& styled = *texts[0]->textStyle;
    EXPECT_EQ(styled.fontName, L"DejaVu Sans");
    EXPECT_EQ(styled.fontNameType, L"ISO_32000");
    EXPECT_EQ(styled.cssFontName, L"serif");
    EXPECT_EQ(styled.textColour, kLabWhite);
    EXPECT_EQ(styled.horizontalAlignment, GraphicTextStyle::kAlignRight);
    EXPECT_EQ(styled.verticalAlignment, GraphicTextStyle::kAlignBottom);
    // The shadow style of a text uses the line style's values, so the two stay comparable.
    EXPECT_EQ(styled.shadowStyle, GraphicLineStyle::kShadowOutlined);
    EXPECT_DOUBLE_EQ(styled.shadowOffsetX, 3.0);
    EXPECT_DOUBLE_EQ(styled.shadowOffsetY, 4.0);
    EXPECT_EQ(styled.shadowColour, kRed);
    // As stored, 0 to 1.
    EXPECT_DOUBLE_EQ(styled.shadowOpacity, 0.5);
    EXPECT_TRUE(styled.underlined);
    // The first item says N and the second Y, so this fails if the later item is merged in.
    EXPECT_FALSE(styled.bold);
    EXPECT_TRUE(styled.italic);

    // Without a style item: the defaults in the layer's colour.
    ASSERT_NE(texts[1]->textStyle, nullptr);
    // The expected values come from SetDefaults itself, so a change of a default font or alignment
    // needs no change here.
    GraphicTextStyle defaults;
    defaults.SetDefaults();
    const GraphicTextStyle& plain = *texts[1]->textStyle;
    // Of the values checked here, the colour is the one that comes from the layer and not from the
    // defaults.
    EXPECT_EQ(plain.textColour, kRed);
    EXPECT_EQ(plain.fontName, defaults.fontName);
    EXPECT_EQ(plain.horizontalAlignment, defaults.horizontalAlignment);
    EXPECT_EQ(plain.verticalAlignment, defaults.verticalAlignment);
    EXPECT_EQ(plain.shadowStyle, defaults.shadowStyle);
    EXPECT_EQ(plain.fontHeight, defaults.fontHeight);
}

TEST_F(AnnotationModuleStyleTest, AFillStyleIsReadFromItsFirstItemAndTakesOnlyAWholePattern)
{
    // A whole pattern is 32 by 32 bits: 1024 / 8 = 128 bytes.
    std::vector<Uint8> pattern(128, 0);
    pattern[0] = 0x80; // row 0, column 0
    const ModulePtr module =
        ReadModule("fill-style",
                   InRed(
                       [pattern](DcmItem& annotation) {
                           // Both graphics use the same closed outline and differ only in their
                           // style items, so differences in the result come from those.
                           const GraphicSpec square{"POLYLINE", {1, 1, 9, 1, 9, 9, 1, 1}, {}, "Y"};
                           DcmItem* whole = AddGraphic(annotation, square);
                           DcmItem* shortPattern = AddGraphic(annotation, square);
                           DcmItem* first = whole != nullptr ? StyleItem(*whole, DCM_FillStyleSequence) : nullptr;
                           DcmItem* second = whole != nullptr ? StyleItem(*whole, DCM_FillStyleSequence) : nullptr;
                           DcmItem* cut =
                               shortPattern != nullptr ? StyleItem(*shortPattern, DCM_FillStyleSequence) : nullptr;
                           // The null checks come first. The first item gets red, full and 0.2
                           // opacity and the whole pattern; the second disagrees in colour,
                           // opacities and mode, so reading it would show.
                           return first != nullptr && second != nullptr && cut != nullptr &&
                                  PutFillStyle(*first, kRedLab, 1, 0.2F) &&
                                  PutLab(*first, DCM_PatternOffColorCIELabValue, kWhiteLab) &&
                                  first->putAndInsertString(DCM_FillMode, "STIPPELED").good() &&
                                  first->putAndInsertUint8Array(DCM_FillPattern, pattern.data(), 128).good() &&
                                  PutFillStyle(*second, kWhiteLab, 0, 0) &&
                                  second->putAndInsertString(DCM_FillMode, "SOLID").good() &&
                                  PutFillStyle(*cut, kWhiteLab, 0.5F, 0.5F) &&
                                  cut->putAndInsertString(DCM_FillMode, "STIPPELED").good() &&
                                  // Stored values have an even length (an odd one is padded to
                                  // the next), so the short pattern is 126 bytes.
                                  cut->putAndInsertUint8Array(DCM_FillPattern, pattern.data(), 126).good();
                       },
                       // A second item is one too many, as both its number and its multiplicity.
                       {{"Element=<FillStyleSequence>"}, {}}));
    ASSERT_NE(module, nullptr);
    const auto graphics = ObjectsOf<CGraphicObject>(*module);
    ASSERT_EQ(graphics.size(), 2U);
    ASSERT_NE(graphics[0]->fillStyle, nullptr);
    const GraphicFillStyle& whole = *graphics[0]->fillStyle;
    // White here would mean that the second item had been read.
    EXPECT_EQ(whole.patternOnColour, kRed);
    EXPECT_EQ(whole.patternOffColour, kLabWhite);
    EXPECT_DOUBLE_EQ(whole.patternOnOpacity, 255.0);
    // The scaled value is 0.2 * 255 = 51, but 0.2 has no exact single-precision form, so a small
    // tolerance is needed where the other opacities compare exactly.
    EXPECT_NEAR(whole.patternOffOpacity, 51.0, 1e-4);
    EXPECT_EQ(whole.fillMode, GraphicFillStyle::kStippled);
    // The stipple is checked only for being there; its pixels are not looked at.
    EXPECT_NE(whole.stipple, nullptr);

    ASSERT_NE(graphics[1]->fillStyle, nullptr);
    const GraphicFillStyle& cut = *graphics[1]->fillStyle;
    // The mode stays stippled although the 126 bytes give no stipple. Code that draws has to test
    // the stipple pointer and can't rely on the mode alone.
    EXPECT_EQ(cut.fillMode, GraphicFillStyle::kStippled);
    EXPECT_EQ(cut.stipple, nullptr);
    // The short pattern is dropped alone; colour and opacity of the same item are still read.
    EXPECT_EQ(cut.patternOnColour, kLabWhite);
    // Not given: the default.
    EXPECT_EQ(cut.patternOffColour, 0U);
    EXPECT_DOUBLE_EQ(cut.patternOnOpacity, 127.5);
    // The line style is made whether or not there is a fill style, so the outline keeps its own
    // look.
    EXPECT_NE(graphics[1]->lineStyle, nullptr);
}

}
