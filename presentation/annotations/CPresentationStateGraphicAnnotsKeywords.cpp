// The keywords of the graphic annotation items, matched without regard to case.
#include "presentation/annotations/CPresentationStateGraphicAnnots.h"

#include "presentation/annotations/AnnotationItemValues.h"
#include "presentation/annotations/CGraphicObject.h"
#include "presentation/annotations/GraphicFillStyle.h"
#include "presentation/annotations/GraphicLineStyle.h"
#include "presentation/annotations/GraphicTextStyle.h"

#include <initializer_list>
#include <string_view>
#include <utility>

namespace presentation {
// Shared by the graphic, compound and text readers. An unknown word becomes kUnitsOther, which
// CTextObject treats as a position it cannot use: it neither lays out a box nor places an anchor
// in such units.
int CPresentationStateGraphicAnnots::ParseAnnotationUnits(const std::string& value)
{
    return LookupAnnotationKeyword(
        value, {{"PIXEL", kUnitsPixel}, {"DISPLAY", kUnitsDisplay}, {"MATRIX", kUnitsMatrix}}, kUnitsOther);
}

// An unknown word gives kTypeNone. ReadGraphicObjects can still treat such an object as closed,
// since equal first and last points are enough for that.
int CPresentationStateGraphicAnnots::ParseGraphicType(const std::string& value)
{
    return LookupAnnotationKeyword(value,
                                   {{"POINT", CGraphicObject::kTypePoint},
                                    {"POLYLINE", CGraphicObject::kTypePolyline},
                                    {"INTERPOLATED", CGraphicObject::kTypeInterpolated},
                                    {"CIRCLE", CGraphicObject::kTypeCircle},
                                    {"ELLIPSE", CGraphicObject::kTypeEllipse}},
                                   CGraphicObject::kTypeNone);
}

// One table serves horizontal and vertical alignment as well as the ticks, so it accepts TOP for a
// horizontal field too. An unknown word centres.
int CPresentationStateGraphicAnnots::ParseAlignment(const std::string& value)
{
    return LookupAnnotationKeyword(value,
                                   {{"LEFT", GraphicTextStyle::kAlignLeft},
                                    {"RIGHT", GraphicTextStyle::kAlignRight},
                                    {"CENTER", GraphicTextStyle::kAlignCenter},
                                    {"BOTTOM", GraphicTextStyle::kAlignBottom},
                                    {"TOP", GraphicTextStyle::kAlignTop}},
                                   GraphicTextStyle::kAlignCenter);
}

bool CPresentationStateGraphicAnnots::ParseYesNo(const std::string& value)
{
    // Only YES and Y count as true. Any other word, NO included, gives false, so a caller that
    // passes on an unknown word overwrites a default of true.
    return LookupAnnotationKeyword(value, {{"YES", 1}, {"Y", 1}}, 0) != 0;
}

// Anything but DASHED ends as solid.
int CPresentationStateGraphicAnnots::ParseLineDashingStyle(const std::string& value)
{
    return LookupAnnotationKeyword(value, {{"SOLID", GraphicLineStyle::kSolid}, {"DASHED", GraphicLineStyle::kDashed}},
                                   GraphicLineStyle::kSolid);
}

int CPresentationStateGraphicAnnots::ParseFillMode(const std::string& value)
{
    // The stored keyword is spelt so.
    return LookupAnnotationKeyword(value, {{"STIPPELED", GraphicFillStyle::kStippled}}, GraphicFillStyle::kSolid);
}

int CPresentationStateGraphicAnnots::ParseShadowStyle(const std::string& value)
{
    // An unknown word means a normal shadow, not none; only OFF switches the shadow off by
    // keyword.
    return LookupAnnotationKeyword(value,
                                   {{"NORMAL", GraphicLineStyle::kShadowNormal},
                                    {"OUTLINED", GraphicLineStyle::kShadowOutlined},
                                    {"OFF", GraphicLineStyle::kShadowOff}},
                                   GraphicLineStyle::kShadowNormal);
}

// The argument is ignored, so compoundType becomes 0 whatever keyword the item carries.
int CPresentationStateGraphicAnnots::ParseCompoundGraphicType(const std::string&)
{
    // Compound graphics draw nothing yet, so no type is told apart.
    return 0;
}

}
