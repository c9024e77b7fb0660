// The intensity projection page and the ThreeD page's rotate group in the viewer the tree builds,
// on an Xvfb screen of 1280 x 1024 with a fresh home: Doe^Peter's CT study of pydicom's
// dicomdirtests (series 4 of two slices and the five-slice series 5) in a store folder made at
// test time and opened from the command line. The frame's projection command shows the Sections
// page with the projection group: its margin reads " 0.0", the region list holds only "None"
// (no structures are open), and without a region the margin group is disabled. The frame's 3D
// command shows the ThreeD page, whose rotate group is disabled without a 3D view. The
// screenshots stay as PNG files in "mip-page-viewer-screens" beside this program.
#include "platform/access/AutomationJson.h"
#include "tests/TestProgramPaths.h"
#include "tests/ViewerStudySteps.h"
#include "tests/ViewerWithStudy.h"
#include "tests/XvfbSmoke.h"
#include "tests/e2e/StoreFolder.h"
#include "tests/e2e/ViewerSession.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace mip_page_in_viewer_test {

namespace fs = std::filesystem;

constexpr char kPeterCtStudyUid[] = "1.3.6.1.4.1.5962.1.1.0.0.0.1194734704.16302.0.1";
// The projection page's margin value, region list, margin label and slider (the template static
// 17828, IDC_CMB_ROI, IDC_LBL_MARGIN, IDC_SLD_MARGIN).
constexpr int kMarginTextId = 17828;
constexpr int kRegionListId = 3079;
constexpr int kMarginLabelId = 17827;
constexpr int kMarginSliderId = 1016;
// The rotate group's first turn button, its radios and its view-direction drop-down.
constexpr int kFirstTurnId = 17995;
constexpr int kTurnButtons = 6;
constexpr int kRadioIds[] = {17993, 17994};
constexpr int kViewDirectionId = 3079;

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
    store.folder = qvtest::WorkFolder() / "store";
    const fs::path peter = fs::path(qvtest::kPydicomFiles) / "dicomdirtests" / "98892001";
    std::vector<e2etest::StoreFile> files;
    for (const char* series : {"CT2N", "CT5N"})
        for (const auto& entry : fs::directory_iterator(peter / series))
            files.push_back({entry.path(), std::string(series) + entry.path().filename().string()});
    ASSERT_EQ(files.size(), 7u) << "pydicom's dicomdirtests are missing";
    ASSERT_TRUE(e2etest::MakeStoreFolder(store.folder, "PETER", files));
    const fs::path screens = qvtest::FreshScreensFolder("mip-page-viewer-screens");

    qvtest::Session session(store, qvtest::WorkFolder() / "home");
    ASSERT_TRUE(session.Start({"--localstudies", store.folder.string(), "--openstudy", kPeterCtStudyUid}));
    ASSERT_NE(session.SelectedView(), 0u) << "no selected image view" << session.Viewer().Log();

    // The projection group, as the menu's projection command shows it.
    session.Viewer().Command(session.Frame(), "DO_ACTION", "{\"id\":\"ID_MIP\",\"post\":true}");
    std::uint64_t page = 0;
    std::map<int, Json::Value> controls;
    const bool shown = qvtest::WaitUntil([&] {
        const qvtest::FoundChild found = qvtest::FindChildWithId(session, session.Frame(), kMarginTextId);
        page = found.parent;
        controls = page != 0 ? ChildrenById(session, page) : std::map<int, Json::Value>();
        return controls.count(kMarginTextId) != 0 && controls[kMarginTextId]["visible"].asBool();
    });
    KeepScreen(screens, "sections-page.png");
    ASSERT_TRUE(shown) << "no projection group shows" << session.Viewer().Log();
    EXPECT_EQ(controls[kMarginTextId]["text"].asString(), " 0.0");
    EXPECT_EQ(controls[kRegionListId]["text"].asString(), "None");
    for (const int id : {kRegionListId, kMarginLabelId, kMarginTextId, kMarginSliderId}) {
        SCOPED_TRACE(id);
        ASSERT_EQ(controls.count(id), 1u);
        EXPECT_TRUE(controls[id]["visible"].asBool());
        EXPECT_FALSE(controls[id]["enabled"].asBool()) << "no structure is open: nothing limits the projection";
    }

    // The ThreeD page, as the menu's 3D command shows it: without a 3D view its rotate group
    // cannot turn anything.
    session.Viewer().Command(session.Frame(), "DO_ACTION", "{\"id\":\"ID_3D\",\"post\":true}");
    std::uint64_t rotate = 0;
    const bool threeD = qvtest::WaitUntil([&] {
        rotate = qvtest::FindChildWithId(session, session.Frame(), kFirstTurnId).parent;
        controls = rotate != 0 ? ChildrenById(session, rotate) : std::map<int, Json::Value>();
        return controls.count(kFirstTurnId) != 0;
    });
    KeepScreen(screens, "threed-page.png");
    ASSERT_TRUE(threeD) << "no rotate group shows" << session.Viewer().Log();
    std::vector<int> disabled{kViewDirectionId, kRadioIds[0], kRadioIds[1]};
    for (int index = 0; index < kTurnButtons; ++index)
        disabled.push_back(kFirstTurnId + index);
    for (const int id : disabled) {
        SCOPED_TRACE(id);
        ASSERT_EQ(controls.count(id), 1u);
        EXPECT_TRUE(controls[id]["visible"].asBool());
        EXPECT_FALSE(controls[id]["enabled"].asBool());
    }

    session.Viewer().Command(session.Frame(), "DO_ACTION", "{\"id\":\"ID_APP_EXIT\",\"post\":true}");
    EXPECT_EQ(session.Viewer().WaitForEnd(), 0) << session.Viewer().Log();
}
}

int main(int argc, char** argv)
{
    return qvtest::RunViewerTests(argc, argv);
}
