#include "imagedata/PreZoomWindowLevel.h"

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
        FrameData out = AllocateOutput();
        if (!out.IsValid())
            return out;
        const bool allZero = !(window.centre < 65536.0);
        const auto m = static_cast<std::uint16_t>(std::clamp(std::isnan(window.centre) ? 0.0 : std::trunc(window.centre), 0.0, 65535.0));
        const std::uint32_t samples = inputFormat.width * static_cast<std::uint32_t>(std::max(inputFormat.samplesPerPixel, 1));
        for (std::uint32_t y = 0; y < inputFormat.height; ++y) {
            const auto* src = static_cast<const std::uint8_t*>(input.pixels) + std::uint64_t{inputFormat.rowStride} * y;
            auto* dst = static_cast<std::uint8_t*>(out.pixels) + std::uint64_t{geometry.rowStride} * y;
            for (std::uint32_t i = 0; i < samples; ++i) {
                std::uint16_t v;
                std::memcpy(&v, src + 2 * i, 2);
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
    m_mapped = true;
    m_computed = true;
    return out;
}

}
