#include "studies/MemberSortKey.h"

#include "localstudies/DicomObject.h"
#include "localstudies/Studies.h"
#include "objectmodel/Image.h"

namespace OnDemandLoad::detail {

MemberSortKey MakeMemberSortKey(LocalStudies::IDicomObject* object)
{
    MemberSortKey key;
    if (object == nullptr)
        return key;
    object->GetStudySourceKey(key.sourceGuid, key.sourcePath);
    if (auto* stored = dynamic_cast<LocalStudies::DicomObject*>(object); stored != nullptr)
        key.store = stored->GetStore().get();
    key.study = object->GetStudyInstanceUID();
    key.series = object->GetSeriesInstanceUID();
    // Stored objects here always load whole, so none is loaded in separate parts.
    key.instance = object->GetSOPInstanceUID();
    return key;
}

MemberSortKey MakeMemberSortKey(odm::Image* image)
{
    if (image == nullptr)
        return {};
    return MakeMemberSortKey(image->GetDicomObject().get());
}

}
