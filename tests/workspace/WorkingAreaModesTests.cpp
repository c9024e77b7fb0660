// The frame's mouse mode as the working area sees it, the layout-edit mode ended by Escape, the
// splitter handler's state following the mode, and the queries of the frames' commands.
#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"
#include "tests/workspace/ThreadFrame.h"
#include "tests/workspace/WorkingAreaWindows.h"
#include "workspace/panes/CMultipleViewPane.h"
#include "workspace/areas/CWorkingAreaWnd.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace {

using ModesArea = workspacetest::WorkingAreaWindow<>;
using HandlerState = CWorkingAreaWnd::CSplitterHandler::State;

// A working area that records the cursor requests it gets.
class CursorRecordingArea final : public CWorkingAreaWnd {
public:
    // Declares the class's own GetThisMessageMap, defined below. Without it the base class's map
    // would be used and OnSetCursor would not be reached.
    QV_DECLARE_MESSAGE_MAP()
    using CWorkingAreaWnd::CWorkingAreaWnd;

    struct Request {
        CWnd* window;
        UINT hitTest;
        UINT message;
    };
    // In order of arrival, with the message's parameters already unpacked.
    std::vector<Request> requests;

private:
    // Returning TRUE marks the message as handled, and the base class's handler is not called, so
    // the test sees the request without any cursor being set.
    BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message)
    {
        requests.push_back({window, hitTest, message});
        return TRUE;
    }
};

// The map links to the base class's map, so messages other than WM_SETCURSOR still reach
// CWorkingAreaWnd's handlers. Both tables are static because the caller gets a pointer to the map.
const MessageMap* CursorRecordingArea::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_SETCURSOR, &CursorRecordingArea::OnSetCursor>(),
    };
    static constexpr MessageMap map{&CWorkingAreaWnd::GetThisMessageMap, entries};
    return &map;
}

TEST(WorkingAreaModes, WithoutPanesThereIsNoFrameAndNoMode)
{
    // This area has no window and therefore no pane, and the frame is found through a pane.
    // Reading the mode must fall back to 0.
    CWorkingAreaWnd area(0, 0);
    EXPECT_EQ(area.GetHostFrame(), nullptr);
    EXPECT_EQ(area.GetFrameMouseMode(), 0);
    // With no frame to take the mode, this call and the next must simply do nothing.
    area.SetFrameMouseMode(55);
    area.EndLayoutEditMode();
    EXPECT_FALSE(area.CanEnlargeView());
    EXPECT_FALSE(area.HasDimensionRowRange());
    EXPECT_FALSE(area.HasImageOrFrameRange());
}

TEST(WorkingAreaModes, EscapeEndsALayoutEditModeOfTheFrame)
{
    ModesArea area;
    ASSERT_TRUE(area.created);
    const ModesArea::MadePane made = area.AddPane();
    ASSERT_NE(made.pane, nullptr);
    workspacetest::KindFrame frame(1);
    // The owner frame of its pane is what connects the area to a frame; the area itself is given
    // none.
    made.pane->SetOwnerFrame(&frame);
    EXPECT_EQ(area->GetHostFrame(), &frame);

    // The frame announces its new mode, and the splitter handler previews the edit tool.
    area->SetFrameMouseMode(55);
    EXPECT_EQ(frame.GetViewMode(), 55);
    EXPECT_EQ(area->GetFrameMouseMode(), 55);
    // The new mode has come back from the frame as a notification: only the frame was told 55, yet
    // the handler's state has changed.
    EXPECT_EQ(area->GetSplitterHandler().GetState(), HandlerState::Preview);

    // Escape arrives as a notification, so no key message and no keyboard focus is involved.
    NotificationManagerHolder::Get().Send(NotificationCode::EscapeKeyDown);
    EXPECT_EQ(frame.GetViewMode(), 0);
    EXPECT_EQ(area->GetSplitterHandler().GetState(), HandlerState::Idle);
}

