// The section view in the viewer the tree builds, on an Xvfb screen of 1280 x 1024: the store's
// 200-slice 512 x 512 CT series (CT_small's picture enlarged four times on every slice, slices
// 1 mm apart) is the volume. The plane command turns the selected image view into a section
// view through an axial plane inside the volume, and the sagittal command turns that view to the
// sagittal plane through the volume's centre. Along the view's centre line the screen shows the
// volume's values there through the view's window, as a reslice of the known slices gives them;
// the view describes itself as a section view. The screenshots stay as PNG files in
// "section-view-viewer-screens" beside this program.
#include "platform/access/AutomationJson.h"
#include "tests/TestProgramPaths.h"
#include "tests/ViewerWithStudy.h"
#include "tests/XvfbSmoke.h"
#include "tests/e2e/ViewerSession.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dctk.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using qvtest::ScreenRect;
using qvtest::Screenshot;
using qvtest::SlicePhantom;

constexpr char kSectionViewType[] = "Section view";

// CT_small's stored pixels (128 x 128), of which every slice of the made series is the picture
// enlarged four times.
std::vector<int> SmallPicture()
{
    DcmFileFormat file;
    const Uint16* pixels = nullptr;
    std::vector<int> picture;
    if (file.loadFile((qvtest::kPydicomFiles + "CT_small.dcm").c_str()).good() &&
        file.getDataset()->findAndGetUint16Array(DCM_PixelData, pixels).good() && pixels != nullptr)
        picture.assign(pixels, pixels + 128 * 128);
    return picture;
}

// The value in Hounsfield units of a slice of the made series at pixel (column, row) of its
// 512 x 512, away from the strips and patches the phantom draws over the picture.
double SliceValue(const std::vector<int>& small, int column, int row)
{
    const int stored =
        small[static_cast<std::size_t>((row / SlicePhantom::kScale) * 128 + column / SlicePhantom::kScale)];
    return stored - 1024.0;
}

// The value between pixel centres (column, row) of a slice, linear in both directions, as a
// reslice samples it.
double Bilinear(const std::vector<int>& small, double column, double row)
{
    const int c0 = std::clamp(static_cast<int>(std::floor(column)), 0, SlicePhantom::kSize - 2);
    const int r0 = std::clamp(static_cast<int>(std::floor(row)), 0, SlicePhantom::kSize - 2);
    const double fc = std::clamp(column - c0, 0.0, 1.0);
    const double fr = std::clamp(row - r0, 0.0, 1.0);
    const double top = SliceValue(small, c0, r0) * (1 - fc) + SliceValue(small, c0 + 1, r0) * fc;
    const double bottom = SliceValue(small, c0, r0 + 1) * (1 - fc) + SliceValue(small, c0 + 1, r0 + 1) * fc;
    return top * (1 - fr) + bottom * fr;
}

// The grey of a value through the linear window function of the file's window.
double WindowGrey(double value)
{
    const double centre = SlicePhantom::kWindowCentre;
    const double width = SlicePhantom::kWindowWidth;
    return std::clamp(((value - (centre - 0.5)) / (width - 1) + 0.5) * 255.0, 0.0, 255.0);
}

struct Corner {
    double x = 0;
    double y = 0;
};

Corner CornerOf(const Json::Value& position, const char* name)
{
    return {position[name]["x"].asDouble(), position[name]["y"].asDouble()};
}

void KeepScreen(const fs::path& folder, const std::string& name)
{
    qvtest::TakeScreenshot();
    qvtest::KeepLastScreenshot(folder / name);
}

