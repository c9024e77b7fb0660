// The preload of the tag values that overlay texts and hanging protocols will ask of the image,
// so that they answer from the image's cache after the data set has been let go.
#include "objectmodel/Slice_C.h"

#include "dicom/StoredObjectInterfaces.h"
#include "objectmodel/CDcmTagEx.h"
#include "objectmodel/CHangingProtocolManager.h"
#include "settings/CustomTexts.h"

#include <set>

void Slice_C::PreloadTagValues()
{
    const utility::intrusive_ptr<LocalStudies::IDicomObject> object = GetDicomObject();
    if (object == nullptr)
        return;
    // Held for the whole preload; the last reference hands the data set back to its owner.
    const utility::intrusive_ptr<LocalStudies::IDataset> dataset = object->GetDataset(true);
    if (dataset == nullptr)
        return;

    GetTagValue(odm::CDcmTagEx(0x0008, 0x0005), dataset);

    Settings::CustomTextMap customTexts;
    Settings::GetCustomTexts(customTexts);
    for (const auto& [identifier, text] : customTexts)
        GetTagValue(odm::CDcmTagEx(text.Group, text.Element), dataset);

    if (const std::shared_ptr<CHangingProtocolManager> manager = CHangingProtocolManager::GetApplicationManager()) {
        CHangingProtocolManager::TagSet criteria;
        CHangingProtocolManager::CollectCriteriaTags(*manager, criteria);
        for (const odm::CDcmTagEx& tag : criteria)
            GetTagValue(tag, dataset);
    }
}
