#include "studies/CDICOMServices.h"

#include "objectmodel/Image.h"

#include <dcmtk/dcmdata/dcitem.h>

DcmItem* CDICOMServices::FindFunctionalGroup(DcmItem* /*perFrame*/, DcmItem* /*shared*/, const DcmTagKey& /*sequence*/,
                                             DcmItem* fallback)
{
    return fallback;
}

void CDICOMServices::ParseImagePlane(odm::Image& /*image*/, const std::string& /*orientationKey*/,
                                     const std::string& /*positionKey*/)
{
}
