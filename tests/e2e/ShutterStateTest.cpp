// A presentation state's display shutter in the real viewer: pydicom's MR_small and dcmpsmk's
// state of it given a rectangular shutter that leaves only the image's right half open (columns
// 33 to 64 of 64, every row; Shutter Presentation Value 0), in a store folder of their own,
// opened as a user opens the study. On the screen the left half of the view's image area is
// black, also where the image is bright, and the right half shows the image's greys as DCMTK's
// dcmp2pgm renders the image through the state (the toolkit leaves shutters to the display, so
// its rendering is the unshut picture under the state's window).
#include "tests/ViewerWithStudy.h"
#include "tests/XvfbSmoke.h"
#include "tests/e2e/MeasurementOnScreen.h"
#include "tests/e2e/StoreFolder.h"
#include "tests/e2e/ViewerEndToEnd.h"
#include "tests/e2e/ViewerSession.h"
#include "tests/presentation/ToolkitRendering.h"
#include "tests/presentation/annotationmodule/EditedPresentationStates.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dctk.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace e2e_shutter {

namespace fs = std::filesystem;

constexpr int kSide = 64;

std::string StudyUidOf(const fs::path& image)
{
    DcmFileFormat file;
    OFString uid;
    if (file.loadFile(image.c_str()).good())
        file.getDataset()->findAndGetOFString(DCM_StudyInstanceUID, uid);
    return uid.c_str();
}

// The largest and smallest grey of the rendering round (x, y), one pixel each way.
int SpreadAround(const toolkitrendering::GreyPicture& picture, int x, int y)
{
    int low = 255;
    int high = 0;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const int grey = picture.At(std::clamp(x + dx, 0, kSide - 1), std::clamp(y + dy, 0, kSide - 1));
            low = std::min(low, grey);
            high = std::max(high, grey);
        }
    return high - low;
}

}

using qvtest::ViewerEndToEnd;

TEST_F(ViewerEndToEnd, APresentationStatesRectangularShutterBlacksOutTheImagesLeftHalf)
{
    using namespace e2e_shutter;
    const fs::path work = qvtest::WorkFolder() / "shutter-files";
    fs::create_directories(work);
    const fs::path image = fs::path(editedstates::kPydicomFiles) / "MR_small.dcm";
    editedstates::StateFolder folder("e2e-shutter");
    const editedstates::EditedState state = folder.Make("right-half-open", image.string(), [](DcmDataset& data) {
        return data.putAndInsertString(DCM_ShutterShape, "RECTANGULAR").good() &&
               data.putAndInsertString(DCM_ShutterLeftVerticalEdge, "33").good() &&
               data.putAndInsertString(DCM_ShutterRightVerticalEdge, "64").good() &&
               data.putAndInsertString(DCM_ShutterUpperHorizontalEdge, "1").good() &&
               data.putAndInsertString(DCM_ShutterLowerHorizontalEdge, "64").good() &&
               data.putAndInsertUint16(DCM_ShutterPresentationValue, 0).good();
    });
    ASSERT_EQ(state.problem, "");
    const toolkitrendering::GreyPicture rendered =
        toolkitrendering::RenderWithToolkit(image.string(), state.path, (work / "right-half-open.pgm").string());
    ASSERT_EQ(rendered.width, kSide);
    ASSERT_EQ(rendered.height, kSide);

    ASSERT_TRUE(e2etest::MakeStoreFolder(work / "store", "SHUTTER", {{image, "IMAGE"}, {state.path, "STATE"}}));
    qvtest::StudyStore studies;
    studies.folder = work / "store";
    qvtest::Session session(studies, qvtest::WorkFolder() / "shutter");
    ASSERT_TRUE(session.Start({"/localstudies", studies.folder.string(), "/openstudy", StudyUidOf(image)}));
    const std::uint64_t view = session.SelectedView();
    ASSERT_NE(view, 0u) << "no selected image view";
    std::optional<qvtest::ImagePlace> place;
    qvtest::WaitUntil([&] { return (place = session.PlaceOf(view, kSide, kSide)).has_value(); });
    if (!place) {
        qvtest::KeepScreenNow("presentation-shutter-unplaced");
        FAIL() << "the view never placed its bitmap";
    }
    // Away from the shutter's edge (column 32, 0-based) by two pixels on either side, and on
    // the open side only where the rendering is even round the probe, so that the view's
    // interpolation between image pixels stays within the tolerance.
    struct Probe {
        int x;
        int y;
        POINT at;
    };
    std::vector<Probe> probes;
    std::vector<POINT> points;
    for (int y = 1; y < kSide - 1; y += 2)
        for (int x = 1; x < kSide - 1; x += 2)
            if (x < 30 || x > 34) {
                probes.push_back({x, y, place->At(x, y)});
                points.push_back(probes.back().at);
            }
    const std::optional<qvtest::Screenshot> settled = qvtest::SettledScreenshot(points, 1);
    qvtest::KeepScreenNow("presentation-shutter-right-half");
    ASSERT_TRUE(settled) << "the screen never stopped changing";
    const qvtest::Screenshot& shot = *settled;

    int brightShut = 0;
    int openSeen = 0;
    std::string report;
    for (const auto& [x, y, at] : probes) {
        ASSERT_TRUE(at.x >= 0 && at.y >= 0 && at.x < shot.width && at.y < shot.height);
        const int shown = qvtest::Grey(shot.At(at.x, at.y));
        const int wanted = rendered.At(x, y);
        if (x < 32) {
            if (shown > 8)
                report += " shut (" + std::to_string(x) + ", " + std::to_string(y) + ") shows " + std::to_string(shown);
            if (wanted > 60)
                ++brightShut;
        } else if (SpreadAround(rendered, x, y) <= 24) {
            if (std::abs(shown - wanted) > 16)
                report += " open (" + std::to_string(x) + ", " + std::to_string(y) + ") shows " +
                          std::to_string(shown) + " for " + std::to_string(wanted);
            if (wanted > 60)
                ++openSeen;
        }
    }
    EXPECT_EQ(report, "");
    // The probes see both halves where the image is bright.
    EXPECT_GT(brightShut, 40);
    EXPECT_GT(openSeen, 40);
}
