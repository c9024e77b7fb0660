#pragma once
// The cine clock of every view in the test's hand while the scope lives: it stands at 0 unless
// the test moves `g_clock`, so no cine frame moves on its own. The application's clock again
// afterwards.
#include "views/image/CImageView.h"

#include <atomic>
#include <cstdint>

namespace cinetest {

inline std::atomic<std::uint32_t> g_clock{0};
inline std::uint32_t ReadTestClock()
{
    return g_clock.load();
}

class CineClockScope {
public:
    CineClockScope()
    {
        g_clock = 0;
        CImageView::SetCineClockSource(&ReadTestClock);
    }
    ~CineClockScope() { CImageView::SetCineClockSource(nullptr); }
    CineClockScope(const CineClockScope&) = delete;
    CineClockScope& operator=(const CineClockScope&) = delete;
};

}
