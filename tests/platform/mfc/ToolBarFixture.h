#pragma once
// A parent window with an own-drawn toolbar in it, for the toolbar tests, and the resources the
// tests' pack holds for them (FrameResources.rc).
#include "platform/mfc/bars/CMFCToolBar.h"
#include "platform/window/MessageFunctions.h"
#include "tests/platform/mfc/BarTestSupport.h"

#include <gtest/gtest.h>

namespace toolbartest {

// Toolbar 650: five commands, a separator after the second; its 16 x 15 strip is red, green,
// blue, yellow and white, each image with a transparent top-left pixel.
inline constexpr UINT kBar = 650;
// Toolbar 651: commands kPrint (cyan, shared with 650) and kSend (dark grey).
inline constexpr UINT kOtherBar = 651;
// Bitmap 652: the strip of 650 at 32 x 30 in darker colours.
inline constexpr UINT kLargeStrip = 652;
inline constexpr UINT kOpen = 40001;     // "Open the file\nOpen"
inline constexpr UINT kSave = 40002;
inline constexpr UINT kPrint = 40003;
inline constexpr UINT kZoom = 40004;     // "Zoom in": no description
inline constexpr UINT kClose = 40005;
inline constexpr UINT kSend = 40006;
inline constexpr UINT kCustomizeText = 40010;   // "Customize..."

// A popup parent of 400 x 200 at (100, 100) that records the commands it receives.
class CommandParent : public CWnd {
public:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        commands.push_back(LOWORD(wParam));
        return CWnd::OnCommand(wParam, lParam);
    }
    std::vector<UINT> commands;
};

class ToolBarTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(parent.CreateEx(0, nullptr, L"parent", WS_POPUP | WS_VISIBLE, 100, 100, 400, 200, nullptr,
                                    nullptr));
    }
    void TearDown() override
    {
        if (bar.GetSafeHwnd() != nullptr)
            bar.DestroyWindow();
        parent.DestroyWindow();
        qvtest::DrainQueue();
    }
    // The bar, created with one-pixel borders and `style`, placed at the parent's top left with
    // the size its layout asks for.
    void MakeBar(DWORD style = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_TOOLTIPS | CBRS_FLYBY)
    {
        ASSERT_TRUE(bar.CreateEx(&parent, TBSTYLE_FLAT, style, CRect(1, 1, 1, 1), 500));
    }
    void PlaceBar(BOOL horizontal = TRUE)
    {
        const CSize size = bar.CalcFixedLayout(FALSE, horizontal);
        bar.MoveWindow(0, 0, size.cx, size.cy);
        bar.AdjustLocations();
    }
    CRect ItemRect(int index) const
    {
        RECT rect{};
        bar.GetItemRect(index, &rect);
        return rect;
    }

    CommandParent parent;
    CMFCToolBar bar;
};

}
