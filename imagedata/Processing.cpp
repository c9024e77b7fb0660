#include "imagedata/Processing.h"
#include "imagedata/DataProperties.h"
#include "imagedata/ImageFrameRelease_Token.h"
#include <utility>

namespace ImageData {

Processing::Processing(ManagedMemory::PoolReference pool, Graph* graph) : Data(pool), m_graph(graph) {}

Processing::Processing(ManagedMemory::PoolReference pool, Graph* graph, const DataProperties& properties)
    : Data(pool), m_graph(graph)
{
    geometry = properties.geometry;
}

Processing::~Processing()
{
    // Out of the pool list first, so that no eviction calls into a half-destroyed node.
    Unlink();
    ReleaseCachedFrame();
}

void Processing::Invalidate()
{
    m_computed = false;
    Unlink();
    Release();
}

void Processing::SaveState(DataProperties&) {}

void Processing::GetFrame(FrameData& out)
{
    out.Reset();
    {
        std::lock_guard lock(m_lock);
        if (m_cachedFrame.IsValid())
            out = m_cachedFrame;
    }
    if (!out.IsValid()) {
        std::lock_guard compute(m_computeLock);
        {
            // Another thread may have computed the frame while this one waited.
            std::lock_guard lock(m_lock);
            if (m_cachedFrame.IsValid())
                out = m_cachedFrame;
        }
        if (!out.IsValid())
            out = ComputeFrame();
        if (out.IsValid()) {
            // What the cache held before is released after the node lock is left: its last
            // release takes the memory lock, which must never be taken inside a node lock.
            FrameData previous;
            std::lock_guard lock(m_lock);
            previous = std::move(m_cachedFrame);
            m_cachedFrame = out;
        }
    }
    Touch();
}

void Processing::ComputeUncached()
{
    std::lock_guard compute(m_computeLock);
    FrameData discarded = ComputeFrame();
}

void Processing::GetInputFrame(FrameData& out, Data& input)
{
    if (auto* stage = dynamic_cast<Processing*>(&input))
        stage->GetFrame(out);
    else
        out.Reset();
    CopyGeometry(&input);
}

void Processing::LendFrame(FrameData& out, ImageFrameRelease_Token* hook)
{
    if (hook == nullptr) {
        out.Reset();
        return;
    }
    const ManagedMemory::Token& token = hook->GetToken();
    out = FrameData(this, token.Data(), token.Size(),
                    geometry.samplesPerPixel * static_cast<std::int32_t>(geometry.bitsAllocated), hook);
}

void Processing::SetInput(Data* input)
{
    if (input != nullptr)
        input->ResetTargetPool();
    m_input = input;
}

void Processing::ReleaseCachedFrame()
{
    FrameData released;
    {
        std::lock_guard lock(m_lock);
        released = std::move(m_cachedFrame);
    }
}

bool Processing::HasCachedFrame()
{
    std::lock_guard lock(m_lock);
    return m_cachedFrame.IsValid();
}

}
