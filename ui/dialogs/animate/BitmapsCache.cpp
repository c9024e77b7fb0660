#include "ui/dialogs/animate/BitmapsCache.h"

#include "platform/gdi/GdiObjects.h"
#include "ui/dialogs/animate/StripGenerators.h"

#include <algorithm>

namespace Animate {

namespace {

thread_local std::unique_ptr<BitmapsCache> t_cache;

HBITMAP GenerateStrip(const BitmapsCache::Key& key)
{
    switch (key.kind) {
    case Kind::Waiting:
        return GenerateWaitingStrip(key.width, key.height, key.frames);
    case Kind::Failed:
        return GenerateFailedSign(key.width, key.height);
    }
    return nullptr;
}

}

BitmapsCache& BitmapsCache::ForThisThread()
{
    if (!t_cache)
        t_cache = std::make_unique<BitmapsCache>();
    return *t_cache;
}

BitmapsCache::Handle BitmapsCache::Lookup(Kind kind, const CRect& rect, int frameCount)
{
    if (rect.Width() <= 0 || rect.Height() <= 0)
        return nullptr;
    if (kind != Kind::Waiting && kind != Kind::Failed)
        return nullptr;
    const Key key{kind, rect.Width(), rect.Height(), std::max(frameCount, 1)};

    std::lock_guard guard(m_lock);
    if (auto found = m_index.find(key); found != m_index.end()) {
        m_recency.splice(m_recency.begin(), m_recency, found->second);
        return found->second->second;
    }
    HBITMAP strip = GenerateStrip(key);
    if (strip == nullptr)
        return nullptr;
    Handle handle(strip, [](HBITMAP bitmap) { DeleteObject(bitmap); });
    if (m_recency.size() >= kCapacity) {
        m_index.erase(m_recency.back().first);
        m_recency.pop_back();
    }
    m_recency.emplace_front(key, handle);
    m_index.emplace(key, m_recency.begin());
    return handle;
}

std::size_t BitmapsCache::GetSize() const
{
    std::lock_guard guard(m_lock);
    return m_recency.size();
}

}
