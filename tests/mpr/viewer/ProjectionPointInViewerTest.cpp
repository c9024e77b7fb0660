// The point behind a pixel of a stored rotating projection, in the viewer the tree builds on an
// Xvfb screen: four views of the store's CT series in a grid; the first shows the series' maximum
// projection, made by the main frame's command, at frame 18 (the rays along the slices' rows);
// the others are an axial, a sagittal and a coronal section view of the series. The
// point-selection tool, chosen from the Tools menu with the mouse, clicks a pixel of the frame's
// row 30 whose ray meets its largest value far from the slice's middle: the axial view follows
// the located point to the depth of the slice of that row, and shows that slice, as the blocks
// that number it and the picture's values through the file's window tell; the sagittal and
// coronal views follow it to the voxel of the slice's row holding the row's largest value, far
// from the frame's own plane through the middle, where a point the frame could not trace would
// lie. The screenshots stay as "section-view.png" (before) and "located-depth.png" (after) in
// "projection-point-screens" beside this program.
#include "platform/access/AutomationJson.h"
#include "tests/TestProgramPaths.h"
#include "tests/ViewerStudySteps.h"
#include "tests/ViewerWithStudy.h"
#include "tests/XvfbSmoke.h"
#include "tests/e2e/PopupMenus.h"
#include "tests/e2e/ToolbarButtons.h"
#include "tests/e2e/ViewerSession.h"
#include "tests/mpr/viewer/StudyStoreInViewer.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dcdeftag.h>
#include <dcmtk/dcmdata/dcfilefo.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using qvtest::SlicePhantom;

// Fewer slices than the phantom's 200 keep the projection short; they lie at z = -75.7 + index.
constexpr int kSlices = 40;
constexpr int kFrame = 18;
constexpr char kSectionViewType[] = "Section view";

using mprtest::ShownSeries;

void SelectByClick(qvtest::Session& session, std::uint64_t view)
{
    qvtest::XDo("mousemove " + qvtest::At(session.Location(view).Centre()));
    qvtest::XDo("click 1");
}

// The stored slice of the made series, as real values.
std::vector<double> SliceValues(const qvtest::StudyStore& store, int slice)
{
    const std::vector<Sint16> samples = mprtest::StoredSlice(store, kSlices, slice);
    std::vector<double> values(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i)
        values[i] = samples[i] - 1024.0;
    return values;
}

using mprtest::WindowGrey;

// The point-selection tool chosen with the mouse from the Tools menu of the main menu bar (the
// fourth item).
bool ChoosePointSelection(qvtest::Session& session)
{
    for (const Json::Value& child : session.Descendants(session.Frame())) {
        if (child["id"].asInt64() != qvtest::kMenuBarId)
            continue;
        const std::string bar = std::to_string(child["hwnd"].asUInt64());
        const qvtest::ScreenRect tools =
            qvtest::Session::RectOf(session.Viewer().Ask("acc " + bar + " accLocation --child 4"));
        qvtest::XDo("mousemove " + qvtest::At(tools.Centre()));
        qvtest::XDo("click 1");
        std::vector<qvtest::PopupMenu> popups;
        if (!qvtest::WaitUntil([&] { return !(popups = qvtest::OpenPopups(session)).empty(); }))
            return false;
        // An item is named by its command.
        std::string names;
        for (const qvtest::MenuItem& item : qvtest::ItemsOf(session, popups.front().bar)) {
            names += " " + item.name;
            if (item.name != "ID_POINT_SEL")
                continue;
            qvtest::XDo("mousemove " + qvtest::At(item.rect.Centre()));
            qvtest::XDo("click 1");
            return qvtest::WaitUntil([&] { return qvtest::OpenPopups(session).empty(); });
        }
        ADD_FAILURE() << "no Point Selection item in the menu:" << names;
        qvtest::XDo("key Escape");
        return false;
    }
    return false;
}

// The x of voxel column i and the y of voxel row j of the made slices, whose rows run along x
// and columns along y.
constexpr double kSliceX = -158.135803;
constexpr double kSliceY = -179.035797;
constexpr double kSliceSpacing = 0.661468 / SlicePhantom::kScale;

