/*
 * Turns zoomed samples into the frame to show in one of three ways that ComputeFrame picks: a
 * two-level cut for windows no wider than 1, the input handed on as it is, or a look-up through a
 * LUT. The look-up runs in MapReusing, which lets MapChanged copy what a pan left unchanged from
 * the last output and map the rest. The record of that last mapping is shared with Release, so it
 * moves in and out under m_historyLock. The geometry member holds first the input's format and
 * later the output's, which ties the steps to their order.
 */
#include "imagedata/PostZoomWindowLevel.h"

#include "imagedata/Lut.h"
#include "imagedata/LutDescriptor.h"
#include "imagedata/PreZoomWindowLevel.h"
#include "imagedata/StageId.h"
#include "imagedata/ZoomPan.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace ImageData {

PostZoomWindowLevel::PostZoomWindowLevel(Graph* graph, ViewDataProvider& provider)
    : WindowLevel(kPostZoomWindowLevelStage, graph, provider)
{
}

PostZoomWindowLevel::PostZoomWindowLevel(Graph* graph, const DataProperties& properties)
    : WindowLevel(kPostZoomWindowLevelStage, graph, properties)
{
}

PostZoomWindowLevel::~PostZoomWindowLevel()
{
    // Out of the pool list before the history goes, so that no eviction reaches a half-gone stage.
    Unlink();
}

PostZoomWindowLevel::MappingHistory::~MappingHistory() = default;

void PostZoomWindowLevel::Release()
{
    WindowLevel::Release();
    // The history's frames and LUT are let go at the closing brace, when m_historyLock has been
    // left. Eviction calls this with the memory lock held, and that lock must not be taken inside
    // a cache lock.
    std::unique_ptr<MappingHistory> dropped = TakeHistory();
}

std::unique_ptr<PostZoomWindowLevel::MappingHistory> PostZoomWindowLevel::TakeHistory()
{
    // The pointer moves into the return value before the guard unlocks, so the member is null for
    // the next caller and the caller alone decides when the frames die.
    std::lock_guard lock(m_historyLock);
    return std::move(m_history);
}

FrameData PostZoomWindowLevel::MapReusing(const FrameData& input, const FrameGeometry& inputFormat,
                                          const MappingPlan& plan, const WindowLevelPreset& preset,
                                          const StoredWindow& window,
                                          const utility::intrusive_ptr<Histogram::ValueCounts::Instance>& counts)
{
    // From here the history belongs to this call: a Release in the meantime cannot free the frames
    // being copied from, and the early return below drops it.
    std::unique_ptr<MappingHistory> previous = TakeHistory();
    // AllocateOutput takes no format, so geometry must hold the output's before the call;
    // MapChanged reads it as well.
    geometry = plan.output;
    FrameData out = AllocateOutput();
    if (!out.IsValid())
        return out;
    utility::intrusive_ptr<ImageDataLut::Lut> lut;
    if (auto descriptor = MakeDescriptor(inputFormat, plan, preset, window, counts))
        lut = TakePixelLut(*descriptor);
    bool applied = false;
    if (lut) {
        const void* earlier = nullptr;
        ResizeReuse reuse;
        auto* zoom = dynamic_cast<ZoomPan*>(m_input);
        const auto sameFormat = [](const FrameGeometry& a, const FrameGeometry& b) {
            return a.bitsAllocated == b.bitsAllocated && a.samplesPerPixel == b.samplesPerPixel;
        };
        // Earlier values may be reused only if they would come out the same now: the same LUT
        // object, the same pixel layout in and out, and a resize that took its samples from the
        // very buffer the history holds. Because the history keeps that buffer alive, an equal
        // address cannot be a new buffer in an old place. The sizes must match too, since
        // MapChanged turns the spans and regions into offsets without a further check.
        const bool reusable = previous && previous->lut == lut && zoom != nullptr &&
                              zoom->GetReuse(input.pixels, earlier, reuse) && earlier == previous->input.pixels &&
                              sameFormat(previous->inputFormat, inputFormat) &&
                              sameFormat(previous->outputFormat, plan.output) &&
                              reuse.columnKept.size() == inputFormat.width &&
                              reuse.rowKept.size() == inputFormat.height;
        applied = reusable ? MapChanged(input, inputFormat, out, *previous, reuse, *lut) : lut->Apply(input, out);
    }
    // With no table, or one that refused the frame, the output turns to zeros but stays valid, so
    // ComputeFrame still counts it as computed.
    if (!applied)
        std::memset(out.pixels, 0, out.byteSize);
    auto current = std::make_unique<MappingHistory>();
    current->input = input;
    current->output = out;
    if (applied)
        current->lut = std::move(lut);   // an output of zeros is no mapping to take from
    current->inputFormat = inputFormat;
    current->outputFormat = plan.output;
    {
        std::lock_guard lock(m_historyLock);
        // After the swap, current owns whatever was stored in the meantime and frees it outside
        // this block, with the lock already left.
        std::swap(m_history, current);
    }
    return out;
}

