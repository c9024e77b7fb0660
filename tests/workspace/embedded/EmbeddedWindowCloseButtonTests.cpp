// The close button of an embedded area over the real main frame: a click hides the area and keeps
// it for the next opening, unless the area refuses its close; a release away from the button
// closes nothing.
#include "frames/main/CMainFrame.h"
#include "tests/MessageQueue.h"
#include "tests/workspace/embedded/EmbeddedAreaScene.h"
#include "workspace/areas/CWorkingAreaWnd.h"
#include "workspace/embedded/CEmbeddedWorkingAreaWnd.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using embeddedscene::EmbeddedAreaScene;
using embeddedscene::SceneArea;
using embeddedscene::SceneFactory;

class EmbeddedWindowCloseButton : public EmbeddedAreaScene {
protected:
    // Presses the close button and lets it go, over it or (with `away`) in the client area.
    static void ClickClose(CEmbeddedWorkingAreaWnd& area, bool away)
    {
        area.SendMessage(WM_NCMOUSEMOVE, CEmbeddedWorkingAreaWnd::kCloseHit, 0);
        area.SendMessage(WM_NCLBUTTONDOWN, CEmbeddedWorkingAreaWnd::kCloseHit, 0);
        if (away)
            area.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, 0x00500050);
        area.SendMessage(WM_LBUTTONUP, 0, 0);
        qvtest::DrainQueue();
    }
    // The owner lookup that the close button goes through finds the main frame.
    static bool OwnerFound(const CEmbeddedWorkingAreaWnd& area)
    {
        return CWorkingAreaWnd::GetEmbeddedWorkingAreaOwner(area.GetInnerWorkingArea()) != nullptr;
    }
};

TEST_F(EmbeddedWindowCloseButton, AClickHidesTheAreaAndKeepsIt)
{
    SceneFactory factory;
    auto* area = dynamic_cast<SceneArea*>(OpenScene(MainFrame(), factory));
    ASSERT_NE(area, nullptr);
    // Without the owner the close button closes nothing: that is a fault, not a reason to skip.
    ASSERT_TRUE(OwnerFound(*area));
    ClickClose(*area, false);
    EXPECT_EQ(area->canCloseCalls, 1);
    EXPECT_FALSE(Shown(area));
    EXPECT_TRUE(Shown(MainWorkingArea()));
    EXPECT_EQ(MainFrame().GetEmbeddedWorkingArea(), area);
    EXPECT_EQ(area->closes, std::vector<bool>{false});
}

TEST_F(EmbeddedWindowCloseButton, ARefusingAreaOrAReleaseAwayFromTheButtonStaysShown)
{
    SceneFactory factory;
    auto* area = dynamic_cast<SceneArea*>(OpenScene(MainFrame(), factory));
    ASSERT_NE(area, nullptr);
    ClickClose(*area, true);
    EXPECT_EQ(area->canCloseCalls, 0);
    EXPECT_TRUE(Shown(area));

    ASSERT_TRUE(OwnerFound(*area));
    area->mayClose = false;
    ClickClose(*area, false);
    EXPECT_EQ(area->canCloseCalls, 1);
    EXPECT_TRUE(Shown(area));
    EXPECT_TRUE(area->closes.empty());
}

// A registration area goes for good on its close: its window and object go inside the click that
// closes it, and nothing of the area is touched after.
TEST_F(EmbeddedWindowCloseButton, AClickOnARegistrationAreaDestroysItInsideTheClick)
{
    for (const int kind : {CEmbeddedWorkingAreaWnd::kKindManualRegistration, CEmbeddedWorkingAreaWnd::kKindMIR}) {
        SceneFactory factory(kind);
        auto* area = dynamic_cast<SceneArea*>(OpenScene(MainFrame(), factory));
        ASSERT_NE(area, nullptr) << kind;
        ASSERT_TRUE(OwnerFound(*area)) << kind;
        const HWND window = area->GetSafeHwnd();
        ClickClose(*area, false);
        EXPECT_EQ(MainFrame().GetEmbeddedWorkingArea(), nullptr) << kind;
        EXPECT_FALSE(::IsWindow(window)) << kind;
        EXPECT_TRUE(Shown(MainWorkingArea())) << kind;
    }
}
}
