// The reprojection view's mouse: moves injected on the headless screen and routed by the views'
// mouse hook (the corner texts first, then the window/level drag from the stored point), the
// presses a radiograph has no use for, which only refresh the cursor, and the cursor of each
// tool.
#include "tests/mpr/reprojection/ReprojectionViewScene.h"

#include "frames/generic/ViewModes.h"
#include "imagedata/Graph.h"
#include "platform/gdi/SystemCursors.h"
#include "platform/window/InputRecord.h"
#include "platform/window/PaintFunctions.h"
#include "tests/MessageQueue.h"
#include "tests/views/drawers/QuietMouseDrawer.h"
#include "views/base/PackCursor.h"
#include "views/base/ViewMouseHooks.h"
#include "views/drawers/CDrawer.h"
#include "views/drawers/CMouseDrawer.h"
#include "views/neighbours/Measurements.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace mprtest {
namespace {

using namespace frames;
using Preset = ImageData::WindowLevelPreset;

// The corner texts, hot (a clickable text under the mouse) on the test's word; a move over a hot
// text asks for a repaint.
class CornerTexts final : public views::CDrawer, public drawertest::QuietMouseDrawer {
public:
    void Draw(CDC*) override {}
    std::wstring GetTypeName() const override { return L"CornerTexts"; }
    views::DrawerKind GetDrawerKind() const override { return views::DrawerKind::InformationContainer; }
    bool IsHot() override { return hot; }
    UINT OnMouseMove(UINT, POINT) override
    {
        ++moves;
        return hot ? views::MOUSE_REDRAW : 0;
    }
    bool hot = false;
    int moves = 0;
};

// Counts the moves of the active measurement that the releases ask for.
class MeasurementMoves final : public views::MeasurementStandIn {
public:
    UINT MoveActiveMeasurement(CBaseView&, POINT) override
    {
        ++moves;
        return 0;
    }
    int moves = 0;
};

class ReprojectionViewInput : public ReprojectionViewScene {
protected:
    void SetUp() override
    {
        ReprojectionViewScene::SetUp();
        ASSERT_TRUE(view->SetProjectionImage(FilmSums(kSide, [](int column, int) { return 16 * column; }), 0, 4095));
        ASSERT_NE(view->GetGraph(true), nullptr);
        auto texts = std::make_unique<CornerTexts>();
        container = texts.get();
        view->RemoveAllDrawers();
        ASSERT_TRUE(view->AddDrawer(std::move(texts)));
    }
    Preset Shown() const { return view->GetGraph(false)->GetWindowLevelPreset(-1); }

    CornerTexts* container = nullptr;
};

// The mouse hook of the views installed and the view made current, as a pane's view under the
// user's mouse; undone however the test ends.
class HookedMouse {
public:
    explicit HookedMouse(CBaseView& view) : m_view(view)
    {
        installed = InstallViewMouseHooks(true) == S_OK;
        m_view.SetCurrentView();
    }
    ~HookedMouse()
    {
        // Teardown: a failed removal has no one left to report to.
        (void)InstallViewMouseHooks(false);
        m_view.LeaveCurrentView();
        platform::ResetInputState();
    }
    HookedMouse(const HookedMouse&) = delete;
    HookedMouse& operator=(const HookedMouse&) = delete;

    // A move of the mouse to a client point of the view, as the screen reports it.
    void MoveTo(POINT client)
    {
        platform::InputRecord record;
        record.kind = platform::InputKind::MouseMove;
        record.point = client;
        ::ClientToScreen(m_view.GetSafeHwnd(), &record.point);
        record.time = ++m_time;
        EXPECT_TRUE(platform::DeliverInput(record));
        qvtest::DrainQueue();
    }

