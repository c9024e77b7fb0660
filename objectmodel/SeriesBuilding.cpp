// How images enter a series: the test whether a freshly read image belongs here, the addition
// (or replacement) of an image with its bookkeeping and biplane pairing, the placeholders of
// objects not read yet and their retirement, the placeholder images of objects whose load
// failed, the adoption of a real series' information by a series of placeholders, and the
// ordering code.
//
// The study is called with no series lock held; signature updates, events and notifications go
// out after the series lock has been released. Only biplane pairing holds two series locks.
#include "objectmodel/SeriesBase_C.h"

#include "imagedata/DICOM.h"
#include "objectmodel/ApplicationServices.h"
#include "objectmodel/DicomObjectDatasetAdapter.h"
#include "objectmodel/Image.h"
#include "objectmodel/SignatureContainer.h"
#include "objectmodel/Slice_C.h"
#include "objectmodel/Volume_C.h"

#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace odm {
namespace {

// The SOP Instance UID of an image: its SOP instance key, else its primary key when that is one.
std::string SopInstanceUidOf(const Image& image)
{
    const ImageInstanceKey& sopKey = image.GetSopInstanceKey();
    if (!sopKey.uid.empty())
        return sopKey.uid;
    const ImageInstanceKey& key = image.GetInstanceKey();
    return key.kind == 1 ? key.uid : std::string();
}

bool HasMultiFrameSource(const Image& image)
{
    const utility::intrusive_ptr<ImageData::DICOM> source = image.GetFrameSource();
    return source && source->IsMultiFrame();
}

// The images the geometric list keeps: single-frame, not a localizer, with plane geometry.
bool QualifiesForGeometricList(const Image& image)
{
    return !HasMultiFrameSource(image) && !image.IsLocalizer() && image.HasPlaneGeometry();
}

// Whether two biplane images are the two planes of one acquisition: each names the other, the
// planes complement each other, both are multi-frame with the same frame count and frame time.
bool IsBiplaneCounterpart(const Image& image, const std::string& imageUid, const Image& partner)
{
    const std::int32_t wanted = image.GetBiplanePlane() == 1 ? 2 : 1;
    if (partner.GetBiplanePlane() != wanted || partner.GetBiplaneReference() != imageUid)
        return false;
    const utility::intrusive_ptr<ImageData::DICOM> own = image.GetFrameSource();
    const utility::intrusive_ptr<ImageData::DICOM> other = partner.GetFrameSource();
    if (!own || !other || !own->IsMultiFrame() || !other->IsMultiFrame())
        return false;
    return own->GetFrameCount() == other->GetFrameCount() && image.GetFrameTime() == partner.GetFrameTime();
}


// The signatures that cover the object are checked again now that it is read.
void UpdateSignaturesOf(const utility::intrusive_ptr<LocalStudies::IDicomObject>& object)
{
    if (const std::shared_ptr<sig::Container> container = sig::Container::GetApplicationContainer())
        container->UpdateObjects({utility::intrusive_ptr<sig::DatasetAdapter>(new sig::DicomObjectDatasetAdapter(object))},
                                 std::string());
}

// The study keeps the read object under its UID from now on; an object of that UID that was
// waiting for its replacement learns which object replaced it.
void StoreReplacingObject(IStudy& study, const std::string& uid,
                          const utility::intrusive_ptr<LocalStudies::IDicomObject>& object)
{
    const utility::intrusive_ptr<LocalStudies::IDicomObject> known = study.FindObject(uid);
    if (known == object)
        return;
    if (known && known->GetOnDemandLoadStatus() == LocalStudies::OnDemandLoadStatus::WaitingForReplacement) {
        known->SetReplacement(object);
        known->SetOnDemandLoadStatus(LocalStudies::OnDemandLoadStatus::Replaced);
    }
    study.AddImageObject(object, true);
}

}

