// Exchanging two panes: the cases refused, a swap inside one working area, and a swap between two
// working areas that moves the palettes, the parents and the owner frames and tells it once.
#include "app/notify/NotificationCode.h"
#include "tests/frames/NotificationRecorder.h"
#include "tests/workspace/ThreadFrame.h"
#include "tests/workspace/WorkingAreaWindows.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/areas/CWorkingAreaWnd.h"
#include "workspace/segments/IColorPaletteView.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

namespace {

using SwapArea = workspacetest::WorkingAreaWindow<>;
using SwapRecorder = framestest::NotificationRecorder<NotificationCode::PanesSwapped>;

TEST(SwapPanes, RefusedCasesChangeNothing)
{
    // `area.created` is asserted before anything else because every later step works on the real
    // window behind `area`.
    SwapArea area;
    ASSERT_TRUE(area.created);
    const SwapArea::MadePane first = area.AddPane();
    ASSERT_NE(first.pane, nullptr);
    CMultipleViewPane loose(0, 0);   // no working area
    CMultipleViewPane strayed(0, 0); // an area that does not hold it
    // Only the pane's own pointer is set here. `area` never gave it an id, so the two directions
    // of the link disagree, and a test for a null area alone would let this pane through.
    strayed.SetWorkingArea(area.get());
    SwapRecorder swaps;

    // Each unusable pane stands once on either side, so checking just one argument would not pass.
    // The pane paired with itself needs a single entry.
    const std::pair<CMultipleViewPane*, CMultipleViewPane*> cases[] = {
        {nullptr, first.pane}, {first.pane, nullptr},  {first.pane, first.pane}, {first.pane, &loose},
        {&loose, first.pane},  {first.pane, &strayed}, {&strayed, first.pane},
    };
    for (const auto& [a, b] : cases)
        EXPECT_FALSE(CWorkingAreaWnd::SwapPanes(a, b));
    // Checked once after all seven calls: a change left behind by any of them would still show
    // here.
    EXPECT_EQ(area->FindPane(first.id), first.pane);
    EXPECT_EQ(first.pane->GetWorkingAreaWnd(), area.get());
    EXPECT_TRUE(swaps.received.empty());
}

TEST(SwapPanes, InOneAreaThePanesTakeEachOthersIds)
{
    SwapArea area;
    ASSERT_TRUE(area.created);
    const SwapArea::MadePane first = area.AddPane();
    const SwapArea::MadePane second = area.AddPane();
    ASSERT_NE(second.pane, nullptr);
    IColorPaletteView* firstPalette = area->GetColorPalette(first.pane, false);
    SwapRecorder swaps;

    ASSERT_TRUE(CWorkingAreaWnd::SwapPanes(first.pane, second.pane));
    // An id names a place in the area and stays there while the panes trade places. `first.id` and
    // `first.pane` are kept as they were made, so they no longer belong together after the swap.
    EXPECT_EQ(area->FindPane(first.id), second.pane);
    EXPECT_EQ(area->FindPane(second.id), first.pane);
    EXPECT_EQ(area->GetColorPalette(first.pane, false), firstPalette); // the palette goes with its pane
    EXPECT_EQ(first.pane->GetWorkingAreaWnd(), area.get());
    ASSERT_EQ(swaps.received.size(), 1U);
    // The notification carries the panes as integers, in argument order. The cast to `IFramePane*`
    // comes first because a base class part can lie at another address than the whole object.
    EXPECT_EQ(swaps.received[0].first, reinterpret_cast<UINT_PTR>(static_cast<IFramePane*>(first.pane)));
    EXPECT_EQ(swaps.received[0].second, reinterpret_cast<UINT_PTR>(static_cast<IFramePane*>(second.pane)));
}

TEST(SwapPanes, BetweenTwoAreasPalettesParentsAndOwnerFramesMove)
{
    SwapArea left;
    SwapArea right(RECT{400, 0, 800, 300});
    ASSERT_TRUE(left.created);
    ASSERT_TRUE(right.created);
    const SwapArea::MadePane a = left.AddPane();
    const SwapArea::MadePane b = right.AddPane();
    ASSERT_NE(a.pane, nullptr);
    ASSERT_NE(b.pane, nullptr);
    workspacetest::KindFrame leftFrame(1);
    workspacetest::KindFrame rightFrame(1);
    a.pane->SetOwnerFrame(&leftFrame);
    b.pane->SetOwnerFrame(&rightFrame);
    IColorPaletteView* paletteA = left->GetColorPalette(a.pane, false);
    IColorPaletteView* paletteB = right->GetColorPalette(b.pane, false);
    // Without these two checks, null palettes on both sides would satisfy the comparisons after
    // the swap.
    ASSERT_NE(paletteA, nullptr);
    ASSERT_NE(paletteB, nullptr);
    SwapRecorder swaps;

    ASSERT_TRUE(CWorkingAreaWnd::SwapPanes(a.pane, b.pane));
    // Ids are looked up per area: `a.id` is asked of `left` and `b.id` of `right`, before and
    // after the swap.
    EXPECT_EQ(left->FindPane(a.id), b.pane);
    EXPECT_EQ(right->FindPane(b.id), a.pane);
    EXPECT_EQ(a.pane->GetWorkingAreaWnd(), right.get());
    EXPECT_EQ(b.pane->GetWorkingAreaWnd(), left.get());
    // The window's parent is separate from the area the pane records, so each is checked.
    EXPECT_EQ(a.pane->GetParent(), right.get());
    EXPECT_EQ(b.pane->GetParent(), left.get());
    EXPECT_EQ(a.pane->GetOwnerFrame(), &rightFrame);
    EXPECT_EQ(b.pane->GetOwnerFrame(), &leftFrame);
    EXPECT_EQ(right->GetColorPalette(a.pane, false), paletteA);
    EXPECT_EQ(left->GetColorPalette(b.pane, false), paletteB);
    // The palette has moved and is not shared: the area that gave it up answers null for that
    // pane.
    EXPECT_EQ(left->GetColorPalette(a.pane, false), nullptr);
    // A palette is a window too, and Windows destroys child windows with their parent, so it must
    // hang under its new area.
    EXPECT_EQ(paletteA->GetWnd().GetParent(), right.get());
    EXPECT_EQ(paletteB->GetWnd().GetParent(), left.get());
    ASSERT_EQ(swaps.received.size(), 1U);
    EXPECT_EQ(swaps.received[0].first, reinterpret_cast<UINT_PTR>(static_cast<IFramePane*>(a.pane)));
    EXPECT_EQ(swaps.received[0].second, reinterpret_cast<UINT_PTR>(static_cast<IFramePane*>(b.pane)));

    // Destroying the areas after the swap finds every window with the area that holds it now.
    const HWND paneA = a.pane->GetSafeHwnd();
    // In `right`, `b.id` now means pane A. Its handle was copied beforehand, so the check need not
    // touch the pane after this call.
    right->DestroyPaneById(b.id);
    EXPECT_FALSE(::IsWindow(paneA));
}

}
