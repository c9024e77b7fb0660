// The compound graphics of the annotation item with their major ticks. They are kept with the
// layer as read; nothing draws them yet.
#include "presentation/annotations/CPresentationStateGraphicAnnots.h"

#include "presentation/annotations/AnnotationItemValues.h"
#include "presentation/annotations/CCompoundObject.h"
#include "presentation/annotations/GraphicAnnotationPoints.h"
#include "studies/DatasetValues.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dcdeftag.h>
#include <dcmtk/dcmdata/dcitem.h>

namespace presentation {
namespace {

// Builds one tick for ReadCompoundGraphics. An element that the item lacks leaves its field as
// GraphicMajorTick initialises it, so "not given" and "given with an unknown word" can end
// differently: the parsers turn an unknown word into their own fallback.
std::unique_ptr<GraphicMajorTick> ReadMajorTick(const DcmItem& item)
{
    auto tick = std::make_unique<GraphicMajorTick>();
    if (const std::optional<double> position = DatasetValues::ReadNumber(&item, DCM_TickPosition))
        tick->position = static_cast<float>(*position);
    if (std::optional<std::wstring> label = ReadAnnotationAnsiText(item, DCM_TickLabel))
        tick->label = std::move(*label);
    // Both alignments share the codes of GraphicTextStyle. A word that is present but unknown
    // becomes kAlignCenter, while a missing element does not touch the field.
    if (const auto alignment = DatasetValues::ReadTextValue(&item, DCM_TickAlignment))
        tick->tickAlignment = CPresentationStateGraphicAnnots::ParseAlignment(*alignment);
    if (const auto alignment = DatasetValues::ReadTextValue(&item, DCM_TickLabelAlignment))
        tick->labelAlignment = CPresentationStateGraphicAnnots::ParseAlignment(*alignment);
    if (const auto show = DatasetValues::ReadTextValue(&item, DCM_ShowTickLabel))
        tick->showLabel = CPresentationStateGraphicAnnots::ParseYesNo(*show);
    if (const auto filled = DatasetValues::ReadTextValue(&item, DCM_GraphicFilled))
        tick->filled = CPresentationStateGraphicAnnots::ParseYesNo(*filled);
    tick->graphicGroupId = ReadAnnotationId(item, DCM_GraphicGroupID);
    return tick;
}

}

// Turns each item of the compound sequence into one CCompoundObject, fills it from the item and
// its nested ticks, and hands it to AddObject in sequence order.
void CPresentationStateGraphicAnnots::ReadCompoundGraphics(const DcmItem& annotation)
{
    // The number of items is not asked for: the first index that yields no item ends the loop.
    // With two items, indexes 0 and 1 are read and index 2 stops it.
    for (unsigned long i = 0;; ++i) {
        const DcmItem* item = DatasetValues::Item(&annotation, DCM_CompoundGraphicSequence, i);
        if (item == nullptr)
            break;
        const utility::intrusive_ptr<CCompoundObject> compound(new CCompoundObject());
        compound->compoundGraphicInstanceId = ReadAnnotationId(*item, DCM_CompoundGraphicInstanceID);
        if (const auto units = DatasetValues::ReadTextValue(item, DCM_CompoundGraphicUnits))
            compound->units = ParseAnnotationUnits(*units);
        ReadGraphicPoints(*item, *compound);
        if (const auto type = DatasetValues::ReadTextValue(item, DCM_CompoundGraphicType))
            compound->compoundType = ParseCompoundGraphicType(*type);
        // An angle that is not finite turns nothing.
        if (const std::optional<double> angle = ReadAnnotationFinite(*item, DCM_RotationAngle))
            compound->rotationAngle = *angle;
        // The centre of rotation needs exactly an x and a y. With one value or three, the point
        // keeps its initial value rather than being built from part of the list.
        const std::vector<double> rotationPoint = DatasetValues::ReadNumbers(item, DCM_RotationPoint);
        if (rotationPoint.size() == 2)
            compound->rotationPoint = zolib::Point2(rotationPoint[0], rotationPoint[1]);
        if (const std::optional<double> gap = DatasetValues::ReadNumber(item, DCM_GapLength))
            compound->gapLength = *gap;
        if (const std::optional<double> diameter = DatasetValues::ReadNumber(item, DCM_DiameterOfVisibility))
            compound->diameterOfVisibility = *diameter;
        // The ticks are walked like the compounds, by index until none is found, so majorTicks
        // keeps the order of the sequence.
        for (unsigned long t = 0;; ++t) {
            const DcmItem* tick = DatasetValues::Item(item, DCM_MajorTicksSequence, t);
            if (tick == nullptr)
                break;
            compound->majorTicks.push_back(ReadMajorTick(*tick));
        }
        // The object is added only once its fields and ticks are filled in, so AddObject sees it
        // complete.
        AddObject(compound);
    }
}

}