bool PostZoomWindowLevel::MapChanged(const FrameData& input, const FrameGeometry& inputFormat, const FrameData& out,
                                     const MappingHistory& previous, const ResizeReuse& reuse,
                                     const ImageDataLut::Lut& lut) const
{
    const auto samples = static_cast<std::uint32_t>(std::max(inputFormat.samplesPerPixel, 1));
    const std::size_t inPixel = std::size_t{inputFormat.bitsAllocated} / 8 * samples;
    const std::size_t outPixel =
        std::size_t{geometry.bitsAllocated} / 8 * static_cast<std::uint32_t>(std::max(geometry.samplesPerPixel, 1));
    const std::uint32_t earlierStride = previous.outputFormat.rowStride;
    const auto* from = static_cast<const std::uint8_t*>(previous.output.pixels);
    auto* into = static_cast<std::uint8_t*>(out.pixels);
    bool mapped = true;
    reuse.Visit(
        [&](int first, int end, int y) {
            // dx and dy lead from a pixel to its place in the earlier output: with dx = 3 and dy =
            // 0, columns 0 to 97 of row 5 come from columns 3 to 100 of row 5. The two frames may
            // differ in stride, so each offset uses its own; one pixel size serves both because
            // MapReusing compared the formats.
            std::memcpy(into + std::size_t(y) * geometry.rowStride + std::size_t(first) * outPixel,
                        from + std::size_t(y + reuse.dy) * earlierStride + std::size_t(first + reuse.dx) * outPixel,
                        std::size_t(end - first) * outPixel);
        },
        [&](const ResizeRegion& region) {
            const auto width = static_cast<std::uint32_t>(region.endColumn - region.firstColumn);
            const auto height = static_cast<std::uint32_t>(region.endRow - region.firstRow);
            const std::size_t inOffset = std::size_t(region.firstRow) * inputFormat.rowStride +
                                         std::size_t(region.firstColumn) * inPixel;
            const std::size_t outOffset = std::size_t(region.firstRow) * geometry.rowStride +
                                          std::size_t(region.firstColumn) * outPixel;
            // A region is passed as a small frame that keeps the full row stride. Its byte size is
            // what remains after the offset, so its bounds still end where the whole buffer ends.
            const ImageDataLut::LutFrame source{static_cast<std::uint8_t*>(input.pixels) + inOffset,
                                                input.byteSize - inOffset,
                                                width,
                                                height,
                                                inputFormat.rowStride,
                                                inputFormat.samplesPerPixel,
                                                static_cast<std::int32_t>(inputFormat.bitsAllocated)};
            const ImageDataLut::LutFrame target{into + outOffset,
                                                out.byteSize - outOffset,
                                                width,
                                                height,
                                                geometry.rowStride,
                                                geometry.samplesPerPixel,
                                                static_cast<std::int32_t>(geometry.bitsAllocated)};
            // Apply stands left of the && so that it runs for each region, even after an earlier
            // one was refused.
            mapped = lut.Apply(source, target) && mapped;
        });
    // A part the table refused leaves the whole frame to the plain mapping.
    return mapped || lut.Apply(input, out);
}

PreZoomWindowLevel* PostZoomWindowLevel::PreZoomStage() const
{
    // Null when the nearest window/level stage is of another type; ComputeFrame then treats its
    // input as not yet mapped.
    return dynamic_cast<PreZoomWindowLevel*>(NearestWindowLevelUpChain());
}

void PostZoomWindowLevel::RebuildPalette()
{
    // Frames the stage before zooming mapped or passed on keep the format its input had.
    if (PreZoomWindowLevel* pre = PreZoomStage(); pre != nullptr && pre->GetInput() != nullptr)
        BuildPalette(pre->GetInput()->geometry);
    else
        BuildPalette(m_input != nullptr ? m_input->geometry : geometry);
}

