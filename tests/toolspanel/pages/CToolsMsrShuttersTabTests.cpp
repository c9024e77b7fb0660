// The shutter sub-dialog after a shutter drawing: leaving a drawing mode for mode 0 refreshes it
// at once and once more when its posted message comes, by which time the view holds the new
// shutter, so the delete button follows it; other mode changes refresh it once.
#include "frames/generic/ViewModes.h"
#include "tests/MessageQueue.h"
#include "tests/toolspanel/pages/MeasurementPagesScene.h"
#include "toolspanel/pages/CToolsMsrShuttersTab.h"

#include <gtest/gtest.h>

#include <string>

namespace shutters_tab_tests {

using Tab = CToolsMsrShuttersTab;

class ShuttersTab : public msrtest::MeasurementPagesScene {};

TEST_F(ShuttersTab, LeavingAShutterDrawingForModeZeroRefreshesAtOnceAndAfterThePostedMessage)
{
    struct Case {
        int oldMode;
        int newMode;
        int refreshesAfterwards;
    };
    const Case cases[] = {
        {frames::VM_ACTIVE_SHUTTER_RECTANGLE, 0, 1},
        {frames::VM_ACTIVE_SHUTTER_ELLIPSE, 0, 1},
        {frames::VM_SHUTTER_RECTANGLE, 0, 0},
        {frames::VM_SHUTTER_ELLIPSE, 0, 0},
        {frames::VM_ACTIVE_SHUTTER_RECTANGLE, frames::VM_SHUTTER_RECTANGLE, 0},
        {0, frames::VM_SHUTTER_ELLIPSE, 0},
    };
    Tab* page = MakePage<Tab>();
    ASSERT_NE(page, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.oldMode) + " -> " + std::to_string(c.newMode));
        qvtest::DrainQueue();
        const int before = m_frame->Asks(ID_DELETE_SHUTTER);
        Notify(NotificationCode::MouseActionChanged, static_cast<UINT_PTR>(c.oldMode),
               static_cast<UINT_PTR>(c.newMode));
        EXPECT_EQ(m_frame->Asks(ID_DELETE_SHUTTER), before + 1) << "at once";
        qvtest::DrainQueue();
        EXPECT_EQ(m_frame->Asks(ID_DELETE_SHUTTER), before + 1 + c.refreshesAfterwards) << "after the queue ran";
    }
}

TEST_F(ShuttersTab, TheDeleteButtonFollowsTheShutterTheViewHoldsOnlyAfterTheDrawingEnded)
{
    Tab* page = MakePage<Tab>();
    ASSERT_NE(page, nullptr);
    m_frame->states[ID_DELETE_SHUTTER].enabled = false;
    page->UpdateFromView();
    CWnd& deleteButton = page->Button(Tab::IDC_BTN_DELETE);
    ASSERT_EQ(deleteButton.IsWindowEnabled(), FALSE);

    Notify(NotificationCode::MouseActionChanged, frames::VM_ACTIVE_SHUTTER_ELLIPSE, 0);
    // The view takes the shutter once the mode change is over.
    m_frame->states[ID_DELETE_SHUTTER].enabled = true;
    EXPECT_EQ(deleteButton.IsWindowEnabled(), FALSE);
    qvtest::DrainQueue();
    EXPECT_NE(deleteButton.IsWindowEnabled(), FALSE);
}

}
