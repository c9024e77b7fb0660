/*
 * Computes a frame from two chains: the stage pulls its own input and the last usable node of the
 * second chain, finds the section behind each for its coverage mask, and writes half of second
 * minus own around a middle level. Optional lookup tables rescale both inputs first. When the
 * frames cannot be combined, the own input passes through unchanged. A computation also has
 * effects outside its frame: it sets the own section's rescale values and may replace the graph's
 * window. Target ranges can change meanwhile, so the pairs and the preset are shared under one
 * lock, which is released before calls into the graph.
 */
#include "imagedata/SubFusion.h"
#include "imagedata/DataProperties.h"
#include "imagedata/FrameSelector.h"
#include "imagedata/Graph.h"
#include "imagedata/ImageFrameRelease_Token.h"
#include "imagedata/Section.h"
#include "imagedata/StageId.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace ImageData {
namespace {

// Stored pixel values are 0 or above and a pair runs from low to high: ranges that say
// otherwise are read that way rather than rescaling through a negative or inverted span.
SubFusion::Pair Ordered(std::int32_t a, std::int32_t b)
{
    // Clamping comes before sorting: (300, -50) becomes 0 to 300, and two negative ends collapse
    // to 0 to 0, a pair without span.
    a = std::max(a, 0);
    b = std::max(b, 0);
    return {std::min(a, b), std::max(a, b)};
}

// The rescale of one input as a table over its stored range, or empty when the values stay
// as they are: target equal to reference, or a reference without span (nothing to divide by).
std::vector<std::uint16_t> RescaleTable(const SubFusion::Pair& reference, const SubFusion::Pair& target,
                                        std::uint32_t bits)
{
    if (target == reference || reference.high == reference.low)
        return {};
    // One entry for each value a sample can hold, so the pixel loop can index the table with no
    // bounds check.
    const std::uint32_t entries = bits == 8 ? 256u : 65536u;
    const double maximum = entries - 1;
    const double scale = double(target.high - target.low) / double(reference.high - reference.low);
    std::vector<std::uint16_t> table(entries);
    for (std::uint32_t v = 0; v < entries; ++v) {
        // The subtraction is signed because v is unsigned and would wrap below reference.low. With
        // reference 100 to 300 and target 0 to 400 the scale is 2: v = 150 gives 100, while v = 50
        // gives -100 and is clamped to 0.
        const double value = double(std::int64_t{v} - reference.low) * scale + target.low;
        // Truncated toward zero, then clamped to the sample range.
        const double truncated = std::trunc(value);
        table[v] = static_cast<std::uint16_t>(std::clamp(truncated, 0.0, maximum));
    }
    return table;
}

// Writes width by height samples, reading the inputs and masks only inside the common area.
// Strides are in bytes, also for 16-bit samples, so rows are located before the cast to Sample. An
// empty table means that input is used as stored.
template <typename Sample>
void Difference(const std::uint8_t* own, std::size_t ownStride, const std::uint8_t* second, std::size_t secondStride,
                const std::uint8_t* ownMask, std::size_t ownMaskStride, const std::uint8_t* secondMask,
                std::size_t secondMaskStride, const std::vector<std::uint16_t>& ownTable,
                const std::vector<std::uint16_t>& secondTable, std::uint32_t width, std::uint32_t height,
                std::uint32_t commonWidth, std::uint32_t commonHeight, std::uint8_t* out, std::size_t outStride)
{
    constexpr std::int32_t kZero = MiddleOfSampleRange(sizeof(Sample));
    constexpr std::int32_t kMaximum = sizeof(Sample) == 1 ? 255 : 65535;
    for (std::uint32_t y = 0; y < height; ++y) {
        auto* o = reinterpret_cast<Sample*>(out + std::size_t{y} * outStride);
        if (y >= commonHeight) {
            std::fill(o, o + width, static_cast<Sample>(kZero));
            continue;
        }
        const auto* a = reinterpret_cast<const Sample*>(own + std::size_t{y} * ownStride);
        const auto* b = reinterpret_cast<const Sample*>(second + std::size_t{y} * secondStride);
        const std::uint8_t* ka = ownMask + std::size_t{y} * ownMaskStride;
        const std::uint8_t* kb = secondMask + std::size_t{y} * secondMaskStride;
        for (std::uint32_t x = 0; x < commonWidth; ++x) {
            const std::int32_t va = ownTable.empty() ? a[x] : ownTable[a[x]];
            const std::int32_t vb = secondTable.empty() ? b[x] : secondTable[b[x]];
            // The masks mark covered pixels with any non-zero byte.
            const std::int32_t covered = (ka[x] != 0 && kb[x] != 0) ? 1 : 0;
            // The shift rounds down, so -3 becomes -2. A pixel that either mask leaves uncovered
            // gets difference 0 and so shows the zero level, the same as two equal values.
            const std::int32_t d = ((vb - va) >> 1) * covered;
            // For 8 bits, own 100 and second 161 give 61 >> 1 = 30, stored as 157. The lowest
            // possible difference, -255 >> 1 = -128, lies one below -127 and is stored as 0.
            const std::int32_t value = d < -kZero ? 0 : d <= kZero + 1 ? d + kZero : kMaximum;
            o[x] = static_cast<Sample>(value);
        }
        std::fill(o + commonWidth, o + width, static_cast<Sample>(kZero));
    }
}

}

