// The section view in the viewer the tree builds, on an Xvfb screen of 1280 x 1024: the store's
// 200-slice 512 x 512 CT series (CT_small's picture enlarged four times on every slice, slices
// 1 mm apart, the slice number in the blocks of its side strips) is the volume. The plane command
// turns the selected image view into a section view through an axial plane inside the volume;
// one to one, the screen shows the slice that plane lies in. The sagittal command turns that view
// to the sagittal plane through the volume's centre: along the view's centre line the screen
// shows the volume's values there through the file's window, as the known slices give them. The
// view describes itself as a section view. Three wheel notches over the axial view move its plane
// three rounded depth steps deeper, as its description and the screen show. In the orthogonal
// MPR area a drag of the sagittal line across the axial view moves the sagittal plane, and each
// of the area's three views shows the other two planes' lines in their colours, gapped where they
// cross in the active view, a hovered line 2 pixels wide. The screenshots stay as PNG files in
// "section-view-viewer-screens", "section-view-wheel-screens", "section-line-drag-screens" and
// "section-line-pixels-screens" beside this program.
#include "platform/access/AutomationJson.h"
#include "tests/TestProgramPaths.h"
#include "tests/ViewerStudySteps.h"
#include "tests/ViewerWithStudy.h"
#include "tests/XvfbSmoke.h"
#include "tests/e2e/ViewerSession.h"
#include "tests/mpr/lines/SectionLineColours.h"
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
using mprtest::WaitForRowGreys;
using mprtest::WindowGrey;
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

// The section view's overlays cross its middle row near the left and right edges: the edge
// letters of the orientation and the ruler's scale. The probes of the picture keep clear of them.
constexpr int kEdgeOverlayBand = 32;

