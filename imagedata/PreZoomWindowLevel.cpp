/*
 * Maps samples before the zoom where the window calls for it and otherwise hands the input on for
 * the stage after zooming to map. DefersToPostZoom makes that choice from the current preset, so
 * it has to follow UpdateAutomaticWindow. ComputeFrame leaves the outcome in m_mapped and
 * m_thresholded. TakeMappingForResize goes through the same decisions but gives out the unmapped
 * samples with their table instead of a frame, and leaves the same state behind as a mapping
 * would.
 */
#include "imagedata/PreZoomWindowLevel.h"

#include "imagedata/Lut.h"
#include "imagedata/LutDescriptor.h"
#include "imagedata/LutTransformation.h"
#include "imagedata/StageId.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace ImageData {

PreZoomWindowLevel::PreZoomWindowLevel(Graph* graph, ViewDataProvider& provider)
    : WindowLevel(kPreZoomWindowLevelStage, graph, provider)
{
}

PreZoomWindowLevel::PreZoomWindowLevel(Graph* graph, const DataProperties& properties)
    : WindowLevel(kPreZoomWindowLevelStage, graph, properties)
{
}

bool PreZoomWindowLevel::DefersToPostZoom()
{
    if (m_input == nullptr)
        return false;
    const FrameGeometry& input = m_input->geometry;
    const WindowLevelPreset preset = GetPreset();
    if ((input.paddingValue != -1 && m_airSuppression) || preset.shape == WindowLevelPreset::kShapeData)
        return false;
    // The width is compared in stored units, not in those of the preset. For 16-bit input and an
    // 8-bit display, a stored width of 200 is mapped here, while one of 400 is left until after
    // the zoom.
    return input.bitsAllocated != 16 || m_displayBits > 8 || ToStored(preset).width >= 256;
}

void PreZoomWindowLevel::RebuildPalette() { BuildPalette(m_input != nullptr ? m_input->geometry : geometry); }

FrameData PreZoomWindowLevel::ComputeFrame()
{
    if (m_input == nullptr)
        return {};
    FrameData input;
    GetInputFrame(input, *m_input);
    const FrameGeometry inputFormat = geometry;
    UpdateAutomaticWindow(true);
    // Both flags are cleared before the first return, so that a deferred or failed frame does not
    // keep the outcome of the one before.
    m_mapped = false;
    m_thresholded = false;
    if (DefersToPostZoom()) {
        m_extendedGreyInUse = false;
        if (input.IsValid())
            m_computed = true;
        return input;
    }
    if (!input.IsValid())
        return {};
    EnsureBitmapInfo();
    const WindowLevelPreset preset = GetPreset();
    const StoredWindow window = ToStored(preset);

    if (preset.shape != WindowLevelPreset::kShapeData && window.width <= 1 && inputFormat.bitsAllocated == 16) {
        // Two levels that survive the zoom's interpolation: the stage after zooming cuts at m.
        m_extendedGreyInUse = false;
        // Geometry is still the input's, so the two-level frame keeps its 16-bit layout.
        FrameData out = AllocateOutput();
        if (!out.IsValid())
            return out;
        // True for NaN as well as for centres from 65536 up; the stage after zooming makes the
        // same test and gives such frames its low value throughout.
        const bool allZero = !(window.centre < 65536.0);
        const auto m = static_cast<std::uint16_t>(std::clamp(std::isnan(window.centre) ? 0.0 : std::trunc(window.centre), 0.0, 65535.0));
        const std::uint32_t samples = inputFormat.width * static_cast<std::uint32_t>(std::max(inputFormat.samplesPerPixel, 1));
        for (std::uint32_t y = 0; y < inputFormat.height; ++y) {
            const auto* src = static_cast<const std::uint8_t*>(input.pixels) + std::uint64_t{inputFormat.rowStride} * y;
            auto* dst = static_cast<std::uint8_t*>(out.pixels) + std::uint64_t{geometry.rowStride} * y;
            for (std::uint32_t i = 0; i < samples; ++i) {
                std::uint16_t v;
                std::memcpy(&v, src + 2 * i, 2);
                // With m = 300, samples 120 and 800 become 299 and 300, which the later test v >=
                // m splits into low and high. With m = 0 no sample is below m, so m - 1 is never
                // stored.
                const std::uint16_t r = allZero ? 0 : (v < m ? static_cast<std::uint16_t>(m - 1) : m);
                std::memcpy(dst + 2 * i, &r, 2);
            }
        }
        m_thresholded = true;
        m_computed = true;
        return out;
    }

    const MappingPlan plan = PlanOutput(inputFormat, false);
    m_extendedGreyInUse = plan.extendedGrey;
    const auto counts = preset.shape == WindowLevelPreset::kShapeHistogram ? FetchValueCounts() : nullptr;
    FrameData out = MapFrame(input, inputFormat, plan, preset, window, counts);
    if (!out.IsValid())
        return out;
    // Set only once a valid frame exists: the stage after zooming relies on it to avoid a second
    // mapping.
    m_mapped = true;
    m_computed = true;
    return out;
}