TEST(SectionViewInViewer, ThePlaneCommandAndTheSagitalCommandShowTheVolumesSagittalReslice)
{
    const std::vector<int> small = SmallPicture();
    ASSERT_EQ(small.size(), 128u * 128u) << "CT_small's pixels";
    const qvtest::StudyStore store = qvtest::MakeStudyStore(qvtest::WorkFolder() / "store");
    ASSERT_TRUE(fs::exists(store.folder / "DICOMDIR"));
    const fs::path screens = qvtest::BesideThisProgram("section-view-viewer-screens");
    fs::remove_all(screens);
    fs::create_directories(screens);

    qvtest::Session session(store, qvtest::WorkFolder() / "home");
    ASSERT_TRUE(session.Start({"/localstudies", store.folder.string(), "/openstudy", store.seriesStudyUID}));
    const std::uint64_t image = session.SelectedView();
    ASSERT_NE(image, 0u) << "no selected image view" << session.Viewer().Log();
    std::string seen;
    ASSERT_TRUE(session.ShowsSlice(image, 0, seen)) << seen;

    // The axial plane z = 20.3 lies in slice 96 (the slices lie at z = -75.7 + index).
    const std::string reply = session.Viewer().Command(session.Frame(), "DISPLAY_MPR",
                                                       R"({"seriesInstanceUID":")" + store.seriesUID +
                                                           R"(","plane":"0,0,1","planePos":"20.3"})");
    EXPECT_NE(reply.find("\"ok\""), std::string::npos) << reply;
    std::uint64_t view = 0;
    const bool replaced = qvtest::WaitUntil([&] {
        view = session.SelectedView();
        return view != 0 && session.Description(view)["viewState"]["viewType"].asString() == kSectionViewType;
    });
    KeepScreen(screens, "axial.png");
    ASSERT_TRUE(replaced) << "the selected view after the plane command: "
                          << platform::WriteJson(session.Description(view));

    const std::string action = session.Viewer().Command(session.Frame(), "DO_ACTION", R"({"id":"ID_MPR_SAGITTAL"})");
    EXPECT_NE(action.find("\"ok\""), std::string::npos) << action;

    // The sagittal section spans the volume's 512 rows across and its 200 slices down: a bitmap
    // taller than wide.
    Json::Value description;
    const bool sagittal = qvtest::WaitUntil([&] {
        view = session.SelectedView();
        description = session.Description(view);
        const Json::Value& position = description["drawContext"]["bitmapPosition"];
        if (!position.isObject())
            return false;
        const Corner topLeft = CornerOf(position, "TopLeft");
        const Corner topRight = CornerOf(position, "TopRight");
        const Corner bottomRight = CornerOf(position, "BottomRight");
        return bottomRight.y - topRight.y > topRight.x - topLeft.x && topRight.x > topLeft.x;
    });
    KeepScreen(screens, "sagittal.png");
    ASSERT_TRUE(sagittal) << platform::WriteJson(description);
    EXPECT_EQ(description["viewState"]["viewType"].asString(), kSectionViewType);

    const ScreenRect at = session.Location(view);
    ASSERT_TRUE(at.HasRoom());
    const Json::Value& position = description["drawContext"]["bitmapPosition"];
    const Corner topLeft = CornerOf(position, "TopLeft");
    const Corner topRight = CornerOf(position, "TopRight");
    const Corner bottomRight = CornerOf(position, "BottomRight");
    const int row = at.top + at.height / 2;
    ASSERT_GT(row, at.top + topRight.y);
    ASSERT_LT(row, at.top + bottomRight.y);

    // Along the centre line the bitmap runs over the volume's rows; the plane through the centre
    // lies halfway between columns 255 and 256. Only points well inside one of the picture's
    // 4 x 4 blocks are compared: there the screen's own scaling cannot mix in a neighbour.
    const double left = at.left + topLeft.x;
    const double width = topRight.x - topLeft.x;
    const Screenshot shot = qvtest::TakeScreenshot();
    int compared = 0;
    int reported = 0;
    for (int x = static_cast<int>(std::ceil(left)); x < static_cast<int>(left + width); ++x) {
        const double fraction = (x + 0.5 - left) / width;
        const double volumeRow = fraction * SlicePhantom::kSize - 0.5;
        const double inBlock = volumeRow - SlicePhantom::kScale * std::floor(volumeRow / SlicePhantom::kScale);
        if (inBlock < 1.25 || inBlock > 2.25 || volumeRow < SlicePhantom::kPatchRows)
            continue;
        const double expected = WindowGrey(Bilinear(small, 255.5, volumeRow));
        const COLORREF colour = shot.At(x, row);
        ++compared;
        if ((!qvtest::IsGrey(colour) || std::fabs(qvtest::Grey(colour) - expected) > 2.0) && reported++ < 10)
            ADD_FAILURE() << "at (" << x << ", " << row << "), the volume's row " << volumeRow << ": "
                          << qvtest::Hex(colour) << " instead of grey " << expected;
    }
    EXPECT_GT(compared, 100) << "the centre line crosses the picture";

    session.Viewer().Signal(SIGTERM);
    EXPECT_EQ(session.Viewer().WaitForEnd(), 0) << "the viewer did not end with 0 on SIGTERM";
}

}

int main(int argc, char** argv)
{
    return qvtest::RunViewerTests(argc, argv);
}
