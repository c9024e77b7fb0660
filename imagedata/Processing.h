#pragma once
// Base of every processing stage: takes the frame of the node before it and keeps its own last
// output cached until memory pressure or an invalidation drops it.
#include "imagedata/Data.h"
#include "imagedata/FrameData.h"
#include <atomic>
#include <cstdint>
#include <mutex>

namespace ImageData {
class DataProperties;
class Graph;
class ImageFrameRelease_Token;
class ViewDataProvider;

class Processing : public Data {
public:
    Processing(ManagedMemory::PoolReference pool, Graph* graph);
    Processing(ManagedMemory::PoolReference pool, Graph* graph, const DataProperties& properties);
    ~Processing() override;

    // Drops the cached frame (eviction hook).
    void Release() override { ReleaseCachedFrame(); }

    // Rereads the stage's parameters from the view; true when anything changed.
    virtual bool UpdateFromProvider(ViewDataProvider& provider) = 0;
    // Computes the output frame and sets `computed` on success; empty when it cannot.
    virtual FrameData ComputeFrame() = 0;
    // Forgets the output: not computed, out of the pool list, cache dropped.
    virtual void Invalidate();
    // Writes the stage's parameters into a parameter record; the base writes nothing.
    virtual void SaveState(DataProperties& properties);

    // Lends the output frame, computing it when the cache is empty; empty when the stage
    // cannot compute.
    void GetFrame(FrameData& out);
    // Computes the output once and drops it: the inputs' frames are cached on the way and the
    // node's geometry is brought up to date.
    void ComputeUncached();
    // The input's frame, then the input's geometry copied into this node.
    void GetInputFrame(FrameData& out, Data& input);
    // A new lent frame of this node over the hook's token buffer.
    void LendFrame(FrameData& out, ImageFrameRelease_Token* hook);
    // Links the node before this one; a node that was the displayed output returns to its home
    // pool when it becomes an inner node.
    void SetInput(Data* input);
    // Moves the cached frame out under the node lock and releases it after leaving the lock.
    void ReleaseCachedFrame();

    Data* GetInput() const noexcept { return m_input; }
    Graph* GetGraph() const noexcept { return m_graph; }
    std::int32_t GetStageType() const noexcept { return m_stageType; }
    bool IsComputed() const noexcept { return m_computed; }
    bool HasCachedFrame();

protected:
    // Guards m_cachedFrame only. Never held while a frame is computed, another node is called
    // or a frame is released: releasing a frame may take the memory lock, which comes first.
    std::mutex m_lock;
    FrameData m_cachedFrame;
    // Serialises the computations of this node: a stage computes from the geometry its input
    // wrote into it, so two threads computing one stage at once would mix their formats. Taken
    // in chain order (a node's before its input's), before any cache or memory lock, and never
    // by eviction, so no eviction waits for it. Re-entrant: a computation that asks for its own
    // node's frame again computes it anew rather than waiting for itself.
    std::recursive_mutex m_computeLock;

    Data* m_input = nullptr;    // The graph owns both nodes and unlinks before deleting.
    std::int32_t m_stageType = 0;
    std::atomic<bool> m_computed{false};   // Set by ComputeFrame on any thread.
    Graph* m_graph;             // The graph owns this stage.
};

}