bool SeriesBase_C::AcceptsImage(const utility::intrusive_ptr<Image>& image)
{
    if (!image)
        return false;
    const utility::intrusive_ptr<Series> provisional = image->GetSeries();
    if (!provisional)
        return false;
    if (provisional.get() == static_cast<Series*>(this))
        return true;

    // Each key is copied under its own series' lock; the two locks are never held together.
    if (provisional->GetUIDKey().GetMappedNumber() != GetUIDKey().GetMappedNumber())
        return false;
    if (provisional->GetFrameOfReferenceKey().GetMappedNumber() != GetFrameOfReferenceKey().GetMappedNumber())
        return false;

    auto* provisionalSeries = dynamic_cast<SeriesBase_C*>(provisional.get());
    if (provisionalSeries == nullptr)
        return false;
    const utility::intrusive_ptr<IStudy> ownStudy = GetStudy();
    const utility::intrusive_ptr<IStudy> otherStudy = provisionalSeries->GetStudy();
    if (!ownStudy || !otherStudy || ownStudy->GetStudyInstanceUID() != otherStudy->GetStudyInstanceUID())
        return false;

    utility::intrusive_ptr<Image> first;
    {
        const std::lock_guard guard(GetLock());
        if (!m_images.empty())
            first = *m_images.begin();
    }
    if (!first)
        return true;

    if (first->IsEnhanced() != image->IsEnhanced())
        return false;
    if (!image->IsEnhanced()) {
        if (provisionalSeries->HasMultiDimensionalSplit() != HasMultiDimensionalSplit())
            return false;
    } else {
        const std::vector<std::int32_t> firstIndex = first->GetDimensionIndexValues();
        const std::vector<std::int32_t> imageIndex = image->GetDimensionIndexValues();
        if (firstIndex.empty() != imageIndex.empty())
            return false;
        // The frames of one enhanced object stay together.
        if (!firstIndex.empty() && SopInstanceUidOf(*first) != SopInstanceUidOf(*image))
            return false;
    }
    return first->IsLocalizer() == image->IsLocalizer();
}

