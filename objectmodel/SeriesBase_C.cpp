#include "objectmodel/SeriesBase_C.h"

#include "imagedata/SettingsColorMaps.h"
#include "objectmodel/ApplicationServices.h"
#include "objectmodel/Image.h"
#include "objectmodel/ImageList_C.h"
#include "objectmodel/SeriesHistogram.h"
#include "objectmodel/SeriesIndexPool.h"
#include "objectmodel/Slice_C.h"
#include "objectmodel/Volume_C.h"
#include "settings/ModalitySettings.h"

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace odm {

SeriesBase_C::SeriesBase_C(utility::intrusive_ptr<IStudy> owner) : m_study(std::move(owner))
{
    Init();
}

SeriesBase_C::SeriesBase_C(utility::intrusive_ptr<IStudy> owner, const SeriesBaseInfo_C& information)
    : Series(information), m_study(std::move(owner))
{
    Init();
}

utility::intrusive_ptr<SeriesBase_C> SeriesBase_C::Create(utility::intrusive_ptr<IStudy> owner)
{
    return utility::intrusive_ptr<SeriesBase_C>(new SeriesBase_C(std::move(owner)));
}

utility::intrusive_ptr<SeriesBase_C> SeriesBase_C::Create(utility::intrusive_ptr<IStudy> owner,
                                                          const SeriesBaseInfo_C& information)
{
    return utility::intrusive_ptr<SeriesBase_C>(new SeriesBase_C(std::move(owner), information));
}

void SeriesBase_C::Init()
{
    const std::int32_t index = SeriesIndexPool::Allocate();
    const std::lock_guard guard(GetLock());
    m_histogram.reset();
    m_runningIndex = index;
    m_ordering = kOrderInstance;
    m_geometricList = nullptr;
    m_sortedGeometricList = nullptr;
    m_volumeList = nullptr;
    m_currentList = nullptr;
    InvalidateDimensionTables();
}

SeriesBase_C::~SeriesBase_C()
{
    // Nothing here holds the series lock while it calls out: the application's services take
    // their own locks, and whatever the dropped members release may take image locks.
    std::unique_ptr<SeriesHistogram> histogram;
    {
        const std::lock_guard guard(GetLock());
        histogram = std::move(m_histogram);
    }
    histogram.reset();

    if (const std::shared_ptr<ApplicationServices> services = ApplicationServices::Get()) {
        services->ClearSeriesMeasurements(this);
        // The series is dying: it is only compared with the selection's series.
        if (services->IsPointSelectionSeries(this))
            services->ClearPointSelection();
    }

    utility::intrusive_ptr<SeriesBase_C> delegate;
    std::int32_t index = 0;
    utility::intrusive_ptr<VirtualImageList> virtualImageList;
    std::map<std::string, utility::intrusive_ptr<VirtualImage_C>> virtualImages;
    utility::intrusive_ptr<ImageList_C> lists[4];
    utility::intrusive_ptr<IStudy> study;
    {
        const std::lock_guard guard(GetLock());
        delegate = std::move(m_delegate);
        index = std::exchange(m_runningIndex, 0);
    }
    delegate.reset();
    SeriesIndexPool::Release(index);
    {
        const std::lock_guard guard(GetLock());
        virtualImageList = std::move(m_virtualImageList);
        virtualImages.swap(m_virtualImages);
    }
    virtualImageList.reset();
    virtualImages.clear();
    {
        const std::lock_guard guard(GetLock());
        lists[0] = std::move(m_geometricList);
        lists[1] = std::move(m_sortedGeometricList);
        lists[2] = std::move(m_volumeList);
        lists[3] = std::move(m_currentList);
        study = std::move(m_study);
    }
    // The lists and the study go here; the images and the bases after.
}

void SeriesBase_C::Clear()
{
    // One step under the series lock: no reader may find the image set empty while the lists
    // built from the old images are still cached. Whatever holds images (the images themselves,
    // the lists, the stacks' lists and volumes, the placeholders) is released after the lock.
    std::set<utility::intrusive_ptr<Image>> images;
    std::map<std::string, std::map<std::int32_t, utility::intrusive_ptr<Image>>> imagesByKey;
    utility::intrusive_ptr<ImageList_C> lists[4];
    std::vector<DimensionGroupMap> groups;
    std::map<std::string, utility::intrusive_ptr<VirtualImage_C>> virtualImages;
    utility::intrusive_ptr<VirtualImageList> virtualImageList;
    utility::intrusive_ptr<ImageList_C> bound;
    {
        const std::lock_guard guard(GetLock());
        images.swap(m_images);
        imagesByKey.swap(m_imagesByKey);
        // The base moves both stamps and resets its counts (it finds the image set empty).
        Series::Clear();
        lists[0] = std::move(m_geometricList);
        lists[1] = std::move(m_sortedGeometricList);
        lists[2] = std::move(m_volumeList);
        lists[3] = std::move(m_currentList);
        bound = m_volume->GetImageList();
        m_volume->SetImageList(nullptr);
        groups.swap(m_dimensionGroups);
        InvalidateDimensionTables();
        m_referencesCache.reset();
        m_multiFrameImageCount = 0;
        m_geometricImageCount = -1;
        m_geometricMultiFrameCount = -1;
        m_virtualImagesAdded = 0;
        virtualImages.swap(m_virtualImages);
        virtualImageList = std::move(m_virtualImageList);
        m_spacing = SeriesSpacingStatistics{-1.0, -1.0, 0.0, -1};
    }
}

utility::intrusive_ptr<IStudy> SeriesBase_C::GetStudy() const
{
    const std::lock_guard guard(GetLock());
    return m_study;
}

std::int32_t SeriesBase_C::GetRunningIndex() const
{
    const std::lock_guard guard(GetLock());
    return m_runningIndex;
}

std::int64_t SeriesBase_C::GetImageCount() const
{
    const std::lock_guard guard(GetLock());
    return static_cast<std::int64_t>(m_images.size());
}

std::int64_t SeriesBase_C::GetListedImageCount()
{
    std::int64_t images = 0;
    utility::intrusive_ptr<SeriesBase_C> delegate;
    {
        const std::lock_guard guard(GetLock());
        images = static_cast<std::int64_t>(m_images.size());
        if (!m_delegate) {
            const utility::intrusive_ptr<VirtualImageList> placeholders = GetVirtualImagesUnlocked();
            return images + static_cast<std::int64_t>(placeholders ? placeholders->size() : 0);
        }
        delegate = m_delegate;
    }
    // Two series locks are never held together: the delegate is asked after this one's is let go.
    const utility::intrusive_ptr<VirtualImageList> placeholders = delegate->GetVirtualImages(true);
    return images + static_cast<std::int64_t>(placeholders ? placeholders->size() : 0);
}

utility::intrusive_ptr<Image> SeriesBase_C::GetFirstImage() const
{
    utility::intrusive_ptr<SeriesBase_C> delegate;
    {
        const std::lock_guard guard(GetLock());
        if (!m_delegate) {
            for (const auto& byUid : m_imagesByKey) {
                if (!byUid.second.empty())
                    return byUid.second.begin()->second;
            }
            return nullptr;
        }
        delegate = m_delegate;
    }
    return delegate->GetFirstImage();
}

utility::intrusive_ptr<Volume_C> SeriesBase_C::GetVolume()
{
    const std::lock_guard guard(GetLock());
    utility::intrusive_ptr<ImageList_C> list = GetGeometricImageList(false);
    // Re-bound, never replaced: holders of the volume see the new list.
    if (m_volume->GetImageList() != list)
        m_volume->SetImageList(std::move(list));
    return m_volume;
}

std::int32_t SeriesBase_C::GetGeometricImageCount()
{
    const std::lock_guard guard(GetLock());
    if (m_geometricImageCount < 0) {
        const utility::intrusive_ptr<ImageList_C> list = GetGeometricImageList(false);
        m_geometricImageCount = list ? static_cast<std::int32_t>(list->size()) : 0;
    }
    return m_geometricImageCount;
}

std::pair<ColorMaps::ColorMap, std::uint8_t> SeriesBase_C::GetColorMap(const utility::intrusive_ptr<Image>& image)
{
    // The image's own palette is read under its lock alone, before the series lock.
    if (image) {
        ColorMaps::ColorMap own = image->GetPaletteColorMap();
        if (own)
            return {std::move(own), 0};
    }
    const std::lock_guard guard(GetLock());
    if (!m_modalityColorMap) {
        m_modalityColorMap = ColorMaps::FromSettingsColorMap(Settings::GetModalityDefaultColorMap(GetModality()));
        m_modalityColorMapKind = 0;
    }
    return {m_modalityColorMap, m_modalityColorMapKind};
}

SeriesSubset SeriesBase_C::GetReferencedSelection(utility::intrusive_ptr<Image>* firstImage,
                                                  utility::intrusive_ptr<Image>* referencedImage)
{
    if (firstImage)
        *firstImage = nullptr;
    if (referencedImage)
        *referencedImage = nullptr;
    if (!HasImageReferences())
        return {};

    // The search walks the other series of the study: no lock of this series is held.
    const utility::intrusive_ptr<ImageList_C> list = GetImageList();
    const utility::intrusive_ptr<Image> first = list ? list->GetFirst() : nullptr;
    if (firstImage)
        *firstImage = first;
    const utility::intrusive_ptr<Slice_C> slice = utility::dynamic_pointer_cast<Slice_C>(first);
    if (!slice)
        return {};
    const utility::intrusive_ptr<Image> referenced = slice->FindReferencedImage();
    if (referencedImage)
        *referencedImage = referenced;
    if (!referenced)
        return {};

    if (referenced->IsMultiFrameObject()) {
        // A multi-frame or video object stands for its whole series.
        const utility::intrusive_ptr<Series> series = referenced->GetSeries();
        return SeriesSubset(utility::dynamic_pointer_cast<SeriesBase_C>(series));
    }
    return slice->GetReferencedSeriesSubset();
}

void SeriesBase_C::GetDerivationSource(SeriesSubset& selection, utility::intrusive_ptr<Image>& firstImage,
                                       utility::intrusive_ptr<Image>& sourceImage)
{
    selection = {};
    firstImage = nullptr;
    sourceImage = nullptr;
    if (!HasDerivedImages())
        return;

    // The sources are looked up in the other series of the study: no lock of this series is held.
    const utility::intrusive_ptr<ImageList_C> list = GetImageList();
    firstImage = list ? list->GetFirst() : nullptr;
    if (!firstImage)
        return;
    sourceImage = firstImage->FindSourceImage();
    if (!sourceImage)
        return;

    if (sourceImage->IsMultiFrameObject()) {
        // A multi-frame or video object stands for its whole series.
        selection = SeriesSubset(utility::dynamic_pointer_cast<SeriesBase_C>(sourceImage->GetSeries()));
        return;
    }
    // The stack is the one in which the source and another present source of its series differ:
    // the first other one in the series' order, so that sources spanning more than one dimension
    // always name the same stack. A single source names the stack it lies in.
    const std::set<utility::intrusive_ptr<Image>> present = firstImage->GetPresentReferencedImages();
    const utility::intrusive_ptr<SeriesBase_C> sourceSeries =
        utility::dynamic_pointer_cast<SeriesBase_C>(sourceImage->GetSeries());
    const utility::intrusive_ptr<ImageList_C> sourceImages = sourceSeries ? sourceSeries->GetImageList() : nullptr;
    utility::intrusive_ptr<Image> other = sourceImage;
    if (sourceImages) {
        for (const utility::intrusive_ptr<Image>& image : *sourceImages) {
            if (image && image != sourceImage && present.contains(image)) {
                other = image;
                break;
            }
        }
    }
    selection = SeriesSubset::FromImagePair(sourceImage, other);
}

void SeriesBase_C::SetDelegate(utility::intrusive_ptr<SeriesBase_C> delegate)
{
    {
        const std::lock_guard guard(GetLock());
        m_delegate.swap(delegate);
    }
    // The previous delegate goes outside the lock.
}

utility::intrusive_ptr<SeriesBase_C> SeriesBase_C::GetDelegate() const
{
    const std::lock_guard guard(GetLock());
    return m_delegate;
}

std::wstring SeriesBase_C::FormatLabel(const SeriesBase_C* series, std::uint32_t flags, const std::wstring& separator)
{
    if (!series)
        return L"???";
    const std::lock_guard guard(series->GetLock());
    std::wstring label;
    if ((flags & 1U) != 0) {
        const std::string modality = series->GetModality();
        if (modality.empty()) {
            label = L"???";
        } else {
            // Each byte widened as it stands.
            for (const char c : modality)
                label.push_back(static_cast<wchar_t>(static_cast<unsigned char>(c)));
        }
        label += separator;
    }
    const std::int32_t number = series->GetSeriesNumber();
    wchar_t text[32] = {};
    if (number != -1 && (flags & 2U) != 0) {
        if ((flags & 8U) != 0 && series->m_subNumber > 0)
            std::swprintf(text, std::size(text), L"%d.%d", number, series->m_subNumber);
        else
            std::swprintf(text, std::size(text), L"%d", number);
    } else if ((flags & 4U) != 0) {
        std::swprintf(text, std::size(text), L"#%d", series->m_runningIndex);
    }
    label += text;
    return label;
}
}