// In each record array the first two values are the reference range and the last two the target.
// The applied pairs start at the reference, as nothing has been rescaled yet.
SubFusion::SubFusion(Graph* graph, const DataProperties& properties)
    : Processing(ManagedMemory::PoolReference::Processing, graph, properties)
{
    m_stageType = kSubFusionStage;
    const auto& main = properties.GetSubFusionMain();
    const auto& second = properties.GetSubFusionSecond();
    m_mainReference = Ordered(main[0], main[1]);
    m_mainTarget = Ordered(main[2], main[3]);
    m_secondReference = Ordered(second[0], second[1]);
    m_secondTarget = Ordered(second[2], second[3]);
    m_mainApplied = m_mainReference;
    m_secondApplied = m_secondReference;
    // The second chain's own window/level, zoom/pan and fusion stages are not ours to read.
    m_second = properties.subFusionSource;
    // Steps back over stages numbered 9 and above, from the pre-zoom window/level to fusion. It
    // ends at the first earlier stage, at a node that is no Processing stage, or at null, which
    // makes ComputeFrame pass its own input through.
    while (auto* stage = dynamic_cast<Processing*>(m_second)) {
        if (stage->GetStageType() < static_cast<std::int32_t>(kPreZoomWindowLevelStage))
            break;
        m_second = stage->GetInput();
    }
    SetRescaleSlope(1.0);
    m_preset = properties.GetActivePreset(nullptr);
    // Needs the target pairs set above. It overwrites width, centre, form and kind, and keeps the
    // other fields of the record's preset.
    RebuildPreset();
}

SubFusion::~SubFusion()
{
    Unlink();
    ReleaseCachedFrame();
}

void SubFusion::SetMainRange(std::int32_t low, std::int32_t high)
{
    bool changed;
    {
        std::lock_guard lock(m_rangeLock);
        const Pair pair = Ordered(low, high);
        changed = !(pair == m_mainTarget);
        m_mainTarget = pair;
    }
    // Called after the lock is released: the mutex is not recursive, so a getter of this class
    // reached from Invalidate would otherwise deadlock.
    if (changed)
        Invalidate();
}

void SubFusion::SetSecondRange(std::int32_t low, std::int32_t high)
{
    bool changed;
    {
        std::lock_guard lock(m_rangeLock);
        const Pair pair = Ordered(low, high);
        changed = !(pair == m_secondTarget);
        m_secondTarget = pair;
    }
    if (changed)
        Invalidate();
}