    bool installed = false;

private:
    CBaseView& m_view;
    DWORD m_time = 1000;
};

TEST_F(ReprojectionViewInput, AMoveOverAHotCornerTextRepaintsOnlyWhileNoDragRunsAndTheDragMeasuresFromTheStoredPoint)
{
    HookedMouse mouse(*view);
    ASSERT_TRUE(mouse.installed);
    struct Case {
        const char* name;
        int code;
        bool hot;
        bool textsTakeIt;
        double width;
        double centre;
    };
    // Each from the default window, 4096 about 2047.5, with the point (100, 100) stored and the
    // move to (4, 103): dx -96, dy 3.
    const Case cases[] = {
        // Window/level itself, no drag yet: an even code leaves the move to the texts.
        {"a hot text while no drag runs", VM_GRAY, true, true, 4096, 2047.5},
        // The drag's odd code passes the texts by.
        {"a hot text during the drag", VM_ACTIVE_GRAY, true, false, 4000, 2050},
        {"the drag elsewhere", VM_ACTIVE_GRAY, false, false, 4000, 2050},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        container->hot = false;
        view->actionCode = VM_ACTIVE_GRAY;
        mouse.MoveTo(POINT{100, 100});
        ASSERT_EQ(view->GetLastMousePoint().x, 100);
        ASSERT_EQ(view->GetLastMousePoint().y, 100);
        view->ResetWindowLevel();
        ::UpdateWindow(view->GetSafeHwnd());
        container->moves = 0;
        view->paints = 0;

        container->hot = c.hot;
        view->actionCode = c.code;
        mouse.MoveTo(POINT{4, 103});
        EXPECT_EQ(container->moves > 0, c.textsTakeIt);
        EXPECT_EQ(Shown().width, c.width);
        EXPECT_EQ(Shown().centre, c.centre);
        // The texts' change and the drag's both repaint the view.
        EXPECT_GT(view->paints, 0);
    }

    // The drag goes on from where the last step stored the point; a move that stays there does
    // nothing.
    container->hot = false;
    view->actionCode = VM_ACTIVE_GRAY;
    mouse.MoveTo(POINT{5, 93});
    EXPECT_EQ(Shown().width, 4001.0);
    EXPECT_EQ(Shown().centre, 2040.0);
    EXPECT_EQ(view->GetLastMousePoint().x, 5);
    EXPECT_EQ(view->GetLastMousePoint().y, 93);
    mouse.MoveTo(POINT{5, 93});
    EXPECT_EQ(Shown().width, 4001.0);
    EXPECT_EQ(Shown().centre, 2040.0);
}

TEST_F(ReprojectionViewInput, ThePressesOfToolsWithoutUseInARadiographOnlyRefreshTheCursor)
{
    struct Case {
        const char* name;
        int code;
        bool starts;
    };
    const Case cases[] = {
        {"point selection", VM_POINT_SELECTION, false},
        {"measurement", VM_MEASURE, false},
        {"measurement drag", VM_ACTIVE_MEASURE, false},
        {"rectangular shutter", VM_SHUTTER_RECTANGLE, false},
        {"elliptic shutter", VM_SHUTTER_ELLIPSE, false},
        {"shutter hover", VM_SHUTTER_HI, false},
        // The bitmap view's own tools start as in any bitmap view.
        {"window/level", VM_GRAY, true},
        {"pan", VM_MOVE, true},
    };
    // The mouse rests over the view: a refreshed cursor is asked of the view's window.
    const POINT press{40, 40};
    POINT screenPoint = press;
    view->ClientToScreen(&screenPoint);
    ::SetCursorPos(screenPoint.x, screenPoint.y);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view->SetActionAnchor(POINT{-1, -1});
        view->actionCode = c.code;
        view->cursorQueries = 0;
        view->DispatchButtonAction(WM_LBUTTONDOWN, MK_LBUTTON, press);
        // A tool that starts begins its drag at the press.
        EXPECT_EQ(view->GetActionAnchor().x == press.x && view->GetActionAnchor().y == press.y, c.starts);
        if (!c.starts) {
            EXPECT_GT(view->cursorQueries, 0);
        }
        view->SetActionInProgress(false);
    }

    // The release of a measurement drag reaches no measurement: a radiograph holds none. The
    // cursor is refreshed instead.
    MeasurementMoves measurements;
    const auto scope = views::OverrideMeasurementServices(measurements);
    view->actionCode = VM_ACTIVE_MEASURE;
    view->cursorQueries = 0;
    view->DispatchButtonUpAction(WM_LBUTTONUP, 0, press);
    EXPECT_EQ(measurements.moves, 0);
    EXPECT_GT(view->cursorQueries, 0);
    // The window/level drag's release is the bitmap view's: the drag ends.
    view->SetActionInProgress(true);
    view->actionCode = VM_ACTIVE_GRAY;
    view->DispatchButtonUpAction(WM_LBUTTONUP, 0, press);
    EXPECT_FALSE(view->IsActionInProgress());
}

TEST_F(ReprojectionViewInput,
       ThePointSelectionAndBrowseDragsShowCursor976CornerTextsTheArrowAndTheRestABitmapViewsCursor)
{
    const HCURSOR dragCursor = views::PackCursor(976);
    const HCURSOR arrow = ::LoadCursorW(nullptr, IDC_ARROW);
    // The bitmap view's cursor of the window/level rectangle drag.
    const HCURSOR rectangle = views::PackCursor(231);
    ASSERT_NE(dragCursor, nullptr);
    ASSERT_NE(rectangle, nullptr);
    ASSERT_NE(rectangle, dragCursor);
    struct Case {
        const char* name;
        int code;
        bool overText;
        HCURSOR cursor;
    };
    const Case cases[] = {
        {"point selection drag", VM_ACTIVE_POINT_SELECTION, false, dragCursor},
        {"browse drag", VM_ACTIVE_STACK, false, dragCursor},
        {"window/level rectangle", VM_ACTIVE_GRAY_RECT, false, rectangle},
        {"point selection drag over a clickable text", VM_ACTIVE_POINT_SELECTION, true, arrow},
        {"window/level rectangle over a clickable text", VM_ACTIVE_GRAY_RECT, true, arrow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        container->hot = c.overText;
        ::SetCursor(nullptr);
        view->actionCode = c.code;
        view->UpdateCursor(true);
        EXPECT_EQ(::GetCursor(), c.cursor);
    }
}

}
}
