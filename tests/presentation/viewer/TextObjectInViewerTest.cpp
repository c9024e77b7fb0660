// A presentation state's text annotation in the viewer the tree builds, on an Xvfb screen of
// 1280 x 1024: a store folder of pydicom's CT_small and the state made with DCMTK (the text in
// magenta in a box of image pixels, its shown anchor inside the box), with the DICOMDIR that
// dcmmkdir writes, the study opened from the command line. The pane's image view fits the
// 128-pixel image into the centred square of its shorter side; the view's magenta, text and
// leader alike, lies inside the box mapped onto that square, give or take the two pixels a
// blended edge and the view's rounding of the image's place may add. The screenshots stay as PNG
// files in "text-object-viewer-screens" beside this program.
#include "tests/TestProgramPaths.h"
#include "tests/ViewerWithStudy.h"
#include "tests/XvfbSmoke.h"
#include "tests/e2e/StoreFolder.h"
#include "tests/e2e/ViewerSession.h"
#include "tests/presentation/textobject/TextObjectState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using qvtest::ScreenRect;
using qvtest::Screenshot;

struct Ink {
    int magenta = 0;
    int outside = 0;
    std::string firstOutside;
};

// The magenta pixels of the screenshot within `view`, and those of them outside `box`.
Ink MagentaOf(const Screenshot& shot, const ScreenRect& view, const RECT& box)
{
    Ink ink;
    for (int y = std::max(view.top, 0); y < std::min(view.Bottom(), shot.height); ++y)
        for (int x = std::max(view.left, 0); x < std::min(view.Right(), shot.width); ++x) {
            if (!textobjectstate::IsMagenta(shot.At(x, y)))
                continue;
            ++ink.magenta;
            if (x >= box.left && x < box.right && y >= box.top && y < box.bottom)
                continue;
            if (ink.outside++ == 0)
                ink.firstOutside =
                    "(" + std::to_string(x) + ", " + std::to_string(y) + ") " + qvtest::Hex(shot.At(x, y));
        }
    return ink;
}

// The state's box on the screen: its image corners mapped onto the centred square of the view's
// shorter side, which shows the whole image, grown by `grown` pixels on every side.
RECT BoxOnFittedImage(const ScreenRect& view, int grown)
{
    const int side = std::min(view.width, view.height);
    const double scale = static_cast<double>(side) / textobjectstate::kImageSide;
    const double left = view.left + (view.width - side) / 2.0;
    const double top = view.top + (view.height - side) / 2.0;
    const auto at = [&](double origin, float coordinate) { return origin + coordinate * scale; };
    return RECT{static_cast<LONG>(std::floor(at(left, textobjectstate::kBoxTopLeft.x))) - grown,
                static_cast<LONG>(std::floor(at(top, textobjectstate::kBoxTopLeft.y))) - grown,
                static_cast<LONG>(std::ceil(at(left, textobjectstate::kBoxBottomRight.x))) + grown,
                static_cast<LONG>(std::ceil(at(top, textobjectstate::kBoxBottomRight.y))) + grown};
}

// The last screenshot's part that `view` covers, kept as a PNG file.
void KeepViewOfLastScreenshot(const ScreenRect& view, const fs::path& kept)
{
    int status = 0;
    const std::string output = qvtest::Run(
        "convert -size " + std::to_string(qvtest::kScreenWidth) + "x" + std::to_string(qvtest::kScreenHeight) +
            " -depth 8 rgb:'" + qvtest::ScreenshotFile().string() + "' -crop " + std::to_string(view.width) + "x" +
            std::to_string(view.height) + "+" + std::to_string(view.left) + "+" + std::to_string(view.top) +
            " +repage png:'" + kept.string() + "'",
        status);
    EXPECT_EQ(status, 0) << output;
}

TEST(TextObjectInViewer, TheStatesMagentaTextAndLeaderShowInsideTheBoxOverTheFittedImage)
{
    editedstates::StateFolder states("text-object-viewer");
    const editedstates::EditedState state = states.Make("text", "CT_small.dcm", textobjectstate::AddTextObject);
    ASSERT_EQ(state.problem, "");
    const std::string image = qvtest::kPydicomFiles + "CT_small.dcm";
    qvtest::StudyStore store;
    store.folder = qvtest::WorkFolder() / "store";
    store.ctSmallStudyUID = qvtest::detail::StudyUIDOf(image);
    ASSERT_FALSE(store.ctSmallStudyUID.empty());
    ASSERT_TRUE(e2etest::MakeStoreFolder(store.folder, "SMALL", {{image, "CTSMALL"}, {state.path, "CTSTATE"}}));
    const fs::path screens = qvtest::BesideThisProgram("text-object-viewer-screens");
    fs::remove_all(screens);
    fs::create_directories(screens);

    qvtest::Session session(store, qvtest::WorkFolder() / "home");
    ASSERT_TRUE(session.Start({"/localstudies", store.folder.string(), "/openstudy", store.ctSmallStudyUID}));
    const std::uint64_t view = session.SelectedView();
    ASSERT_NE(view, 0u) << "no selected image view";

    // The state may come after the image: first the magenta, then what the screen shows once it
    // stops changing, with the view's place read again then.
    const bool inked = qvtest::WaitUntil(
        [&] { return MagentaOf(qvtest::TakeScreenshot(), session.Location(view), RECT{}).magenta > 0; });
    Screenshot shot = qvtest::TakeScreenshot();
    qvtest::WaitUntil([&] {
        Screenshot next = qvtest::TakeScreenshot();
        const bool same = next.rgb == shot.rgb;
        shot = std::move(next);
        return same;
    });
    const ScreenRect place = session.Location(view);
    qvtest::KeepLastScreenshot(screens / "text-object-screen.png");
    KeepViewOfLastScreenshot(place, screens / "text-object-view.png");
    ASSERT_TRUE(inked) << "no magenta in the view " << place.left << ", " << place.top << " " << place.width << "x"
                       << place.height << session.Viewer().Log();
    ASSERT_TRUE(place.HasRoom());

    const RECT box = BoxOnFittedImage(place, 2);
    const Ink ink = MagentaOf(shot, place, box);
    // The text alone, at the largest size of 3 % of the displayed area, inks more than this.
    EXPECT_GE(ink.magenta, 100);
    EXPECT_EQ(ink.outside, 0) << "of " << ink.magenta << " magenta pixels outside the box " << box.left << ", "
                              << box.top << " - " << box.right << ", " << box.bottom << ", the first "
                              << ink.firstOutside;
}

}

int main(int argc, char** argv)
{
    return qvtest::RunViewerTests(argc, argv);
}
