// The module's graphic layer: its order, description and colours from the items of the Graphic
// Layer Sequence that carry the layer's name.
#include "presentation/annotations/CPresentationStateGraphicAnnots.h"

#include "presentation/annotations/AnnotationItemValues.h"
#include "studies/DatasetValues.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dcdeftag.h>
#include <dcmtk/dcmdata/dcitem.h>

namespace presentation {

bool CPresentationStateGraphicAnnots::ReadLayer(const DcmItem& dataset)
{
    if (!DatasetValues::Has(&dataset, DCM_GraphicLayerSequence))
        return false;
    const unsigned long count = DatasetValues::ItemCount(&dataset, DCM_GraphicLayerSequence);
    // Every matching item is read; a later one overwrites what an earlier one gave.
    for (unsigned long i = 0; i < count; ++i) {
        const DcmItem* layer = DatasetValues::Item(&dataset, DCM_GraphicLayerSequence, i);
        if (layer == nullptr || ReadAnnotationAnsiText(*layer, DCM_GraphicLayer) != m_layerName)
            continue;
        if (DatasetValues::Has(layer, DCM_GraphicLayerOrder))
            // An order beyond 32 bits is no order the layers can sort by.
            m_layerOrder = DatasetValues::ReadInteger(layer, DCM_GraphicLayerOrder).value_or(-1);
        const std::optional<COLORREF> colour =
            ReadAnnotationLabColour(*layer, DCM_GraphicLayerRecommendedDisplayCIELabValue);
        if (colour)
            LayerColour = *colour;
        const std::optional<std::int32_t> grey =
            DatasetValues::ReadInteger(layer, DCM_GraphicLayerRecommendedDisplayGrayscaleValue);
        if (grey) {
            const auto level = static_cast<BYTE>(static_cast<int>(*grey * 255.0 / 65535));
            LayerGreyColour = RGB(level, level, level);
            LayerDisplayColour = LayerGreyColour;
        }
        // A layer given only in colour is shown in its mean grey where grey is wanted; one given
        // only in grey is shown in that grey everywhere.
        if (colour && !grey) {
            const int mean = (GetRValue(LayerColour) + GetGValue(LayerColour) + GetBValue(LayerColour)) / 3;
            LayerGreyColour = RGB(static_cast<BYTE>(mean), static_cast<BYTE>(mean), static_cast<BYTE>(mean));
            LayerDisplayColour = LayerColour;
        } else if (grey && !colour) {
            LayerColour = LayerGreyColour;
        }
        if (const std::optional<std::wstring> description = ReadAnnotationAnsiText(*layer, DCM_GraphicLayerDescription))
            m_layerDescription = *description;
    }
    return true;
}

}
