// The text objects of the annotation item: each text with its bounding box and anchor, kept as
// points of the object that the box and anchor indices name.
#include "presentation/annotations/CPresentationStateGraphicAnnots.h"

#include "core/dicomtext/ConvertFromIR.h"
#include "presentation/annotations/AnnotationItemValues.h"
#include "presentation/annotations/CTextObject.h"
#include "studies/DatasetValues.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dcdeftag.h>
#include <dcmtk/dcmdata/dcitem.h>

#include <cmath>
#include <optional>
#include <utility>

namespace presentation {
namespace {

// A point of exactly two values.
std::optional<zolib::Point2> ReadTextPoint(const DcmItem& item, const DcmTagKey& tag)
{
    const std::vector<double> values = DatasetValues::ReadNumbers(&item, tag);
    if (values.size() != 2)
        return std::nullopt;
    return zolib::Point2(values[0], values[1]);
}

bool IsFinitePoint(const zolib::Point2& point)
{
    return std::isfinite(point.x) && std::isfinite(point.y);
}

// The box corners and the anchor that are given, each appended to the points with its index
// stored. A corner or anchor that is not finite would be drawn nowhere sensible: the object
// then keeps no point at all, as an object whose points do not add up.
void ReadTextPoints(const DcmItem& item, CTextObject& text)
{
    const struct {
        const DcmTagKey& tag;
        std::int32_t CTextObject::*index;
    } corners[] = {{DCM_BoundingBoxTopLeftHandCorner, &CTextObject::boundingBoxTopLeftIndex},
                   {DCM_BoundingBoxBottomRightHandCorner, &CTextObject::boundingBoxBottomRightIndex},
                   {DCM_AnchorPoint, &CTextObject::anchorIndex}};
    for (const auto& corner : corners) {
        const std::optional<zolib::Point2> point = ReadTextPoint(item, corner.tag);
        if (!point)
            continue;
        if (!IsFinitePoint(*point)) {
            text.points.clear();
            text.numberOfGraphicPoints = 0;
            text.boundingBoxTopLeftIndex = text.boundingBoxBottomRightIndex = text.anchorIndex = -1;
            return;
        }
        text.*corner.index = static_cast<std::int32_t>(text.points.size());
        text.points.push_back(*point);
        ++text.numberOfGraphicPoints;
    }
}

int ReadJustification(const DcmItem& item)
{
    const std::optional<std::string> value =
        DatasetValues::ReadTextValue(&item, DCM_BoundingBoxTextHorizontalJustification);
    if (!value)
        return CTextObject::kJustifyLeft;
    // Not ParseAlignment: an unknown word keeps the default here instead of centring the text.
    return LookupAnnotationKeyword(*value,
                                   {{"LEFT", CTextObject::kJustifyLeft},
                                    {"RIGHT", CTextObject::kJustifyRight},
                                    {"CENTER", CTextObject::kJustifyCenter}},
                                   CTextObject::kJustifyLeft);
}

}

void CPresentationStateGraphicAnnots::ReadTextObjects(const DcmItem& annotation, const std::string& characterSet)
{
    for (unsigned long i = 0;; ++i) {
        const DcmItem* item = DatasetValues::Item(&annotation, DCM_TextObjectSequence, i);
        if (item == nullptr)
            break;
        const utility::intrusive_ptr<CTextObject> text(new CTextObject());
        if (const auto units = DatasetValues::ReadTextValue(item, DCM_BoundingBoxAnnotationUnits))
            text->boundingBoxUnits = ParseAnnotationUnits(*units);
        if (const auto units = DatasetValues::ReadTextValue(item, DCM_AnchorPointAnnotationUnits))
            text->anchorUnits = ParseAnnotationUnits(*units);
        const std::string ownSet = DatasetValues::ReadText(item, DCM_SpecificCharacterSet).value_or(characterSet);
        if (const std::optional<std::string> value = DatasetValues::ReadText(item, DCM_UnformattedTextValue)) {
            dcmcs::ConvertIRToUTF16x<wchar_t> converter(ownSet.empty() ? nullptr : ownSet.c_str());
            text->text = converter.Convert(value->c_str(), EVR_ST);
        }
        ReadTextPoints(*item, *text);
        text->horizontalJustification = ReadJustification(*item);
        if (const auto visible = DatasetValues::ReadTextValue(item, DCM_AnchorPointVisibility))
            text->anchorVisible = ParseYesNo(*visible);
        text->compoundGraphicInstanceId = ReadAnnotationId(*item, DCM_CompoundGraphicInstanceID);
        text->graphicGroupId = ReadAnnotationId(*item, DCM_GraphicGroupID);
        text->textStyle = ReadTextStyle(*item);
        AddObject(text);
    }
}

}
