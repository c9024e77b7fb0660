// The intensity projection page, the ThreeD page and its rotate group in the viewer the tree
// builds, on an Xvfb screen of 1280 x 1024 with a fresh home: Doe^Peter's CT study of pydicom's
// dicomdirtests (series 4 of two slices and the five-slice series 5) in a store folder made at
// test time and opened from the command line. The frame's projection command shows the Sections
// page with the projection group: its margin reads " 0.0", the region list holds only "None",
// and the margin group is disabled. The frame's 3D command shows the ThreeD page, whose own
// controls that act on a 3D view and whose rotate group are disabled without one.
//
// What this cannot check yet, and why: the viewer has no structures until its ROI subsystem
// comes, so the region list never offers a region and the margin group cannot be enabled (nor
// its slider stepped); the page tab strip gives automation no tabs, so the pages are reached
// through the frame's commands instead of clicks on their tabs; and the viewer registers no
// test of the volumes a projection is computed from, so the projection radios and the start
// button follow the frame's stand-in answer, which this check leaves alone. The screenshots
// stay as PNG files in "mip-page-viewer-screens" beside this program.
#include "platform/access/AutomationJson.h"
#include "tests/TestProgramPaths.h"
#include "tests/ViewerStudySteps.h"
#include "tests/ViewerWithStudy.h"
#include "tests/XvfbSmoke.h"
#include "tests/e2e/StoreFolder.h"
#include "tests/e2e/ViewerSession.h"
#include "toolspanel/pages/CTools3DRotateTab.h"
#include "toolspanel/pages/CTools3DTab.h"
#include "toolspanel/pages/CToolsMipTab.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace mip_page_in_viewer_test {

namespace fs = std::filesystem;

using qvtest::kPeterCtStudyUid;
using Mip = CToolsMipTab;
using ThreeD = CTools3DTab;
using Rotate = CTools3DRotateTab;

// The ThreeD page's controls that act on a 3D view: its rendering settings, its section planes
// and their online link, the correlated structures, the volume's outline, the orbit and the
// cropping cube.
constexpr int kThreeDViewControls[] = {
    ThreeD::IDC_VOLUME_RENDERING_SETTINGS,
    ThreeD::IDC_CHECKAXIAL,
    ThreeD::IDC_CHECKSAGITTAL,
    ThreeD::IDC_CHECKCORONAL,
    ThreeD::IDC_CHECKONLINE,
    ThreeD::IDC_CORRELATED_VOIS,
    ThreeD::IDC_VOLUME,
    ThreeD::IDC_ORBIT_VISIBLE,
    ThreeD::IDC_CROPPING_VOLUME,
};

// The children of `window` by identifier, as the window list gives them.
std::map<int, Json::Value> ChildrenById(qvtest::Session& session, std::uint64_t window)
{
    std::map<int, Json::Value> children;
    Json::Value reply;
    if (!session.Viewer().TryAsk("children " + std::to_string(window), reply))
        return children;
    for (const Json::Value& child : reply["children"])
        children.emplace(static_cast<int>(child["id"].asInt64()), child);
    return children;
}

void KeepScreen(const fs::path& folder, const std::string& name)
{
    qvtest::TakeScreenshot();
    qvtest::KeepLastScreenshot(folder / name);
}