TEST(WorkingAreaModes, EscapeLeavesOtherModesAlone)
{
    ModesArea area;
    ASSERT_TRUE(area.created);
    const ModesArea::MadePane made = area.AddPane();
    ASSERT_NE(made.pane, nullptr);
    workspacetest::KindFrame frame(1);
    made.pane->SetOwnerFrame(&frame);
    // 49 and 64 lie just outside the layout-edit modes and 1 is an ordinary mode. Escape must
    // leave the frame in each of them, and the handler must not show a preview.
    for (const int mode : {1, 49, 64}) {
        area->SetFrameMouseMode(mode);
        NotificationManagerHolder::Get().Send(NotificationCode::EscapeKeyDown);
        EXPECT_EQ(frame.GetViewMode(), mode);
        EXPECT_EQ(area->GetSplitterHandler().GetState(), HandlerState::Idle) << mode;
    }
    // 50 and 63 are the lowest and the highest mode that Escape ends, so both limits belong to the
    // range.
    for (const int mode : {50, 63}) {
        area->SetFrameMouseMode(mode);
        NotificationManagerHolder::Get().Send(NotificationCode::EscapeKeyDown);
        EXPECT_EQ(frame.GetViewMode(), 0) << mode;
    }
}

TEST(WorkingAreaModes, AnEditToolAsksForItsCursorAtOnce)
{
    workspacetest::WorkingAreaWindow<CursorRecordingArea> area;
    ASSERT_TRUE(area.created);
    // The pairs are the old and the new mode, and only the new one decides. 0 to 1 and 63 to 0 ask
    // for no cursor, while 0 to 50 and 50 to 63 ask for one each, which makes two requests. The
    // notification is sent directly, without a frame.
    for (const auto& [before, after] : {std::pair{0, 1}, std::pair{0, 50}, std::pair{50, 63}, std::pair{63, 0}})
        NotificationManagerHolder::Get().Send(NotificationCode::MouseActionChanged, before, after);
    // Two edit modes: a mouse move over the client area, as the system would ask.
    ASSERT_EQ(area->requests.size(), 2U);
    for (const CursorRecordingArea::Request& request : area->requests) {
        EXPECT_EQ(request.window, nullptr);
        EXPECT_EQ(request.hitTest, static_cast<UINT>(HTCLIENT));
        EXPECT_EQ(request.message, static_cast<UINT>(WM_MOUSEMOVE));
    }
    // The last change went back to mode 0, which has to take the preview away again.
    EXPECT_EQ(area->GetSplitterHandler().GetState(), HandlerState::Idle);
}

TEST(WorkingAreaModes, ADragOfTheSplittersStopsWhenTheModeChanges)
{
    ModesArea area;
    ASSERT_TRUE(area.created);
    // The state is set by hand in place of a mouse drag, so only the reaction to the mode change
    // is under test.
    area->GetSplitterHandler().SetState(HandlerState::Dragging);
    NotificationManagerHolder::Get().Send(NotificationCode::MouseActionChanged, 0, 1);
    EXPECT_EQ(area->GetSplitterHandler().GetState(), HandlerState::Idle);
    // A node id of -1 means that no splitter is held, so the abandoned drag leaves no target
    // behind.
    EXPECT_EQ(area->GetSplitterHit().nodeId, -1);
}

TEST(WorkingAreaModes, CanEnlargeViewTable)
{
    struct Case {
        // Counts the AddPane calls. The first call returns the pane made with the window, so 0 and
        // 1 both mean an area with one pane.
        int panes;
        std::int32_t columns;
        std::int32_t rows;
        bool maximised;
        bool expected;
    };
    // Enlarging makes sense only when something else shares the area. One pane with one cell has
    // nothing to win, two cells or two panes have, and a pane that is already maximised has not.
    const Case cases[] = {
        {0, 1, 1, false, false}, {1, 1, 1, false, false}, {1, 2, 1, false, true},
        {2, 1, 1, false, true},  {2, 1, 1, true, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << test.panes << " panes, " << test.columns << "x" << test.rows
                                        << (test.maximised ? ", maximised" : ""));
        ModesArea area;
        ASSERT_TRUE(area.created);
        CMultipleViewPane* last = nullptr;
        for (int index = 0; index < test.panes; ++index)
            last = area.AddPane().pane;
        // A 1x1 grid is what the pane has already, so only larger ones are set.
        if (last != nullptr && test.columns * test.rows > 1) {
            ASSERT_TRUE(last->SetGrid(test.columns, test.rows));
        }
        if (test.maximised) {
            ASSERT_NE(last, nullptr);
            // Maximising works on the pane with a selected view and does nothing without one, so
            // the cell is selected first.
            ASSERT_TRUE(last->SelectView(0));
            area->MaximizeSelectedPane();
            ASSERT_TRUE(area->IsPaneMaximized());
        }
        EXPECT_EQ(area->CanEnlargeView(), test.expected);
    }
}

}