SubFusion::Pair SubFusion::GetMainTarget()
{
    std::lock_guard lock(m_rangeLock);
    return m_mainTarget;
}

SubFusion::Pair SubFusion::GetSecondTarget()
{
    std::lock_guard lock(m_rangeLock);
    return m_secondTarget;
}

SubFusion::Pair SubFusion::GetMainApplied()
{
    std::lock_guard lock(m_rangeLock);
    return m_mainApplied;
}

SubFusion::Pair SubFusion::GetSecondApplied()
{
    std::lock_guard lock(m_rangeLock);
    return m_secondApplied;
}

WindowLevelPreset SubFusion::GetPreset()
{
    std::lock_guard lock(m_rangeLock);
    return m_preset;
}

// The caller holds m_rangeLock, except in the constructor. Targets 0 to 1000 and 200 to 1400 span
// 0 to 1400 together, giving a width of 210. Centre 0 is the zero level because ComputeFrame sets
// the section's intercept to minus that level.
void SubFusion::RebuildPreset()
{
    const std::int32_t high = std::max(m_mainTarget.high, m_secondTarget.high);
    const std::int32_t low = std::min(m_mainTarget.low, m_secondTarget.low);
    m_preset.width = 0.15 * double(high - low);
    m_preset.centre = 0;
    m_preset.valueForm = WindowLevelPreset::kFormWidthCentre;
    m_preset.kind = WindowLevelPreset::kKindList;
}

bool SubFusion::UpdateFromProvider(ViewDataProvider&) { return false; }

void SubFusion::SaveState(DataProperties&) {}

Section* SubFusion::ChainSection(Data* node)
{
    while (node != nullptr) {
        // A selector ends the walk even if its source is no section; the result is then null. The
        // returned pointer holds no reference of its own.
        if (auto* selector = dynamic_cast<FrameSelector*>(node))
            return dynamic_cast<Section*>(selector->GetSource().get());
        if (auto* section = dynamic_cast<Section*>(node))
            return section;
        auto* stage = dynamic_cast<Processing*>(node);
        node = stage != nullptr ? stage->GetInput() : nullptr;
    }
    return nullptr;
}