TEST(MipPageInViewer, TheProjectionGroupAndTheRotateGroupShowTheirStateForTheCtStudy)
{
    qvtest::StudyStore store;
    ASSERT_TRUE(qvtest::MakePeterCtStore(store));
    const fs::path screens = qvtest::FreshScreensFolder("mip-page-viewer-screens");

    qvtest::Session session(store, qvtest::WorkFolder() / "home");
    ASSERT_TRUE(session.Start({"--localstudies", store.folder.string(), "--openstudy", kPeterCtStudyUid}));
    ASSERT_NE(session.SelectedView(), 0u) << "no selected image view" << session.Viewer().Log();

    // The projection group, as the menu's projection command shows it.
    session.Viewer().Command(session.Frame(), "DO_ACTION", "{\"id\":\"ID_MIP\",\"post\":true}");
    std::uint64_t page = 0;
    std::map<int, Json::Value> controls;
    const bool shown = qvtest::WaitUntil([&] {
        const qvtest::FoundChild found = qvtest::FindChildWithId(session, session.Frame(), Mip::kMarginTextId);
        page = found.parent;
        controls = page != 0 ? ChildrenById(session, page) : std::map<int, Json::Value>();
        return controls.count(Mip::kMarginTextId) != 0 && controls[Mip::kMarginTextId]["visible"].asBool();
    });
    KeepScreen(screens, "sections-page.png");
    ASSERT_TRUE(shown) << "no projection group shows" << session.Viewer().Log();
    EXPECT_EQ(controls[Mip::kMarginTextId]["text"].asString(), " 0.0");
    EXPECT_EQ(controls[Mip::IDC_CMB_ROI]["text"].asString(), "None");
    for (const int id : {Mip::IDC_CMB_ROI, Mip::IDC_LBL_MARGIN, Mip::kMarginTextId, Mip::IDC_SLD_MARGIN}) {
        SCOPED_TRACE(id);
        ASSERT_EQ(controls.count(id), 1u);
        EXPECT_TRUE(controls[id]["visible"].asBool());
        EXPECT_FALSE(controls[id]["enabled"].asBool()) << "no structure is open: nothing limits the projection";
    }

    // The ThreeD page, as the menu's 3D command shows it: without a 3D view neither its own
    // controls that act on one nor its rotate group can do anything.
    session.Viewer().Command(session.Frame(), "DO_ACTION", "{\"id\":\"ID_3D\",\"post\":true}");
    std::map<int, Json::Value> page3D;
    const bool threeD = qvtest::WaitUntil([&] {
        const std::uint64_t rotate = qvtest::FindChildWithId(session, session.Frame(), Rotate::IDC_3D_ROTATE_0).parent;
        controls = rotate != 0 ? ChildrenById(session, rotate) : std::map<int, Json::Value>();
        const std::uint64_t own = qvtest::FindChildWithId(session, session.Frame(), ThreeD::IDC_CREATE_3D_VIEW).parent;
        page3D = own != 0 ? ChildrenById(session, own) : std::map<int, Json::Value>();
        return controls.count(Rotate::IDC_3D_ROTATE_0) != 0 && page3D.count(ThreeD::IDC_CREATE_3D_VIEW) != 0;
    });
    KeepScreen(screens, "threed-page.png");
    ASSERT_TRUE(threeD) << "no ThreeD page shows" << session.Viewer().Log();
    std::vector<int> disabled{Rotate::IDC_VIEW_DIRECTION, Rotate::IDC_RADIO_SCREEN, Rotate::IDC_RADIO_PATIENT};
    for (int index = 0; index < Rotate::kTurnButtons; ++index)
        disabled.push_back(Rotate::IDC_3D_ROTATE_0 + index);
    for (const int id : disabled) {
        SCOPED_TRACE("rotate group " + std::to_string(id));
        ASSERT_EQ(controls.count(id), 1u);
        EXPECT_TRUE(controls[id]["visible"].asBool());
        EXPECT_FALSE(controls[id]["enabled"].asBool());
    }
    for (const int id : kThreeDViewControls) {
        SCOPED_TRACE("ThreeD page " + std::to_string(id));
        ASSERT_EQ(page3D.count(id), 1u);
        EXPECT_FALSE(page3D[id]["enabled"].asBool());
    }

    session.Viewer().Command(session.Frame(), "DO_ACTION", "{\"id\":\"ID_APP_EXIT\",\"post\":true}");
    EXPECT_EQ(session.Viewer().WaitForEnd(), 0) << session.Viewer().Log();
}
}

int main(int argc, char** argv)
{
    return qvtest::RunViewerTests(argc, argv);
}
