#include "workspace/segments/CImageSet.h"

#include "imagedata/DICOM.h"
#include "imagedata/ImageProcessingType.h"
#include "imagedata/SubtractionMasksGroup.h"
#include "objectmodel/IStudy.h"
#include "objectmodel/Image.h"
#include "objectmodel/SeriesBase_C.h"
#include "objectmodel/Slice_C.h"

#include <utility>

namespace {

using ImagePtr = utility::intrusive_ptr<odm::Image>;
using ImageData::ViewSettings;

void RefreshImage(ImagePtr& image)
{
    if (image && image->HasLinkedImage())
        image = image->GetLinkedImage();
}

std::unique_ptr<ViewSettings> CopyBag(const std::unique_ptr<ViewSettings>& bag)
{
    return bag ? std::make_unique<ViewSettings>(*bag) : nullptr;
}

// Leaves the bag's subtraction alone when merged.
void DropSubtractionPart(ViewSettings& bag)
{
    bag.processing.flags &= ~ImageData::ImageProcessingType::kSubtractionFlags;
    bag.processing.masks.reset();
    bag.processing.subtractionSet = false;
}

std::string StudyUidOf(const odm::Image* image)
{
    const auto series = image ? image->GetSeries() : nullptr;
    return series ? series->GetStudyInstanceUID() : std::string();
}

}

bool IsMultiFrameImage(const odm::Image* image)
{
    if (!image)
        return false;
    const auto source = image->GetFrameSource();
    return source && source->IsMultiFrame();
}

utility::intrusive_ptr<odm::SeriesBase_C> SeriesOfImage(const odm::Image* image)
{
    if (!image)
        return nullptr;
    const auto series = image->GetSeries();
    return utility::intrusive_ptr<odm::SeriesBase_C>(dynamic_cast<odm::SeriesBase_C*>(series.get()));
}

bool ImageBelongsToSeries(odm::Image* image, const odm::Series* series)
{
    if (image == nullptr || series == nullptr)
        return false;
    if (image->GetSeries().get() == series)
        return true;
    if (auto* slice = dynamic_cast<Slice_C*>(image)) {
        const auto referenced = slice->GetReferencedSeries();
        return referenced && static_cast<const odm::Series*>(referenced.get()) == series;
    }
    return false;
}

bool ImageBelongsToStudy(const odm::Image* image, const odm::IStudy* study)
{
    if (study == nullptr)
        return false;
    const auto series = SeriesOfImage(image);
    return series && series->GetStudy().get() == study;
}

// ------------------------------------------------------------------ entries

CImageSet::ITEM::ITEM(utility::intrusive_ptr<odm::Image> entryImage) : image(std::move(entryImage))
{
    Refresh();
    ViewSettings bag;
    ImageData::ImageProcessingType processing;
    if (image) {
        image->GetProcessingType(processing);
        bag.alignment = static_cast<std::int32_t>(image->GetDefaultOrientation(processing));
        bag.alignmentPresent = true;
    }
    bag.processing = processing;
    bag.processingPresent = true;
    bag.SetZoomAndPan(1.0, 0.0, 0.0);
    initial = std::make_unique<ViewSettings>(bag);
    current = std::make_unique<ViewSettings>(*initial);
}

CImageSet::ITEM::ITEM(utility::intrusive_ptr<odm::Image> entryImage, const ViewSettings& settings,
                      std::uint32_t orientation, bool linesOff, std::uint8_t steps)
    : image(std::move(entryImage)),
      initial(std::make_unique<ViewSettings>(settings)),
      current(std::make_unique<ViewSettings>(settings)),
      sectionOrientation(orientation),
      cutLinesOff(linesOff),
      rotationSteps(steps)
{
    Refresh();
}

CImageSet::ITEM::ITEM(const ITEM& other)
    : image(other.image),
      initial(CopyBag(other.initial)),
      current(CopyBag(other.current)),
      sectionOrientation(other.sectionOrientation),
      cutLinesOff(other.cutLinesOff),
      rotationSteps(other.rotationSteps)
{
    Refresh();
}

CImageSet::ITEM::ITEM(ITEM&& other) noexcept
    : image(std::move(other.image)),
      initial(std::move(other.initial)),
      current(std::move(other.current)),
      sectionOrientation(other.sectionOrientation),
      cutLinesOff(other.cutLinesOff),
      rotationSteps(other.rotationSteps)
{
    Refresh();
}

CImageSet::ITEM& CImageSet::ITEM::operator=(const ITEM& other)
{
    if (this != &other) {
        ITEM copy(other);
        *this = std::move(copy);
    }
    return *this;
}

CImageSet::ITEM& CImageSet::ITEM::operator=(ITEM&& other) noexcept
{
    if (this != &other) {
        image = std::move(other.image);
        initial = std::move(other.initial);
        current = std::move(other.current);
        sectionOrientation = other.sectionOrientation;
        cutLinesOff = other.cutLinesOff;
        rotationSteps = other.rotationSteps;
        Refresh();
    }
    return *this;
}