// The section view that the selected view `cell` becomes on the plane command; 0 after a failure.
std::uint64_t ShowSection(qvtest::Session& session, const qvtest::StudyStore& store, std::uint64_t cell,
                          const std::string& normal, double position, mprtest::Deadline deadline)
{
    std::vector<std::uint64_t> before;
    for (const std::uint64_t view : session.ImageViews())
        if (session.Description(view)["viewState"]["viewType"].asString() == kSectionViewType)
            before.push_back(view);
    SelectByClick(session, cell);
    const std::string reply =
        session.Viewer().Command(session.Frame(), "DISPLAY_MPR",
                                 R"({"seriesInstanceUID":")" + store.seriesUID + R"(","plane":")" + normal +
                                     R"(","planePos":")" + std::to_string(position) + R"("})");
    if (reply.find("\"ok\"") == std::string::npos) {
        ADD_FAILURE() << "the plane " << normal << ": " << reply;
        return 0;
    }
    std::uint64_t made = 0;
    qvtest::WaitUntil(deadline, [&] {
        for (const std::uint64_t view : session.ImageViews())
            if (session.Description(view)["viewState"]["viewType"].asString() == kSectionViewType &&
                std::find(before.begin(), before.end(), view) == before.end())
                made = view;
        return made != 0;
    });
    if (made == 0)
        ADD_FAILURE() << "no section view on the plane " << normal;
    return made;
}

double DepthOf(qvtest::Session& session, std::uint64_t section)
{
    return session.Description(section)["viewState"]["sectionDepth"].asDouble();
}

