// The tools panel in the viewer the tree builds, on an Xvfb screen of 1280 x 1024 with a fresh
// home and no studies search at the start: the main window's tools pane holds the panel dialog,
// the quick-access toolbar lies in the panel's top dock site (no longer in the frame's own site
// for the quick bars) and shows its buttons inside the pane, and the panel describes that site
// as holding a bar. The screenshot stays as "tools-panel-viewer.png" beside this program.
#include "platform/access/AutomationJson.h"
#include "tests/TestProgramPaths.h"
#include "tests/ViewerWithStudy.h"
#include "tests/XvfbSmoke.h"
#include "tests/toolspanel/viewer/AccessibleText.h"
#include "tests/e2e/ViewerSession.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>

namespace tools_panel_in_viewer_test {

using toolstest::AccessibleText;

using qvtest::ScreenRect;

constexpr int kToolsPaneId = 857;
constexpr int kPanelTopSiteId = 59417;
constexpr int kFrameQuickBarsTopSiteId = 59408;
constexpr int kQuickAccessToolbarId = 870;

// The child of `window` with the control identifier, a visible one unless `shownOrNot`; 0 for
// none.
std::uint64_t ChildWithId(qvtest::Session& session, std::uint64_t window, int id, bool shownOrNot = false)
{
    const Json::Value children = session.Viewer().Ask("children " + std::to_string(window));
    for (const Json::Value& child : children["children"]) {
        if (child["id"].asInt() == id && (shownOrNot || child["visible"].asBool()))
            return child["hwnd"].asUInt64();
    }
    return 0;
}

TEST(ToolsPanelInViewer, TheToolsPaneHoldsThePanelWithTheQuickAccessToolbarInItsTopSite)
{
    qvtest::StudyStore store;
    qvtest::Session session(store, qvtest::WorkFolder() / "home");
    ASSERT_TRUE(session.Start({}));
    const std::uint64_t frame = session.Frame();

    // The pane, and in it the panel dialog by its accessible name.
    std::uint64_t pane = 0;
    std::uint64_t panel = 0;
    std::uint64_t topSite = 0;
    std::uint64_t toolbar = 0;
    std::string seen;
    const bool found = qvtest::WaitUntil([&] {
        pane = ChildWithId(session, frame, kToolsPaneId);
        if (pane == 0)
            return false;
        panel = 0;
        const Json::Value inPane = session.Viewer().Ask("children " + std::to_string(pane));
        seen = platform::WriteJson(inPane);
        for (const Json::Value& child : inPane["children"]) {
            const std::string name = AccessibleText(session, child["hwnd"].asUInt64(), "get_accName");
            seen += " name " + name;
            if (child["visible"].asBool() && name == "ToolsTabs")
                panel = child["hwnd"].asUInt64();
        }
        topSite = panel != 0 ? ChildWithId(session, panel, kPanelTopSiteId) : 0;
        toolbar = topSite != 0 ? ChildWithId(session, topSite, kQuickAccessToolbarId) : 0;
        return toolbar != 0;
    });
    ASSERT_TRUE(found) << "pane " << pane << ", panel " << panel << ", its top site " << topSite
                       << ", the quick-access toolbar in it " << toolbar << "\n"
                       << seen << "\n"
                       << session.Viewer().Log();

    // The frame's own site for the quick bars no longer holds the toolbar.
    const std::uint64_t frameSite = ChildWithId(session, frame, kFrameQuickBarsTopSiteId, true);
    ASSERT_NE(frameSite, 0u) << "the frame keeps its own site for the quick bars";
    EXPECT_EQ(ChildWithId(session, frameSite, kQuickAccessToolbarId, true), 0u);

    EXPECT_EQ(AccessibleText(session, panel, "get_accDescription"), "{\"dockedQuickAccessToolbar\":\"Top\"}");

    // The toolbar's first button lies inside the pane, and the screen shows its picture there:
    // more colours than the bar's face alone.
    const ScreenRect paneRect = session.Location(pane);
    const ScreenRect button =
        qvtest::Session::RectOf(session.Viewer().Ask("acc " + std::to_string(toolbar) + " accLocation --child 1"));
    ASSERT_TRUE(button.HasRoom());
    EXPECT_GE(button.left, paneRect.left);
    EXPECT_GE(button.top, paneRect.top);
    EXPECT_LE(button.Right(), paneRect.Right());
    EXPECT_LE(button.Bottom(), paneRect.Bottom());
    std::set<COLORREF> colours;
    qvtest::WaitUntil([&] {
        const qvtest::Screenshot shot = qvtest::TakeScreenshot();
        colours.clear();
        for (int y = button.top; y < button.Bottom(); ++y)
            for (int x = button.left; x < button.Right(); ++x)
                colours.insert(shot.At(x, y));
        return colours.size() >= 3;
    });
    qvtest::KeepLastScreenshot(qvtest::BesideThisProgram("tools-panel-viewer.png"));
    EXPECT_GE(colours.size(), 3u) << "the button at " << button.left << "," << button.top << " " << button.width
                                  << "x" << button.height;

    // The exit command ends the program cleanly; the client may lose its connection to the ending
    // program before it reads the answer.
    session.Viewer().Command(frame, "DO_ACTION", "{\"id\":\"ID_APP_EXIT\",\"post\":true}");
    EXPECT_EQ(session.Viewer().WaitForEnd(), 0) << session.Viewer().Log();
}

}

int main(int argc, char** argv)
{
    return qvtest::RunViewerTests(argc, argv);
}