FrameData PostZoomWindowLevel::ComputeFrame()
{
    if (m_input == nullptr)
        return {};
    FrameData input;
    GetInputFrame(input, *m_input);
    // Geometry has the input's format at this point and is overwritten further down, so the later
    // decisions need this copy.
    const FrameGeometry inputFormat = geometry;
    UpdateAutomaticWindow(true);
    EnsureBitmapInfo();
    if (!input.IsValid())
        return {};
    WindowLevelPreset preset = GetPreset();
    StoredWindow window = ToStored(preset);
    utility::intrusive_ptr<Histogram::ValueCounts::Instance> counts;
    if (preset.shape == WindowLevelPreset::kShapeHistogram) {
        counts = FetchValueCounts();
        // Without value counts there is nothing to shape the curve by, so the same window is
        // applied linearly.
        if (!counts)
            preset.shape = WindowLevelPreset::kShapeLinear;
    }
    const std::uint32_t samples = static_cast<std::uint32_t>(std::max(inputFormat.samplesPerPixel, 1));

    if (preset.shape != WindowLevelPreset::kShapeData && window.width <= 1 && inputFormat.bitsAllocated == 16) {
        m_extendedGreyInUse = false;
        geometry.bitsAllocated = 8;
        geometry.highBit = 7;
        // Rows are padded to a multiple of 4 bytes: 5 grey pixels take (5 + 3) & ~3 = 8 bytes.
        geometry.rowStride = (inputFormat.width * samples + 3) & ~3u;
        FrameData out = AllocateOutput();
        if (!out.IsValid())
            return out;
        // Inversion goes into the samples only when a pixel has several of them; single-sample
        // frames get 0 and 255 the same way whatever m_inverted says.
        const bool reversed = samples > 1 && m_inverted;
        // The negated comparison also catches NaN, so a centre that is NaN or past the 16-bit
        // range gives each sample the low value.
        const bool beyond = !(window.centre < 65536.0);
        // Converting NaN or an out-of-range double to an integer is undefined, hence the
        // replacement and the clamp. A centre of 300.7 gives m = 300, so 299 becomes low and 300
        // high; a negative centre gives m = 0 and everything is high.
        const auto m = static_cast<std::uint16_t>(
            std::clamp(std::isnan(window.centre) ? 0.0 : std::trunc(window.centre), 0.0, 65535.0));
        const std::uint8_t high = reversed ? 0 : 255;
        const std::uint8_t low = reversed ? 255 : 0;
        const std::uint32_t count = inputFormat.width * samples;
        for (std::uint32_t y = 0; y < inputFormat.height; ++y) {
            const auto* src = static_cast<const std::uint8_t*>(input.pixels) + std::uint64_t{inputFormat.rowStride} * y;
            auto* dst = static_cast<std::uint8_t*>(out.pixels) + std::uint64_t{geometry.rowStride} * y;
            for (std::uint32_t i = 0; i < count; ++i) {
                std::uint16_t v;
                std::memcpy(&v, src + 2 * i, 2);
                dst[i] = beyond ? low : (v >= m ? high : low);
            }
        }
        RebuildPalette();
        m_computed = true;
        return out;
    }

    if (inputFormat.bitsAllocated != 8 && inputFormat.bitsAllocated != 16)
        return {};

    PreZoomWindowLevel* pre = PreZoomStage();
    const bool preMapped = pre != nullptr && pre->MappedLastFrame();
    // Extended-grey levels are taken as such only in a 16-bit format with high bit 10; a mapped
    // frame that fails this test is passed through below.
    const bool preExtended = preMapped && pre->IsExtendedGreyInUse() && inputFormat.bitsAllocated == 16 &&
                             inputFormat.highBit == 10;
    // A frame the stage before zooming has already mapped is never mapped a second time; only
    // its extended-grey levels still become colours here.
    const bool passThrough =
        (preMapped && !preExtended) ||
        (inputFormat.bitsAllocated == 8 && m_displayBits <= 8 && samples == 1 &&
         preset.shape != WindowLevelPreset::kShapeHistogram) ||
        (m_displayBits >= 9 && preset.shape == WindowLevelPreset::kShapeData);
    if (passThrough) {
        m_extendedGreyInUse = false;
        RebuildPalette();
        m_computed = true;
        // Nothing was allocated, and geometry still describes the input, so the two fit together.
        return input;
    }

    MappingPlan plan = PlanOutput(inputFormat, true);
    m_extendedGreyInUse = plan.extendedGrey;
    // The user's window was already applied before zooming, so a fixed one over the levels
    // replaces it: width 1531 around 765.5 spans 0 to 1531. It is set in both preset and window
    // because MapReusing receives both. Padding is ignored, as a level may equal the padding value
    // by chance.
    if (preExtended) {
        preset.width = 1531;
        preset.centre = 765.5;
        preset.shape = WindowLevelPreset::kShapeLinear;
        preset.shapeValue = 0;
        preset.gamma = 1.0;   // the levels already carry the gamma
        window.width = 1531;
        window.centre = 765.5;
        plan.ignorePadding = true;
    }
    FrameData out = MapReusing(input, inputFormat, plan, preset, window, counts);
    if (!out.IsValid())
        return out;
    RebuildPalette();
    m_computed = true;
    return out;
}

}
