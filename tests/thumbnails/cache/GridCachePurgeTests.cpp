// A grid window lets the caption cache apply its limits when it is shown, hidden or destroyed.
#include "tests/MessageQueue.h"
#include "tests/thumbnails/cache/CaptionCacheScope.h"
#include "tests/thumbnails/grid/GridTestItems.h"

namespace cachetest {
namespace {

using gridtest::GridPtr;

// Adds a grid inside a popup parent to the caption cache fixture. The windows are made by
// MakeWindows rather than in SetUp, so a test can also use the grid without one.
class GridCachePurge : public CaptionCacheScope {
protected:
    // The windows go and the queue is drained before the base clears the cache and gives up the
    // manual clock, because destroying the grid purges the cache.
    void TearDown() override
    {
        grid->Close();
        parent.DestroyWindow();
        qvtest::DrainQueue();
        CaptionCacheScope::TearDown();
    }

    bool MakeWindows()
    {
        return parent.CreateEx(0, nullptr, L"Palette", WS_POPUP | WS_VISIBLE, RECT{0, 0, 300, 300}, nullptr, 0) &&
               grid->Create(nullptr, L"", WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, RECT{0, 0, 200, 140}, &parent,
                            CThumbGrid::kControlId);
    }

    // One caption past its age and one just within it.
    void AddAgedCaptions()
    {
        cache.Add(L"old", CaptionRect(60, 14), Bytes());
        Advance(60s);
        cache.Add(L"recent", CaptionRect(60, 14), Bytes());
        // The ages are now 120.001 s for "old" and 60.001 s for "recent", on either side of the
        // 120 s limit.
        Advance(60s + 1ms);
    }

    bool Holds(const wchar_t* text) { return cache.Find(text, CaptionRect(60, 14)) != nullptr; }

    gridtest::UnitScale scale;
    CWnd parent;
    GridPtr grid = gridtest::MakeGrid(CThumbGrid::kImageModeAll);
};

TEST_F(GridCachePurge, ShowingHidingAndDestroyingTheWindowPurge)
{
    ASSERT_TRUE(MakeWindows());
    struct Case {
        const char* what;
        void (*act)(CThumbGrid&);
    };
    // The order matters: every case uses the same window, so the one that destroys it comes last.
    // Showing an already visible grid must purge as well.
    const Case cases[] = {
        {"shown", [](CThumbGrid& g) { g.ShowGrid(SW_SHOW); }},
        {"shown again", [](CThumbGrid& g) { g.ShowGrid(SW_SHOW); }},
        {"another show command", [](CThumbGrid& g) { g.ShowGrid(SW_SHOWNA); }},
        {"hidden", [](CThumbGrid& g) { g.ShowGrid(SW_HIDE); }},
        {"destroyed", [](CThumbGrid& g) { g.DestroyWindow(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AddAgedCaptions();
        c.act(*grid);
        // The count is read before Holds, whose finds count as uses of the entries they hit.
        EXPECT_EQ(cache.GetCount(), 1u);
        EXPECT_FALSE(Holds(L"old"));
        EXPECT_TRUE(Holds(L"recent"));
        cache.Clear();
    }
}

TEST_F(GridCachePurge, AGridWithoutAWindowLeavesTheCacheAlone)
{
    AddAgedCaptions();
    // MakeWindows was not called. "old" is past its age, so a purge would have left 1.
    grid->ShowGrid(SW_SHOW);
    EXPECT_EQ(cache.GetCount(), 2u);
}

}
}
