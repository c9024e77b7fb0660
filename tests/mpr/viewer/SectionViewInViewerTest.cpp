// The section view in the viewer the tree builds, on an Xvfb screen of 1280 x 1024: the store's
// 200-slice 512 x 512 CT series (CT_small's picture enlarged four times on every slice, slices
// 1 mm apart, the slice number in the blocks of its side strips) is the volume. The plane command
// turns the selected image view into a section view through an axial plane inside the volume;
// one to one, the screen shows the slice that plane lies in. The sagittal command turns that view
// to the sagittal plane through the volume's centre: along the view's centre line the screen
// shows the volume's values there through the file's window, as the known slices give them. The
// view describes itself as a section view. Three wheel notches over the axial view move its plane
// three rounded depth steps deeper, as its description and the screen show. In the orthogonal
// MPR area a drag of the sagittal line across the axial view moves the sagittal plane. The
// screenshots stay as PNG files in "section-view-viewer-screens", "section-view-wheel-screens"
// and "section-line-drag-screens" beside this program.
#include "platform/access/AutomationJson.h"
#include "tests/TestProgramPaths.h"
#include "tests/ViewerStudySteps.h"
#include "tests/ViewerWithStudy.h"
#include "tests/XvfbSmoke.h"
#include "tests/e2e/ViewerSession.h"
#include "tests/mpr/viewer/StudyStoreInViewer.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dctk.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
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

// The section view's overlays cross its middle row near the left and right edges: the edge
// letters of the orientation and the ruler's scale. The probes of the picture keep clear of them.
constexpr int kEdgeOverlayBand = 32;

bool ClearOfEdgeOverlays(int x, int left, int right)
{
    return x >= left + kEdgeOverlayBand && x < right - kEdgeOverlayBand;
}

// Waits until the screen's pixel at each probe x of row y is grey, within 2 of the expected grey
// of the volume's row that x shows; false after the wait, with the first mismatches written out.
bool WaitForRowGreys(const std::vector<int>& probes, int y, const std::function<double(int)>& volumeRow,
                     const std::function<double(double)>& expected, std::string& mismatches)
{
    return qvtest::WaitUntil([&] {
        const Screenshot shot = qvtest::TakeScreenshot();
        mismatches.clear();
        int reported = 0;
        for (const int x : probes) {
            const COLORREF colour = shot.At(x, y);
            const double grey = expected(volumeRow(x));
            if (qvtest::IsGrey(colour) && std::fabs(qvtest::Grey(colour) - grey) <= 2.0)
                continue;
            if (reported++ < 10)
                mismatches += "\n  (" + std::to_string(x) + ", " + std::to_string(y) + "), the volume's row " +
                              std::to_string(volumeRow(x)) + ": " + qvtest::Hex(colour) + " instead of grey " +
                              std::to_string(grey);
        }
        return reported == 0;
    });
}

void KeepScreen(const fs::path& folder, const std::string& name)
{
    qvtest::TakeScreenshot();
    qvtest::KeepLastScreenshot(folder / name);
}

// The plane command's axial plane z = 20.3, which lies in slice 96 (the slices lie at
// z = -75.7 + index): the selected view once it became a section view; 0 after a failure.
std::uint64_t ShowAxialSection(qvtest::Session& session, const qvtest::StudyStore& store)
{
    const std::string reply = session.Viewer().Command(session.Frame(), "DISPLAY_MPR",
                                                       R"({"seriesInstanceUID":")" + store.seriesUID +
                                                           R"(","plane":"0,0,1","planePos":"20.3"})");
    EXPECT_NE(reply.find("\"ok\""), std::string::npos) << reply;
    std::uint64_t view = 0;
    const bool replaced = qvtest::WaitUntil([&] {
        view = session.SelectedView();
        return view != 0 && session.Description(view)["viewState"]["viewType"].asString() == kSectionViewType;
    });
    if (!replaced) {
        ADD_FAILURE() << "the selected view after the plane command: "
                      << platform::WriteJson(session.Description(view));
        return 0;
    }
    return view;
}

