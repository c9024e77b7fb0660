// The view the frame's commands act on: the view the working areas name while an embedded
// area's caption menu is open, else the frame's active view.
#include "frames/generic/CGenericFrameWnd.h"
#include "frames/neighbours/WorkingAreas.h"
#include "tests/frames/FrameFakes.h"
#include "tests/frames/FrameTestSupport.h"
#include "tests/frames/fakes/FakeImageView.h"

#include <gtest/gtest.h>

#include <memory>

namespace frame_command_target_view_tests {

// A frame whose active view the case chooses.
class CommandTargetFrame : public framestest::TestFrame {
public:
    IFrameView* GetActiveView() override { return activeView; }
    IFrameView* activeView = nullptr;
};

// Working areas that name the view of an open caption menu (null: no menu is open).
class CommandTargetAreas : public WorkingAreaStandIn {
public:
    explicit CommandTargetAreas(IFrameView* menuView) : m_menuView(menuView) {}
    IFrameView* GetContextMenuTargetView() override { return m_menuView; }

private:
    IFrameView* m_menuView;
};

class FrameCommandTargetView : public framestest::FrameTest {};

TEST_F(FrameCommandTargetView, TheOpenCaptionMenusViewComesBeforeTheActiveView)
{
    framestest::FakeView active;
    framestest::FakeView ofMenu;
    const struct {
        const char* what;
        IFrameView* menuView;
        IFrameView* activeView;
        IFrameView* expected;
    } cases[] = {
        {"no menu open: the active view", nullptr, &active, &active},
        {"a menu open: its view, not the active one", &ofMenu, &active, &ofMenu},
        {"a menu open without an active view: its view", &ofMenu, nullptr, &ofMenu},
        {"neither: none", nullptr, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetWorkingAreaServices(std::make_unique<CommandTargetAreas>(c.menuView));
        CommandTargetFrame frame;
        frame.activeView = c.activeView;
        EXPECT_EQ(frame.GetCommandTargetView(), c.expected);
    }
    SetWorkingAreaServices(nullptr);
}

}
