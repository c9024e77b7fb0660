#pragma once
// The points of an annotation item that gives them as Number of Graphic Points and Graphic Data.
class DcmItem;

namespace presentation {

class CGraphicAnnotationObject;

// The count, and the points when Graphic Data holds exactly two finite values for each of them
// (at least one point); otherwise the object has no points.
void ReadGraphicPoints(const DcmItem& item, CGraphicAnnotationObject& object);

}