TEST(ProjectionPointInViewer, APointOnFrame18MovesTheSectionViewsToTheVoxelItsRayCameFrom)
{
    const qvtest::StudyStore store = qvtest::MakeStudyStore(qvtest::WorkFolder() / "store", kSlices);
    ASSERT_TRUE(fs::exists(store.folder / "DICOMDIR"));
    const fs::path screens = qvtest::FreshScreensFolder("projection-point-screens");

    qvtest::Session session(store, qvtest::WorkFolder() / "home");
    std::uint64_t first = 0;
    ASSERT_TRUE(mprtest::StartOnFirstSlice(session, store, first));
    const std::string grid = qvtest::ChooseGrid(session, 2, 2);
    ASSERT_EQ(grid, "");
    const std::vector<std::uint64_t> cells = session.ImageViews();
    ASSERT_EQ(cells.size(), 4u);
    const mprtest::Deadline deadline = std::chrono::steady_clock::now() + std::chrono::minutes(4);

    // The projection of the series in the first view.
    SelectByClick(session, cells[0]);
    const std::string source = ShownSeries(session, cells[0]);
    ASSERT_FALSE(source.empty());
    ASSERT_TRUE(mprtest::Project(session, deadline)) << session.Viewer().Log();
    ASSERT_TRUE(qvtest::WaitUntil(deadline,
                                  [&] {
                                      const std::string shown = ShownSeries(session, cells[0]);
                                      return !shown.empty() && shown != source;
                                  }))
        << "the first view does not show the projection: " << platform::WriteJson(session.Description(cells[0]));
    Json::Value shownProjection;
    ASSERT_TRUE(qvtest::WaitUntil(deadline, [&] {
        shownProjection = session.Description(cells[0])["viewState"]["viewContext"];
        return !shownProjection["SOPInstanceUID"].asString().empty();
    })) << platform::WriteJson(session.Description(cells[0]));

    // The section views of the series in the other three: the axial one through slice 5, whose
    // depth tells the sign the view gives its plane's position; the sagittal and coronal ones on
    // planes of the slices' column 200 and row 280, where the point will not lie.
    const double axialAt = -75.7 + 5;
    const double sagittalAt = kSliceX + 200 * kSliceSpacing;
    const double coronalAt = kSliceY + 280 * kSliceSpacing;
    const std::uint64_t section = ShowSection(session, store, cells[1], "0,0,1", axialAt, deadline);
    ASSERT_NE(section, 0u);
    const std::uint64_t sagittal = ShowSection(session, store, cells[2], "1,0,0", sagittalAt, deadline);
    ASSERT_NE(sagittal, 0u);
    const std::uint64_t coronal = ShowSection(session, store, cells[3], "0,1,0", coronalAt, deadline);
    ASSERT_NE(coronal, 0u);
    const double axialDepth = DepthOf(session, section);
    ASSERT_NEAR(std::fabs(axialDepth), std::fabs(axialAt), 1e-3) << "the depth of the axial view on its plane";
    const double axialSign = axialDepth * axialAt < 0 ? -1.0 : 1.0;
    const double sagittalBefore = DepthOf(session, sagittal);
    const double coronalBefore = DepthOf(session, coronal);
    // The whole section in the axial view, so that its strips show which slice it is.
    SelectByClick(session, section);
    const std::string fit =
        session.Viewer().Command(session.Frame(), "DO_ACTION", R"({"id":"ID_FIT_TO_VIEW_SHORTCUT"})");
    EXPECT_NE(fit.find("\"ok\""), std::string::npos) << fit;
    qvtest::ImagePlace sectionPlace;
    int shownSlice = -1;
    const bool started = qvtest::WaitUntil(deadline, [&] {
        const std::optional<qvtest::ImagePlace> placed = session.PlaceOf(section);
        if (!placed)
            return false;
        sectionPlace = *placed;
        shownSlice = qvtest::SliceOnScreen(qvtest::TakeScreenshot(), sectionPlace);
        return shownSlice == 5;
    });
    qvtest::KeepLastScreenshot(screens / "section-view.png");
    ASSERT_TRUE(started) << "the section view shows slice " << shownSlice << " of the plane z = -70.7, not 5";

    // Frame 18 of the projection, by wheel notches: the view still shows the projection beside the
    // section views, and its segment holds the projection's series, whose one image the wheel
    // steps through frame by frame.
    const std::uint64_t projection = cells[0];
    SelectByClick(session, projection);
    ASSERT_TRUE(qvtest::WaitUntil(deadline, [&] {
        return session.Description(projection)["viewState"]["viewContext"]["SOPInstanceUID"].asString() ==
               shownProjection["SOPInstanceUID"].asString();
    })) << platform::WriteJson(session.Description(projection));
    const auto frameOf = [&] { return session.Description(projection)["viewState"]["selectedFrame"].asInt(); };
    for (int notch = 0; notch < 72 && frameOf() != kFrame; ++notch) {
        const int before = frameOf();
        session.Wheel(before < kFrame ? 5 : 4);
        // A notch that turns nothing will not turn the next either.
        if (!qvtest::WaitUntil(deadline, [&] { return frameOf() != before; }))
            break;
    }
    ASSERT_EQ(frameOf(), kFrame) << platform::WriteJson(session.Description(projection));
    ASSERT_EQ(session.Description(projection)["viewState"]["viewContext"]["SOPInstanceUID"].asString(),
              shownProjection["SOPInstanceUID"].asString())
        << "the wheel left the projection";

    // The frame is the slice diagonal wide, the slice's rows centred in it, one frame row a slice,
    // the stack from its last slice: frame row 30 is the series' slice 9, and frame column c
    // holds the maxima of the slice's row c - rowOffset. The click goes to a frame column whose
    // slice row has its largest value far from the middle, where the frame's own plane would put
    // a point it could not trace. The row keeps clear of the rows at which the blocks are read,
    // which the mark of the point then crosses.
    const int frameWidth = static_cast<int>(std::sqrt(2.0) * SlicePhantom::kSize + 0.5);
    const int rowOffset = (frameWidth - SlicePhantom::kSize) / 2;
    // (The blocks of slice 9 lie clear of the small views' corner texts.)
    const int row = 30;
    const int expectedSlice = kSlices - 1 - row;
    const std::vector<double> values = SliceValues(store, expectedSlice);
    ASSERT_FALSE(values.empty());
    const auto valueAt = [&](int column, int pixelRow) {
        return values[static_cast<std::size_t>(pixelRow) * SlicePhantom::kSize + column];
    };
    const auto rowMaximum = [&](int pixelRow) {
        double largest = valueAt(0, pixelRow);
        for (int column = 1; column < SlicePhantom::kSize; ++column)
            largest = std::max(largest, valueAt(column, pixelRow));
        return largest;
    };
    constexpr int kMiddleBand = 100;
    // A row of the picture between the strips, whose largest value no voxel of the middle or of
    // a strip holds: the mark of the point lies away from the numbering blocks.
    const auto farFromMiddle = [&](int pixelRow) {
        if (pixelRow < 0 || pixelRow >= SlicePhantom::kSize || rowMaximum(pixelRow) >= SlicePhantom::kBlockValue)
            return false;
        for (int column = 0; column < SlicePhantom::kStripWidth; ++column)
            if (valueAt(column, pixelRow) >= rowMaximum(pixelRow) ||
                valueAt(SlicePhantom::kSize - 1 - column, pixelRow) >= rowMaximum(pixelRow))
                return false;
        for (int column = SlicePhantom::kSize / 2 - kMiddleBand; column < SlicePhantom::kSize / 2 + kMiddleBand;
             ++column)
            if (valueAt(column, pixelRow) >= rowMaximum(pixelRow))
                return false;
        return true;
    };
    const auto clearOfReadRows = [](int sliceRow) {
        constexpr int kClearance = 6;
        for (int slice = 0; slice < SlicePhantom::kSlices; ++slice)
            if (std::abs(sliceRow - (SlicePhantom::UnitsRow(slice) + SlicePhantom::kUnitsHeight / 2)) < kClearance ||
                std::abs(sliceRow - (SlicePhantom::TensRow(slice) + SlicePhantom::kTensHeight / 2)) < kClearance)
                return false;
        return true;
    };
    int clickedColumn = -1;
    for (int column = frameWidth / 8; column < frameWidth - frameWidth / 8 && clickedColumn < 0; ++column) {
        bool clear = true;
        for (int near = -2; near <= 2; ++near)
            clear = clear && farFromMiddle(column - rowOffset + near) && clearOfReadRows(column - rowOffset + near);
        if (clear)
            clickedColumn = column;
    }
    ASSERT_GE(clickedColumn, 0) << "a frame column whose rays meet a bright place far from the middle";
    std::optional<qvtest::ImagePlace> place;
    ASSERT_TRUE(qvtest::WaitUntil(deadline, [&] {
        return (place = session.PlaceOf(projection, frameWidth, kSlices)).has_value();
    })) << "the projection view has not painted its bitmap";
    ASSERT_GT(place->scaleY, 2.0) << "a frame row spans screen rows";
    const POINT clicked = place->At(clickedColumn, row);
    const qvtest::Screenshot frameShot = qvtest::TakeScreenshot();
    const POINT background = place->At(2, row);
    EXPECT_GT(qvtest::Grey(frameShot.At(clicked.x, clicked.y)), qvtest::Grey(frameShot.At(background.x, background.y)))
        << "the frame is brighter where its rays meet the picture than beside the slice";

    ASSERT_TRUE(ChoosePointSelection(session)) << "the Tools menu's Point Selection";
    qvtest::XDo("mousemove " + qvtest::At(POINT{clicked.x - 1, clicked.y}));
    qvtest::XDo("mousemove " + qvtest::At(clicked));
    qvtest::XDo("click 1");

    // The axial view at the depth of the row's slice, z = -75.7 + 9, in the sign it gave slice 5:
    // its blocks name the slice, and along two rows of the picture through different structures
    // it shows the slice's values through the file's window where they are flat two pixels
    // around.
    const double depthOfSlice = axialSign * (-75.7 + expectedSlice);
    double depth = 0.0;
    const bool moved = qvtest::WaitUntil(deadline, [&] {
        depth = DepthOf(session, section);
        return std::fabs(depth - depthOfSlice) < 1e-3;
    });
    struct Probe {
        int column;
        POINT at;
    };
    std::vector<std::pair<int, std::vector<Probe>>> probeRows;
    for (const int probeRow : {300, 180}) {
        std::vector<Probe> probes;
        for (int column = 2 * SlicePhantom::kStripWidth; column < SlicePhantom::kSize - 2 * SlicePhantom::kStripWidth;
             ++column) {
            const double grey = WindowGrey(valueAt(column, probeRow));
            bool flat = true;
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx)
                    flat = flat && std::fabs(WindowGrey(valueAt(column + dx, probeRow + dy)) - grey) < 0.5;
            if (flat)
                probes.push_back({column, sectionPlace.At(column, probeRow)});
        }
        ASSERT_GT(probes.size(), 20u) << "flat places along row " << probeRow;
        probeRows.emplace_back(probeRow, std::move(probes));
    }
    std::string mismatches;
    const bool shown = qvtest::WaitUntil(deadline, [&] {
        const qvtest::Screenshot shot = qvtest::TakeScreenshot();
        shownSlice = qvtest::SliceOnScreen(shot, sectionPlace);
        mismatches.clear();
        for (const auto& probed : probeRows) {
            // Named locals, not structured bindings: the lambdas below capture them.
            const int probeRow = probed.first;
            const std::vector<Probe>& probes = probed.second;
            std::vector<int> xs;
            xs.reserve(probes.size());
            for (const Probe& probe : probes)
                xs.push_back(probe.at.x);
            const auto columnAt = [&](int x) {
                for (const Probe& probe : probes)
                    if (probe.at.x == x)
                        return probe.column;
                return probes.front().column;
            };
            mismatches += mprtest::RowGreyMismatches(
                shot, xs, probes.front().at.y, [&](int x) { return static_cast<double>(columnAt(x)); },
                [&](double column) { return WindowGrey(valueAt(static_cast<int>(column), probeRow)); });
        }
        return shownSlice == expectedSlice && mismatches.empty();
    });

    // The sagittal and coronal views at the located voxel: a voxel of the slice's row that holds
    // the row's largest value, away from the middle, in the row of the clicked frame column. The
    // slices lie at negative x and y, so a depth's size tells the coordinate whatever sign the
    // view gives its position.
    double x = 0.0;
    double y = 0.0;
    const bool followed = qvtest::WaitUntil(deadline, [&] {
        x = -std::fabs(DepthOf(session, sagittal));
        y = -std::fabs(DepthOf(session, coronal));
        return std::fabs(DepthOf(session, sagittal) - sagittalBefore) > 1e-3 &&
               std::fabs(DepthOf(session, coronal) - coronalBefore) > 1e-3;
    });
    qvtest::TakeScreenshot();
    qvtest::KeepLastScreenshot(screens / "located-depth.png");
    EXPECT_TRUE(moved) << "the section depth " << depth << ", not that of slice " << expectedSlice << " ("
                       << depthOfSlice << ")";
    EXPECT_TRUE(shown) << "the section view shows slice " << shownSlice << ", not " << expectedSlice << mismatches;
    ASSERT_TRUE(followed) << "the sagittal and coronal views stay at x " << x << ", y " << y;
    // The voxel the point lies in, pixel centres at whole numbers; a point on the border of two
    // voxels (the search answers a sample's corner) may be told as either.
    const double column = (x - kSliceX) / kSliceSpacing;
    const double pixelRow = (y - kSliceY) / kSliceSpacing;
    const int voxelRow = static_cast<int>(std::floor(pixelRow + 0.5));
    ASSERT_TRUE(column > -0.5 && column < SlicePhantom::kSize - 0.5 && voxelRow >= 0 && voxelRow < SlicePhantom::kSize)
        << "x " << x << ", y " << y << " lie outside the slice";
    EXPECT_LE(std::abs(voxelRow - (clickedColumn - rowOffset)), 2)
        << "row " << voxelRow << " is not the clicked column's row " << clickedColumn - rowOffset;
    int voxelColumn = -1;
    for (const double border : {-0.01, 0.01}) {
        const int candidate =
            std::clamp(static_cast<int>(std::floor(column + 0.5 + border)), 0, SlicePhantom::kSize - 1);
        if (valueAt(candidate, voxelRow) == rowMaximum(voxelRow))
            voxelColumn = candidate;
    }
    ASSERT_GE(voxelColumn, 0) << "no voxel at column " << column << " of row " << voxelRow
                              << " holds the row's largest value";
    EXPECT_GT(std::abs(2 * voxelColumn + 1 - SlicePhantom::kSize), 2 * kMiddleBand)
        << "column " << voxelColumn << " lies in the middle";

    session.Viewer().Signal(SIGTERM);
    EXPECT_EQ(session.Viewer().WaitForEnd(), 0) << "the viewer did not end with 0 on SIGTERM";
}

}

int main(int argc, char** argv)
{
    return qvtest::RunViewerTests(argc, argv);
}