TEST(SectionViewInViewer, ThePlaneCommandsAxialPlaneAndTheSagittalCommandShowTheVolumesReslices)
{
    const std::vector<int> small = SmallPicture();
    ASSERT_EQ(small.size(), 128u * 128u) << "CT_small's pixels";
    const qvtest::StudyStore store = qvtest::MakeStudyStore(qvtest::WorkFolder() / "store");
    ASSERT_TRUE(fs::exists(store.folder / "DICOMDIR"));
    const fs::path screens = qvtest::FreshScreensFolder("section-view-viewer-screens");

    qvtest::Session session(store, qvtest::WorkFolder() / "home");
    std::uint64_t image = 0;
    ASSERT_TRUE(mprtest::StartOnFirstSlice(session, store, image));

    const std::uint64_t view = ShowAxialSection(session, store);
    ASSERT_NE(view, 0u);
    const ScreenRect at = session.Location(view);
    ASSERT_TRUE(at.HasRoom());
    const double middle = at.left + at.width / 2.0;
    const double middleY = at.top + at.height / 2.0;

    // One screen pixel per section pixel, the section centred in the view. The axial section is
    // the slice's 512 x 512 as the image view showed it, and the blocks in its strips name the
    // slice the plane lies in.
    const std::string oneToOne =
        session.Viewer().Command(session.Frame(), "DO_ACTION", R"({"id":"ID_1_TO_1_SHORTCUT"})");
    EXPECT_NE(oneToOne.find("\"ok\""), std::string::npos) << oneToOne;
    const qvtest::ImagePlace axialPlace{middle - SlicePhantom::kSize / 2.0, middleY - SlicePhantom::kSize / 2.0, 1.0,
                                        1.0};
    int axialSlice = -1;
    const bool axial = qvtest::WaitUntil([&] {
        axialSlice = qvtest::SliceOnScreen(qvtest::TakeScreenshot(), axialPlace);
        return axialSlice == 96;
    });
    KeepScreen(screens, "axial.png");
    EXPECT_TRUE(axial) << "the screen shows slice " << axialSlice << " of the axial plane z = 20.3, not 96";

    const std::string action = session.Viewer().Command(session.Frame(), "DO_ACTION", R"({"id":"ID_MPR_SAGITTAL"})");
    EXPECT_NE(action.find("\"ok\""), std::string::npos) << action;
    EXPECT_EQ(session.Description(view)["viewState"]["viewType"].asString(), kSectionViewType);

    // The sagittal section samples the plane at the finest spacing of the volume, the slices'
    // pixel spacing, with the patient's front on the left and the back (+y, the slices' rows) on
    // the right; one to one, the screen column x lies at the volume's row 255.5 + (x + 0.5 - the view's centre), whatever the
    // view's height cuts off above and below. The plane through the centre lies halfway between
    // the volume's columns 255 and 256.
    const auto volumeRow = [&](int x) { return (SlicePhantom::kSize - 1) / 2.0 + (x + 0.5 - middle); };
    const auto expected = [&](double row) { return WindowGrey(Bilinear(small, 255.5, row)); };
    // Only points where the reference is flat a pixel and more to either side are compared: the
    // section's pixels may lie up to half a pixel off the volume's and its centre half a pixel off
    // the view's.
    std::vector<int> probes;
    for (int x = at.left; x < at.Right(); ++x) {
        const double row = volumeRow(x);
        if (row < 1.5 || row > SlicePhantom::kSize - 2.5 || !ClearOfEdgeOverlays(x, at.left, at.Right()))
            continue;
        const double grey = expected(row);
        if (std::fabs(expected(row - 1.25) - grey) < 0.5 && std::fabs(expected(row + 1.25) - grey) < 0.5)
            probes.push_back(x);
    }
    ASSERT_GT(probes.size(), 100u) << "the centre line crosses the picture";
    const int y = at.Centre().y;
    std::string mismatches;
    const bool shown = WaitForRowGreys(probes, y, volumeRow, expected, mismatches);
    KeepScreen(screens, "sagittal.png");
    EXPECT_TRUE(shown) << "the centre line of the view at " << at.left << ", " << at.top << " (" << at.width << " x "
                       << at.height << "):" << mismatches;

    session.Viewer().Signal(SIGTERM);
    EXPECT_EQ(session.Viewer().WaitForEnd(), 0) << "the viewer did not end with 0 on SIGTERM";
}

