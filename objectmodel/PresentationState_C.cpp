/*
 * Holds what presentation-state modules share: the creation date and time read from their object,
 * and the record of the images they were applied to. Read checks that there is an object and a
 * referenced image, then parses both values out of the data set that LoadObjectDataset fetches. A
 * derived module tests IsReadyToApply first, changes the display and ends in the base
 * ApplyToImage, which files the image's key under m_lock, where IsAppliedTo looks it up.
 */
#include "objectmodel/PresentationState_C.h"

#include "core/dicomtext/DicomDateTime.h"
#include "dicom/StoredObjectInterfaces.h"
#include "objectmodel/Image.h"

#include <dcmtk/dcmdata/dcdatset.h>
#include <dcmtk/dcmdata/dcdeftag.h>

#include <utility>

namespace {

// The element's whole value as the toolkit gives it; false when the element is absent.
bool ReadWholeString(DcmDataset& dataset, const DcmTagKey& tag, OFString& value)
{
    return dataset.findAndGetOFStringArray(tag, value).good();
}

}

PresentationState_C::PresentationState_C(std::int32_t kind, ObjectPtr object, std::string referencedImageUid,
                                         std::string referencedSeriesUid, std::string sopClassUid,
                                         std::vector<std::int32_t> referencedFrames, std::int32_t itemIndex)
    : m_object(std::move(object)),
      m_referencedImageUid(std::move(referencedImageUid)),
      m_referencedSeriesUid(std::move(referencedSeriesUid)),
      m_sopClassUid(std::move(sopClassUid)),
      m_referencedFrames(std::move(referencedFrames)),
      m_kind(kind),
      m_itemIndex(itemIndex)
{
}

// Releasing m_object needs the full IDicomObject, which the header only forward-declares, so the
// destructor's body belongs here.
PresentationState_C::~PresentationState_C() = default;

bool PresentationState_C::Read()
{
    if (m_object == nullptr || m_referencedImageUid.empty())
        return false;
    return ReadCreationDateTime();
}

bool PresentationState_C::IsAppliedTo(const ImagePtr& image)
{
    if (image == nullptr)
        return false;
    std::lock_guard guard(m_lock);
    return m_appliedImages.count(image->GetInstanceKey()) != 0;
}

bool PresentationState_C::ApplyToImage(const ImagePtr& image, odm::NotificationSendCache_I* /*cache*/)
{
    RecordAppliedImage(image);
    return false;
}

bool PresentationState_C::ReadCreationDateTime()
{
    if (m_object == nullptr)
        return false;
    // Keeps the data set alive until the function returns; items is a plain pointer into it and
    // must not be used after this is gone.
    utility::intrusive_ptr<LocalStudies::IDataset> dataset;
    DcmDataset* items = LoadObjectDataset(dataset);
    if (items == nullptr)
        return false;
    OFString value;
    // Set to -1 before the lookup, so that a second read of an object without the element does not
    // keep the earlier date.
    m_creationDate = -1;
    if (ReadWholeString(*items, DCM_PresentationCreationDate, value))
        m_creationDate = DicomDateTime::ParseDA(value.c_str());
    m_creationTime = -1;
    if (ReadWholeString(*items, DCM_PresentationCreationTime, value))
        m_creationTime = DicomDateTime::ParseTM(value.c_str());
    return true;
}

bool PresentationState_C::IsReadyToApply(const ImagePtr& image) const
{
    if (image == nullptr || m_object == nullptr)
        return false;
    return image->GetOnDemandLoadStatus() == 0 &&
           m_object->GetOnDemandLoadStatus() == LocalStudies::OnDemandLoadStatus::Loaded;
}

std::string PresentationState_C::GetObjectSOPInstanceUID() const
{
    return m_object != nullptr ? m_object->GetSOPInstanceUID() : std::string();
}

void PresentationState_C::RecordAppliedImage(const ImagePtr& image)
{
    if (image == nullptr)
        return;
    std::lock_guard guard(m_lock);
    // The set orders keys by uid and frame alone, so applying the module twice to frame 3 of one
    // image leaves a single entry.
    m_appliedImages.insert(image->GetInstanceKey());
}

DcmDataset* PresentationState_C::LoadObjectDataset(utility::intrusive_ptr<LocalStudies::IDataset>& held) const
{
    held = m_object != nullptr ? m_object->GetDataset(true) : nullptr;
    return held != nullptr ? held->GetDcmDataset() : nullptr;
}