std::int32_t SeriesBase_C::AddImage(const utility::intrusive_ptr<Image>& image, bool replace)
{
    if (!image)
        return -1;
    const std::string sopInstanceUid = SopInstanceUidOf(*image);
    const utility::intrusive_ptr<LocalStudies::IDicomObject> object = image->GetDicomObject();
    const utility::intrusive_ptr<IStudy> study = GetStudy();
    if (study && object && (replace || !study->FindObject(sopInstanceUid)))
        study->AddImageObject(object, true);

    // Biplane pairing searches the study's series; the list is taken before the series lock, so
    // that the study is never called under it.
    const bool biplane = image->GetBiplanePlane() != 0 && !image->GetBiplaneReference().empty();
    std::vector<utility::intrusive_ptr<SeriesBase_C>> studySeries;
    if (biplane && study)
        studySeries = study->GetSeriesList(false);

    const ImageInstanceKey primary = image->GetInstanceKey();
    const ImageInstanceKey alternate = image->GetSopInstanceKey();
    const bool withAlternate = primary.kind != 1;

    // Released after the lock: the provisional series the image leaves, and the replaced image.
    utility::intrusive_ptr<Series> previousSeries;
    utility::intrusive_ptr<Image> replaced;
    std::int32_t result = -1;
    {
        const std::lock_guard guard(GetLock());
        const auto findImage = [this](const ImageInstanceKey& key) -> utility::intrusive_ptr<Image> {
            const auto byUid = m_imagesByKey.find(key.uid);
            if (byUid == m_imagesByKey.end())
                return nullptr;
            const auto byFrame = byUid->second.find(key.frame);
            return byFrame != byUid->second.end() ? byFrame->second : nullptr;
        };
        replaced = findImage(primary);
        if (!replaced && withAlternate)
            replaced = findImage(alternate);
        if (replaced == image)
            return -1; // the very same image is already filed here
        if (replaced && !replace)
            return -1;

        previousSeries = image->GetSeries();
        if (previousSeries.get() != static_cast<Series*>(this))
            image->SetSeries(utility::intrusive_ptr<Series>(this));
        else
            previousSeries = nullptr;

        DropImageListsLocked();
        m_spacing.minimumSpacing = 0.0;

        if (replaced) {
            const std::vector<std::int32_t> index = replaced->GetDimensionIndexValues();
            image->AssignSeriesDimensionIndex(index);
        } else if (!m_dimensionTablesDirty) {
            AddDimensionPosition(image->GetDimensionIndexValues());
        }
        m_referencesCache.reset();
        // A "no" may have become wrong; a "yes" stays until Clear.
        if (m_derivedImagesCache == false)
            m_derivedImagesCache.reset();
        m_geometricMultiFrameCount = -1;

        if (biplane) {
            utility::intrusive_ptr<Image> partner;
            utility::intrusive_ptr<SeriesBase_C> partnerSeries;
            for (const utility::intrusive_ptr<SeriesBase_C>& series : studySeries) {
                if (!series)
                    continue;
                const std::lock_guard partnerGuard(series->GetLock());
                const auto byUid = series->m_imagesByKey.find(image->GetBiplaneReference());
                if (byUid == series->m_imagesByKey.end())
                    continue;
                const auto byFrame = byUid->second.find(-1);
                if (byFrame == byUid->second.end())
                    continue;
                partner = byFrame->second;
                partnerSeries = series;
                break;
            }
            if (partner && partner != image && IsBiplaneCounterpart(*image, sopInstanceUid, *partner)) {
                image->SetBiplaneCounterpartSerial(Image::GetSerial(partner));
                partner->SetBiplaneCounterpartSerial(Image::GetSerial(image));
                // The two planes' series become partners too, so that views follow each other.
                if (partnerSeries.get() != this) {
                    SetLinkedSeries(partnerSeries);
                    partnerSeries->SetLinkedSeries(utility::intrusive_ptr<Series>(this));
                }
            }
        }

        if (replaced) {
            m_images.erase(replaced);
            replaced->LinkReplacement(image);
        }
        m_images.insert(image);
        m_imagesByKey[primary.uid][primary.frame] = image;
        if (withAlternate)
            m_imagesByKey[alternate.uid][alternate.frame] = image;
        ++m_changeCount;

        const auto placeholder = m_virtualImages.find(sopInstanceUid);
        if (placeholder != m_virtualImages.end() && placeholder->second && placeholder->second->IsPending())
            m_virtualImageList = nullptr;

        if (replaced && HasMultiFrameSource(*replaced))
            --m_multiFrameImageCount;
        if (HasMultiFrameSource(*image))
            ++m_multiFrameImageCount;

        if (m_geometricImageCount >= 0) {
            if (replaced && QualifiesForGeometricList(*replaced))
                --m_geometricImageCount;
            if (m_geometricImageCount >= 0 && QualifiesForGeometricList(*image))
                ++m_geometricImageCount;
        }
        result = static_cast<std::int32_t>(m_images.size()) - 1;
    }

    if (study) {
        if (replaced)
            study->UnindexImage(replaced);
        study->IndexImage(image);
    }
    if (replaced) {
        auto* target = dynamic_cast<Slice_C*>(image.get());
        auto* source = dynamic_cast<Slice_C*>(replaced.get());
        if (target != nullptr && source != nullptr)
            target->GetGraphicAnnotations().MergeFrom(source->GetGraphicAnnotations());
    }
    if (study)
        study->ApplyPresentationStates(image);
    if (const std::shared_ptr<ApplicationServices> services = ApplicationServices::Get())
        services->LinkNewImage(image);
    if (study)
        study->EmitNewImageAdded(image);
    return result;
}

void SeriesBase_C::AddVirtualImage(const utility::intrusive_ptr<VirtualImage_C>& virtualImage)
{
    if (!virtualImage)
        return;
    const std::string& uid = virtualImage->GetSopInstanceUid();
    if (const utility::intrusive_ptr<IStudy> study = GetStudy()) {
        // An object the study already has is read already (or being read): nothing to stand for.
        if (study->FindObject(uid))
            return;
        if (virtualImage->GetObject())
            study->RegisterVirtualObject(virtualImage->GetObject());
    }
    const std::lock_guard guard(GetLock());
    m_virtualImages.try_emplace(uid, virtualImage);
    ++m_virtualImagesAdded;
    m_virtualImageList = nullptr;
}

