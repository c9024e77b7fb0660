// The graphic objects of the annotation item.
#include "presentation/annotations/CPresentationStateGraphicAnnots.h"

#include "presentation/annotations/AnnotationItemValues.h"
#include "presentation/annotations/CGraphicObject.h"
#include "presentation/annotations/GraphicAnnotationPoints.h"
#include "studies/DatasetValues.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dcdeftag.h>
#include <dcmtk/dcmdata/dcitem.h>

namespace presentation {

// Reads each graphic item into a CGraphicObject and passes it to AddObject in sequence order. An
// element that is absent leaves the field at the object's initial value.
void CPresentationStateGraphicAnnots::ReadGraphicObjects(const DcmItem& annotation)
{
    for (unsigned long i = 0;; ++i) {
        const DcmItem* item = DatasetValues::Item(&annotation, DCM_GraphicObjectSequence, i);
        if (item == nullptr)
            break;
        const utility::intrusive_ptr<CGraphicObject> graphic(new CGraphicObject());
        if (const auto units = DatasetValues::ReadTextValue(item, DCM_GraphicAnnotationUnits))
            graphic->units = ParseAnnotationUnits(*units);
        // The points and the type have to be read before the filled flag, because the test for a
        // closed shape below depends on both.
        ReadGraphicPoints(*item, *graphic);
        if (const auto type = DatasetValues::ReadTextValue(item, DCM_GraphicType))
            graphic->graphicType = ParseGraphicType(*type);
        if (const auto filled = DatasetValues::ReadTextValue(item, DCM_GraphicFilled)) {
            // Only a shape that encloses an area can be filled: a circle, an ellipse, or a
            // polyline that ends where it began.
            const std::vector<zolib::Point2>& points = graphic->points;
            // The size test comes first, so front() and back() are never called on an empty list.
            // A polyline (0,0), (10,0), (10,10), (0,0) is closed because its ends are equal;
            // without the last point it is open and its flag is ignored.
            const bool closed = points.size() >= 2 && (graphic->graphicType == CGraphicObject::kTypeCircle ||
                                                       graphic->graphicType == CGraphicObject::kTypeEllipse ||
                                                       points.front() == points.back());
            if (closed)
                graphic->filled = ParseYesNo(*filled);
        }
        graphic->compoundGraphicInstanceId = ReadAnnotationId(*item, DCM_CompoundGraphicInstanceID);
        graphic->graphicGroupId = ReadAnnotationId(*item, DCM_GraphicGroupID);
        // ReadLineStyle gives a style even when the item has none, whereas ReadFillStyle gives
        // null then, so fillStyle has to be tested before use.
        graphic->lineStyle = ReadLineStyle(*item);
        graphic->fillStyle = ReadFillStyle(*item);
        AddObject(graphic);
    }
}

}
