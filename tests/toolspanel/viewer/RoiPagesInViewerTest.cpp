// The ROI page in the viewer the tree builds, on an Xvfb screen of 1280 x 1024 with a fresh home:
// Doe^Peter's CT study of pydicom's dicomdirtests (series 4 of two slices and the five-slice
// series 5) in a store folder made at test time and opened from the command line. A series with
// plane geometry brings the ROI tab into the panel's strip; a click on it shows the page with its
// list, properties and drawing groups. No structure is open: the list's choice button reads its
// caption ("Select a region"), the four contour tools that draw (freehand, polygon, magic wand,
// brush) are disabled, and the button of a new structure is enabled (a study is open). The
// administration button follows the frame's rule, which wants structures in the open studies, so
// it is left out here.
//
// How the tab is found: the strip gives automation no rectangles of its tabs, so they are found
// as the cine page's check finds its Measurements tab. With the Tools tab selected, the tabs lie
// below it one pitch apart in the order of the panel's pages; each is clicked in turn until the
// ROI page shows. The screenshots stay as PNG files in "roi-pages-viewer-screens" beside this
// program.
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

constexpr char kPeterCtStudyUid[] = "1.3.6.1.4.1.5962.1.1.0.0.0.1194734704.16302.0.1";
// The panel's strip is its accessible child 1; its pages follow from child 2 in page order, the
// ROI page (7) being child 9.
constexpr int kStripChild = 1;
constexpr int kRoiPageChild = 9;
// The list's caption while no structure is chosen (IDS_SELECT_ROI).
constexpr const char* kSelectRoiCaption = "Select a region";
// The cine group's position text, which shows once the Tools page is up.
constexpr int kCinePositionTextId = 17922;

// Rows of the screen, from `top` up to `bottom`.
struct Rows {
    int top = 0;
    int bottom = 0;
    int Length() const { return bottom - top; }
    bool operator==(const Rows&) const = default;
};

// The rows of the strip's selected tab: the strip frames the selected tab in the text colour and
// draws every other tab on its face, so down its first column only the selected tab's frame
// differs from the face its last column shows. Nothing while the column shows no such stretch,
// or more than one.
std::optional<Rows> SelectedTabRows(const qvtest::Screenshot& shot, const ScreenRect& strip)
{
    std::optional<Rows> found;
    int from = -1;
    for (int y = strip.top; y <= strip.Bottom(); ++y) {
        const bool framed = y < strip.Bottom() && shot.At(strip.left, y) != shot.At(strip.Right() - 1, y);
        if (framed && from < 0)
            from = y;
        if (!framed && from >= 0) {
            if (found)
                return std::nullopt;
            found = Rows{from, y};
            from = -1;
        }
    }
    return found;
}

// Whether the child `window` of `parent` is visible; nothing when the list does not hold it.
std::optional<bool> ChildShown(qvtest::Session& session, std::uint64_t parent, std::uint64_t window)
{
    Json::Value reply;
    if (!session.Viewer().TryAsk("children " + std::to_string(parent), reply))
        return std::nullopt;
    for (const Json::Value& child : reply["children"])
        if (child["hwnd"].asUInt64() == window)
            return child["visible"].asBool();
    return std::nullopt;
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
        return {hwnd, thumbnailsviewer::AccessibleChildWindow(session, hwnd, kStripChild),
                thumbnailsviewer::AccessibleChildWindow(session, hwnd, kRoiPageChild)};
    }
    return {};
}

TEST(RoiPagesInViewer, TheRoiTabShowsTheListPropertiesAndDrawingGroupsWithoutAStructure)
{
    qvtest::StudyStore store;
    store.folder = qvtest::WorkFolder() / "store";
    const fs::path peter = fs::path(qvtest::kPydicomFiles) / "dicomdirtests" / "98892001";
    std::vector<e2etest::StoreFile> files;
    for (const char* series : {"CT2N", "CT5N"})
        for (const auto& entry : fs::directory_iterator(peter / series))
            files.push_back({entry.path(), std::string(series) + entry.path().filename().string()});
    ASSERT_EQ(files.size(), 7u) << "pydicom's dicomdirtests are missing";
    ASSERT_TRUE(e2etest::MakeStoreFolder(store.folder, "PETER", files));
    const fs::path screens = qvtest::FreshScreensFolder("roi-pages-viewer-screens");

    qvtest::Session session(store, qvtest::WorkFolder() / "home");
    std::uint64_t view = 0;
    ASSERT_TRUE(qvtest::StartOnStudy(session, store, kPeterCtStudyUid, view));

    // The Tools tab selected, and the panel with its strip and its ROI page.
    qvtest::ShowToolsPage(session);
    ToolsPanel tools;
    ScreenRect strip;
    std::optional<Rows> toolsTab;
    const bool tabbed = qvtest::WaitUntil([&] {
        tools = FindToolsPanel(session);
        if (tools.strip == 0 || tools.roiPage == 0)
            return false;
        strip = session.Location(tools.strip);
        toolsTab = SelectedTabRows(qvtest::TakeScreenshot(), strip);
        return toolsTab.has_value() &&
               qvtest::FindChildWithId(session, session.Frame(), kCinePositionTextId).parent != 0;
    });
    qvtest::TakeScreenshot();
    qvtest::KeepLastScreenshot(screens / "tools-page.png");
    ASSERT_TRUE(tabbed) << "the panel " << tools.panel << ", its strip " << tools.strip << " and ROI page "
                        << tools.roiPage << ", and a selected tab" << session.Viewer().Log();
    ASSERT_EQ(ChildShown(session, tools.panel, tools.roiPage), false);

    // The tabs below the Tools tab, clicked in turn until the ROI page shows; each click waits
    // until the strip draws that tab as the selected one.
    constexpr int kTabGap = 2;
    const int pitch = toolsTab->Length() + kTabGap;
    const int tabThickness = strip.width - 3;
    bool roiShown = false;
    std::string clicked;
    for (int below = 1; !roiShown && toolsTab->bottom + below * pitch <= strip.Bottom(); ++below) {
        const Rows tab{toolsTab->top + below * pitch, toolsTab->bottom + below * pitch};
        clicked += " " + std::to_string(tab.top) + "-" + std::to_string(tab.bottom);
        qvtest::XDo("mousemove " + qvtest::At(POINT{strip.left + tabThickness / 2, (tab.top + tab.bottom) / 2}));
        qvtest::XDo("click 1");
        if (!qvtest::WaitUntil([&] { return SelectedTabRows(qvtest::TakeScreenshot(), strip) == tab; }))
            break;
        roiShown = ChildShown(session, tools.panel, tools.roiPage) == true;
    }
    qvtest::TakeScreenshot();
    qvtest::KeepLastScreenshot(screens / "roi-page.png");
    ASSERT_TRUE(roiShown) << "no click on the tabs at rows" << clicked << " showed the ROI page";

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