// The made series' value along its units strip at image row `row` of slice `slice`: the block
// that numbers the slice, else the strip.
double UnitsStripValue(int slice, int row)
{
    const int top = SlicePhantom::UnitsRow(slice);
    return row >= top && row < top + SlicePhantom::kUnitsHeight ? SlicePhantom::kBlockValue : SlicePhantom::kStripValue;
}

// The reslice of the made volume in the axial plane at height z, along the units strip: linear
// between the two slices the plane lies between (the slices lie at z = -75.7 + index).
double UnitsStripReslice(double z, int row)
{
    const double index = z + 75.7;
    const int below = static_cast<int>(std::floor(index));
    const double above = index - below;
    return UnitsStripValue(below, row) * (1.0 - above) + UnitsStripValue(below + 1, row) * above;
}

// Three wheel notches forward over an axial section view move its plane three rounded depth
// steps: the series' 0.165 mm pixels make a step of 0.2 mm, so the plane z = 20.3 of slice 96
// goes 0.6 mm deeper, where the units strip shows both slices' blocks blended.
TEST(SectionViewInViewer, ThreeWheelNotchesMoveTheAxialPlaneThreeRoundedStepsDeeper)
{
    const qvtest::StudyStore store = qvtest::MakeStudyStore(qvtest::WorkFolder() / "store");
    ASSERT_TRUE(fs::exists(store.folder / "DICOMDIR"));
    const fs::path screens = qvtest::FreshScreensFolder("section-view-wheel-screens");

    qvtest::Session session(store, qvtest::WorkFolder() / "home-wheel");
    std::uint64_t image = 0;
    ASSERT_TRUE(mprtest::StartOnFirstSlice(session, store, image));
    const std::uint64_t view = ShowAxialSection(session, store);
    ASSERT_NE(view, 0u);
    const std::string oneToOne =
        session.Viewer().Command(session.Frame(), "DO_ACTION", R"({"id":"ID_1_TO_1_SHORTCUT"})");
    EXPECT_NE(oneToOne.find("\"ok\""), std::string::npos) << oneToOne;
    const ScreenRect at = session.Location(view);
    ASSERT_TRUE(at.HasRoom());
    const qvtest::ImagePlace place{at.left + at.width / 2.0 - SlicePhantom::kSize / 2.0,
                                   at.top + at.height / 2.0 - SlicePhantom::kSize / 2.0, 1.0, 1.0};
    ASSERT_TRUE(qvtest::WaitUntil([&] { return qvtest::SliceOnScreen(qvtest::TakeScreenshot(), place) == 96; }))
        << "the axial plane z = 20.3 before the wheel";

    const Json::Value before = session.Description(view)["viewState"]["sectionDepth"];
    ASSERT_TRUE(before.isDouble()) << platform::WriteJson(session.Description(view));
    // The depth runs along the plane's normal, up or down the patient's axis.
    const double start = before.asDouble();
    ASSERT_NEAR(std::fabs(start), 20.3, 1e-3);
    const double sign = start > 0.0 ? 1.0 : -1.0;

    for (int notch = 0; notch < 3; ++notch)
        session.Wheel(4);
    double depth = start;
    const bool moved = qvtest::WaitUntil([&] {
        depth = session.Description(view)["viewState"]["sectionDepth"].asDouble();
        return std::fabs(depth - (start + 0.6)) < 1e-6;
    });
    EXPECT_TRUE(moved) << "the depth after three notches: " << depth << ", from " << start;
    const double z = sign * depth;

    // Rows of the units strip where the reslice is flat a row and more to either side: there the
    // section's rows may lie half a pixel off the slices' without changing the expected grey.
    std::vector<int> rows;
    for (int row = 2; row < SlicePhantom::kSize - 2; ++row) {
        const double value = UnitsStripReslice(z, row);
        if (UnitsStripReslice(z, row - 2) == value && UnitsStripReslice(z, row + 2) == value)
            rows.push_back(row);
    }
    std::string mismatches;
    const bool shown = qvtest::WaitUntil([&] {
        const Screenshot shot = qvtest::TakeScreenshot();
        mismatches.clear();
        int reported = 0;
        for (const int row : rows) {
            const POINT point = place.At(SlicePhantom::kStripWidth / 2.0, row);
            const COLORREF colour = shot.At(point.x, point.y);
            const double grey = WindowGrey(UnitsStripReslice(z, row));
            if (qvtest::IsGrey(colour) && std::fabs(qvtest::Grey(colour) - grey) <= 2.0)
                continue;
            if (reported++ < 10)
                mismatches += "\n  row " + std::to_string(row) + " at (" + std::to_string(point.x) + ", " +
                              std::to_string(point.y) + "): " + qvtest::Hex(colour) + " instead of grey " +
                              std::to_string(grey);
        }
        return reported == 0;
    });
    KeepScreen(screens, "axial-after-three-notches.png");
    EXPECT_TRUE(shown) << "the units strip of the plane z = " << z << ":" << mismatches;

    session.Viewer().Signal(SIGTERM);
    EXPECT_EQ(session.Viewer().WaitForEnd(), 0) << "the viewer did not end with 0 on SIGTERM";
}

