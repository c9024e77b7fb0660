#pragma once
// The last stage of a view's chain: overlays the output of a second graph (the fused graph)
// on the view's frame and produces 32-bit colours, weighted, merged, thresholded, masked or
// contoured, or the two colour images added.
#include "imagedata/Processing.h"
#include "platform/base/Forward.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace ImageData {

class Fusion final : public Processing {
public:
    // Display types.
    static constexpr std::int32_t kWeighted = 1;
    static constexpr std::int32_t kMerge = 2;
    static constexpr std::int32_t kThreshold = 3;
    static constexpr std::int32_t kMask = 4;
    static constexpr std::int32_t kContour = 5;

    // A bitmap view passes its source's geometry; a fusion view its display type, additive
    // mode and fused graph.
    Fusion(Graph* graph, ViewDataProvider& provider);
    Fusion(Graph* graph, const DataProperties& properties);
    Fusion(const Fusion&) = delete;
    Fusion& operator=(const Fusion&) = delete;
    ~Fusion() override;

    // The input's geometry; with a fused graph the output is 32-bit colour of the same size.
    void CopyGeometry(const Data* other) override;
    bool UpdateFromProvider(ViewDataProvider& provider) override;
    FrameData ComputeFrame() override;
    // Also invalidates the linked stage of the fused chain.
    void Invalidate() override;
    void SaveState(DataProperties& properties) override;

    // The header that describes the output: the fused graph's for weighted fusion at level 100
    // (its frame is shown as it is), otherwise this stage's 32-bit top-down header. Valid until
    // the stage is destroyed; null when neither exists.
    const BITMAPINFO256* GetBitmapInfo();

    // The fused graph is the fusion view's; the view detaches it before destroying it.
    void SetFusedGraph(Graph* graph);
    Graph* GetFusedGraph() const noexcept { return m_fusedGraph.load(); }
    // A node of the fused chain invalidated together with this stage; not owned.
    void SetLinkedStage(Processing* stage) { m_linkedStage = stage; }
    bool HasLinkedStage() const noexcept { return m_linkedStage.load() != nullptr; }

    // Setters return whether the value changed; level and display type invalidate the stage,
    // the additive flag leaves that to the graph (it invalidates window/level instead).
    bool SetLevel(std::int32_t level);
    bool SetDisplayType(std::int32_t type);
    bool SetAdditive(bool on);
    std::int32_t GetLevel() const noexcept { return m_level.load(); }
    std::int32_t GetDisplayType() const noexcept { return m_displayType.load(); }
    bool IsAdditive() const noexcept { return m_additive.load(); }

private:
    std::atomic<std::int32_t> m_level{100};
    std::atomic<bool> m_additive{false};
    std::atomic<std::int32_t> m_displayType{0};
    std::atomic<Graph*> m_fusedGraph{nullptr};       // not owned
    std::atomic<Processing*> m_linkedStage{nullptr}; // not owned

    // Guards m_baseColors and m_bitmapInfo. Held while a frame is blended (two threads may
    // compute this stage at once and share the buffer); nothing is allocated from a pool or
    // released while it is held.
    std::mutex m_bufferLock;
    std::vector<std::uint32_t> m_baseColors;   // grows, never shrinks
    std::unique_ptr<BITMAPINFO256> m_bitmapInfo;
};

}
