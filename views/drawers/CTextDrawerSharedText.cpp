// The text drawers' shared bitmaps: finding, registering and releasing entries, flushing them
// all, and rendering an entry's bitmap.
#include "views/drawers/CTextDrawer.h"

#include "platform/gdi/BitmapFunctions.h"
#include "platform/mfc/core/CDC.h"
#include "views/drawers/SharedTextState.h"
#include "views/drawers/TextShadowPass.h"

#include <algorithm>
#include <utility>

namespace views {

SharedTextState& TheSharedTextState()
{
    // Allocated once and never deleted, so a drawer destroyed late in process exit can still give
    // its entry back.
    static SharedTextState* const state = new SharedTextState;
    return *state;
}

// The caller holds the state's lock and deletes `doomed` after letting it go. Entries in use are
// only dropped from the map; their older generation makes ReleaseSharedText delete them with the
// last reference.
void SharedTextState::FlushLocked(std::vector<CTextDrawer::SHAREDTEXT*>& doomed)
{
    // Atomic because FindSharedText and SetShared's callers may compare generations while another
    // thread flushes.
    generation.fetch_add(1);
    for (CTextDrawer::SHAREDTEXT* entry : idle) {
        entry->idle = false;
        doomed.push_back(entry);
    }
    idle.clear();
    texts.clear();
}

// Called with the lock released, so that freeing bitmaps and running the subclasses' SHAREDDATA
// destructors holds up no other thread.
void DeleteSharedTexts(const std::vector<CTextDrawer::SHAREDTEXT*>& doomed)
{
    for (CTextDrawer::SHAREDTEXT* entry : doomed)
        delete entry;
}

CTextDrawer::SHAREDTEXT::SHAREDTEXT(std::wstring keyText, int bitmapWidth, int bitmapHeight)
    : key(std::move(keyText)), width(bitmapWidth), height(bitmapHeight)
{
}

void CTextDrawer::FlushSharedTexts()
{
    SharedTextState& state = TheSharedTextState();
    std::vector<SHAREDTEXT*> doomed;
    {
        const std::lock_guard guard(state.lock);
        state.FlushLocked(doomed);
    }
    DeleteSharedTexts(doomed);
}

// Null is accepted. At zero references an entry is either parked in the idle list, still in the
// map with its bitmap, or deleted when no lookup can reach it.
void CTextDrawer::ReleaseSharedText(SHAREDTEXT* entry)
{
    if (entry == nullptr)
        return;
    SharedTextState& state = TheSharedTextState();
    std::vector<SHAREDTEXT*> doomed;
    {
        // The count falls under the lock: a lookup on another thread may take the entry back
        // up to the moment it parks.
        const std::lock_guard guard(state.lock);
        if (--entry->references > 0)
            return;
        const auto registered = state.texts.find(entry->key);
        if (entry->generation != state.generation.load() || registered == state.texts.end() ||
            registered->second != entry) {
            // Flushed, or the loser of a race for its key: nothing can find it again.
            doomed.push_back(entry);
        } else if (!entry->idle) {
            state.idle.push_front(entry);
            entry->idle = true;
            entry->idlePosition = state.idle.begin();
        }
        // Only idle entries can go, so the map may stay above the limit: with kMostTexts + 2 texts
        // and one of them idle, that one is deleted and the loop ends.
        while (!state.idle.empty() && state.texts.size() > SharedTextState::kMostTexts) {
            SHAREDTEXT* oldest = state.idle.back();
            state.idle.pop_back();
            oldest->idle = false;
            // The map must lose its pointer before the entry is deleted, or a later lookup would
            // return freed memory.
            if (const auto found = state.texts.find(oldest->key); found != state.texts.end() && found->second == oldest)
                state.texts.erase(found);
            doomed.push_back(oldest);
        }
    }
    DeleteSharedTexts(doomed);
}

void CTextDrawer::ReleaseCurrentSharedText()
{
    // The member is cleared first, so a second call passes null and gives no reference back twice.
    ReleaseSharedText(std::exchange(m_sharedText, nullptr));
}

CTextDrawer::SHAREDTEXT* CTextDrawer::FindSharedText(const std::wstring& key)
{
    SharedTextState& state = TheSharedTextState();
    // An entry of an older generation was flushed: its bitmap is stale and it is let go.
    if (m_sharedText != nullptr && m_sharedText->key == key && m_sharedText->generation == state.generation.load())
        return m_sharedText;
    // ReleaseSharedText takes the state's lock itself, so the old entry goes before the lock is
    // taken here.
    ReleaseCurrentSharedText();
    const std::lock_guard guard(state.lock);
    const auto found = state.texts.find(key);
    if (found == state.texts.end())
        return nullptr;
    SHAREDTEXT* entry = found->second;
    // An idle entry must leave the list as it gains a reference; otherwise the trimming in
    // ReleaseSharedText could delete it while this drawer shows it.
    if (entry->idle) {
        state.idle.erase(entry->idlePosition);
        entry->idle = false;
    }
    ++entry->references;
    m_sharedText = entry;
    return entry;
}

CTextDrawer::SHAREDTEXT* CTextDrawer::AdoptSharedText(std::unique_ptr<SHAREDTEXT> entry)
{
    // The drawer holds a single reference, so the one to its previous entry is given back before
    // `m_sharedText` is set again.
    ReleaseCurrentSharedText();
    SharedTextState& state = TheSharedTextState();
    // Declared outside the locked block, so an entry that lost the race is deleted after the lock
    // is released.
    std::unique_ptr<SHAREDTEXT> loser;
    {
        const std::lock_guard guard(state.lock);
        const auto [position, inserted] = state.texts.try_emplace(entry->key, entry.get());
        SHAREDTEXT* used = position->second;
        if (inserted) {
            // Stamped under the same lock as the insertion: a flush comes either before both, or
            // after both and then outdates the entry.
            entry->generation = state.generation.load();
            // From here the map and the reference count own the entry, and ReleaseSharedText or a
            // flush deletes it.
            entry.release();
        } else {
            loser = std::move(entry);
            if (used->idle) {
                state.idle.erase(used->idlePosition);
                used->idle = false;
            }
        }
        ++used->references;
        m_sharedText = used;
    }
    return m_sharedText;
}

// Works in three steps: find or register the entry, render without holding a lock, then store the
// result under the bitmap lock. Two threads may therefore render one key at once, and the first to
// store wins. The handle belongs to the entry and lasts while the drawer keeps its reference.
HBITMAP CTextDrawer::GetTextBitmap(CDC* dc, const RECT& rect)
{
    const int rectWidth = rect.right - rect.left;
    const int rectHeight = rect.bottom - rect.top;
    if (rectWidth <= 0 || rectHeight <= 0)
        return nullptr;
    const std::wstring key = GetCacheKey();
    SHAREDTEXT* entry = FindSharedText(key);
    if (entry == nullptr)
        entry = AdoptSharedText(std::make_unique<SHAREDTEXT>(key, rectWidth, rectHeight));
    SharedTextState& state = TheSharedTextState();
    {
        const std::lock_guard guard(state.bitmapLock);
        if (entry->bitmap) {
            if (entry->sharedData != nullptr)
                ApplySharedData(rect, entry->sharedData.get());
            return entry->bitmap.Get();
        }
    }

    // A failure from here on returns null but leaves the entry registered without a bitmap, so a
    // later call finds it and renders again.
    CDC memory;
    if (memory.CreateCompatibleDC(dc) == FALSE)
        return nullptr;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    // The size is the entry's and not the rectangle's: when another drawer registered the key
    // first, the two may differ.
    info.bmiHeader.biWidth = entry->width;
    // Positive: bottom-up rows, as the shadow pass and the OpenGL blit read them.
    info.bmiHeader.biHeight = entry->height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    platform::GdiHandle<HBITMAP> bitmap(
        ::CreateDIBSection(dc != nullptr ? dc->GetSafeHdc() : nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!bitmap || bits == nullptr)
        return nullptr;
    const HGDIOBJ previous = memory.SelectObject(bitmap.Get());
    RenderText(&memory, rect);
    std::unique_ptr<SHAREDDATA> data = CreateSharedData(rect);
    ::GdiFlush();
    // The bitmap must leave the memory DC before it is handed out, since GDI selects a bitmap into
    // one DC at a time.
    memory.SelectObject(previous);

    // The process-wide look is used instead of this drawer's members because other drawers share
    // the result. The entry was registered earlier, so a flush from now on outdates it and
    // FindSharedText lets it go.
    COLORREF textColour = 0;
    COLORREF shadowColour = 0;
    int style = 0;
    {
        const std::lock_guard guard(state.lock);
        textColour = state.textColour;
        shadowColour = state.shadowColour;
        style = static_cast<int>(state.style);
    }
    // Reading the bits directly is valid only because GdiFlush has finished the batched drawing.
    auto* pixels = static_cast<std::uint32_t*>(bits);
    // Only the colour tells the text: what the drawing left in the fourth byte is dropped.
    const std::size_t count = static_cast<std::size_t>(entry->width) * static_cast<std::size_t>(entry->height);
    for (std::size_t i = 0; i < count; ++i)
        pixels[i] &= 0x00FFFFFFu;
    ApplyTextShadow(entry->width, entry->height, pixels, textColour, shadowColour, style);

    // Both are declared before the guard, so they are destroyed after it: the surplus bitmap and
    // the replaced data are freed outside the lock.
    platform::GdiHandle<HBITMAP> second;
    std::unique_ptr<SHAREDDATA> replaced;
    const std::lock_guard guard(state.bitmapLock);
    if (entry->bitmap) {
        // Another thread rendered the key meanwhile: its bitmap stays, this one goes.
        second = std::move(bitmap);
    } else {
        entry->bitmap = std::move(bitmap);
        // Points into the bitmap's own memory, so it is valid just as long as `bitmap` is.
        entry->pixels = pixels;
    }
    replaced = std::exchange(entry->sharedData, std::move(data));
    return entry->bitmap.Get();
}

}
