// The image view's HTML tooltip: the table its texts are written in, the window made and
// destroyed with the view, and the refresh over the shown image's clickable regions (a stand-in
// region list) that shows it at the pointer and hides it again.
#include "platform/controls/TooltipMessages.h"
#include "platform/display/DisplayHeadless.h"
#include "platform/display/DisplayHost.h"
#include "platform/html/tooltip/CPPToolTip.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "frames/generic/ViewModes.h"
#include "tests/views/window/ImageViewWindowScene.h"

#include <gtest/gtest.h>

namespace imageviewwindowtest {

namespace {

struct TableCase {
    const char* what;
    CImageView::TooltipTexts pairs;
    std::wstring html;
};

TEST(ImageViewTooltipTable, WritesHeadingsRulesAndTitledLinesWithTheTextsEscaped)
{
    const TableCase cases[] = {
        {"no pair", {}, L"<table><tr><td></td></tr></table>"},
        {"one untitled pair: one heading, no rule",
         {{L"", L"Liver"}},
         L"<table><tr><td><h2>Liver</h2></td></tr></table>"},
        {"one titled pair", {{L"Mean", L"42 HU"}}, L"<table><tr><td><b>Mean: </b>42 HU<br></td></tr></table>"},
        {"two pairs: the rule after the untitled one",
         {{L"", L"Liver"}, {L"Mean", L"42 HU"}},
         L"<table><tr><td><h2>Liver</h2><br><center><hr></center><br><b>Mean: </b>42 HU<br></td></tr></table>"},
        {"two untitled pairs: a rule after each",
         {{L"", L"Liver"}, {L"", L"Spleen"}},
         L"<table><tr><td><h2>Liver</h2><br><center><hr></center><br>"
         L"<h2>Spleen</h2><br><center><hr></center><br></td></tr></table>"},
        {"markup in a text",
         {{L"", L"<b>x</b>&"}},
         L"<table><tr><td><h2>&lt;b&gt;x&lt;/b&gt;&amp;</h2></td></tr></table>"},
        {"markup in a title and a quote in its text",
         {{L"<i>T</i>", L"say \"hi\" & <br>"}},
         L"<table><tr><td><b>&lt;i&gt;T&lt;/i&gt;: </b>say &quot;hi&quot; &amp; &lt;br&gt;<br></td></tr></table>"},
    };
    for (const TableCase& test : cases)
        EXPECT_EQ(CImageView::FormatTooltipTable(test.pairs), test.html) << test.what;
}

platform::DisplayHeadless& Screen()
{
    return *std::dynamic_pointer_cast<platform::DisplayHeadless>(platform::GetDisplayHost());
}

// The region's texts: a bold title line under a heading.
const std::vector<std::pair<std::wstring, std::wstring>> kRegionTexts{{L"", L"Lesion"}, {L"Size", L"12 mm"}};
constexpr RECT kRegionRect{100, 100, 300, 200};

using ImageViewTooltip = ImageViewWindowScene;

TEST_F(ImageViewTooltip, IsMadeWithTheViewInBalloonModeWithTheRectangleSizesAndGoesWithIt)
{
    ASSERT_NO_FATAL_FAILURE(ShowCtSmall());
    CPPToolTip* tip = windowView->ToolTip();
    ASSERT_NE(tip, nullptr);
    const HWND tipWindow = tip->GetSafeHwnd();
    ASSERT_NE(tipWindow, nullptr);
    EXPECT_NE(static_cast<DWORD>(GetWindowLongPtrW(tipWindow, GWL_STYLE)) & TTS_BALLOON, 0u);
    EXPECT_EQ(tip->GetMargin(), CPPToolTip::kRectangleMargin);
    EXPECT_EQ(tip->GetBehaviour(), 5u);
    EXPECT_FALSE(IsWindowVisible(tipWindow));

    // The window's end also stops cine.
    windowView->PlayForward();
    ASSERT_TRUE(view->DestroyWindow());
    EXPECT_FALSE(IsWindow(tipWindow));
    EXPECT_FALSE(view->IsCinePlaying());
}

TEST_F(ImageViewTooltip, ShowsTheRegionsTableAtThePointerAndHidesItWhenThePointerLeavesTheRegion)
{
    regions.regions.push_back({kRegionRect, kRegionTexts});
    ASSERT_NO_FATAL_FAILURE(ShowCtSmall());
    CPPToolTip* tip = windowView->ToolTip();
    ASSERT_NE(tip, nullptr);
    const HWND tipWindow = tip->GetSafeHwnd();

    POINT pointer{150, 140};
    view->ClientToScreen(&pointer);
    ASSERT_TRUE(SetCursorPos(pointer.x, pointer.y));
    view->RefreshTooltip();
    ASSERT_TRUE(IsWindowVisible(tipWindow));
    EXPECT_EQ(tip->GetHtml(), CImageView::FormatTooltipTable(kRegionTexts));
    EXPECT_EQ(regions.highlighted, 0);
    RECT bounds{};
    ASSERT_TRUE(GetWindowRect(tipWindow, &bounds));
    EXPECT_EQ(bounds.left, pointer.x);
    EXPECT_EQ(bounds.top, pointer.y);

    // The view with its tip over it, and the tip's bold title inked in near-black.
    view->UpdateWindow();
    UpdateWindow(tipWindow);
    std::string error;
    EXPECT_TRUE(Screen().SaveScreenshot("image-view-tooltip.png", error)) << error;
    int inked = 0;
    for (int y = 0; y < bounds.bottom - bounds.top; ++y) {
        for (int x = 0; x < bounds.right - bounds.left; ++x) {
            COLORREF colour = CLR_INVALID;
            ASSERT_TRUE(Screen().ReadWindowPixel(tipWindow, POINT{x, y}, colour));
            inked += GetRValue(colour) + GetGValue(colour) + GetBValue(colour) < 3 * 80 ? 1 : 0;
        }
    }
    EXPECT_GT(inked, 20);

    // A move of the view's own window, passed on to the tip, leaves it where it was shown.
    MSG move{view->GetSafeHwnd(), WM_MOUSEMOVE, 0, static_cast<LPARAM>(MAKELONG(160, 150)), 0, {}};
    view->PreTranslateMessage(&move);
    EXPECT_TRUE(IsWindowVisible(tipWindow));
    RECT afterMove{};
    ASSERT_TRUE(GetWindowRect(tipWindow, &afterMove));
    EXPECT_EQ(afterMove.left, bounds.left);
    EXPECT_EQ(afterMove.top, bounds.top);

    // A second refresh at the same place keeps the tip; off the region it hides.
    view->RefreshTooltip();
    EXPECT_TRUE(IsWindowVisible(tipWindow));
    POINT outside{400, 400};
    view->ClientToScreen(&outside);
    ASSERT_TRUE(SetCursorPos(outside.x, outside.y));
    view->RefreshTooltip();
    EXPECT_FALSE(IsWindowVisible(tipWindow));
    EXPECT_TRUE(tip->GetHtml().empty());
    EXPECT_EQ(regions.highlighted, -1);
}

TEST_F(ImageViewTooltip, OutsideModeZeroOrTheCurrentViewTheTipStaysHiddenAndTheHighlightGoes)
{
    regions.regions.push_back({kRegionRect, kRegionTexts});
    ASSERT_NO_FATAL_FAILURE(ShowCtSmall());
    const HWND tipWindow = windowView->ToolTip()->GetSafeHwnd();
    POINT pointer{150, 140};
    view->ClientToScreen(&pointer);
    ASSERT_TRUE(SetCursorPos(pointer.x, pointer.y));
    view->RefreshTooltip();
    ASSERT_TRUE(IsWindowVisible(tipWindow));

    frame->SetFrameViewMode(frames::VM_MOVE);
    view->RefreshTooltip();
    EXPECT_FALSE(IsWindowVisible(tipWindow));
    EXPECT_EQ(regions.highlighted, -1);

    // Back in mode 0 the tip and the highlight come again; a view that is no longer the current
    // one hides the tip and drops the highlight too.
    frame->SetFrameViewMode(0);
    view->RefreshTooltip();
    ASSERT_TRUE(IsWindowVisible(tipWindow));
    ASSERT_EQ(regions.highlighted, 0);
    view->LeaveCurrentView();
    view->RefreshTooltip();
    EXPECT_FALSE(IsWindowVisible(tipWindow));
    EXPECT_EQ(regions.highlighted, -1);
}

}

}
