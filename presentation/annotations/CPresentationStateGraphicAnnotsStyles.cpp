// The styles of the module's objects: each starts from the layer's colours and takes what the
// first item of the object's style sequence gives; further items are not read.
#include "presentation/annotations/CPresentationStateGraphicAnnots.h"

#include "presentation/annotations/AnnotationItemValues.h"
#include "presentation/annotations/GraphicFillStyle.h"
#include "presentation/annotations/GraphicLineStyle.h"
#include "presentation/annotations/GraphicTextStyle.h"
#include "studies/DatasetValues.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dcdeftag.h>
#include <dcmtk/dcmdata/dcitem.h>

namespace presentation {
namespace {

// The YES/NO element into `flag` when present.
void ReadStyleFlag(const DcmItem& item, const DcmTagKey& tag, bool& flag)
{
    // When the element is absent, the flag keeps what the caller put there, which is how the style
    // defaults survive.
    if (const auto value = DatasetValues::ReadTextValue(&item, tag))
        flag = CPresentationStateGraphicAnnots::ParseYesNo(*value);
}

// An opacity of 0 to 1 as the 0 to 255 of the styles.
void ReadStyleOpacity(const DcmItem& item, const DcmTagKey& tag, double& opacity)
{
    // A stored 0.5 becomes 127.5. An absent element leaves the caller's value in place, such as
    // the 255 that ReadLineStyle sets beforehand.
    if (const std::optional<double> value = DatasetValues::ReadNumber(&item, tag))
        opacity = *value * 255.0;
}

// The item names one colour for all three kinds of view, so a given colour replaces the layer's
// colour in every slot. If none can be read, all three slots stay as they were.
void ReadLabColours(const DcmItem& item, const DcmTagKey& tag, AnnotationColour (&colours)[3])
{
    if (const std::optional<COLORREF> colour = ReadAnnotationLabColour(item, tag))
        for (AnnotationColour& each : colours)
            each = {*colour, false};
}

}

// Never returns null: an object without a text style sequence gets the defaults in the layer's
// colour. CTextObject::Draw relies on having a style and draws nothing without one.
std::unique_ptr<GraphicTextStyle> CPresentationStateGraphicAnnots::ReadTextStyle(const DcmItem& item) const
{
    auto style = std::make_unique<GraphicTextStyle>();
    // The defaults go in first, then the layer's colour, then the item's values. Another order
    // would let a default or the layer replace what the item gives.
    style->SetDefaults();
    style->textColour = LayerColour;
    const DcmItem* first = DatasetValues::Item(&item, DCM_TextStyleSequence, 0);
    if (first == nullptr)
        return style;
    if (std::optional<std::wstring> name = ReadAnnotationAnsiText(*first, DCM_FontName))
        style->fontName = std::move(*name);
    if (std::optional<std::wstring> type = ReadAnnotationAnsiText(*first, DCM_FontNameType))
        style->fontNameType = std::move(*type);
    if (std::optional<std::wstring> css = ReadAnnotationAnsiText(*first, DCM_CSSFontName))
        style->cssFontName = std::move(*css);
    if (const std::optional<COLORREF> colour = ReadAnnotationLabColour(*first, DCM_TextColorCIELabValue))
        style->textColour = *colour;
    // A missing alignment keeps the default from SetDefaults, but an unknown word is turned into
    // centre by ParseAlignment.
    if (const auto alignment = DatasetValues::ReadTextValue(first, DCM_HorizontalAlignment))
        style->horizontalAlignment = ParseAlignment(*alignment);
    if (const auto alignment = DatasetValues::ReadTextValue(first, DCM_VerticalAlignment))
        style->verticalAlignment = ParseAlignment(*alignment);
    if (const auto shadow = DatasetValues::ReadTextValue(first, DCM_ShadowStyle))
        style->shadowStyle = ParseShadowStyle(*shadow);
    // An offset that is not finite would throw the shadow nowhere: it counts as not given.
    if (const std::optional<double> x = ReadAnnotationFinite(*first, DCM_ShadowOffsetX))
        style->shadowOffsetX = *x;
    if (const std::optional<double> y = ReadAnnotationFinite(*first, DCM_ShadowOffsetY))
        style->shadowOffsetY = *y;
    if (const std::optional<COLORREF> colour = ReadAnnotationLabColour(*first, DCM_ShadowColorCIELabValue))
        style->shadowColour = *colour;
    // The text style keeps the stored 0 to 1.
    if (const std::optional<double> opacity = DatasetValues::ReadNumber(first, DCM_ShadowOpacity))
        style->shadowOpacity = *opacity;
    // These three are changed only when their element is present; any word other than YES or Y
    // then switches the flag off.
    ReadStyleFlag(*first, DCM_Underlined, style->underlined);
    ReadStyleFlag(*first, DCM_Bold, style->bold);
    ReadStyleFlag(*first, DCM_Italic, style->italic);
    return style;
}

// Never returns null. The style is first filled from the layer, then overwritten by the elements
// of the first style item, so an object without a line style is drawn from the layer's values
// alone.
std::unique_ptr<GraphicLineStyle> CPresentationStateGraphicAnnots::ReadLineStyle(const DcmItem& item) const
{
    auto style = std::make_unique<GraphicLineStyle>();
    // Indexed by AnnotationViewKind: screen, grey print cell, mammography.
    const COLORREF layerColours[] = {LayerColour, LayerGreyColour, LayerDisplayColour};
    // Both pattern colours start out the same for a given kind of view. A layer with colour and
    // grey values thus keeps its separate colours per view unless the item names one of its own.
    for (int kind = 0; kind < 3; ++kind) {
        style->patternOnColours[kind] = {layerColours[kind], false};
        style->patternOffColours[kind] = {layerColours[kind], false};
    }
    // Full opacity on the scale of 0 to 255 that ReadStyleOpacity writes; it must be set before
    // those calls, which leave it alone when the element is absent.
    style->patternOnOpacity = 255.0;
    style->patternOffOpacity = 255.0;
    style->thickness = -1.0;
    const DcmItem* first = DatasetValues::Item(&item, DCM_LineStyleSequence, 0);
    if (first == nullptr)
        return style;
    ReadLabColours(*first, DCM_PatternOnColorCIELabValue, style->patternOnColours);
    ReadLabColours(*first, DCM_PatternOffColorCIELabValue, style->patternOffColours);
    // The leading true marks the shadow colour as given, so it can be told from one the item did
    // not name. The two shadow offsets and the shadow style below are stored in the same way.
    if (const std::optional<COLORREF> colour = ReadAnnotationLabColour(*first, DCM_ShadowColorCIELabValue))
        style->shadowColour = {true, *colour};
    ReadStyleOpacity(*first, DCM_PatternOnOpacity, style->patternOnOpacity);
    ReadStyleOpacity(*first, DCM_PatternOffOpacity, style->patternOffOpacity);
    // A thickness that is not finite leaves the view's own (-1); an offset that is not finite
    // counts as not given.
    if (const std::optional<double> thickness = ReadAnnotationFinite(*first, DCM_LineThickness))
        style->thickness = *thickness;
    if (const std::optional<double> x = ReadAnnotationFinite(*first, DCM_ShadowOffsetX))
        style->shadowOffsetX = {true, *x};
    if (const std::optional<double> y = ReadAnnotationFinite(*first, DCM_ShadowOffsetY))
        style->shadowOffsetY = {true, *y};
    ReadStyleOpacity(*first, DCM_ShadowOpacity, style->shadowOpacity);
    // Without a pattern the dashing element is not even looked at, and the style keeps its initial
    // pattern and dashing.
    if (const std::optional<std::uint32_t> pattern = ReadAnnotationBits(*first, DCM_LinePattern)) {
        style->SetLinePattern(*pattern);
        // The dashing style means something only beside the pattern it dashes with.
        if (const auto dashing = DatasetValues::ReadTextValue(first, DCM_LineDashingStyle))
            style->dashingStyle = ParseLineDashingStyle(*dashing);
    }
    // A present but unknown word is still marked as given, and is stored as the normal shadow.
    if (const auto shadow = DatasetValues::ReadTextValue(first, DCM_ShadowStyle))
        style->shadowStyle = {true, ParseShadowStyle(*shadow)};
    return style;
}

// Unlike the text and line styles, this one is null when the object has no fill style item. An
// item that is present but empty gives a style with GraphicFillStyle's initial values.
std::unique_ptr<GraphicFillStyle> CPresentationStateGraphicAnnots::ReadFillStyle(const DcmItem& item) const
{
    const DcmItem* first = DatasetValues::Item(&item, DCM_FillStyleSequence, 0);
    if (first == nullptr)
        return nullptr;
    auto style = std::make_unique<GraphicFillStyle>();
    // The layer's colours play no part here: a colour the item does not name stays as
    // GraphicFillStyle initialises it.
    if (const std::optional<COLORREF> colour = ReadAnnotationLabColour(*first, DCM_PatternOnColorCIELabValue))
        style->patternOnColour = *colour;
    if (const std::optional<COLORREF> colour = ReadAnnotationLabColour(*first, DCM_PatternOffColorCIELabValue))
        style->patternOffColour = *colour;
    ReadStyleOpacity(*first, DCM_PatternOnOpacity, style->patternOnOpacity);
    ReadStyleOpacity(*first, DCM_PatternOffOpacity, style->patternOffOpacity);
    // Only the keyword in ParseFillMode's table selects the stippled fill; another word gives a
    // solid one, and a missing element keeps the initial mode.
    if (const auto mode = DatasetValues::ReadTextValue(first, DCM_FillMode))
        style->fillMode = ParseFillMode(*mode);
    // 32 rows of 32 bits; a pattern of any other length is not one.
    if (const std::optional<std::vector<std::uint8_t>> pattern = ReadAnnotationBytes(*first, DCM_FillPattern);
        pattern && pattern->size() == 128)
        style->SetPattern(pattern->data(), pattern->size());
    // The style is returned even when its pattern was rejected for its length, with the colours,
    // opacities and mode that were read.
    return style;
}

}
