#include "imagedata/Subtraction.h"
#include "imagedata/BitmapViewDataProvider.h"
#include "imagedata/DataProperties.h"
#include "imagedata/DisplayedImageDataProvider.h"
#include "imagedata/FrameSelector.h"
#include "imagedata/GlobalSettingsProvider.h"
#include "imagedata/Graph.h"
#include "imagedata/ImageFrameRelease_Token.h"
#include "imagedata/ImageProcessingType.h"
#include "imagedata/ImageViewDataProvider.h"
#include "imagedata/StageId.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

namespace ImageData {
namespace {

constexpr std::uint64_t kTableBytes = IntensityCurve::kTableEntries * sizeof(std::int32_t);

struct Range {
    std::int32_t low = 32767;
    std::int32_t high = 0;
    void See(std::int32_t value)
    {
        low = std::min(low, value);
        high = std::max(high, value);
    }
};

// Output of one sample without curves: the full signed difference around the zero level with
// the anatomic background, otherwise only where the mask is brighter than the live frame.
template <bool Background>
inline std::int32_t Difference(std::int32_t mask, std::int32_t live, std::int32_t zero, std::int32_t maximum)
{
    if constexpr (Background)
        return std::clamp(zero + mask - live, 0, maximum);
    else
        return std::min(zero + std::max(mask - live, 0), maximum);
}

template <typename Sample, bool Background>
Range SubtractRows(const std::uint8_t* __restrict mask, const std::uint8_t* __restrict live,
                   std::uint8_t* __restrict out, std::size_t stride, std::size_t samplesPerRow, std::uint32_t rows,
                   std::int32_t zero)
{
    constexpr std::int32_t kMaximum = std::numeric_limits<Sample>::max();
    Range range;
    for (std::uint32_t y = 0; y < rows; ++y) {
        const auto* m = reinterpret_cast<const Sample*>(mask + y * stride);
        const auto* l = reinterpret_cast<const Sample*>(live + y * stride);
        auto* o = reinterpret_cast<Sample*>(out + y * stride);
        for (std::size_t x = 0; x < samplesPerRow; ++x) {
            const std::int32_t value = Difference<Background>(m[x], l[x], zero, kMaximum);
            o[x] = static_cast<Sample>(value);
            range.See(value);
        }
    }
    return range;
}

// 16-bit samples through the curves: the forward table maps both samples, the difference goes
// around the zero level modulo the table, and the inverse table gives the shown value.
template <bool Background>
Range SubtractRowsThroughCurves(const std::uint8_t* __restrict mask, const std::uint8_t* __restrict live,
                                std::uint8_t* __restrict out, std::size_t stride, std::size_t samplesPerRow,
                                std::uint32_t rows, std::int32_t zero, const std::int32_t* __restrict forward,
                                const std::int32_t* __restrict inverse)
{
    Range range;
    for (std::uint32_t y = 0; y < rows; ++y) {
        const auto* m = reinterpret_cast<const std::uint16_t*>(mask + y * stride);
        const auto* l = reinterpret_cast<const std::uint16_t*>(live + y * stride);
        auto* o = reinterpret_cast<std::uint16_t*>(out + y * stride);
        for (std::size_t x = 0; x < samplesPerRow; ++x) {
            std::int64_t difference;
            if constexpr (Background)
                difference = std::int64_t{forward[m[x]] & 0xFFFF} - (forward[l[x]] & 0xFFFF);
            else
                difference = std::max<std::int64_t>(std::int64_t{forward[m[x]]} - forward[l[x]], 0);
            const auto index = static_cast<std::uint32_t>(difference + zero) & 0xFFFFu;
            const std::int32_t value = inverse[index];
            o[x] = static_cast<std::uint16_t>(value);
            range.See(value);
        }
    }
    return range;
}

template <typename Sample>
void AccumulateRows(const std::uint8_t* frame, std::size_t stride, std::size_t samplesPerRow, std::uint32_t rows,
                    std::uint32_t* sums)
{
    for (std::uint32_t y = 0; y < rows; ++y) {
        const auto* in = reinterpret_cast<const Sample*>(frame + y * stride);
        std::uint32_t* row = sums + y * samplesPerRow;
        for (std::size_t x = 0; x < samplesPerRow; ++x)
            row[x] += in[x];
    }
}

template <typename Sample>
void WriteAverage(const std::uint32_t* sums, std::uint32_t count, std::size_t samplesPerRow, std::uint32_t rows,
                  std::uint8_t* target, std::size_t stride)
{
    for (std::uint32_t y = 0; y < rows; ++y) {
        const std::uint32_t* row = sums + y * samplesPerRow;
        auto* out = reinterpret_cast<Sample*>(target + y * stride);
        for (std::size_t x = 0; x < samplesPerRow; ++x)
            out[x] = static_cast<Sample>(row[x] / count);
    }
}

bool SameMaskInput(const SubtractionMask& key, const SubtractionMask& entry)
{
    return key.maskFrames == entry.maskFrames && key.columnShift == entry.columnShift &&
           key.rowShift == entry.rowShift;
}

// Frames of the mask selector must have the live frame's layout to be read alongside it.
bool SameLayout(const FrameGeometry& a, const FrameGeometry& b)
{
    return a.width == b.width && a.height == b.height && a.rowStride == b.rowStride &&
           a.samplesPerPixel == b.samplesPerPixel && a.bitsAllocated == b.bitsAllocated;
}

// A frame number outside the source names no frame: the selector would lend the first frame for
// it, a frame nobody chose. A frame count below zero means the source does not tell one.
bool NamesSourceFrame(std::int32_t number, std::int32_t frameCount)
{
    return number >= 1 && (frameCount < 0 || number <= frameCount);
}

}

Subtraction::Subtraction(Graph* graph, ViewDataProvider& provider)
    : Processing(ManagedMemory::PoolReference::Processing, graph)
{
    m_stageType = kSubtractionStage;
    m_anatomicBackground = provider.IsSubtractionOn() ? provider.ShowsAnatomicBackground()
                                                      : GetGlobalSettingsProvider().AnatomicBackgroundInDSA();
    ReadGroupAndFrame(provider);
    if (auto* bitmap = dynamic_cast<BitmapViewDataProvider*>(&provider))
        if (DisplayedImageDataProvider* image = bitmap->GetDisplayedImage()) {
            if (const IntensityCurve* curve = image->GetFirstIntensityCurve())
                m_forwardCurve = *curve;
            if (const IntensityCurve* curve = image->GetSecondIntensityCurve())
                m_inverseCurve = *curve;
        }
}

Subtraction::Subtraction(Graph* graph, const DataProperties& properties)
    : Processing(ManagedMemory::PoolReference::Processing, graph, properties)
{
    m_stageType = kSubtractionStage;
    m_anatomicBackground = properties.anatomicBackground;
    m_forwardCurve = properties.forwardCurve;
    m_inverseCurve = properties.inverseCurve;
    if (graph != nullptr)
        if (const Processing* last = graph->GetOutput())
            geometry = last->geometry;
    m_masksGroup = SubtractionMasksGroup::CopyOf(properties.subtractionMasks);
    if (properties.frameIndex >= 0)
        m_entryIndex = properties.frameIndex;
}

Subtraction::~Subtraction()
{
    Unlink();
    ReleaseCachedFrame();
    m_maskSelector.reset();
    m_forwardTable.Release();
    m_inverseTable.Release();
}

void Subtraction::ReadGroupAndFrame(ViewDataProvider& provider)
{
    auto* frames = dynamic_cast<ImageViewDataProvider*>(&provider);
    const std::uint32_t frame = frames != nullptr ? frames->GetCurrentFrame(false) : 0;
    auto* bitmap = dynamic_cast<BitmapViewDataProvider*>(&provider);
    DisplayedImageDataProvider* image = bitmap != nullptr ? bitmap->GetDisplayedImage() : nullptr;
    if (image == nullptr)
        return;
    m_masksGroup.reset();
    if (provider.UsesImageMasks())
        m_masksGroup = image->CopyAssignedSubtractionMasks();
    else if (provider.UsesViewMasks())
        m_masksGroup = image->CopySubtractionMasks();
    if (!m_masksGroup)
        return;

    // The view's frame is an image frame: find the entry that shows it live, else the entry
    // that uses it as its first mask, and make the view's index that entry's.
    const auto number = static_cast<std::int32_t>(frame + 1);
    std::int32_t found = -1;
    for (std::size_t i = 0; i < m_masksGroup->masks.size() && found < 0; ++i)
        if (m_masksGroup->masks[i]->liveFrame == number)
            found = static_cast<std::int32_t>(i);
    for (std::size_t i = 0; i < m_masksGroup->masks.size() && found < 0; ++i) {
        const auto& maskFrames = m_masksGroup->masks[i]->maskFrames;
        if (!maskFrames.empty() && maskFrames.front() == number)
            found = static_cast<std::int32_t>(i);
    }
    if (found >= 0) {
        m_entryIndex = found;
        if (frames != nullptr && static_cast<std::uint32_t>(found) != frame)
            frames->SetCurrentFrame(static_cast<unsigned>(found));
    } else if (frames != nullptr) {
        frames->SetCurrentFrame(0);
    }
}

bool Subtraction::SetEntry(std::int32_t index)
{
    if (m_entryIndex.exchange(index) == index)
        return false;
    Invalidate();
    return true;
}

std::uint32_t Subtraction::GetLiveFrame(std::int32_t entryIndex) const
{
    if (!m_masksGroup || entryIndex < 0)
        return 0;
    const SubtractionMask* entry = m_masksGroup->GetMask(static_cast<std::size_t>(entryIndex));
    return entry != nullptr ? static_cast<std::uint32_t>(entry->liveFrame - 1) : 0;
}

void Subtraction::SetMasksGroup(const SubtractionMasksGroup* group)
{
    TakeMasksGroup(SubtractionMasksGroup::CopyOf(group));
}

void Subtraction::TakeMasksGroup(std::unique_ptr<SubtractionMasksGroup> group)
{
    std::lock_guard lock(m_maskLock);
    m_maskKey.reset();
    m_masksGroup = std::move(group);
}

void Subtraction::SetAnatomicBackground(bool on)
{
    if (m_anatomicBackground.exchange(on) != on)
        Invalidate();
}

std::int32_t Subtraction::GetMaxValue()
{
    FrameData frame;
    GetFrame(frame);
    frame.Reset();
    return m_maxValue.load();
}

void Subtraction::SetMaskSelector(std::unique_ptr<FrameSelector> selector)
{
    std::lock_guard lock(m_maskLock);
    m_maskSelector = std::move(selector);
    m_maskKey.reset();
}

bool Subtraction::HasTables()
{
    std::lock_guard lock(m_tableLock);
    return !m_forwardTable.IsEmpty() || !m_inverseTable.IsEmpty();
}

void Subtraction::Release()
{
    // The tokens leave under the table lock and are released after it: releasing returns their
    // bytes to the pool, which must not happen inside a lock that a computation holds.
    ManagedMemory::Token forward;
    ManagedMemory::Token inverse;
    {
        std::lock_guard lock(m_tableLock);
        forward = std::move(m_forwardTable);
        inverse = std::move(m_inverseTable);
    }
    forward.Release();
    inverse.Release();
    if (m_maskSelector)
        m_maskSelector->Release();
    ReleaseCachedFrame();
}

bool Subtraction::UpdateFromProvider(ViewDataProvider& provider)
{
    bool changed = false;
    // The image's group is copied: another thread may replace it while it is compared.
    std::unique_ptr<SubtractionMasksGroup> assigned;
    const SubtractionMasksGroup* wanted = nullptr;
    if (provider.UsesImageMasks()) {
        if (auto* bitmap = dynamic_cast<BitmapViewDataProvider*>(&provider))
            if (DisplayedImageDataProvider* image = bitmap->GetDisplayedImage()) {
                assigned = image->CopyAssignedSubtractionMasks();
                wanted = assigned.get();
            }
    } else if (provider.UsesViewMasks()) {
        wanted = provider.GetProcessingType().masks.get();
    }
    if (wanted != nullptr && m_masksGroup && !(*m_masksGroup == *wanted)) {
        if (assigned)
            TakeMasksGroup(std::move(assigned));
        else
            SetMasksGroup(wanted);
        changed = true;
    }
    const bool background = provider.ShowsAnatomicBackground();
    if (background != m_anatomicBackground.load()) {
        SetAnatomicBackground(background);
        changed = true;
    }
    if (changed)
        Invalidate();
    if (!HasCachedFrame())
        provider.OnSubtractionUnavailable();
    return changed;
}

void Subtraction::SaveState(DataProperties& properties)
{
    properties.EnableStage(kSubtractionStage);
    properties.subtractionMasks = m_masksGroup.get();
    properties.frameIndex = m_entryIndex.load();
    properties.anatomicBackground = m_anatomicBackground.load();
    if (m_forwardCurve)
        properties.forwardCurve = *m_forwardCurve;
    if (m_inverseCurve)
        properties.inverseCurve = *m_inverseCurve;
    properties.processing.SetSubtraction(true, nullptr, nullptr);
}

bool Subtraction::PrepareMask(std::int32_t entryIndex)
{
    if (!m_masksGroup || !m_maskSelector || entryIndex < 0)
        return false;
    const SubtractionMask* entry = m_masksGroup->GetMask(static_cast<std::size_t>(entryIndex));
    if (entry == nullptr || entry->maskFrames.empty())
        return false;
    // An entry whose live or mask frame the source lacks would show or subtract a frame nobody
    // chose, so it has no usable mask. The live frame is tested before the cached mask, which
    // is keyed on the mask frames and shifts alone.
    const std::int32_t frameCount = m_maskSelector->GetSourceFrameCount();
    if (!NamesSourceFrame(entry->liveFrame, frameCount))
        return false;
    const std::size_t stride = geometry.rowStride;
    const std::uint32_t rows = geometry.height;
    const std::size_t size = stride * rows;
    if (m_maskKey && SameMaskInput(*m_maskKey, *entry) && m_maskImage.size() == size)
        return true;

    m_maskKey.reset();
    ++m_maskPreparations;
    const auto takeMaskFrame = [this, frameCount](std::int32_t number, FrameData& frame) {
        if (!NamesSourceFrame(number, frameCount))
            return false;
        m_maskSelector->SetFrame(number - 1);
        m_maskSelector->GetFrame(frame);
        return frame.IsValid() && SameLayout(m_maskSelector->geometry, geometry) && 
               frame.byteSize >= std::uint64_t{m_maskSelector->geometry.rowStride} * m_maskSelector->geometry.height;
    };
    FrameData first;
    if (!takeMaskFrame(entry->maskFrames.front(), first))
        return false;
    std::vector<std::uint8_t> mask(size, 0);
    const std::uint32_t bits = geometry.bitsAllocated;
    const std::size_t samplesPerRow = std::size_t{geometry.width} * static_cast<std::size_t>(geometry.samplesPerPixel);
    if (entry->maskFrames.size() == 1) {
        std::memcpy(mask.data(), first.pixels, size);
    } else {
        if (bits != 8 && bits != 16)
            return false;
        std::vector<std::uint32_t> sums(samplesPerRow * rows, 0);
        for (std::int32_t number : entry->maskFrames) {
            FrameData frame;
            if (!takeMaskFrame(number, frame))
                return false;
            const auto* pixels = static_cast<const std::uint8_t*>(frame.pixels);
            if (bits == 8)
                AccumulateRows<std::uint8_t>(pixels, stride, samplesPerRow, rows, sums.data());
            else
                AccumulateRows<std::uint16_t>(pixels, stride, samplesPerRow, rows, sums.data());
        }
        const auto count = static_cast<std::uint32_t>(entry->maskFrames.size());
        if (bits == 8)
            WriteAverage<std::uint8_t>(sums.data(), count, samplesPerRow, rows, mask.data(), stride);
        else
            WriteAverage<std::uint16_t>(sums.data(), count, samplesPerRow, rows, mask.data(), stride);
    }

    // The mask moves against the live frame by whole pixels: the column shift with its sign
    // turned, both truncated toward zero.
    const auto column = static_cast<std::int64_t>(-std::trunc(entry->columnShift));
    const auto row = static_cast<std::int64_t>(std::trunc(entry->rowShift));
    if ((column != 0 || row != 0) && (bits == 8 || bits == 16)) {
        std::vector<std::uint8_t> shifted(size, 0);
        const std::size_t pixelBytes = bits / 8 * static_cast<std::size_t>(geometry.samplesPerPixel);
        const auto width = static_cast<std::int64_t>(geometry.width);
        const auto height = static_cast<std::int64_t>(rows);
        // Output columns whose source column x + column lies inside the frame.
        const std::int64_t firstColumn = std::clamp<std::int64_t>(-column, 0, width);
        const std::int64_t endColumn = std::clamp<std::int64_t>(width - column, 0, width);
        for (std::int64_t y = 0; y < height; ++y) {
            const std::int64_t sourceRow = y + row;
            if (sourceRow < 0 || sourceRow >= height || firstColumn >= endColumn)
                continue;
            std::memcpy(shifted.data() + static_cast<std::size_t>(y) * stride +
                            static_cast<std::size_t>(firstColumn) * pixelBytes,
                        mask.data() + static_cast<std::size_t>(sourceRow) * stride +
                            static_cast<std::size_t>(firstColumn + column) * pixelBytes,
                        static_cast<std::size_t>(endColumn - firstColumn) * pixelBytes);
        }
        mask = std::move(shifted);
    }
    m_maskImage = std::move(mask);
    m_maskKey = *entry;
    return true;
}

std::unique_lock<std::mutex> Subtraction::LockTables(ManagedMemory::Token& forward, ManagedMemory::Token& inverse)
{
    {
        std::unique_lock lock(m_tableLock);
        if (!m_forwardTable.IsEmpty() && !m_inverseTable.IsEmpty())
            return lock;
    }
    // Allocated and filled outside the table lock: allocating takes the memory lock, and an
    // eviction holding that lock may be waiting for the table lock in Release.
    forward = AllocateToken(kTableBytes);
    inverse = AllocateToken(kTableBytes);
    if (!forward.IsEmpty() &&
        !IntensityCurve::FillTable(m_forwardCurve ? &*m_forwardCurve : nullptr, static_cast<std::int32_t*>(forward.Data())))
        forward.Release();
    if (!inverse.IsEmpty() &&
        !IntensityCurve::FillTable(m_inverseCurve ? &*m_inverseCurve : nullptr, static_cast<std::int32_t*>(inverse.Data())))
        inverse.Release();
    // Installed and returned under the same hold of the lock, so that an eviction cannot take
    // the tables between their installation and the pass that reads them.
    std::unique_lock lock(m_tableLock);
    if (m_forwardTable.IsEmpty())
        std::swap(m_forwardTable, forward);
    if (m_inverseTable.IsEmpty())
        std::swap(m_inverseTable, inverse);
    // Whatever was not installed (the tables were there already) stays with the caller, who
    // releases it after the lock.
    return lock;
}

FrameData Subtraction::ComputeFrame()
{
    if (m_input == nullptr)
        return {};
    // The input frame is taken under the lock too: taking it copies the input's geometry into
    // this node, which two computations must not do at once.
    std::lock_guard maskLock(m_maskLock);
    FrameData live;
    GetInputFrame(live, *m_input);
    if (!live.IsValid())
        return {};
    const std::uint64_t size = std::uint64_t{geometry.rowStride} * geometry.height;
    if (size == 0 || live.byteSize < size)
        return {};

    const bool ready = PrepareMask(m_entryIndex.load());
    ManagedMemory::Token output = AllocateToken(size);
    if (output.IsEmpty())
        return {};
    auto* out = static_cast<std::uint8_t*>(output.Data());
    if (!ready) {
        // No usable mask: a uniform black frame, not an error.
        std::memset(out, 0, size);
        FrameData frame;
        LendFrame(frame, new ImageFrameRelease_Token(std::move(output)));
        m_computed = true;
        return frame;
    }

    const std::uint32_t bits = geometry.bitsAllocated;
    const std::int32_t samples = geometry.samplesPerPixel;
    const std::size_t stride = geometry.rowStride;
    const std::size_t samplesPerRow = std::size_t{geometry.width} * static_cast<std::size_t>(samples);
    const auto* mask = m_maskImage.data();
    const auto* input = static_cast<const std::uint8_t*>(live.pixels);
    const bool background = m_anatomicBackground.load();
    const bool curves = bits == 16 && m_forwardCurve && m_inverseCurve;
    std::optional<Range> range;
    if ((bits != 8 && bits != 16) || (samples != 1 && samples != 3)) {
        // Layouts the subtraction does not handle show the live frame unchanged.
        std::memcpy(out, input, size);
    } else if (bits == 8) {
        range = background ? SubtractRows<std::uint8_t, true>(mask, input, out, stride, samplesPerRow, geometry.height, 128)
                           : SubtractRows<std::uint8_t, false>(mask, input, out, stride, samplesPerRow, geometry.height, 128);
    } else {
        const std::int32_t zero = std::int32_t{1} << std::clamp(geometry.highBit, 0, 15);
        if (curves) {
            // Declared before the lock, so that tables not installed are released after it.
            ManagedMemory::Token spareForward;
            ManagedMemory::Token spareInverse;
            // Held for the whole pass: an eviction must not free the tables under it.
            const std::unique_lock tableLock = LockTables(spareForward, spareInverse);
            if (!m_forwardTable.IsEmpty() && !m_inverseTable.IsEmpty()) {
                const auto* forward = static_cast<const std::int32_t*>(m_forwardTable.Data());
                const auto* inverse = static_cast<const std::int32_t*>(m_inverseTable.Data());
                range = background ? SubtractRowsThroughCurves<true>(mask, input, out, stride, samplesPerRow,
                                                                     geometry.height, zero, forward, inverse)
                                   : SubtractRowsThroughCurves<false>(mask, input, out, stride, samplesPerRow,
                                                                      geometry.height, zero, forward, inverse);
            }
        }
        if (!range)
            range = background
                        ? SubtractRows<std::uint16_t, true>(mask, input, out, stride, samplesPerRow, geometry.height, zero)
                        : SubtractRows<std::uint16_t, false>(mask, input, out, stride, samplesPerRow, geometry.height, zero);
    }
    if (range) {
        m_minValue = range->low;
        m_maxValue = range->high;
    } else {
        m_minValue = 32767;
        m_maxValue = 0;
    }
    m_computed = true;
    Touch();
    FrameData frame;
    LendFrame(frame, new ImageFrameRelease_Token(std::move(output)));
    return frame;
}

}
