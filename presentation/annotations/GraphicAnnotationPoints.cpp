#include "presentation/annotations/GraphicAnnotationPoints.h"

#include "presentation/annotations/CGraphicAnnotationObject.h"
#include "studies/DatasetValues.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dcdeftag.h>
#include <dcmtk/dcmdata/dcitem.h>

#include <algorithm>
#include <cmath>

namespace presentation {

void ReadGraphicPoints(const DcmItem& item, CGraphicAnnotationObject& object)
{
    if (const std::optional<std::int32_t> count = DatasetValues::ReadInteger(&item, DCM_NumberOfGraphicPoints))
        object.numberOfGraphicPoints = static_cast<std::uint16_t>(*count);
    object.points.clear();
    const std::vector<double> values = DatasetValues::ReadNumbers(&item, DCM_GraphicData);
    // Points that do not add up to the count, or that lie nowhere, make no outline worth drawing:
    // the object is kept without them.
    if (values.size() < 2 || values.size() != 2 * std::size_t{object.numberOfGraphicPoints} ||
        !std::all_of(values.begin(), values.end(), [](double value) { return std::isfinite(value); }))
        return;
    for (std::size_t i = 0; i < values.size(); i += 2)
        object.points.emplace_back(values[i], values[i + 1]);
}

}