CImageSet::ITEM::~ITEM() = default;

void CImageSet::ITEM::Refresh()
{
    RefreshImage(image);
}

// ------------------------------------------------------------------ construction

CImageSet::CImageSet() = default;

CImageSet::CImageSet(const std::vector<utility::intrusive_ptr<odm::Image>>& images)
{
    std::lock_guard guard(m_lock);
    m_entries.reserve(images.size());
    for (const ImagePtr& image : images)
        AppendLocked(ITEM(image));
}

CImageSet::CImageSet(const std::vector<ITEM>& entries)
{
    std::lock_guard guard(m_lock);
    m_entries.reserve(entries.size());
    for (const ITEM& entry : entries)
        AppendLocked(entry);
}

CImageSet::CImageSet(Filler filler) : m_filler(std::move(filler))
{
    std::lock_guard guard(m_lock);
    if (m_filler)
        m_filler(m_entries, m_singleSeries, false);
    CountMultiFrameLocked();
}

CImageSet::CImageSet(Filler filler, const CImageSet& previous) : m_filler(std::move(filler))
{
    std::lock_guard previousGuard(previous.m_lock);
    std::lock_guard guard(m_lock);
    if (m_filler) {
        m_entries = previous.m_entries;
        m_filler(m_entries, m_singleSeries, true);
    }
    CountMultiFrameLocked();
}

CImageSet::~CImageSet() = default;

void CImageSet::CopyFrom(const CImageSet& other)
{
    std::lock_guard otherGuard(other.m_lock);
    std::lock_guard guard(m_lock);
    m_entries = other.m_entries;
    m_multiFrameCount = other.m_multiFrameCount;
    m_singleSeries = other.m_singleSeries;
    m_commonSettings = other.m_commonSettings;
    m_filler = other.m_filler;
    m_loadStateCache.reset();
}

std::unique_ptr<CImageSet> CImageSet::Clone() const
{
    auto copy = std::make_unique<CImageSet>();
    copy->CopyFrom(*this);
    return copy;
}

void CImageSet::AppendLocked(ITEM entry)
{
    m_entries.push_back(std::move(entry));
    if (IsMultiFrameImage(m_entries.back().image.get()))
        ++m_multiFrameCount;
}

void CImageSet::CountMultiFrameLocked()
{
    m_multiFrameCount = 0;
    for (ITEM& entry : m_entries) {
        entry.Refresh();
        if (IsMultiFrameImage(entry.image.get()))
            ++m_multiFrameCount;
    }
}

// ------------------------------------------------------------------ reads

std::uint32_t CImageSet::GetCount() const
{
    std::lock_guard guard(m_lock);
    return static_cast<std::uint32_t>(m_entries.size());
}

std::int32_t CImageSet::GetMultiFrameCount() const
{
    std::lock_guard guard(m_lock);
    return m_multiFrameCount;
}

bool CImageSet::IsSingleSeries() const
{
    std::lock_guard guard(m_lock);
    return m_singleSeries;
}

utility::intrusive_ptr<odm::Image> CImageSet::GetImage(std::uint32_t index) const
{
    std::lock_guard guard(m_lock);
    if (index >= m_entries.size())
        return nullptr;
    m_entries[index].Refresh();
    return m_entries[index].image;
}

std::uint32_t CImageSet::IndexOf(utility::intrusive_ptr<odm::Image> image) const
{
    std::lock_guard guard(m_lock);
    RefreshImage(image);
    if (!image)
        return kNoIndex;
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        m_entries[i].Refresh();
        if (m_entries[i].image == image)
            return static_cast<std::uint32_t>(i);
    }
    return kNoIndex;
}

bool CImageSet::ContainsImage(utility::intrusive_ptr<odm::Image> image) const
{
    return IndexOf(std::move(image)) != kNoIndex;
}

bool CImageSet::ContainsSeries(const odm::Series* series) const
{
    std::lock_guard guard(m_lock);
    if (!series)
        return false;
    for (ITEM& entry : m_entries) {
        entry.Refresh();
        if (entry.image && entry.image->GetSeries().get() == series)
            return true;
    }
    return false;
}

bool CImageSet::ContainsStudy(const std::string& studyInstanceUid) const
{
    std::lock_guard guard(m_lock);
    for (ITEM& entry : m_entries) {
        entry.Refresh();
        if (entry.image && entry.image->GetSeries() && StudyUidOf(entry.image.get()) == studyInstanceUid)
            return true;
    }
    return false;
}

void CImageSet::GetImages(std::vector<utility::intrusive_ptr<odm::Image>>& images) const
{
    std::lock_guard guard(m_lock);
    images.clear();
    images.reserve(m_entries.size());
    for (ITEM& entry : m_entries) {
        entry.Refresh();
        images.push_back(entry.image);
    }
}