bool SeriesBase_C::ReplaceVirtualImageByImage(const utility::intrusive_ptr<Image>& image)
{
    if (!image)
        return false;
    const std::string uid = SopInstanceUidOf(*image);
    const utility::intrusive_ptr<LocalStudies::IDicomObject> object = image->GetDicomObject();

    const auto takeOut = [this](const std::string& key) -> utility::intrusive_ptr<VirtualImage_C> {
        const std::lock_guard guard(GetLock());
        const auto found = m_virtualImages.find(key);
        if (found == m_virtualImages.end())
            return nullptr;
        utility::intrusive_ptr<VirtualImage_C> taken = std::move(found->second);
        m_virtualImages.erase(found);
        return taken;
    };
    utility::intrusive_ptr<VirtualImage_C> placeholder = takeOut(uid);
    if (!placeholder && object) {
        // The object's own UID may be read from the store: not under the series lock.
        const std::string objectUid = object->GetSOPInstanceUID();
        placeholder = takeOut(objectUid);
    }
    if (!placeholder)
        return false;

    if (object)
        UpdateSignaturesOf(object);
    const utility::intrusive_ptr<IStudy> study = GetStudy();
    if (study)
        study->AttachImageToMammoCADReports(image);
    placeholder->SetReplacementImage(image);

    if (study && object)
        StoreReplacingObject(*study, uid, object);
    {
        const std::lock_guard guard(GetLock());
        m_virtualImageList = nullptr;
    }
    OnDemandLoadStatusChanged.Emit(image);

    const std::shared_ptr<ApplicationServices> services = ApplicationServices::Get();
    if (services && placeholder->GetObject())
        services->RetainObject(placeholder->GetObject());
    if (!HasVirtualImages()) {
        SplitByPlanePosition();
        if (services)
            services->SendNotification(kNotifyLastVirtualImageReplaced, utility::intrusive_ptr<Series>(this), 3, 1);
    }
    return true;
}

bool SeriesBase_C::ReplaceVirtualImageByObject(const utility::intrusive_ptr<LocalStudies::IDicomObject>& object)
{
    if (!object)
        return false;
    const std::string uid = object->GetSOPInstanceUID();
    utility::intrusive_ptr<VirtualImage_C> placeholder;
    {
        const std::lock_guard guard(GetLock());
        const auto found = m_virtualImages.find(uid);
        if (found == m_virtualImages.end())
            return false;
        placeholder = std::move(found->second);
        m_virtualImages.erase(found);
    }

    UpdateSignaturesOf(object);
    placeholder->SetReplacementObject(object);

    if (const utility::intrusive_ptr<IStudy> study = GetStudy())
        StoreReplacingObject(*study, uid, object);
    {
        const std::lock_guard guard(GetLock());
        m_virtualImageList = nullptr;
    }
    if (const std::shared_ptr<ApplicationServices> services = ApplicationServices::Get())
        if (placeholder->GetObject())
            services->RetainObject(placeholder->GetObject());
    return true;
}

void SeriesBase_C::AddUnavailableImage(const utility::intrusive_ptr<VirtualImage_C>& virtualImage)
{
    if (!virtualImage)
        return;
    const utility::intrusive_ptr<LocalStudies::IDicomObject>& object = virtualImage->GetObject();
    // An image needs a stored object; a placeholder without one has nothing to stand for.
    if (!object)
        return;
    object->SetOnDemandLoadStatus(LocalStudies::OnDemandLoadStatus::Failed);

    const utility::intrusive_ptr<Slice_C> slice = Slice_C::Create(object, utility::intrusive_ptr<Series>(this));
    const std::string& uid = virtualImage->GetSopInstanceUid();
    slice->SetInstanceKey({uid, -1, 0});
    slice->SetSopInstanceKey({uid, -1, 1});
    slice->SetInstanceNumber(virtualImage->GetInstanceNumber());
    // One 8-bit pixel without data: the image shows as unavailable instead of lending frames.
    slice->SetFrameSource(ImageData::DICOM::Create(object, nullptr, ImageData::DICOM::PlaceholderDescription(), nullptr,
                                                   0, nullptr, false));
    {
        const std::lock_guard guard(GetLock());
        ++m_unavailableImageCount;
    }
    const utility::intrusive_ptr<Image> image(slice);
    AddImage(image, false);
    ReplaceVirtualImageByImage(image);
}

