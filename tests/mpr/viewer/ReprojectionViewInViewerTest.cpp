// The DRR page in the viewer the tree builds, on an Xvfb screen of 1280 x 1024: the store's
// 200-slice 512 x 512 CT series (CT_small's picture enlarged four times on every slice, slices
// 1 mm apart) is open in the selected image view. The frame's reprojection command shows the
// Sections page with its DRR group; its Update button, pressed through the button's accessible
// object, computes the radiograph from the front and shows it in a new reprojection view in the
// image view's cell. The radiograph is no background: its pixels vary, bright where the rays
// cross the body and dark above the volume, where they cross nothing. The screenshots stay as
// PNG files in "reprojection-view-viewer-screens" beside this program.
#include "platform/access/AutomationJson.h"
#include "tests/TestProgramPaths.h"
#include "tests/ViewerStudySteps.h"
#include "tests/ViewerWithStudy.h"
#include "tests/XvfbSmoke.h"
#include "tests/e2e/ViewerSession.h"
#include "tests/mpr/viewer/StudyStoreInViewer.h"
#include "toolspanel/pages/CToolsDrrTab.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;
using qvtest::ImagePlace;
using qvtest::Screenshot;

constexpr char kReprojectionViewType[] = "Reprojection view";
// The radiograph's film: 256 x 256 pixels over 300 mm, its centre on the volume's centre.
constexpr int kFilm = 256;

void KeepScreen(const fs::path& folder, const std::string& name)
{
    qvtest::TakeScreenshot();
    qvtest::KeepLastScreenshot(folder / name);
}

// The grey of film pixel (x, y) on the screenshot; -1 off the screen or in colour.
int FilmGrey(const Screenshot& shot, const ImagePlace& place, int x, int y)
{
    const POINT at = place.At(x, y);
    if (at.x < 0 || at.y < 0 || at.x >= shot.width || at.y >= shot.height)
        return -1;
    const COLORREF colour = shot.At(at.x, at.y);
    return qvtest::IsGrey(colour) ? qvtest::Grey(colour) : -1;
}

TEST(ReprojectionViewInViewer, TheDrrPagesUpdateShowsARadiographInANewReprojectionView)
{
    const qvtest::StudyStore store = qvtest::MakeStudyStore(qvtest::WorkFolder() / "store");
    ASSERT_TRUE(fs::exists(store.folder / "DICOMDIR"));
    const fs::path screens = qvtest::FreshScreensFolder("reprojection-view-viewer-screens");

    qvtest::Session session(store, qvtest::WorkFolder() / "home");
    std::uint64_t image = 0;
    ASSERT_TRUE(mprtest::StartOnFirstSlice(session, store, image));
    const qvtest::ScreenRect cell = session.Location(image);
    ASSERT_TRUE(cell.HasRoom());

    // The DRR group of the Sections page, as the frame's reprojection command shows it, with its
    // Update button enabled for the open series.
    // One deadline for the run: the page, the computation of 256 x 256 rays through 200 slices
    // of 512 x 512 (slow in the address-checked build) and the painted radiograph.
    const mprtest::Deadline deadline = std::chrono::steady_clock::now() + std::chrono::minutes(3);
    session.Viewer().Command(session.Frame(), "DO_ACTION", R"({"id":"ID_REPROJECTION","post":true})");
    std::uint64_t update = 0;
    const bool offered = qvtest::WaitUntil(deadline, [&] {
        const qvtest::FoundChild found = qvtest::FindChildWithId(session, session.Frame(), CToolsDrrTab::kUpdateId);
        update = found.parent != 0 && found.child["enabled"].asBool() ? found.child["hwnd"].asUInt64() : 0;
        return update != 0;
    });
    KeepScreen(screens, "drr-page.png");
    ASSERT_TRUE(offered) << "no enabled Update button on the DRR page" << session.Viewer().Log();

    const Json::Value pressed = session.Viewer().Ask("acc " + std::to_string(update) + " accDoDefaultAction");
    EXPECT_FALSE(pressed.isNull()) << "the button's default action";

    // The radiograph is computed behind a progress window, then its view takes the image view's
    // cell: the selected view describes itself as a reprojection view where the image view was.
    std::uint64_t view = 0;
    const bool replaced = qvtest::WaitUntil(deadline, [&] {
        view = session.SelectedView();
        return view != 0 && view != image &&
               session.Description(view)["viewState"]["viewType"].asString() == kReprojectionViewType;
    });
    KeepScreen(screens, "computed.png");
    ASSERT_TRUE(replaced) << "the selected view: " << platform::WriteJson(session.Description(view))
                          << session.Viewer().Log();
    const qvtest::ScreenRect at = session.Location(view);
    EXPECT_EQ(at.left, cell.left);
    EXPECT_EQ(at.top, cell.top);
    EXPECT_EQ(at.width, cell.width);
    EXPECT_EQ(at.height, cell.height);

    // Film rows 64 to 191 lie within the volume's 200 mm of height (rays through the body);
    // rows above 32 lie more than 112 mm above its centre, where the rays cross nothing.
    std::optional<ImagePlace> place;
    int body = -1;
    int above = -1;
    int darkest = 255;
    int brightest = 0;
    const bool shown = qvtest::WaitUntil(deadline, [&] {
        place = session.PlaceOf(view, kFilm, kFilm);
        if (!place)
            return false;
        const Screenshot shot = qvtest::TakeScreenshot();
        body = FilmGrey(shot, *place, kFilm / 2, kFilm / 2);
        above = FilmGrey(shot, *place, kFilm / 2, 16);
        darkest = 255;
        brightest = 0;
        for (int x = 8; x < kFilm - 8; x += 4) {
            const int grey = FilmGrey(shot, *place, x, kFilm / 2);
            if (grey < 0)
                return false;
            darkest = std::min(darkest, grey);
            brightest = std::max(brightest, grey);
        }
        return body >= 0 && above >= 0 && body > above + 60 && brightest - darkest > 30;
    });
    KeepScreen(screens, "radiograph.png");
    EXPECT_TRUE(shown) << "the radiograph at its centre " << body << ", above the volume " << above
                       << ", along its middle row " << darkest << " to " << brightest
                       << (place ? "" : " (the view has not painted its bitmap)");

    session.Viewer().Signal(SIGTERM);
    EXPECT_EQ(session.Viewer().WaitForEnd(), 0) << "the viewer did not end with 0 on SIGTERM";
}

}

int main(int argc, char** argv)
{
    return qvtest::RunViewerTests(argc, argv);
}
