#include "imagedata/PostZoomWindowLevel.h"

#include "imagedata/PreZoomWindowLevel.h"
#include "imagedata/StageId.h"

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

PreZoomWindowLevel* PostZoomWindowLevel::PreZoomStage() const
{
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
        if (!counts)
            preset.shape = WindowLevelPreset::kShapeLinear;
    }
    const std::uint32_t samples = static_cast<std::uint32_t>(std::max(inputFormat.samplesPerPixel, 1));

    if (preset.shape != WindowLevelPreset::kShapeData && window.width <= 1 && inputFormat.bitsAllocated == 16) {
        m_extendedGreyInUse = false;
        geometry.bitsAllocated = 8;
        geometry.highBit = 7;
        geometry.rowStride = (inputFormat.width * samples + 3) & ~3u;
        FrameData out = AllocateOutput();
        if (!out.IsValid())
            return out;
        const bool reversed = samples > 1 && m_inverted;
        const bool beyond = !(window.centre < 65536.0);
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
        return input;
    }

    MappingPlan plan = PlanOutput(inputFormat, true);
    m_extendedGreyInUse = plan.extendedGrey;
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
    FrameData out = MapFrame(input, inputFormat, plan, preset, window, counts);
    if (!out.IsValid())
        return out;
    RebuildPalette();
    m_computed = true;
    return out;
}

}
