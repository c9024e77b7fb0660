// The image's life: construction and destruction, the process-wide serial-number registry, the
// links to replaced and biplane images, the load status with the byte ranges still missing, the
// display graphs kept for thumbnails and the frame source.
#include "objectmodel/Image.h"

#include "dicom/StoredObjectInterfaces.h"
#include "imagedata/DICOM.h"
#include "imagedata/Graph.h"
#include "objectmodel/COverlayForEmbeddedImages.h"
#include "objectmodel/CShutter.h"
#include "objectmodel/Curve_C.h"
#include "objectmodel/ImagePlaneGeometry.h"
#include "objectmodel/SerialRegistry.h"
#include "objectmodel/Series.h"
#include "objectmodel/SeriesBase_C.h"
#include "imagedata/IntensityCurve.h"
#include "imagedata/SubtractionMasksGroup.h"

#include <algorithm>
#include <array>
#include <mutex>
#include <set>
#include <string_view>
#include <tuple>
#include <utility>

namespace odm {

namespace {

constexpr std::array<std::string_view, 5> kEnhancedSopClasses = {
    "1.2.840.10008.5.1.4.1.1.2.1",    // Enhanced CT Image Storage
    "1.2.840.10008.5.1.4.1.1.4.1",    // Enhanced MR Image Storage
    "1.2.840.10008.5.1.4.1.1.4.3",    // Enhanced MR Color Image Storage
    "1.2.840.10008.5.1.4.1.1.130",    // Enhanced PET Image Storage
    "1.2.840.10008.5.1.4.1.1.13.1.3", // Breast Tomosynthesis Image Storage
};

// Takes the two image locks in ascending address order (one lock when both are the same image).
class PairLock {
public:
    PairLock(const Image& a, const Image& b)
    {
        const Image* first = &a;
        const Image* second = &b;
        if (std::less<>{}(second, first))
            std::swap(first, second);
        m_first = std::unique_lock(first->GetLock());
        if (second != first)
            m_second = std::unique_lock(second->GetLock());
    }

private:
    std::unique_lock<std::recursive_mutex> m_first;
    std::unique_lock<std::recursive_mutex> m_second;
};

struct RangeOrder {
    bool operator()(const LocalStudies::ByteRangeRecord& a, const LocalStudies::ByteRangeRecord& b) const
    {
        return std::tie(a.offset, a.length, a.secondOffset) < std::tie(b.offset, b.length, b.secondOffset);
    }
};

}

bool IsEnhancedSOPClass(const std::string& sopClassUid)
{
    return std::find(kEnhancedSopClasses.begin(), kEnhancedSopClasses.end(), sopClassUid) !=
           kEnhancedSopClasses.end();
}

// --- Construction and destruction.

Image::Image(utility::intrusive_ptr<LocalStudies::IDicomObject> object, utility::intrusive_ptr<Series> series)
    : m_object(std::move(object)), m_series(std::move(series)), m_seriesIdentity(m_series.get())
{
    SerialRegistry<Image>& registry = SerialRegistry<Image>::Instance();
    m_serial = registry.NextSerial();

    if (m_object) {
        // The cached text when the object knows it, else read from its data set (not forcing a
        // reload); empty when that fails.
        m_sopClassUid = m_object->GetSOPClassUID();
    }
    m_enhanced = IsEnhancedSOPClass(m_sopClassUid);
    m_enhancedMultiFrame = m_enhanced;
    m_embeddedOverlays = std::make_unique<COverlayForEmbeddedImages>(m_object);

    // Until an owner takes the new image, a lookup finds it but gets no reference.
    registry.Enter(m_serial, this);

    if (m_object) {
        // The handler runs on this thread whichever loader thread reports the change.
        Connect(*m_object, &LocalStudies::IDicomObject::OnDemandLoadStatusChanged,
                [this](const utility::intrusive_ptr<LocalStudies::IDicomObject>&, LocalStudies::OnDemandLoadStatus) {
                    OnLoadStatusChanged();
                });
    }
    UpdateSeriesDerivedFlags();
}

Image::~Image()
{
    SerialRegistry<Image>::Instance().Unregister(m_serial, this);

    utility::intrusive_ptr<ImageData::Graph> graphs[2];
    utility::intrusive_ptr<ImageData::DICOM> source;
    {
        std::lock_guard guard(m_graphLock);
        for (int slot = 0; slot < 2; ++slot)
            graphs[slot] = std::move(m_graphs[slot].graph);
        source = std::move(m_frameSource);
    }
    graphs[0] = nullptr;
    graphs[1] = nullptr;
    if (source) {
        source->DropRawFrames(-1);
        source = nullptr;
    }

    m_presets.clear();
    m_curves.clear();
    m_planeGeometryView.store(nullptr, std::memory_order_release);
    m_planeGeometry.reset();
    m_framePlaneGeometries.clear();
    m_shutter.reset();
    m_firstIntensityCurve.reset();
    m_secondIntensityCurve.reset();
    m_subtractionMasks.reset();
    m_storedSubtractionMasks.reset();
    m_paletteColorMap = {};

    // Waits for a handler call running on the subscribing thread: the handler reaches the
    // series and the image's members, which must still be there.
    UnsubscribeAll();

    m_replacedImage = nullptr;
    m_seriesIdentity.store(nullptr, std::memory_order_release);
    m_series = nullptr;
    m_embeddedOverlays.reset();
    m_object = nullptr;
}

// --- Registry.

utility::intrusive_ptr<Image> Image::FindById(std::int32_t serial)
{
    return SerialRegistry<Image>::Instance().Find(serial);
}

std::int32_t Image::GetSerial(const Image* image)
{
    return image != nullptr ? image->m_serial : kNoSerial;
}

// --- Links.

void Image::LinkReplacement(const utility::intrusive_ptr<Image>& newImage)
{
    // A link to itself would keep the image alive through its own replaced-image reference.
    if (!newImage || newImage.get() == this)
        return;
    utility::intrusive_ptr<Image> previous(this);
    {
        PairLock locks(*this, *newImage);
        newImage->m_replacedImage.swap(previous);
        newImage->m_replacesImage.store(true);
        m_replacementSerial.exchange(newImage->m_serial);
    }
    // The image it replaced before goes outside both locks: its destruction waits for handlers.
}

utility::intrusive_ptr<Image> Image::GetLinkedImage() const
{
    std::lock_guard guard(m_lock);
    return FindById(m_replacementSerial.load());
}

utility::intrusive_ptr<Image> Image::GetReplacedImageOrSelf()
{
    std::lock_guard guard(m_lock);
    if (m_replacedImage)
        return m_replacedImage;
    return utility::intrusive_ptr<Image>(this);
}

bool Image::IsSameOrReplacement(const Image* other) const
{
    if (other == nullptr)
        return false;
    if (other == this)
        return true;
    PairLock locks(*this, *other);
    return m_replacedImage.get() == other || other->m_replacedImage.get() == this;
}

utility::intrusive_ptr<Image> Image::GetBiplaneCounterpart()
{
    utility::intrusive_ptr<Image> counterpart = FindById(m_counterpartSerial.load());
    if (!counterpart || !counterpart->HasLinkedImage())
        return counterpart;
    // The counterpart was replaced: follow it once and remember the newer image.
    utility::intrusive_ptr<Image> replacement;
    {
        std::lock_guard guard(counterpart->m_lock);
        replacement = FindById(counterpart->m_replacementSerial.load());
    }
    m_counterpartSerial.exchange(GetSerial(replacement));
    return replacement;
}

// --- Load state.

std::int32_t Image::GetOnDemandLoadStatus()
{
    if (!m_object)
        return kNoObject;
    // Read under the object's lock, which is released before the image lock is taken.
    const auto status = static_cast<std::int32_t>(m_object->GetOnDemandLoadStatus());
    if (status != static_cast<std::int32_t>(LocalStudies::OnDemandLoadStatus::Waiting))
        return status;
    // The object is still loading; the image is loaded once every range it needs is present.
    std::lock_guard guard(m_lock);
    return GetMissingRanges().empty() ? 0 : 1;
}

const std::vector<LocalStudies::ByteRangeRecord>& Image::GetMissingRanges()
{
    if (!m_object) {
        m_missingRanges.clear();
        return m_missingRanges;
    }
    // The first computation runs whatever the counter says: an object that has delivered
    // nothing yet still has the counter's start value. Presets appended since (a VOI LUT
    // brings ranges of its own) count as a change too.
    if (m_missingRangesComputed && m_presetCountSeen == m_presets.size() &&
        m_object->GetLoadedRangeCounter() == m_loadCounterSeen)
        return m_missingRanges;
    std::vector<LocalStudies::ByteRangeRecord> loaded;
    std::uint64_t counter = 0;
    m_object->GetLoadedRanges(loaded, counter);
    loaded = LocalStudies::NormalizeRanges(std::move(loaded));

    std::vector<LocalStudies::ByteRangeRecord> needed;
    if (m_embeddedOverlays) {
        // Taken under the holder's own lock.
        const auto overlays = m_embeddedOverlays->GetDataRanges();
        needed.insert(needed.end(), overlays.begin(), overlays.end());
    }
    for (const ImageData::WindowLevelPreset& preset : m_presets) {
        if (preset.voiLutData) {
            const auto table = preset.voiLutData->GetDataRanges();
            needed.insert(needed.end(), table.begin(), table.end());
        }
    }
    if (const utility::intrusive_ptr<ImageData::DICOM> source = GetFrameSource()) {
        const auto frames = source->GetFrameByteRanges();
        needed.insert(needed.end(), frames.begin(), frames.end());
    }

    // Each needed range keeps its own record (its second offset tells the loader what it is
    // for), so ranges are subtracted one at a time rather than joined first; each against only
    // the loaded ranges it meets, which are found by bisection in the ordered, disjoint list.
    std::set<LocalStudies::ByteRangeRecord, RangeOrder> missing;
    std::vector<LocalStudies::ByteRangeRecord> meeting;
    for (const LocalStudies::ByteRangeRecord& range : needed) {
        if (range.length == 0)
            continue;
        const std::uint64_t end = range.offset + range.length;
        const auto first = std::partition_point(loaded.begin(), loaded.end(), [&](const auto& part) {
            return part.offset + part.length <= range.offset;
        });
        const auto last =
            std::partition_point(first, loaded.end(), [&](const auto& part) { return part.offset < end; });
        meeting.assign(first, last);
        for (const LocalStudies::ByteRangeRecord& part : LocalStudies::UncoveredRanges({range}, meeting))
            missing.insert(part);
    }
    m_missingRanges.assign(missing.begin(), missing.end());
    m_loadCounterSeen = counter;
    m_presetCountSeen = m_presets.size();
    m_missingRangesComputed = true;
    return m_missingRanges;
}

void Image::OnLoadStatusChanged()
{
    // An image whose last reference is gone is being destroyed on another thread, which waits
    // for this call: it has nothing left to report.
    if (!try_add_ref())
        return;
    utility::intrusive_ptr<Image> self(this);
    release();
    if (const utility::intrusive_ptr<Series> series = GetSeries())
        series->NotifyImageLoadStatusChanged(self);
}

// --- Display graphs kept with the image.

// By value: the image keeps the graph, in one slot or both.
// NOLINTNEXTLINE(performance-unnecessary-value-param)
void Image::SetCachedGraph(utility::intrusive_ptr<ImageData::Graph> graph, std::int32_t key)
{
    // Released graphs go after the lock: a graph's destruction reaches its sources.
    utility::intrusive_ptr<ImageData::Graph> released[2];
    std::lock_guard guard(m_graphLock);
    StoreCachedGraph(graph, key, released);
    // `released` is declared before the guard, and `graph` outlives the body, so both are let go
    // after the lock.
}

// NOLINTNEXTLINE(performance-unnecessary-value-param)
bool Image::SetCachedGraph(utility::intrusive_ptr<ImageData::Graph> graph, std::int32_t key,
                           const ImageData::DICOM& builtOn)
{
    // The source is compared and the graph stored under one hold of the graph lock, under which
    // SetFrameSource swaps the source and drops the slots: a graph over a source let go in
    // between is never kept as fresh. As above, what is let go goes after the lock.
    utility::intrusive_ptr<ImageData::Graph> released[2];
    std::lock_guard guard(m_graphLock);
    if (m_frameSource.get() != &builtOn)
        return false;
    StoreCachedGraph(graph, key, released);
    return true;
}

void Image::StoreCachedGraph(const utility::intrusive_ptr<ImageData::Graph>& graph, std::int32_t key,
                             utility::intrusive_ptr<ImageData::Graph> (&released)[2])
{
    CachedGraphSlot& a = m_graphs[0];
    CachedGraphSlot& b = m_graphs[1];
    if (a.key == -1 && key != b.key)
        a.key = key;
    else if (b.key == -1 && key != a.key)
        b.key = key;
    for (int slot = 0; slot < 2; ++slot) {
        CachedGraphSlot& cached = m_graphs[slot];
        if (key != -1 && cached.key != key)
            continue;
        released[slot] = std::move(cached.graph);
        cached.graph = nullptr;
        if (graph && cached.key == key) {
            cached.graph = graph;
            cached.stale = false;
        }
    }
}

utility::intrusive_ptr<ImageData::Graph> Image::GetCachedGraph(std::int32_t frameIndex, std::int32_t key)
{
    utility::intrusive_ptr<ImageData::Graph> shown;
    (void)UseCachedGraph(key, [&](ImageData::Graph& graph) {
        graph.SetCurrentFrame(frameIndex);
        graph.GetOutputFrame();
        shown = &graph;
    });
    return shown;
}

bool Image::UseCachedGraph(std::int32_t key, const std::function<void(ImageData::Graph&)>& use)
{
    // One caller at a time drives the kept graphs. The graph lock is not held meanwhile: the
    // computation asks this image and its series, whose locks come before the graph lock.
    std::lock_guard driving(m_graphUseLock);
    utility::intrusive_ptr<ImageData::Graph> graph;
    {
        std::lock_guard guard(m_graphLock);
        for (const CachedGraphSlot& slot : m_graphs) {
            if (slot.graph && slot.key == key) {
                graph = slot.graph;
                break;
            }
        }
    }
    if (!graph)
        return false;
    use(*graph);
    return true;
}

bool Image::IsCachedGraphStale(std::int32_t key) const
{
    if (key == -1)
        return false;
    std::lock_guard guard(m_graphLock);
    if (m_graphs[0].key == key)
        return m_graphs[0].stale;
    if (m_graphs[1].key == key)
        return m_graphs[1].stale;
    return false;
}

void Image::MarkCachedGraphsStale()
{
    std::lock_guard guard(m_graphLock);
    m_graphs[0].stale = true;
    m_graphs[1].stale = true;
}

void Image::ApplyColorMapToCachedGraphs(const ColorMaps::ColorMap& map)
{
    // Like GetCachedGraph: one caller at a time drives the kept graphs, and the graph lock is
    // held only to take them.
    std::lock_guard use(m_graphUseLock);
    utility::intrusive_ptr<ImageData::Graph> graphs[2];
    {
        std::lock_guard guard(m_graphLock);
        graphs[0] = m_graphs[0].graph;
        graphs[1] = m_graphs[1].graph;
    }
    const std::int32_t frame = GetRepresentativeFrame();
    for (const auto& graph : graphs) {
        if (graph == nullptr)
            continue;
        graph->SetCurrentFrame(frame);
        // The map alone: whether extended grey scale is used stays the view's choice.
        graph->SetColorMapOnly(map);
    }
}

// --- Frame source.

void Image::SetFrameSource(utility::intrusive_ptr<ImageData::DICOM> source)
{
    utility::intrusive_ptr<ImageData::Graph> graphs[2];
    {
        std::lock_guard guard(m_graphLock);
        for (int slot = 0; slot < 2; ++slot)
            graphs[slot] = std::move(m_graphs[slot].graph);
        m_frameSource.swap(source);
    }
    graphs[0] = nullptr;
    graphs[1] = nullptr;
    if (source) {
        source->DropRawFrames(-1);
        source = nullptr;
    }
    // The new source may need other byte ranges although the object's counter did not move.
    std::lock_guard guard(m_lock);
    m_missingRangesComputed = false;
}

void Image::ReleaseFrameSource()
{
    utility::intrusive_ptr<ImageData::DICOM> source;
    {
        std::lock_guard guard(m_graphLock);
        source = std::move(m_frameSource);
    }
    if (source)
        source->DropRawFrames(-1);
    source = nullptr;
    std::lock_guard guard(m_lock);
    m_missingRangesComputed = false;
}

utility::intrusive_ptr<ImageData::DICOM> Image::GetFrameSource() const
{
    std::lock_guard guard(m_graphLock);
    return m_frameSource;
}

bool Image::IsMultiFrameObject() const
{
    const utility::intrusive_ptr<ImageData::DICOM> source = GetFrameSource();
    return source && source->IsMultiFrame();
}

// --- Provider operations 0 and 1.

utility::intrusive_ptr<LocalStudies::IDicomObject> Image::GetDicomObject()
{
    return m_object;
}

ImageData::DICOM* Image::GetDataSource()
{
    std::lock_guard guard(m_graphLock);
    return m_frameSource.get();
}

}
