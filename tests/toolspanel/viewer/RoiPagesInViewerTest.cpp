// The ROI page in the viewer the tree builds, on an Xvfb screen of 1280 x 1024 with a fresh home:
// Doe^Peter's CT study of pydicom's dicomdirtests (series 4 of two slices and the five-slice
// series 5) in a store folder made at test time and opened from the command line. A series with
// plane geometry brings the ROI tab into the panel's strip; a click on it shows the page with its
// list, properties and drawing groups. No structure is open: the list's choice button reads its
// caption ("Select a region"), the four contour tools that draw (freehand, polygon, magic wand,
// brush) are disabled, the button of a new structure is enabled (a study is open), and the
// administration button is disabled, as the frame's rule wants structures in the open studies.
//
// How the tab is found: the strip names its tabs for automation (child n is the n-th tab) and
// gives each one's place on the screen; the tab named "ROI" is clicked in its centre. The ROI
// page is the panel's shown child that holds the list's caption. The screenshots stay as PNG
// files in "roi-pages-viewer-screens" beside this program.
#include "platform/access/AutomationJson.h"
#include "tests/TestProgramPaths.h"
#include "tests/ViewerStudySteps.h"
#include "tests/ViewerWithStudy.h"
#include "tests/XvfbSmoke.h"
#include "tests/e2e/StoreFolder.h"
#include "tests/e2e/ViewerSession.h"
#include "tests/thumbnails/viewer/PaletteWindows.h"
#include "tests/thumbnails/viewer/ThumbnailsPage.h"
#include "toolspanel/pages/CToolsRoiDrawingTab.h"
#include "toolspanel/pages/CToolsRoiPropertiesTab.h"
#include "toolspanel/pages/CToolsRoisTab.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace roi_pages_in_viewer_test {

namespace fs = std::filesystem;
using qvtest::ScreenRect;
using Drawing = CToolsRoiDrawingTab;
using List = CToolsRoisTab;
using Properties = CToolsRoiPropertiesTab;

using qvtest::kPeterCtStudyUid;
// The panel's strip is its accessible child 1.
constexpr int kStripChild = 1;
// The ROI page's tab, as the strip names it.
constexpr const char* kRoiTabName = "ROI";
// The list's caption while no structure is chosen (IDS_SELECT_ROI).
constexpr const char* kSelectRoiCaption = "Select a region";
// The cine group's position text, which shows once the Tools page is up.
constexpr int kCinePositionTextId = 17922;

// The place on the screen of the strip's tab named `name`; nothing when no tab has that name.
std::optional<ScreenRect> TabNamed(qvtest::Session& session, std::uint64_t strip, const std::string& name,
                                   std::string& seen)
{
    const std::string object = "acc " + std::to_string(strip);
    for (int child = 1;; ++child) {
        Json::Value reply;
        if (!session.Viewer().TryAsk(object + " get_accName --child " + std::to_string(child), reply) ||
            reply["hr"].asInt() != 0)
            return std::nullopt;
        const std::string tab = reply["text"].asString();
        seen += " \"" + tab + "\"";
        if (tab != name)
            continue;
        if (!session.Viewer().TryAsk(object + " accLocation --child " + std::to_string(child), reply) ||
            reply["hr"].asInt() != 0)
            return std::nullopt;
        return qvtest::Session::RectOf(reply);
    }
}

// The panel's shown child that holds a control `id` among its shown descendants; 0 for none.
std::uint64_t ShownChildHolding(qvtest::Session& session, std::uint64_t panel, int id)
{
    Json::Value reply;
    if (!session.Viewer().TryAsk("children " + std::to_string(panel), reply))
        return 0;
    for (const Json::Value& child : reply["children"]) {
        const std::uint64_t window = child["hwnd"].asUInt64();
        if (child["visible"].asBool() && qvtest::FindChildWithId(session, window, id).parent != 0)
            return window;
    }
    return 0;
}

struct ToolsPanel {
    std::uint64_t panel = 0;
    std::uint64_t strip = 0;
    std::uint64_t roiPage = 0;
};
ToolsPanel FindToolsPanel(qvtest::Session& session)
{
    for (const Json::Value& window : session.Descendants(session.Frame())) {
        const std::uint64_t hwnd = window["hwnd"].asUInt64();
        if (thumbnailsviewer::WithoutLineEnd(thumbnailsviewer::NameOf(session, hwnd)) !=
            thumbnailsviewer::kToolsPanelName)
            continue;
        return {hwnd, thumbnailsviewer::AccessibleChildWindow(session, hwnd, kStripChild)};
    }
    return {};
}