bool SeriesBase_C::AdoptSeriesInformation(const utility::intrusive_ptr<SeriesBase_C>& other)
{
    if (!other || other.get() == this)
        return false;
    utility::intrusive_ptr<IStudy> study;
    {
        const std::lock_guard guard(GetLock());
        if (static_cast<std::int64_t>(m_images.size()) > m_unavailableImageCount || m_virtualImages.empty())
            return false;
        study = m_study;
    }
    if (other->GetStudy() != study)
        return false;
    if (other->GetUIDKey().GetMappedNumber() != GetUIDKey().GetMappedNumber())
        return false;
    // The other series' information is copied under its own lock alone and then assigned under
    // this series' lock, so that the two series locks are never held together here.
    const SeriesBaseInfo_C information(*other);
    Assign(information);
    return true;
}

utility::intrusive_ptr<Image> SeriesBase_C::RebuildImage(const utility::intrusive_ptr<Image>& image)
{
    if (!image)
        return nullptr;
    const utility::intrusive_ptr<LocalStudies::IDicomObject> object = image->GetDicomObject();
    if (!object)
        return nullptr;
    object->SetOnDemandLoadStatus(LocalStudies::OnDemandLoadStatus::Failed);
    const utility::intrusive_ptr<Slice_C> slice = Slice_C::Create(object, utility::intrusive_ptr<Series>(this));
    slice->SetInstanceKey(image->GetInstanceKey());
    slice->SetSopInstanceKey(image->GetSopInstanceKey());
    slice->SetFrameIndex(image->GetFrameIndex());
    utility::intrusive_ptr<Image> rebuilt(slice);
    if (AddImage(rebuilt, true) < 0)
        return nullptr;
    return rebuilt;
}

utility::intrusive_ptr<Image> SeriesBase_C::FindImage(const std::string& uid, std::int32_t frame) const
{
    const std::lock_guard guard(GetLock());
    const auto byUid = m_imagesByKey.find(uid);
    if (byUid == m_imagesByKey.end())
        return nullptr;
    const auto byFrame = byUid->second.find(frame);
    return byFrame != byUid->second.end() ? byFrame->second : nullptr;
}

bool SeriesBase_C::HasDerivedImages() const
{
    const std::lock_guard guard(GetLock());
    if (!m_derivedImagesCache) {
        m_derivedImagesCache = false;
        for (const utility::intrusive_ptr<Image>& image : m_images) {
            if (image->HasSourceReferences()) {
                m_derivedImagesCache = true;
                break;
            }
        }
    }
    return *m_derivedImagesCache;
}

void SeriesBase_C::SetOrdering(std::int32_t ordering)
{
    const std::lock_guard guard(GetLock());
    if (ordering == m_ordering)
        return;
    m_ordering = ordering;
    // The geometric and volume lists keep their order until the images change.
    m_currentList = nullptr;
    ++m_clearCount;
}

std::int64_t SeriesBase_C::GetUnavailableImageCount() const
{
    const std::lock_guard guard(GetLock());
    return m_unavailableImageCount;
}

void SeriesBase_C::ChangePendingImageCount(std::int32_t delta)
{
    const std::lock_guard guard(GetLock());
    m_pendingImageCount += delta;
}

std::int32_t SeriesBase_C::GetPendingImageCount() const
{
    const std::lock_guard guard(GetLock());
    return m_pendingImageCount;
}
}
