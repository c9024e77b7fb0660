#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/PenFunctions.h"
#include "platform/gdi/ShapeFunctions.h"

#include <gtest/gtest.h>

#include <deque>
#include <thread>
#include <vector>

namespace {

// The width GetObjectW reads back, which tells the pens apart; -1 when the handle names none.
int WidthOf(HPEN pen)
{
    LOGPEN description{};
    return GetObjectW(pen, sizeof description, &description) == sizeof description ? description.lopnWidth.x : -1;
}

struct Made {
    HPEN pen;
    int width;
};

}

// Long-lived objects stay where later handles, made and deleted by the thousand, wrap round onto
// their places; each handle keeps naming its own pen and a deleted one names none.
TEST(HandleTable, KeepsEveryLiveHandleWhileOthersComeAndGoAroundIt)
{
    EXPECT_TRUE(DeleteDC(CreateCompatibleDC(nullptr)));
    const DWORD start = GetGuiResources(nullptr, GR_GDIOBJECTS);
    std::vector<Made> kept;
    std::deque<Made> window;
    std::vector<HPEN> gone;
    for (int i = 0; i < 6000; ++i) {
        const int width = i % 97 + 1;
        const HPEN pen = CreatePen(PS_SOLID, width, 0);
        ASSERT_NE(pen, nullptr);
        if (i % 500 == 0)
            kept.push_back(Made{pen, width});
        else
            window.push_back(Made{pen, width});
        // A window of live pens, sometimes deleted from its middle, so that taken places run on.
        if (window.size() > 40) {
            const std::size_t at = i % 3 == 0 ? window.size() / 2 : 0;
            ASSERT_TRUE(DeleteObject(window[at].pen));
            gone.push_back(window[at].pen);
            window.erase(window.begin() + static_cast<std::ptrdiff_t>(at));
        }
        if (i % 250 == 0) {
            for (const Made& made : kept)
                ASSERT_EQ(WidthOf(made.pen), made.width) << "after " << i;
            for (const Made& made : window)
                ASSERT_EQ(WidthOf(made.pen), made.width) << "after " << i;
        }
    }
    for (const HPEN pen : gone)
        EXPECT_EQ(GetObjectType(pen), 0u);
    EXPECT_EQ(GetGuiResources(nullptr, GR_GDIOBJECTS), start + kept.size() + window.size());
    for (const Made& made : kept)
        EXPECT_TRUE(DeleteObject(made.pen));
    for (const Made& made : window)
        EXPECT_TRUE(DeleteObject(made.pen));
    EXPECT_EQ(GetGuiResources(nullptr, GR_GDIOBJECTS), start);
}

// Threads drawing on their own DCs make, select and delete pens at once, while one pen made
// before them is held selected by a DC of each and another thread keeps trying to delete it: it
// stays until the last DC lets it go, and every handle made ends naming nothing.
TEST(HandleTable, ThreadsMakeSelectAndDeletePensAtOnce)
{
    EXPECT_TRUE(DeleteDC(CreateCompatibleDC(nullptr)));
    const DWORD start = GetGuiResources(nullptr, GR_GDIOBJECTS);
    const HPEN shared = CreatePen(PS_SOLID, 3, 0);
    ASSERT_NE(shared, nullptr);
    constexpr int kThreads = 4;
    constexpr int kRounds = 300;
    std::vector<std::vector<HPEN>> made(kThreads);
    std::vector<int> failures(kThreads, 0);
    // Selected here into a DC of each thread's, before the deleting thread starts.
    std::vector<HDC> holders;
    std::vector<HGDIOBJ> firsts;
    for (int t = 0; t < kThreads; ++t) {
        holders.push_back(CreateCompatibleDC(nullptr));
        ASSERT_NE(holders.back(), nullptr);
        firsts.push_back(SelectObject(holders.back(), shared));
        ASSERT_NE(firsts.back(), nullptr);
    }
    {
        std::vector<std::jthread> drawers;
        for (int t = 0; t < kThreads; ++t) {
            drawers.emplace_back([&, t] {
                const auto at = static_cast<std::size_t>(t);
                const HDC dc = CreateCompatibleDC(nullptr);
                for (int i = 0; i < kRounds; ++i) {
                    const HPEN pen = CreatePen(PS_SOLID, 1 + i % 5, 0);
                    const HGDIOBJ previous = SelectObject(dc, pen);
                    MoveToEx(dc, 0, 0, nullptr);
                    if (previous == nullptr || LineTo(dc, 1, 1) == FALSE || WidthOf(pen) != 1 + i % 5 ||
                        WidthOf(shared) != 3 || SelectObject(dc, previous) != pen || DeleteObject(pen) == FALSE)
                        ++failures[at];
                    made[at].push_back(pen);
                }
                DeleteDC(dc);
                SelectObject(holders[at], firsts[at]);
                DeleteDC(holders[at]);
            });
        }
        drawers.emplace_back([&] {
            while (DeleteObject(shared) == FALSE)
                std::this_thread::yield();
        });
    }
    for (int t = 0; t < kThreads; ++t) {
        EXPECT_EQ(failures[static_cast<std::size_t>(t)], 0) << "thread " << t;
        for (const HPEN pen : made[static_cast<std::size_t>(t)])
            EXPECT_EQ(GetObjectType(pen), 0u);
    }
    EXPECT_EQ(GetObjectType(shared), 0u);
    EXPECT_EQ(GetGuiResources(nullptr, GR_GDIOBJECTS), start);
}
