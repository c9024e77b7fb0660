/*
 * Combines the view's frame with the output of a second graph into one 32-bit image. CopyGeometry
 * hands the base graph's view settings to the fused graph so that both render the same pixels;
 * ComputeFrame fetches both frames, checks that they can be blended, and leaves the pixel work to
 * ComposeFusion. Where no blend is needed or possible, one of the two frames is passed on as it
 * is. The settings are atomics that setters may change at any time, while the colour buffer and
 * the bitmap header share one lock.
 */
#include "imagedata/Fusion.h"
#include "imagedata/BitmapViewDataProvider.h"
#include "imagedata/DataProperties.h"
#include "imagedata/FusionBlend.h"
#include "imagedata/FusionViewDataProvider.h"
#include "imagedata/Graph.h"
#include "imagedata/ImageFrameRelease_Token.h"
#include "imagedata/StageId.h"
#include "imagedata/WindowLevel.h"
#include "platform/base/BitmapInfo.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <new>

namespace ImageData {
namespace {

// The display palette of a graph: its post-zoom window/level stage's header. A graph without
// one shows its 8-bit frames as grey levels.
std::array<std::uint32_t, 256> DisplayPalette(Graph* graph)
{
    std::array<std::uint32_t, 256> palette;
    const BITMAPINFO256* header = nullptr;
    if (graph != nullptr)
        if (auto* stage = dynamic_cast<WindowLevel*>(graph->GetStage(kPostZoomWindowLevelStage)))
            header = stage->GetBitmapInfo();
    for (std::uint32_t i = 0; i < 256; ++i) {
        if (header != nullptr) {
            const RGBQUAD& colour = header->bmiColors[i];
            // Packs the entry as the blend expects it: blue 0x10, green 0x20, red 0x30 and
            // reserved 0 give 0x00302010, which lies in memory as blue, green, red, 0.
            palette[i] = std::uint32_t{colour.rgbBlue} | std::uint32_t{colour.rgbGreen} << 8 |
                         std::uint32_t{colour.rgbRed} << 16 | std::uint32_t{colour.rgbReserved} << 24;
        } else {
            // Equal blue, green and red: index 128 gives 0x00808080.
            palette[i] = i | i << 8 | i << 16;
        }
    }
    return palette;
}

const BITMAPINFO256* DisplayHeader(Graph* graph)
{
    if (graph != nullptr)
        if (auto* stage = dynamic_cast<WindowLevel*>(graph->GetStage(kPostZoomWindowLevelStage)))
            return stage->GetBitmapInfo();
    return nullptr;
}

}

Fusion::Fusion(Graph* graph, ViewDataProvider& provider) : Processing(ManagedMemory::PoolReference::Processing, graph)
{
    m_stageType = kFusionStage;
    // m_fusedGraph is still null here, so CopyGeometry takes the source's geometry unchanged and
    // does not yet switch to 32-bit colour.
    if (auto* bitmap = dynamic_cast<BitmapViewDataProvider*>(&provider))
        if (utility::intrusive_ptr<Source> source = bitmap->GetSource())
            CopyGeometry(source.get());
    if (auto* fusion = dynamic_cast<FusionViewDataProvider*>(&provider)) {
        m_displayType = fusion->GetFusionMethod();
        m_additive = fusion->IsAdditive();
        if (graph != nullptr) {
            utility::intrusive_ptr<Graph> fused;
            // Passing a pointer for the result returns the fused graph here instead of attaching
            // it to the base graph. Only the plain pointer is kept; the local reference ends with
            // this block, so the view has to keep the graph alive.
            fusion->ConfigureFusedGraph(*graph, &fused, nullptr, false);
            m_fusedGraph = fused.get();
            // Added images keep their own colours; otherwise the base is shown in the fusion
            // view's base colour map, without extended grey.
            if (!m_additive.load()) {
                bool isDefault = false;
                graph->SetColorMap(fusion->GetBaseColorMap(isDefault), false);
            }
        }
    }
}

Fusion::Fusion(Graph* graph, const DataProperties& properties)
    : Processing(ManagedMemory::PoolReference::Processing, graph, properties)
{
    m_stageType = kFusionStage;
    m_level = properties.fusionLevel;
    m_additive = properties.fusionAdditive;
    m_displayType = properties.fusionDisplayType;
}

Fusion::~Fusion()
{
    Unlink();
    ReleaseCachedFrame();
}

void Fusion::CopyGeometry(const Data* other)
{
    Processing::CopyGeometry(other);
    if (other == nullptr || m_fusedGraph.load() == nullptr)
        return;
    // Four samples of 8 bits make the 32-bit pixel that GetBitmapInfo describes.
    geometry.samplesPerPixel = 4;
    geometry.bitsAllocated = 8;
    geometry.highBit = 7;
    // Not rounded up to 16 bytes like other allocated rows: a width of 5 gives 20, not 32.
    // ComputeFrame allocates and writes with this same stride, so both must change together.
    geometry.rowStride = geometry.width * 4;
    geometry.photometric = 2;
    // Both frames must cover the same view pixels: the fused graph follows the base graph.
    // Each setter invalidates the fused chain only when its value changed.
    Graph* fused = m_fusedGraph.load();
    if (m_graph == nullptr || fused == m_graph)
        return;
    fused->SetInverted(m_graph->IsInverted());
    fused->SetViewRect(m_graph->GetViewRect());
    fused->SetAlignment(m_graph->GetAlignment());
    if (m_graph->IsFitMode()) {
        fused->SetFitMode(true);
    } else {
        fused->SetFitMode(false);
        fused->SetZoom(m_graph->GetZoom());
        double x = 0;
        double y = 0;
        m_graph->GetPan(x, y);
        fused->SetPan(x, y);
    }
    fused->SetScale(m_graph->GetScale());
}

bool Fusion::UpdateFromProvider(ViewDataProvider& provider)
{
    auto* fusion = dynamic_cast<FusionViewDataProvider*>(&provider);
    if (fusion == nullptr)
        return false;
    bool changed = false;
    const std::int32_t level = fusion->GetTranslucency();
    // Level and type are both stored before the single Invalidate below, so a recomputation it
    // triggers sees the new pair.
    if (m_level.exchange(level) != level)
        changed = true;
    const std::int32_t type = fusion->GetFusionMethod();
    if (m_displayType.exchange(type) != type)
        changed = true;
    if (changed)
        Invalidate();
    return changed;
}

void Fusion::Invalidate()
{
    Processing::Invalidate();
    // Loaded once into a local, so that a concurrent SetLinkedStage cannot swap in null between
    // the test and the call.
    if (Processing* linked = m_linkedStage.load())
        linked->Invalidate();
}

void Fusion::SaveState(DataProperties& properties)
{
    properties.fusionLevel = m_level.load();
    properties.fusionAdditive = m_additive.load();
    properties.fusionDisplayType = m_displayType.load();
    properties.EnableStage(kFusionStage);
}

void Fusion::SetFusedGraph(Graph* graph)
{
    if (m_fusedGraph.exchange(graph) != graph)
        Invalidate();
}

bool Fusion::SetLevel(std::int32_t level)
{
    if (m_level.exchange(level) == level)
        return false;
    Invalidate();
    return true;
}

bool Fusion::SetDisplayType(std::int32_t type)
{
    if (m_displayType.exchange(type) == type)
        return false;
    Invalidate();
    return true;
}

bool Fusion::SetAdditive(bool on) { return m_additive.exchange(on) != on; }

const BITMAPINFO256* Fusion::GetBitmapInfo()
{
    // With these settings ComputeFrame passes on the fused frame itself, so the header must be the
    // fused graph's too. Change this test together with the one there.
    if (m_displayType.load() == kWeighted && m_level.load() == 100 && !m_additive.load())
        return DisplayHeader(m_fusedGraph.load());
    std::lock_guard lock(m_bufferLock);
    // Allocated once and refilled in place on later calls, which keeps pointers handed out earlier
    // valid.
    if (!m_bitmapInfo)
        m_bitmapInfo = std::make_unique<BITMAPINFO256>();
    BITMAPINFOHEADER& header = m_bitmapInfo->bmiHeader;
    header = {};
    header.biSize = sizeof(BITMAPINFOHEADER);
    header.biWidth = static_cast<LONG>(geometry.width);
    // A negative height marks the rows as top-down: 512 rows are stored as -512. With a positive
    // height the image would appear upside down.
    header.biHeight = -static_cast<LONG>(geometry.height);
    header.biPlanes = 1;
    header.biBitCount = 32;
    header.biCompression = BI_RGB;
    return m_bitmapInfo.get();
}

FrameData Fusion::ComputeFrame()
{
    if (m_input == nullptr)
        return {};
    // Each setting is read once, so that a setter running meanwhile cannot mix old and new values
    // within one frame.
    Graph* fusedGraph = m_fusedGraph.load();
    const std::int32_t type = m_displayType.load();
    const std::int32_t level = std::clamp(m_level.load(), 0, 100);
    const bool additive = m_additive.load();
    FrameData base;
    const auto passBase = [&]() {
        // An invalid base leaves the stage marked as not computed.
        m_computed = base.IsValid();
        return base;
    };
    Processing* fusedOutput = fusedGraph != nullptr ? fusedGraph->GetOutput() : nullptr;
    // At weighted level 0 the blend would be 0 × fused + 1 × base, so the base is passed on
    // without computing the fused chain.
    if (fusedOutput == nullptr || (!additive && type == kWeighted && level == 0)) {
        GetInputFrame(base, *m_input);
        return passBase();
    }
    if (!additive && type == kWeighted && level == 100) {
        // The input's frame is not fetched on this path, so the geometry is taken over here. It
        // must happen before the fused GetFrame, because it also hands the current view settings
        // to the fused graph.
        CopyGeometry(m_input);
        FrameData fused;
        fusedOutput->GetFrame(fused);
        m_computed = fused.IsValid();
        return fused;
    }

    GetInputFrame(base, *m_input);
    FrameData fused;
    fusedOutput->GetFrame(fused);
    // The shapes are read after both frames are fetched, since computing a frame can update its
    // node's geometry.
    const FrameGeometry baseShape = m_input->geometry;
    const FrameGeometry fusedShape = fusedOutput->geometry;
    // A fused frame without pixels to its size (which lends no data either) shows the base.
    if (fusedShape.width < 1 || fusedShape.height < 1)
        return passBase();
    if (!base.IsValid() || !fused.IsValid())
        return {};
    // Bits per whole pixel: 8 bits × 1 sample gives 8 and 8 × 4 gives 32, which both blend; 8 × 3
    // gives 24, which shows the base alone. A negative sample count counts as 0.
    const std::uint32_t baseBits = baseShape.bitsAllocated * static_cast<std::uint32_t>(std::max(baseShape.samplesPerPixel, 0));
    // Only 8-bit indices can be coloured by the fused palette, and only indexed or 32-bit colour
    // bases blend consistently; a type outside 1 to 5 (the initial 0) defines no colours. All of
    // these show the base as it is.
    const bool blendable = (baseBits == 8 || baseBits == 32) && fusedShape.bitsAllocated == 8 &&
                           fusedShape.samplesPerPixel == 1 && (additive || (type >= kWeighted && type <= kContour)) &&
                           base.byteSize >= std::uint64_t{baseShape.rowStride} * baseShape.height &&
                           fused.byteSize >= std::uint64_t{fusedShape.rowStride} * fusedShape.height;
    if (!blendable)
        return passBase();

    const std::size_t outputStride = std::size_t{baseShape.width} * 4;
    // Allocated before m_bufferLock is taken, as the rule for that lock demands.
    ManagedMemory::Token output = AllocateToken(outputStride * baseShape.height);
    if (output.IsEmpty())
        return {};
    // Both palettes are copied to local arrays, so the blend does not depend on the window/level
    // headers staying unchanged.
    const std::array<std::uint32_t, 256> fusedPalette = DisplayPalette(fusedGraph);
    const std::array<std::uint32_t, 256> basePalette = DisplayPalette(m_graph);

    FusionBlendInput input;
    input.base = static_cast<const std::uint8_t*>(base.pixels);
    input.baseStride = baseShape.rowStride;
    input.baseBitsPerPixel = baseBits;
    input.basePalette = basePalette.data();
    input.width = baseShape.width;
    input.height = baseShape.height;
    input.fused = static_cast<const std::uint8_t*>(fused.pixels);
    input.fusedStride = fusedShape.rowStride;
    input.fusedWidth = fusedShape.width;
    input.fusedHeight = fusedShape.height;
    input.fusedPalette = fusedPalette.data();
    input.displayType = type;
    input.level = level;
    input.additive = additive;
    {
        // The lock covers the blend as well as the resize, because another thread's resize could
        // move the buffer being read. The output token is declared outside this block, so an early
        // return gives up the lock before the token is destroyed.
        std::lock_guard lock(m_bufferLock);
        if (baseBits == 8) {
            const std::size_t needed = std::size_t{baseShape.width} * baseShape.height;
            try {
                // Only indexed bases need this buffer; for 32-bit bases it may stay empty, since
                // ComposeFusion does not touch it then. A failed resize leaves the old contents
                // intact.
                if (m_baseColors.size() < needed)
                    m_baseColors.resize(needed);
            } catch (const std::bad_alloc&) {
                // The colours of the base cannot be held: the view shows the base alone.
                m_computed = true;
                return base;
            }
        }
        // Type and pixel depth were checked above, so what can still fail here is a base of zero
        // width or height.
        if (!ComposeFusion(input, m_baseColors.data(), static_cast<std::uint8_t*>(output.Data()), outputStride))
            return passBase();
    }
    m_computed = true;
    FrameData frame;
    // The token moves into the release hook, so the pixels outlive this function along with the
    // lent frame.
    LendFrame(frame, new ImageFrameRelease_Token(std::move(output)));
    return frame;
}

}
