/*
 * Adds a lock, the current time and a check of the caption settings to the generic bitmap cache it
 * derives from. The public methods take the lock first and then call the base class for the work.
 * Only Find compares the settings with the stamps, so a new font colour or style empties the cache
 * at the next lookup, not at the moment of the change.
 */
#include "thumbnails/model/ThumbsBitsCache.h"

#include "settings/DynamicTextFonts.h"
#include "settings/DynamicTexts.h"
#include "thumbnails/model/BitsCacheClock.h"

#include <atomic>
#include <tuple>
#include <utility>

namespace Thumbs {

namespace {

constinit std::atomic<detail::BitsCacheClock> g_clock{nullptr};

BitsCache::Clock::time_point Now()
{
    // Loaded once, so the pointer tested is the pointer called even if another thread swaps the
    // clock in between.
    const detail::BitsCacheClock clock = g_clock.load();
    return clock != nullptr ? clock() : BitsCache::Clock::now();
}

detail::Key KeyOf(const std::wstring& text, const RECT& rect)
{
    // The position is left out: (10, 10, 110, 30) and (0, 0, 100, 20) both give 100 x 20 and share
    // an entry.
    return detail::Key{text, rect.right - rect.left, rect.bottom - rect.top};
}

}

void detail::SetBitsCacheClock(BitsCacheClock clock)
{
    g_clock.store(clock);
}

bool detail::operator<(const Key& left, const Key& right)
{
    return std::tie(left.text, left.width, left.height) < std::tie(right.text, right.width, right.height);
}

constinit BitsCache BitsCache::s_instance;

BitsCache& BitsCache::Instance()
{
    return s_instance;
}

BitsCache::Bits BitsCache::Find(const std::wstring& text, const RECT& rect)
{
    std::lock_guard guard(m_lock);
    bool changed = false;
    Settings::Colour colour = 0;
    Settings::GetDynamicTextFontColor(colour);
    if (const auto stamp = static_cast<std::int32_t>(colour); stamp != m_fontColourStamp) {
        m_fontColourStamp = stamp;
        changed = true;
    }
    if (const std::int32_t style = Settings::GetDynamicTextStyle(); style != m_styleStamp) {
        m_styleStamp = style;
        changed = true;
    }
    // Both stamps are updated before this test, so a change of colour and style together costs one
    // miss, not two.
    if (changed) {
        // The base method is named explicitly: this class's own Clear would lock m_lock again,
        // which this thread already holds.
        Bitmaps::BitsCache<detail::Key>::Clear();
        return nullptr;
    }
    return Bitmaps::BitsCache<detail::Key>::Find(KeyOf(text, rect), Now());
}

void BitsCache::Add(const std::wstring& text, const RECT& rect, Bits bits)
{
    std::lock_guard guard(m_lock);
    Bitmaps::BitsCache<detail::Key>::Add(KeyOf(text, rect), std::move(bits), Now());
}

void BitsCache::Purge()
{
    std::lock_guard guard(m_lock);
    Bitmaps::BitsCache<detail::Key>::Purge(Now());
}

void BitsCache::Clear()
{
    std::lock_guard guard(m_lock);
    Bitmaps::BitsCache<detail::Key>::Clear();
}

std::size_t BitsCache::GetCount()
{
    std::lock_guard guard(m_lock);
    return Bitmaps::BitsCache<detail::Key>::GetCount();
}

}
