// The pane of view cells on the headless host: the view its own path makes for a cell, the
// window style and accessible name, the messages it handles itself, the segment a pane of the
// thread's frame takes and gives back, and what its destruction takes along.
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/neighbours/ViewTypes.h"
#include "platform/gdi/StockObjects.h"
#include "platform/mfc/frames/CFrameWnd.h"
#include "platform/window/WindowPaint.h"
#include "tests/HeadlessScreen.h"
#include "tests/workspace/ThreadFrame.h"
#include "tests/workspace/WindowCellViews.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/segments/CSegmentManager.h"
#include "workspace/panes/CStandInCellView.h"
#include "workspace/areas/CWorkingAreaWnd.h"
#include "workspace/segments/ISegmentView.h"
#include "workspace/segments/SegmentManagerCast.h"
#include "workspace/services/WorkspaceScreenSegmentServices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

using frames::ToKind;
using frames::ViewType;

namespace multipleviewpanetest {

using workspacetest::CellViewJournal;
using workspacetest::PaneHost;
using workspacetest::WindowCellView;

// A frame window that keeps the wheel messages it gets.
class WheelRecordingFrame : public CFrameWnd {
public:
    // The parameter pairs are kept in order of arrival, so a test can compare them with what it
    // sent to the pane.
    std::vector<std::pair<WPARAM, LPARAM>> wheels;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The wheel message stops here and answers 1. A sender that gets 1 back from the pane
        // therefore knows that the pane returned this frame's own result.
        if (message == WM_MOUSEWHEEL) {
            wheels.emplace_back(wParam, lParam);
            return 1;
        }
        return CFrameWnd::WindowProc(message, wParam, lParam);
    }
};

// Runs the pane with tag 0, so no segment is involved and the pane must find a view for its single
// cell by itself. With the services in use the view is a recording `WindowCellView`; without them
// it is a `CStandInCellView`. The last column of each case says which of the two is expected.
TEST(MultipleViewPaneCellView, APaneWithoutSegmentMakesItsCellViewAsAHiddenChildWithTheViewId)
{
    struct Case {
        const char* name;
        bool services;
        std::int32_t kind;
        std::int32_t viewKind;
        bool recording;
    };
    const Case cases[] = {
        {"stand-in image view", false, 0, ToKind(ViewType::Image), false},
        {"stand-in print view", false, 1, 0, false},
        {"services' image view", true, 0, ToKind(ViewType::Image), true},
        {"services' print view", true, 1, 0x2B, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PaneHost host;
        // The services have to be in place before `MakePane`, because the pane already has its 1
        // by 1 grid and its view when that call returns.
        if (c.services)
            host.UseCellViewServices();
        CMultipleViewPane* pane = host.MakePane(0, c.kind, 200, 100);
        ASSERT_NE(pane, nullptr);
        EXPECT_EQ(pane->GetSegment(), nullptr);
        EXPECT_EQ(pane->GetColumns(), 1);
        EXPECT_EQ(pane->GetRows(), 1);
        ISegmentView* view = pane->GetView(0);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->GetViewKind(), c.viewKind);
        // The two casts check opposite outcomes, so a view of some third class would fail in
        // either kind of case.
        EXPECT_EQ(dynamic_cast<WindowCellView*>(view) != nullptr, c.recording);
        EXPECT_EQ(dynamic_cast<CStandInCellView*>(view) != nullptr, !c.recording);
        EXPECT_EQ(view->GetPane(), pane);
        CWnd* window = view->GetWnd();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->GetDlgCtrlID(), static_cast<int>(CMultipleViewPane::kViewControlId));
        EXPECT_EQ(window->GetParent(), pane);
        EXPECT_TRUE(view->IsVisible()) << "placed and shown once the grid is built";
    }
}

// The pane object is constructed but its window is never created. A cell view needs a parent
// window, so `Create` yields null and `SetGrid` reports failure, leaving the column count at 0
// rather than at the requested 1.
TEST(MultipleViewPaneCellView, TheStandInIsNoViewOfAPaneWithoutWindow)
{
    CMultipleViewPane pane(0, 0);
    EXPECT_EQ(CStandInCellView::Create(pane, ToKind(ViewType::Image)), nullptr);
    EXPECT_FALSE(pane.SetGrid(1, 1)) << "no view can be made, so the grid stays as it was";
    EXPECT_EQ(pane.GetColumns(), 0);
}

TEST(MultipleViewPaneWindow, ClipsItsChildrenNeverScrollsAndIsNamedForAccessibility)
{
    PaneHost host;
    // `WS_VSCROLL` is asked for on purpose: the pane has to drop it, and to add `WS_CLIPCHILDREN`,
    // which is not asked for.
    CMultipleViewPane* pane = host.MakePane(0, 0, 200, 100, WS_CHILD | WS_VISIBLE | WS_VSCROLL);
    ASSERT_NE(pane, nullptr);
    EXPECT_NE(pane->GetStyle() & WS_CLIPCHILDREN, 0u);
    EXPECT_EQ(pane->GetStyle() & WS_VSCROLL, 0u);
    EXPECT_EQ(pane->GetControlName(), L"ViewSegment");
    EXPECT_TRUE(pane->GetControlNameFlag());
}

