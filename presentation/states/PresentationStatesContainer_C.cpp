#include "presentation/states/PresentationStatesContainer_C.h"

#include "core/diagnostics/LogFile.h"
#include "dicom/StoredObjectInterfaces.h"
#include "objectmodel/ImageList_C.h"
#include "objectmodel/SeriesBase_C.h"
#include "studies/Study_C.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dcdeftag.h>

PresentationStatesContainer_C::PresentationStatesContainer_C() : m_pendingNotifications(this, true) {}

PresentationStatesContainer_C::~PresentationStatesContainer_C()
{
    Clear();
}

bool PresentationStatesContainer_C::AddPresentationState(const ObjectPtr& object)
{
    if (object == nullptr)
        return false;
    std::lock_guard guard(m_lock);
    const std::string uid = object->GetSOPInstanceUID();
    if (uid.empty()) {
        // Every such object would share the empty entry of the read objects, and the first one
        // read while available would keep all later ones out: none is read or recorded.
        eventlog::TheLogger().PrintText(eventlog::kLevelError,
                                        "presentation state not read: its SOP Instance UID cannot be read");
        return false;
    }
    const auto read = m_readObjects.find(uid);
    if (read != m_readObjects.end() && read->second)
        return false;

    ReadReferencedSeries(object);
    ReadSequenceModules(object, DCM_SoftcopyVOILUTSequence, false);
    ReadSequenceModules(object, DCM_DisplayedAreaSelectionSequence, false);
    ReadSequenceModules(object, DCM_MaskSubtractionSequence, true);
    ReadSequenceModules(object, DCM_GraphicAnnotationSequence, false);
    ReadTopLevelModules(object, {DCM_ImageRotation, DCM_ImageHorizontalFlip});
    ReadTopLevelModules(object, {DCM_OverlayRows});
    ReadTopLevelModules(object, {DCM_ShutterShape});
    m_referencedSeries.clear();

    // An object read before it was available is read again when it is handed in again; its new
    // modules then replace the ones read now.
    m_readObjects[uid] = object->GetOnDemandLoadStatus() == LocalStudies::OnDemandLoadStatus::Loaded;
    for (const auto& [referencedUid, container] : m_imageContainers)
        container->LinkBitmapShutters();
    return true;
}

void PresentationStatesContainer_C::UpdateImage(const ImagePtr& image)
{
    if (image == nullptr)
        return;
    std::lock_guard guard(m_lock);
    if (ImagePresentationStatesContainer_C* container = FindImageContainer(*image))
        container->Apply(image, &m_pendingNotifications);
}

void PresentationStatesContainer_C::ApplyToAddedImage(const ImagePtr& image)
{
    if (image == nullptr)
        return;
    std::lock_guard guard(m_lock);
    if (m_imageContainers.empty())
        return;
    if (ImagePresentationStatesContainer_C* container = FindImageContainer(*image))
        container->Apply(image, &m_pendingNotifications);
}

void PresentationStatesContainer_C::ApplyToStudy(const StudyPtr& study)
{
    ApplyToStudyImages(study.get());
}

void PresentationStatesContainer_C::ApplyToAllSeries(Study_C& study)
{
    // Not through a counted pointer made here: a study no counted pointer holds yet would be
    // destroyed as that pointer ends.
    ApplyToStudyImages(&study);
}

void PresentationStatesContainer_C::ApplyToStudyImages(Study_C* study)
{
    // Declared before the lock is taken, so that it is destroyed, and sends, after the lock is
    // released: a receiver on another thread may call this container while it handles them.
    PresentationState_C::NotificationSendCache cache(this, false);
    std::lock_guard guard(m_lock);
    if (m_imageContainers.empty() || study == nullptr)
        return;
    for (const auto& series : study->GetSeriesDict().GetSeriesList(false)) {
        const utility::intrusive_ptr<odm::ImageList_C> images = series != nullptr ? series->GetImageList() : nullptr;
        if (images == nullptr)
            continue;
        for (const auto& image : *images) {
            if (image == nullptr)
                continue;
            if (ImagePresentationStatesContainer_C* container = FindImageContainer(*image))
                container->Apply(image, &cache);
        }
    }
}

std::vector<PresentationStatesContainer_C::ObjectPtr> PresentationStatesContainer_C::GetStatesForImage(
    const ImagePtr& image)
{
    if (image == nullptr)
        return {};
    std::lock_guard guard(m_lock);
    ImagePresentationStatesContainer_C* container = FindImageContainer(*image);
    return container != nullptr ? container->GetPendingObjects(image) : std::vector<ObjectPtr>{};
}

void PresentationStatesContainer_C::Clear()
{
    std::lock_guard guard(m_lock);
    m_imageContainers.clear();
    m_readObjects.clear();
    m_referencedSeries.clear();
    // The member cache only collects: flushing it drops what it holds unsent.
    m_pendingNotifications.Flush();
}

PresentationState_C::NotificationSendCache::PendingMap PresentationStatesContainer_C::TakePendingNotifications()
{
    std::lock_guard guard(m_lock);
    return m_pendingNotifications.TakePending();
}

ImagePresentationStatesContainer_C* PresentationStatesContainer_C::FindImageContainer(const odm::Image& image)
{
    auto found = m_imageContainers.find(image.GetInstanceKey().uid);
    if (found == m_imageContainers.end())
        found = m_imageContainers.find(image.GetSopInstanceKey().uid);
    return found != m_imageContainers.end() ? found->second.get() : nullptr;
}
