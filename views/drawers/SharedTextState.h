#pragma once
// The process-wide state of the text drawers' shared bitmaps: every interface thread's text
// drawers find their rendered texts here.
#include "platform/base/Types.h"
#include "views/drawers/CTextDrawer.h"

#include <atomic>
#include <cstdint>
#include <list>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace views {

struct SharedTextState {
    // The most texts kept while more than that are idle.
    static constexpr std::size_t kMostTexts = 1024;

    // Guards the map, the idle list, the current look and every entry's count, idle mark and
    // generation.
    std::mutex lock;
    std::unordered_map<std::wstring, CTextDrawer::SHAREDTEXT*> texts;
    // Entries no drawer uses, the most recently released first.
    std::list<CTextDrawer::SHAREDTEXT*> idle;
    // The look of the bitmaps in the map: every bitmap is rendered in it.
    COLORREF textColour = 0xFFFFFF;
    COLORREF shadowColour = 0;
    std::uint32_t style = 0;
    // Counts the flushes; written under `lock`, read without it by a drawer that checks its own
    // entry.
    std::atomic<std::uint64_t> generation{0};

    // Guards storing a rendered bitmap into an entry and every use of a stored one (a bitmap is
    // selected into one DC at a time). Never held while `lock` is taken.
    std::mutex bitmapLock;

    // Under `lock`: empties the map and moves every idle entry to `doomed`.
    void FlushLocked(std::vector<CTextDrawer::SHAREDTEXT*>& doomed);
};

// Made on first use and never destroyed: drawers of any thread may reach it until the process
// ends.
SharedTextState& TheSharedTextState();

// Deletes the entries outside the lock (their shared data and bitmaps go with them).
void DeleteSharedTexts(const std::vector<CTextDrawer::SHAREDTEXT*>& doomed);

}