TEST(MultipleViewPaneWindow, ErasesNothingIgnoresCloseAndHandsTheWheelToItsOwnerFrame)
{
    PaneHost host;
    CMultipleViewPane* pane = host.MakePane(0, 0, 200, 100);
    ASSERT_NE(pane, nullptr);
    // A nonzero answer tells Windows that the background is dealt with, so no class brush is
    // painted under the views.
    EXPECT_EQ(pane->SendMessage(WM_ERASEBKGND, 0, 0), TRUE);
    // Default handling of `WM_CLOSE` destroys the window, so a handle that survives shows that the
    // pane swallows the message.
    pane->SendMessage(WM_CLOSE, 0, 0);
    EXPECT_NE(pane->GetSafeHwnd(), nullptr) << "a pane goes only with its working area";

    // A frame deletes itself when its window goes.
    auto* frameObject = new WheelRecordingFrame;
    WheelRecordingFrame& frame = *frameObject;
    ASSERT_TRUE(frame.Create(nullptr, L"Owner", WS_POPUP, RECT{0, 0, 100, 100}));
    // The high word holds the wheel delta and the low word the keys: -120 becomes 0xFF88, which
    // with `MK_CONTROL` gives 0xFF880008. Going through `WORD` keeps the sign from spreading into
    // the upper half of a 64-bit `WPARAM`. The position below is x 40, y 30.
    const WPARAM wParam = (static_cast<WPARAM>(static_cast<WORD>(-120)) << 16) | MK_CONTROL;
    const LPARAM lParam = (30 << 16) | 40;
    pane->SendMessage(WM_MOUSEWHEEL, wParam, lParam);
    EXPECT_TRUE(frame.wheels.empty()) << "no owner frame yet";
    pane->SetOwnerFrame(&frame);
    EXPECT_EQ(pane->SendMessage(WM_MOUSEWHEEL, wParam, lParam), 1);
    ASSERT_EQ(frame.wheels.size(), 1u);
    EXPECT_EQ(frame.wheels[0].first, wParam);
    EXPECT_EQ(frame.wheels[0].second, lParam);
    // The owner is taken back first, because destroying the frame's window also deletes the frame
    // object and the pane would be left with a dangling pointer. `frame` must not be used after
    // the next line.
    pane->SetOwnerFrame(nullptr);
    frame.DestroyWindow();
}

TEST(MultipleViewPaneWindow, TellsItsViewsOfTheWorkingAreaBeforeKeepingIt)
{
    PaneHost host;
    host.UseCellViewServices();
    CMultipleViewPane* pane = host.MakePane(0, 0, 200, 100);
    ASSERT_NE(pane, nullptr);
    ASSERT_TRUE(pane->SetGrid(2, 1));
    // Drops the entries from building the grid, so that only the calls made by `SetWorkingArea`
    // are compared. The journal numbers views from 1, so cell 0 is view 1.
    host.journal.calls.clear();
    // The area never gets a window; only its address matters. It is destroyed before `host`, being
    // declared later, which is one more reason to set the pane's area back to null below.
    CWorkingAreaWnd area(0, 0);
    pane->SetWorkingArea(&area);
    EXPECT_EQ(host.journal.calls, (std::vector<std::string>{"area 1", "area 2"}));
    EXPECT_EQ(pane->GetWorkingAreaWnd(), &area);
    for (std::int32_t cell = 0; cell < 2; ++cell) {
        const auto* view = dynamic_cast<const WindowCellView*>(pane->GetView(cell));
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->workingArea, &area);
        EXPECT_EQ(view->paneAreaWhenTold, nullptr) << "the views hear of the new area while the pane keeps the old";
    }
    // Clearing follows the same order as setting: the view is told null while the pane still
    // returns the old area.
    pane->SetWorkingArea(nullptr);
    const auto* first = dynamic_cast<const WindowCellView*>(pane->GetView(0));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->workingArea, nullptr);
    EXPECT_EQ(first->paneAreaWhenTold, &area);
    EXPECT_EQ(pane->GetWorkingAreaWnd(), nullptr);
    pane->SetShown(false);
    EXPECT_TRUE(pane->IsHidden());
    pane->SetShown(true);
    EXPECT_FALSE(pane->IsHidden());
}