utility::intrusive_ptr<odm::Series> CImageSet::GetSeriesAt(std::uint32_t index) const
{
    const ImagePtr image = GetImage(index);
    return image ? image->GetSeries() : nullptr;
}

utility::intrusive_ptr<odm::IStudy> CImageSet::GetStudyAt(std::uint32_t index) const
{
    const ImagePtr image = GetImage(index);
    const auto series = SeriesOfImage(image.get());
    return series ? series->GetStudy() : nullptr;
}

std::optional<std::int32_t> CImageSet::GetLoadState() const
{
    std::lock_guard guard(m_lock);
    if (m_loadStateCache)
        return m_loadStateCache;
    std::int32_t code = 0;
    for (ITEM& entry : m_entries) {
        entry.Refresh();
        // An entry whose image is gone has nothing left to load.
        if (!entry.image)
            continue;
        const std::int32_t status = entry.image->GetOnDemandLoadStatus();
        if (status == 0)
            continue;
        if (status == odm::Image::kNoObject) {
            code = odm::Image::kNoObject;
            continue;
        }
        return std::nullopt;
    }
    m_loadStateCache = code;
    return code;
}

bool CImageSet::GetInitialViewSettings(utility::intrusive_ptr<odm::Image> image, ViewSettings& out) const
{
    std::lock_guard guard(m_lock);
    const std::uint32_t index = IndexOf(std::move(image));
    if (index == kNoIndex || !m_entries[index].initial)
        return false;
    out = *m_entries[index].initial;
    return true;
}

void CImageSet::GetImageViewSettings(ViewSettings& out, std::uint32_t index, bool withImageDefaults) const
{
    std::lock_guard guard(m_lock);
    if (index < m_entries.size() && m_entries[index].current) {
        out = *m_entries[index].current;
        return;
    }
    ViewSettings defaults;
    if (withImageDefaults && index < m_entries.size()) {
        ITEM& entry = m_entries[index];
        entry.Refresh();
        if (entry.image) {
            ImageData::ImageProcessingType processing;
            entry.image->GetProcessingType(processing);
            if (processing.orientationSet) {
                const std::int32_t code = processing.orientation;
                defaults.processing.SetOrientation(&code, false, true);
                defaults.processingPresent = true;
            }
        }
    }
    defaults.Merge(&m_commonSettings, false, true);
    out = defaults;
}

ViewSettings CImageSet::GetCommonSettings() const
{
    std::lock_guard guard(m_lock);
    return m_commonSettings;
}

// ------------------------------------------------------------------ changes of the entries

std::uint32_t CImageSet::RemoveImage(utility::intrusive_ptr<odm::Image> image)
{
    std::lock_guard guard(m_lock);
    const std::uint32_t index = IndexOf(std::move(image));
    if (index == kNoIndex)
        return kNoIndex;
    if (IsMultiFrameImage(m_entries[index].image.get()))
        --m_multiFrameCount;
    m_entries.erase(m_entries.begin() + index);
    return index;
}

std::uint32_t CImageSet::RemoveStudy(const std::string& studyInstanceUid)
{
    std::lock_guard guard(m_lock);
    for (std::size_t i = 0; i < m_entries.size();) {
        m_entries[i].Refresh();
        const odm::Image* image = m_entries[i].image.get();
        if (image && image->GetSeries() && StudyUidOf(image) == studyInstanceUid) {
            if (IsMultiFrameImage(image))
                --m_multiFrameCount;
            m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    return static_cast<std::uint32_t>(m_entries.size());
}

void CImageSet::Refresh()
{
    std::lock_guard guard(m_lock);
    if (!m_filler)
        return;
    m_filler(m_entries, m_singleSeries, true);
    m_multiFrameCount = 0;
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        ITEM& entry = m_entries[i];
        entry.Refresh();
        if (IsMultiFrameImage(entry.image.get()))
            ++m_multiFrameCount;
        ViewSettings common = m_commonSettings;
        // An entry keeps its own subtraction.
        if (entry.current && entry.current->processingPresent && entry.current->processing.subtractionSet)
            DropSubtractionPart(common);
        ApplyViewSettingsToImage(static_cast<std::uint32_t>(i), common, false);
    }
    UpdateSingleSeries(true);
    m_loadStateCache.reset();
}

void CImageSet::UpdateSingleSeries(bool check)
{
    std::lock_guard guard(m_lock);
    m_singleSeries = check;
    if (!check)
        return;
    if (m_entries.empty()) {
        m_singleSeries = false;
        return;
    }
    m_entries.front().Refresh();
    const auto first = m_entries.front().image ? m_entries.front().image->GetSeries() : nullptr;
    if (!first) {
        m_singleSeries = false;
        return;
    }
    for (std::size_t i = 1; i < m_entries.size(); ++i) {
        m_entries[i].Refresh();
        if (m_entries[i].image && m_entries[i].image->GetSeries() != first) {
            m_singleSeries = false;
            return;
        }
    }
}