// A point of a section line in a view's client pixels.
struct LinePoint {
    double x = 0;
    double y = 0;
};

// The orthogonal MPR area's axial and sagittal views, told apart by the depth of their planes
// through the volume's centre: the axial plane's along z, the sagittal plane's along x.
struct OrthogonalViews {
    std::uint64_t axial = 0;
    std::uint64_t sagittal = 0;
};

// The centre of the made volume: its slices at z = -75.7 + index, its first pixel at
// (-158.135803, -179.035797), pixels of CT_small's spacing over four.
constexpr double kVolumeCentreX = -158.135803 + 255.5 * (0.661468 / 4);
constexpr double kVolumeCentreZ = -75.7 + 99.5;

OrthogonalViews FindOrthogonalViews(qvtest::Session& session)
{
    OrthogonalViews found;
    for (const std::uint64_t view : session.ImageViews()) {
        const Json::Value state = session.Description(view)["viewState"];
        if (state["viewType"].asString() != kSectionViewType || !state["sectionDepth"].isDouble() ||
            state["sectionLines"].size() != 2)
            continue;
        const double depth = std::fabs(state["sectionDepth"].asDouble());
        if (std::fabs(depth - std::fabs(kVolumeCentreZ)) < 0.5)
            found.axial = view;
        else if (std::fabs(depth - std::fabs(kVolumeCentreX)) < 0.5)
            found.sagittal = view;
    }
    return found;
}

// The line of the owner's section as the view describes it, in its client pixels; nothing when
// it shows none.
std::optional<std::pair<LinePoint, LinePoint>> LineIn(const Json::Value& description, std::uint64_t owner)
{
    for (const Json::Value& line : description["viewState"]["sectionLines"])
        if (line["owner"].asUInt64() == owner)
            return std::pair{LinePoint{line["from"]["x"].asDouble(), line["from"]["y"].asDouble()},
                             LinePoint{line["to"]["x"].asDouble(), line["to"]["y"].asDouble()}};
    return std::nullopt;
}