TEST(MultipleViewPaneWindow, DestroyingThePaneDestroysEveryCellView)
{
    PaneHost host;
    host.UseCellViewServices();
    CMultipleViewPane* pane = host.MakePane(0, 0, 300, 200);
    ASSERT_NE(pane, nullptr);
    ASSERT_TRUE(pane->SetGrid(2, 2));
    // Two columns by two rows make four live views.
    EXPECT_EQ(host.journal.alive.size(), 4u);
    ASSERT_TRUE(pane->DestroyWindow());
    EXPECT_TRUE(host.journal.alive.empty());
    EXPECT_EQ(pane->GetColumns(), 0);
    EXPECT_TRUE(pane->GetCells().empty());
    // Each view must have its own entry, but the order in which they are destroyed is left open,
    // hence the search instead of a comparison of the whole journal.
    for (int view = 1; view <= 4; ++view) {
        const std::string destroyed = "destroyed " + std::to_string(view);
        EXPECT_NE(std::find(host.journal.calls.begin(), host.journal.calls.end(), destroyed), host.journal.calls.end())
            << destroyed;
    }
}

// The segments' services registered, and a frame of the main kind as the thread's main window.
class MultipleViewPaneInFrame : public ::testing::Test {
protected:
    // The registration is global to the process, so `TearDown` sets it to null and later tests
    // start without it.
    void SetUp() override { RegisterScreenSegmentServices(); }
    void TearDown() override { SetScreenSegmentServices(nullptr); }
};

// A segment is taken for tags 1 and 2 with kind 0. Kind 1, the print pane, gets none even with tag
// 1, and tags 0 and 3 get none either.
TEST_F(MultipleViewPaneInFrame, APaneOfTagOneOrTwoTakesASegmentAndGivesItBack)
{
    struct Case {
        const char* name;
        std::int32_t tag;
        std::int32_t kind;
        bool segment;
    };
    const Case cases[] = {
        {"tag 1", 1, 0, true},  {"tag 2", 2, 0, true},       {"tag 0", 0, 0, false},
        {"tag 3", 3, 0, false}, {"print pane", 1, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        workspacetest::KindFrame frame(frames::kMainFrameKind);
        // Declared after `frame`, so it is undone while the frame still exists.
        const workspacetest::ThreadFrame threadFrame(&frame);
        CSegmentManager* manager = AsSegmentManager(frame.GetSegmentManager());
        ASSERT_NE(manager, nullptr);
        {
            // The inner block ends the host and its pane before the frame, whose segment manager
            // is still read after the pane's window is gone.
            PaneHost host;
            host.UseCellViewServices();
            CMultipleViewPane* pane = host.MakePane(c.tag, c.kind, 200, 100);
            ASSERT_NE(pane, nullptr);
            EXPECT_EQ(pane->GetSegment() != nullptr, c.segment);
            EXPECT_EQ(manager->GetSegments().size(), c.segment ? 1u : 0u);
            // Having a manager does not mean having a segment: panes of tag 0 and 3 still find the
            // frame's manager, while the print pane finds none.
            EXPECT_EQ(pane->GetSegmentManager(), c.kind == 1 ? nullptr : manager);
            ASSERT_NE(pane->GetView(0), nullptr) << "the segment or the pane made the cell's view";
            // One view in all, so the segment and the pane do not both make one for the same cell.
            EXPECT_EQ(host.journal.alive.size(), 1u);
            ASSERT_TRUE(pane->DestroyWindow());
            EXPECT_EQ(pane->GetSegment(), nullptr);
            EXPECT_TRUE(manager->GetSegments().empty()) << "the segment went with its only pane";
            EXPECT_TRUE(host.journal.alive.empty());
        }
    }
}

}

namespace multipleviewpanetest {

TEST(MultipleViewPaneCellView, TheStandInShowsBlackLikeAnImageViewWithoutImage)
{
    const auto display = qvtest::UseHeadlessScreen();
    CWnd white;
    ASSERT_TRUE(white.CreateEx(0, AfxRegisterWndClass(0, nullptr, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH))),
                               L"White", WS_POPUP | WS_VISIBLE, 0, 0, 200, 200, nullptr, nullptr));
    CMultipleViewPane pane(0, 0);
    ASSERT_TRUE(pane.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, RECT{0, 0, 100, 100}, &white, 1));
    ASSERT_NE(dynamic_cast<CStandInCellView*>(pane.GetView(0)), nullptr);
    // Painted from the parent down to the cell view, so that the white background cannot land on
    // top of the black.
    white.UpdateWindow();
    pane.UpdateWindow();
    pane.GetView(0)->GetWnd()->UpdateWindow();
    // `CLR_INVALID` is neither black nor white, so a pixel that was never read cannot pass for
    // either.
    COLORREF inside = CLR_INVALID;
    COLORREF outside = CLR_INVALID;
    ASSERT_TRUE(platform::ReadBackBufferPixel(white.GetSafeHwnd(), POINT{50, 50}, inside));
    ASSERT_TRUE(platform::ReadBackBufferPixel(white.GetSafeHwnd(), POINT{150, 150}, outside));
    EXPECT_EQ(inside, RGB(0, 0, 0));
    EXPECT_EQ(outside, RGB(255, 255, 255));
    // The window, with the pane inside it, goes before the display it was drawn on is switched
    // back.
    white.DestroyWindow();
    qvtest::UseStandardHeadlessDisplay();
}

}