FrameData SubFusion::ComputeFrame()
{
    if (m_input == nullptr)
        return {};
    FrameData own;
    GetInputFrame(own, *m_input);
    if (m_second == nullptr) {
        m_computed = own.IsValid();
        return own;
    }
    if (!own.IsValid())
        return {};
    auto* secondStage = dynamic_cast<Processing*>(m_second);
    FrameData second;
    // A second node that is no Processing stage leaves this frame invalid, and the result is then
    // an empty frame.
    if (secondStage != nullptr)
        secondStage->GetFrame(second);
    if (!second.IsValid())
        return {};

    Section* ownSection = ChainSection(m_input);
    Section* secondSection = ChainSection(m_second);
    const std::uint8_t* ownMask = ownSection != nullptr ? ownSection->GetCoverageMask() : nullptr;
    const std::uint8_t* secondMask = secondSection != nullptr ? secondSection->GetCoverageMask() : nullptr;
    // Read only after GetInputFrame, which copies the input's geometry into this node.
    const FrameGeometry shape = geometry;
    const FrameGeometry secondShape = m_second->geometry;
    // Only grey frames of one depth can be subtracted; anything else shows the own input.
    const bool comparable = (shape.bitsAllocated == 8 || shape.bitsAllocated == 16) &&
                            secondShape.bitsAllocated == shape.bitsAllocated && shape.samplesPerPixel == 1 &&
                            secondShape.samplesPerPixel == 1 &&
                            own.byteSize >= std::uint64_t{shape.rowStride} * shape.height &&
                            second.byteSize >= std::uint64_t{secondShape.rowStride} * secondShape.height;
    // A missing mask also ends here, so the code below can rely on both sections being non-null.
    if (ownMask == nullptr || secondMask == nullptr || !comparable) {
        m_computed = true;
        return own;
    }

    std::vector<std::uint16_t> ownTable;
    std::vector<std::uint16_t> secondTable;
    {
        // Both tables are built under one hold of the lock, so they match one state of the ranges.
        // The pixel pass uses these local copies and does not block the setters.
        std::lock_guard lock(m_rangeLock);
        ownTable = RescaleTable(m_mainReference, m_mainTarget, shape.bitsAllocated);
        if (!(m_mainTarget == m_mainReference))
            m_mainApplied = m_mainTarget;
        secondTable = RescaleTable(m_secondReference, m_secondTarget, shape.bitsAllocated);
        if (!(m_secondTarget == m_secondReference))
            m_secondApplied = m_secondTarget;
    }

    const std::uint64_t size = std::uint64_t{shape.rowStride} * shape.height;
    ManagedMemory::Token output = AllocateToken(size);
    if (output.IsEmpty())
        return {};
    auto* out = static_cast<std::uint8_t*>(output.Data());
    // Clears the padding between the row's last sample and the stride, which Difference does not
    // write.
    std::memset(out, 0, size);
    // Frames of different size are combined over their common area only; the rest of the own
    // frame shows the zero level.
    const std::uint32_t commonWidth = std::min(shape.width, secondShape.width);
    const std::uint32_t commonHeight = std::min(shape.height, secondShape.height);
    const auto ownMaskStride = static_cast<std::size_t>(std::max(ownSection->GetCoverageMaskStride(), 0));
    const auto secondMaskStride = static_cast<std::size_t>(std::max(secondSection->GetCoverageMaskStride(), 0));
    const auto* a = static_cast<const std::uint8_t*>(own.pixels);
    const auto* b = static_cast<const std::uint8_t*>(second.pixels);
    if (shape.bitsAllocated == 8)
        Difference<std::uint8_t>(a, shape.rowStride, b, secondShape.rowStride, ownMask, ownMaskStride, secondMask,
                                 secondMaskStride, ownTable, secondTable, shape.width, shape.height, commonWidth,
                                 commonHeight, out, shape.rowStride);
    else
        Difference<std::uint16_t>(a, shape.rowStride, b, secondShape.rowStride, ownMask, ownMaskStride, secondMask,
                                  secondMaskStride, ownTable, secondTable, shape.width, shape.height, commonWidth,
                                  commonHeight, out, shape.rowStride);

    // The zero level reads as value 0 through the chain's source.
    if (Section* source = ownSection) {
        // With 16-bit samples the intercept is -32767, so stored 32767 reads as 0. Values read
        // this way are still halved: 30 stands for a difference of 60 or 61.
        source->SetRescaleIntercept(-double(MiddleOfSampleRange(shape.bitsAllocated == 8 ? 1 : 2)));
        source->SetRescaleSlope(1.0);
    }
    // The proposal starts from the graph's current window; a window chosen from the list (kind
    // 2) is replaced by it, any other the user or the image set is left alone.
    const WindowLevelPreset current =
        m_graph != nullptr ? m_graph->GetWindowLevelPreset(kPostZoomWindowLevelStage) : GetPreset();
    WindowLevelPreset proposal;
    {
        std::lock_guard lock(m_rangeLock);
        // Copying the current window first keeps the fields that RebuildPreset does not set.
        m_preset = current;
        RebuildPreset();
        proposal = m_preset;
    }
    if (m_graph != nullptr && current.kind == WindowLevelPreset::kKindList)
        m_graph->SetWindowLevelPreset(proposal, nullptr);
    m_computed = true;
    FrameData frame;
    // The token moves into the release object, which now owns the buffer, so out must not be used
    // after this.
    LendFrame(frame, new ImageFrameRelease_Token(std::move(output)));
    return frame;
}

}