bool ClearOfEdgeOverlays(int x, int left, int right)
{
    return x >= left + kEdgeOverlayBand && x < right - kEdgeOverlayBand;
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

// The orthogonal MPR area opened over the pane of `image`, made the active pane by a click in it;
// the viewer's reply.
std::string OpenOrthogonalArea(qvtest::Session& session, std::uint64_t image)
{
    qvtest::XDo("mousemove " + qvtest::At(session.Location(image).Centre()) + " click 1");
    std::string opened =
        session.Viewer().Command(session.Frame(), "DO_ACTION", R"({"id":"ID_MPR_ORTHOGONAL_SHOW_HIDE"})");
    EXPECT_NE(opened.find("\"ok\""), std::string::npos) << opened;
    return opened;
}

// Selects a view by a click on its corner, where no line passes; whether it became the selected
// one.
bool SelectByCorner(qvtest::Session& session, std::uint64_t view)
{
    const ScreenRect at = session.Location(view);
    if (!at.HasRoom())
        return false;
    qvtest::XDo("mousemove " + qvtest::At({at.left + 5, at.top + 5}) + " click 1");
    return qvtest::WaitUntil([&] { return session.SelectedView() == view; });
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
    const std::string opened = OpenOrthogonalArea(session, image);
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
    ASSERT_TRUE(SelectByCorner(session, views.sagittal));
    const std::string oneToOne =
        session.Viewer().Command(session.Frame(), "DO_ACTION", R"({"id":"ID_1_TO_1_SHORTCUT"})");
    EXPECT_NE(oneToOne.find("\"ok\""), std::string::npos) << oneToOne;

    const double startDepth = session.Description(views.sagittal)["viewState"]["sectionDepth"].asDouble();
    const auto line = LineIn(session.Description(views.axial), views.sagittal);
    ASSERT_TRUE(line) << platform::WriteJson(session.Description(views.axial));
    ASSERT_NEAR(line->first.x, line->second.x, 0.5) << "the sagittal line stands upright in the axial view";
    const ScreenRect axialAt = session.Location(views.axial);
    // The axial view selected, by a click on its corner, takes the pointer over its lines.
    ASSERT_TRUE(SelectByCorner(session, views.axial));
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
    // The other planes' lines lie over the picture: the row compared keeps clear of the level ones
    // and of their arrows (20 pixels either way), and no probe lies within 2 pixels of an upright
    // one. Every slice shows the same picture there, so any row of the view shows the same
    // values.
    const Json::Value sagittalLines = session.Description(views.sagittal)["viewState"]["sectionLines"];
    int y = sagittalAt.Centre().y;
    bool clear = false;
    for (const int offset : {25, -25, 40, -40}) {
        y = sagittalAt.Centre().y + offset;
        clear = std::none_of(sagittalLines.begin(), sagittalLines.end(), [&](const Json::Value& other) {
            const double level = other["from"]["y"].asDouble();
            return std::fabs(level - other["to"]["y"].asDouble()) < 1e-4 &&
                   std::fabs(sagittalAt.top + level - y) < 22.0;
        });
        if (clear)
            break;
    }
    ASSERT_TRUE(clear) << "a row of the sagittal view clear of its level lines";
    for (const Json::Value& other : sagittalLines) {
        const double upright = other["from"]["x"].asDouble();
        if (std::fabs(upright - other["to"]["x"].asDouble()) < 1e-4)
            std::erase_if(probes, [&](int x) { return std::fabs(x - (sagittalAt.left + upright)) < 2.5; });
    }
    ASSERT_GT(probes.size(), 50u) << "the centre line crosses the picture";
    std::string mismatches;
    const bool shown = WaitForRowGreys(probes, y, volumeRow, expected, mismatches);
    KeepScreen(screens, "sagittal-line-dragged.png");
    EXPECT_TRUE(shown) << "the sagittal view at depth " << depth << " (the volume's column " << column
                       << "):" << mismatches;

    session.Viewer().Signal(SIGTERM);
    EXPECT_EQ(session.Viewer().WaitForEnd(), 0) << "the viewer did not end with 0 on SIGTERM";
}

// A screen pixel of an upright or a level line at a fraction of the way along: the common
// coordinate is the floor the drawing snaps it to (a whole pixel already kept as it is).
POINT LinePixel(const ScreenRect& view, const LinePoint& from, const LinePoint& to, double fraction)
{
    EXPECT_TRUE(std::fabs(from.x - to.x) < 1e-4 || std::fabs(from.y - to.y) < 1e-4)
        << "the probes take the line to be upright or level";
    const auto along = [fraction](double a, double b) { return std::floor(a + (b - a) * fraction + 1e-4); };
    return {view.left + static_cast<LONG>(along(from.x, to.x)), view.top + static_cast<LONG>(along(from.y, to.y))};
}

int ChannelDistance(COLORREF a, COLORREF b)
{
    return std::abs(GetRValue(a) - GetRValue(b)) + std::abs(GetGValue(a) - GetGValue(b)) +
           std::abs(GetBValue(a) - GetBValue(b));
}

// The area's third section view, the coronal one: the section view with two lines that is
// neither the axial nor the sagittal view.
std::uint64_t FindCoronalView(qvtest::Session& session, const OrthogonalViews& views)
{
    for (const std::uint64_t view : session.ImageViews()) {
        const Json::Value state = session.Description(view)["viewState"];
        if (view != views.axial && view != views.sagittal && state["viewType"].asString() == kSectionViewType &&
            state["sectionLines"].size() == 2)
            return view;
    }
    return 0;
}

// In the orthogonal MPR area, every view shows the lines of the two other planes in the colours of
// their kinds where the tracker's segments put them; the active axial view gaps both lines where
// they cross, the other views do not; hovered with the pointer, the sagittal line is drawn 2
// pixels wide. The screenshots stay in "section-line-pixels-screens".
TEST(SectionViewInViewer, TheOrthogonalAreasViewsShowTheOtherPlanesLinesInTheirColours)
{
    const qvtest::StudyStore store = qvtest::MakeStudyStore(qvtest::WorkFolder() / "store");
    ASSERT_TRUE(fs::exists(store.folder / "DICOMDIR"));
    const fs::path screens = qvtest::FreshScreensFolder("section-line-pixels-screens");

    qvtest::Session session(store, qvtest::WorkFolder() / "home-line-pixels");
    std::uint64_t image = 0;
    ASSERT_TRUE(mprtest::StartOnFirstSlice(session, store, image));
    const std::string opened = OpenOrthogonalArea(session, image);
    OrthogonalViews views;
    std::uint64_t coronal = 0;
    const bool found = qvtest::WaitUntil([&] {
        views = FindOrthogonalViews(session);
        coronal = FindCoronalView(session, views);
        return views.axial != 0 && views.sagittal != 0 && coronal != 0;
    });
    if (!found) {
        KeepScreen(screens, "orthogonal-area.png");
        FAIL() << "the orthogonal area's three views\n" << opened;
    }
    // The axial view selected by a click on its corner: the active view.
    const ScreenRect axialAt = session.Location(views.axial);
    // The pointer stays on the corner, over no line.
    ASSERT_TRUE(SelectByCorner(session, views.axial));

    struct Probe {
        std::string what;
        POINT at;
        COLORREF colour;
        bool line; // the line's colour shows there, or (in a gap) does not
    };
    std::vector<Probe> probes;
    for (const std::uint64_t view : {views.axial, coronal, views.sagittal}) {
        const Json::Value lines = session.Description(view)["viewState"]["sectionLines"];
        const ScreenRect at = session.Location(view);
        ASSERT_EQ(lines.size(), 2u) << platform::WriteJson(lines);
        for (Json::ArrayIndex i = 0; i < 2; ++i) {
            const Json::Value& line = lines[i];
            const Json::Value& other = lines[1 - i];
            const LinePoint from{line["from"]["x"].asDouble(), line["from"]["y"].asDouble()};
            const LinePoint to{line["to"]["x"].asDouble(), line["to"]["y"].asDouble()};
            const COLORREF colour = mprtest::LineColourOfKind(line["sectionKind"].asInt());
            ASSERT_NE(colour, mprtest::kNoLineColour) << platform::WriteJson(line);
            const std::string what =
                "the line of kind " + line["sectionKind"].asString() + " in view " + std::to_string(view);
            // Inside the handles, clear of the arrows, the handles and the crossing.
            for (const double fraction : {0.3, 0.4, 0.6, 0.7})
                probes.push_back(
                    {what + " at " + std::to_string(fraction), LinePixel(at, from, to, fraction), colour, true});
            // Three pixels from the crossing along the line: inside the gap of 15 in the active
            // view, the line elsewhere.
            const bool upright = std::fabs(from.x - to.x) < 1e-4;
            const LinePoint otherFrom{other["from"]["x"].asDouble(), other["from"]["y"].asDouble()};
            POINT nearCrossing = LinePixel(at, from, to, 0.5);
            if (upright)
                nearCrossing.y = at.top + static_cast<LONG>(std::floor(otherFrom.y)) + 3;
            else
                nearCrossing.x = at.left + static_cast<LONG>(std::floor(otherFrom.x)) + 3;
            probes.push_back({what + " by the crossing", nearCrossing, colour, view != views.axial});
        }
    }
    std::string mismatches;
    const bool shown = qvtest::WaitUntil([&] {
        const Screenshot shot = qvtest::TakeScreenshot();
        mismatches.clear();
        for (const Probe& probe : probes) {
            const COLORREF colour = shot.At(probe.at.x, probe.at.y);
            if ((colour == probe.colour) != probe.line)
                mismatches += "\n  " + probe.what + " (" + qvtest::At(probe.at) + "): " + qvtest::Hex(colour) +
                              (probe.line ? " instead of " : " although in a gap: ") + qvtest::Hex(probe.colour);
        }
        return mismatches.empty();
    });
    KeepScreen(screens, "three-views.png");
    EXPECT_TRUE(shown) << mismatches;

    // The sagittal line of the axial view hovered between its first handle and the crossing: the
    // line's state becomes 1, and the pixels either side of it take half the line's colour.
    const auto sagittalLine = LineIn(session.Description(views.axial), views.sagittal);
    ASSERT_TRUE(sagittalLine);
    const POINT onLine = LinePixel(axialAt, sagittalLine->first, sagittalLine->second, 0.42);
    COLORREF colour = mprtest::kNoLineColour;
    const Json::Value unhovered = session.Description(views.axial);
    for (const Json::Value& line : unhovered["viewState"]["sectionLines"])
        if (line["owner"].asUInt64() == views.sagittal)
            colour = mprtest::LineColourOfKind(line["sectionKind"].asInt());
    ASSERT_NE(colour, mprtest::kNoLineColour);
    const Screenshot before = qvtest::TakeScreenshot();
    qvtest::XDo("mousemove " + qvtest::At({onLine.x - 1, onLine.y}));
    qvtest::XDo("mousemove " + qvtest::At(onLine));
    int state = 0;
    qvtest::WaitUntil([&] {
        const Json::Value description = session.Description(views.axial);
        for (const Json::Value& line : description["viewState"]["sectionLines"])
            if (line["owner"].asUInt64() == views.sagittal)
                state = line["state"].asInt();
        return state == 1;
    });
    ASSERT_EQ(state, 1) << "the hovered line's state";
    // Points between the handles and the crossing's gap, either side of the crossing; the probes
    // beside them run across an upright line.
    ASSERT_NEAR(sagittalLine->first.x, sagittalLine->second.x, 1e-4) << "the sagittal line upright in the axial view";
    std::vector<POINT> along;
    for (const double fraction : {0.37, 0.4, 0.6, 0.63})
        along.push_back(LinePixel(axialAt, sagittalLine->first, sagittalLine->second, fraction));
    std::string thin;
    const bool wide = qvtest::WaitUntil([&] {
        const Screenshot shot = qvtest::TakeScreenshot();
        thin.clear();
        for (const POINT point : along) {
            const LONG y = point.y;
            if (shot.At(point.x, y) != colour)
                thin += "\n  the line's pixel at (" + qvtest::At(point) + "): " + qvtest::Hex(shot.At(point.x, y));
            for (const LONG x : {point.x - 1, point.x + 1}) {
                // Half the line's colour over what was there: nearer the colour than before.
                const int now = ChannelDistance(shot.At(x, y), colour);
                const int earlier = ChannelDistance(before.At(x, y), colour);
                if (now >= earlier - 20)
                    thin += "\n  beside the line at (" + qvtest::At({x, y}) + "): " + qvtest::Hex(shot.At(x, y)) +
                            ", before " + qvtest::Hex(before.At(x, y));
            }
        }
        return thin.empty();
    });
    KeepScreen(screens, "sagittal-line-hovered.png");
    EXPECT_TRUE(wide) << "the hovered line 2 pixels wide:" << thin;

    session.Viewer().Signal(SIGTERM);
    EXPECT_EQ(session.Viewer().WaitForEnd(), 0) << "the viewer did not end with 0 on SIGTERM";
}
}

int main(int argc, char** argv)
{
    return qvtest::RunViewerTests(argc, argv);
}