// In the orthogonal MPR area the sagittal line of the axial view is pressed between its handle
// and the crossing and dragged 40 pixels across: the sagittal plane follows the pointer, the
// axial view shows the line 40 pixels over, the sagittal view shows the volume at the new depth,
// and the cursor during the drag is the double arrow across the upright line. The screenshots
// stay in "section-line-drag-screens".
TEST(SectionViewInViewer, DraggingTheSagittalLineInTheAxialViewMovesTheSagittalPlane)
{
    const std::vector<int> small = SmallPicture();
    ASSERT_EQ(small.size(), 128u * 128u) << "CT_small's pixels";
    const qvtest::StudyStore store = qvtest::MakeStudyStore(qvtest::WorkFolder() / "store");
    ASSERT_TRUE(fs::exists(store.folder / "DICOMDIR"));
    const fs::path screens = qvtest::FreshScreensFolder("section-line-drag-screens");

    qvtest::Session session(store, qvtest::WorkFolder() / "home-lines");
    std::uint64_t image = 0;
    ASSERT_TRUE(mprtest::StartOnFirstSlice(session, store, image));
    // A click in the image view makes its pane the active one, which the area opens over.
    qvtest::XDo("mousemove " + qvtest::At(session.Location(image).Centre()) + " click 1");
    const std::string opened =
        session.Viewer().Command(session.Frame(), "DO_ACTION", R"({"id":"ID_MPR_ORTHOGONAL_SHOW_HIDE"})");
    EXPECT_NE(opened.find("\"ok\""), std::string::npos) << opened;
    OrthogonalViews views;
    const bool found = qvtest::WaitUntil([&] {
        views = FindOrthogonalViews(session);
        return views.axial != 0 && views.sagittal != 0;
    });
    if (!found) {
        KeepScreen(screens, "orthogonal-area.png");
        std::string seen;
        for (const std::uint64_t view : session.ImageViews())
            seen += "\n" + platform::WriteJson(session.Description(view)["viewState"]);
        FAIL() << "the orthogonal area's axial and sagittal views; the views:" << seen << "\n"
               << opened << "\n"
               << session.Viewer().Log();
    }

    // One to one in the sagittal view, selected by a click on its corner.
    const ScreenRect sagittalAt = session.Location(views.sagittal);
    ASSERT_TRUE(sagittalAt.HasRoom());
    qvtest::XDo("mousemove " + qvtest::At({sagittalAt.left + 5, sagittalAt.top + 5}) + " click 1");
    ASSERT_TRUE(qvtest::WaitUntil([&] { return session.SelectedView() == views.sagittal; }));
    const std::string oneToOne =
        session.Viewer().Command(session.Frame(), "DO_ACTION", R"({"id":"ID_1_TO_1_SHORTCUT"})");
    EXPECT_NE(oneToOne.find("\"ok\""), std::string::npos) << oneToOne;

    const double startDepth = session.Description(views.sagittal)["viewState"]["sectionDepth"].asDouble();
    const auto line = LineIn(session.Description(views.axial), views.sagittal);
    ASSERT_TRUE(line) << platform::WriteJson(session.Description(views.axial));
    ASSERT_NEAR(line->first.x, line->second.x, 0.5) << "the sagittal line stands upright in the axial view";
    const ScreenRect axialAt = session.Location(views.axial);
    // The axial view selected, by a click on its corner, takes the pointer over its lines.
    qvtest::XDo("mousemove " + qvtest::At({axialAt.left + 5, axialAt.top + 5}) + " click 1");
    ASSERT_TRUE(qvtest::WaitUntil([&] { return session.SelectedView() == views.axial; }));
    // Between the first handle (0.175 of the line from the centre) and the crossing.
    const POINT press{axialAt.left + static_cast<int>(std::lround(line->first.x)),
                      axialAt.top +
                          static_cast<int>(std::lround(line->first.y + (line->second.y - line->first.y) * 0.42))};
    qvtest::XDo("mousemove " + qvtest::At({press.x - 1, press.y}));
    qvtest::XDo("mousemove " + qvtest::At(press));
    qvtest::XDo("mousedown 1");
    for (int step = 1; step <= 4; ++step)
        qvtest::XDo("mousemove " + qvtest::At({press.x + 10 * step, press.y}));
    int dragCursor = 0;
    qvtest::WaitUntil([&] {
        dragCursor = session.Description(views.axial)["viewState"]["shownSectionLineCursor"].asInt();
        return dragCursor == 30986;
    });
    qvtest::XDo("mouseup 1");
    EXPECT_EQ(dragCursor, 30986) << "the horizontal double arrow across the upright line during the drag";

    std::optional<std::pair<LinePoint, LinePoint>> moved;
    const bool followed = qvtest::WaitUntil([&] {
        moved = LineIn(session.Description(views.axial), views.sagittal);
        return moved && std::fabs(moved->first.x - (press.x + 40 - axialAt.left)) <= 0.5;
    });
    EXPECT_TRUE(followed) << "the line lies at " << (moved ? moved->first.x : -1.0) << " of the axial view, not at "
                          << press.x + 40 - axialAt.left;
    const double depth = session.Description(views.sagittal)["viewState"]["sectionDepth"].asDouble();
    EXPECT_GT(std::fabs(depth - startDepth), 1.0) << "the sagittal plane moved";

    // The sagittal section at that depth: the volume's column the plane lies at, and along the
    // view's centre line, one to one, the volume's rows as the first test finds them.
    const double spacing = 0.661468 / SlicePhantom::kScale;
    // The depth runs along the plane's normal, one way or the other along x.
    const double patientX = startDepth * kVolumeCentreX > 0 ? depth : -depth;
    const double column = (patientX + 158.135803) / spacing;
    ASSERT_GT(column, 2.0);
    ASSERT_LT(column, SlicePhantom::kSize - 3.0);
    const double middle = sagittalAt.left + sagittalAt.width / 2.0;
    const auto volumeRow = [&](int x) { return (SlicePhantom::kSize - 1) / 2.0 + (x + 0.5 - middle); };
    const auto expected = [&](double row) { return WindowGrey(Bilinear(small, column, row)); };
    std::vector<int> probes;
    for (int x = sagittalAt.left; x < sagittalAt.Right(); ++x) {
        const double row = volumeRow(x);
        if (row < 1.5 || row > SlicePhantom::kSize - 2.5 ||
            !ClearOfEdgeOverlays(x, sagittalAt.left, sagittalAt.Right()))
            continue;
        const double grey = expected(row);
        if (std::fabs(expected(row - 1.25) - grey) < 0.5 && std::fabs(expected(row + 1.25) - grey) < 0.5 &&
            std::fabs(WindowGrey(Bilinear(small, column - 1.0, row)) - grey) < 0.5 &&
            std::fabs(WindowGrey(Bilinear(small, column + 1.0, row)) - grey) < 0.5)
            probes.push_back(x);
    }
    ASSERT_GT(probes.size(), 50u) << "the centre line crosses the picture";
    const int y = sagittalAt.Centre().y;
    std::string mismatches;
    const bool shown = WaitForRowGreys(probes, y, volumeRow, expected, mismatches);
    KeepScreen(screens, "sagittal-line-dragged.png");
    EXPECT_TRUE(shown) << "the sagittal view at depth " << depth << " (the volume's column " << column
                       << "):" << mismatches;

    session.Viewer().Signal(SIGTERM);
    EXPECT_EQ(session.Viewer().WaitForEnd(), 0) << "the viewer did not end with 0 on SIGTERM";
}
}

int main(int argc, char** argv)
{
    return qvtest::RunViewerTests(argc, argv);
}