// Lets the caller resize and map in one go. The output parameters are written only on success;
// after false the caller has to go through the ordinary frame.
bool PreZoomWindowLevel::TakeMappingForResize(FrameData& source, FrameGeometry& sourceFormat,
                                              utility::intrusive_ptr<ImageDataLut::Lut>& lut,
                                              const std::uint8_t*& table)
{
    using Table = ImageDataLut::LutXBitToYBit<unsigned short, unsigned char>;
    std::lock_guard compute(m_computeLock);
    // A cached frame is already mapped, so there is nothing left to hand over.
    if (m_input == nullptr || HasCachedFrame())
        return false;
    // The same steps as ComputeFrame up to the mapping itself.
    FrameData input;
    GetInputFrame(input, *m_input);
    const FrameGeometry inputFormat = geometry;
    UpdateAutomaticWindow(true);
    if (!input.IsValid() || DefersToPostZoom() || inputFormat.bitsAllocated != 16 || inputFormat.samplesPerPixel != 1)
        return false;
    const WindowLevelPreset preset = GetPreset();
    const StoredWindow window = ToStored(preset);
    if (preset.shape != WindowLevelPreset::kShapeData && window.width <= 1)
        return false;   // the two-level threshold
    const MappingPlan plan = PlanOutput(inputFormat, false);
    if (plan.extendedGrey || plan.output.bitsAllocated != 8 || plan.output.samplesPerPixel != 1)
        return false;
    // The frame as the table's look-up would accept it.
    const ImageDataLut::LutFrame frame{input.pixels,           input.byteSize,           inputFormat.width,
                                       inputFormat.height,     inputFormat.rowStride,    inputFormat.samplesPerPixel,
                                       static_cast<std::int32_t>(inputFormat.bitsAllocated)};
    // The samples are to be read as 16-bit values, so an odd address or an odd stride, which would
    // misalign every second row, is refused.
    if (!frame.HasFormat() || reinterpret_cast<std::uintptr_t>(input.pixels) % 2 != 0 || inputFormat.rowStride % 2 != 0)
        return false;
    const auto counts = preset.shape == WindowLevelPreset::kShapeHistogram ? FetchValueCounts() : nullptr;
    const auto descriptor = MakeDescriptor(inputFormat, plan, preset, window, counts);
    if (!descriptor)
        return false;
    utility::intrusive_ptr<ImageDataLut::Lut> taken = TakePixelLut(*descriptor);
    // Only a table from 16-bit samples to 8-bit values fits the byte pointer handed out; a LUT of
    // another kind gives null here.
    const auto* entries = taken ? dynamic_cast<const Table*>(taken->GetTable()) : nullptr;
    if (entries == nullptr)
        return false;
    EnsureBitmapInfo();
    // From here nothing can refuse, so the stage takes on the state of a finished mapping although
    // it made no frame itself.
    geometry = plan.output;
    m_extendedGreyInUse = false;
    m_thresholded = false;
    m_mapped = true;
    m_computed = true;
    source = std::move(input);
    sourceFormat = inputFormat;
    // The pointer leads into the table owned by the LUT, so the caller must hold lut for as long
    // as it reads table.
    table = entries->Entries().data();
    lut = std::move(taken);
    return true;
}

}