TEST(RoiPagesInViewer, TheRoiTabShowsTheListPropertiesAndDrawingGroupsWithoutAStructure)
{
    qvtest::StudyStore store;
    ASSERT_TRUE(qvtest::MakePeterCtStore(store));
    const fs::path screens = qvtest::FreshScreensFolder("roi-pages-viewer-screens");

    qvtest::Session session(store, qvtest::WorkFolder() / "home");
    std::uint64_t view = 0;
    ASSERT_TRUE(qvtest::StartOnStudy(session, store, kPeterCtStudyUid, view));

    // The Tools tab selected, and the panel with its strip, whose tabs include the ROI tab.
    qvtest::ShowToolsPage(session);
    ToolsPanel tools;
    std::optional<ScreenRect> roiTab;
    std::string tabs;
    const bool tabbed = qvtest::WaitUntil([&] {
        tools = FindToolsPanel(session);
        if (tools.strip == 0)
            return false;
        tabs.clear();
        roiTab = TabNamed(session, tools.strip, kRoiTabName, tabs);
        return roiTab.has_value() && roiTab->HasRoom() &&
               qvtest::FindChildWithId(session, session.Frame(), kCinePositionTextId).parent != 0;
    });
    qvtest::TakeScreenshot();
    qvtest::KeepLastScreenshot(screens / "tools-page.png");
    ASSERT_TRUE(tabbed) << "the panel " << tools.panel << " and its strip " << tools.strip << ", whose tabs" << tabs
                        << " hold the ROI tab" << session.Viewer().Log();
    EXPECT_EQ(ShownChildHolding(session, tools.panel, List::IDC_SELECT_ROI), 0u) << "the ROI page is not shown yet";

    // A click in the centre of the ROI tab shows the ROI page.
    qvtest::XDo("mousemove " + qvtest::At(roiTab->Centre()));
    qvtest::XDo("click 1");
    std::uint64_t roiPage = 0;
    const bool roiShown = qvtest::WaitUntil([&] {
        roiPage = ShownChildHolding(session, tools.panel, List::IDC_SELECT_ROI);
        return roiPage != 0;
    });
    qvtest::TakeScreenshot();
    qvtest::KeepLastScreenshot(screens / "roi-page.png");
    ASSERT_TRUE(roiShown) << "a click on the ROI tab at " << roiTab->left << ", " << roiTab->top
                          << " showed no ROI page" << session.Viewer().Log();
    tools.roiPage = roiPage;

    // The three groups, each found by a control of its own on the ROI page.
    qvtest::FoundChild caption;
    qvtest::FoundChild newStructure;
    qvtest::FoundChild freehand;
    const bool groups = qvtest::WaitUntil([&] {
        caption = qvtest::FindChildWithId(session, tools.roiPage, List::IDC_SELECT_ROI);
        newStructure = qvtest::FindChildWithId(session, tools.roiPage, List::IDC_NEW_ROI);
        freehand = qvtest::FindChildWithId(session, tools.roiPage, Drawing::IDC_BTN_FREEHAND);
        return caption.parent != 0 && newStructure.parent != 0 && freehand.parent != 0 &&
               qvtest::FindChildWithId(session, tools.roiPage, Properties::IDC_ROI_NAME).parent != 0;
    });
    ASSERT_TRUE(groups) << "the ROI page shows its list " << caption.parent << ", its drawing group " << freehand.parent
                        << " and its properties" << session.Viewer().Log();
    EXPECT_EQ(caption.child["text"].asString(), kSelectRoiCaption);
    EXPECT_TRUE(newStructure.child["enabled"].asBool()) << "a study is open, so a structure can be made";
    const qvtest::FoundChild administration =
        qvtest::FindChildWithId(session, tools.roiPage, List::IDC_ROI_ADMINISTRATION);
    ASSERT_NE(administration.parent, 0u) << "the list shows its administration button";
    EXPECT_FALSE(administration.child["enabled"].asBool()) << "the open studies hold no structure";
    for (const int id :
         {Drawing::IDC_BTN_FREEHAND, Drawing::IDC_BTN_POLYGON, Drawing::IDC_BTN_MW, Drawing::IDC_BTN_BRUSH}) {
        SCOPED_TRACE(id);
        const Json::Value button = qvtest::VisibleChild(session, freehand.parent, id);
        ASSERT_FALSE(button.isNull());
        EXPECT_FALSE(button["enabled"].asBool()) << "a contour tool needs a structure";
    }

    session.Viewer().Command(session.Frame(), "DO_ACTION", "{\"id\":\"ID_APP_EXIT\",\"post\":true}");
    EXPECT_EQ(session.Viewer().WaitForEnd(), 0) << session.Viewer().Log();
}
}

int main(int argc, char** argv)
{
    return qvtest::RunViewerTests(argc, argv);
}
