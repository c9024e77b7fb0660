// The point behind a pixel of a stored rotating projection, in the viewer the tree builds on an
// Xvfb screen: two views of the store's CT series side by side; the left one shows the series'
// maximum projection, made by the main frame's command, at frame 18 (the rays along the slices'
// rows); the right one is an axial section view of the series. The point-selection tool, chosen
// from the Tools menu with the mouse, clicks a bright pixel of the frame's middle row: the section
// view follows the located point to the depth of the slice of that row, and shows that slice, as
// the blocks that number it and the picture's values through the file's window tell. The
// screenshots stay as "section-view.png" (before) and "located-depth.png" (after) in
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
    char name[16];
    std::snprintf(name, sizeof name, "IM%03d", slice);
    DcmFileFormat file;
    const Uint16* samples = nullptr;
    unsigned long count = 0;
    const fs::path path = store.folder / "DATA" / ("CT" + std::to_string(kSlices)) / name;
    if (file.loadFile(path.c_str()).bad() ||
        file.getDataset()->findAndGetUint16Array(DCM_PixelData, samples, &count).bad() || samples == nullptr ||
        count != static_cast<unsigned long>(SlicePhantom::kSize) * SlicePhantom::kSize) {
        ADD_FAILURE() << "cannot read " << path;
        return {};
    }
    std::vector<double> values(count);
    for (unsigned long i = 0; i < count; ++i)
        values[i] = static_cast<Sint16>(samples[i]) - 1024.0;
    return values;
}

// The grey of a value through the linear window function of the file's window.
double WindowGrey(double value)
{
    const double centre = SlicePhantom::kWindowCentre;
    const double width = SlicePhantom::kWindowWidth;
    return std::clamp(((value - (centre - 0.5)) / (width - 1) + 0.5) * 255.0, 0.0, 255.0);
}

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

TEST(ProjectionPointInViewer, APointOnFrame18MovesTheAxialSectionViewToTheDepthOfItsSlice)
{
    const qvtest::StudyStore store = qvtest::MakeStudyStore(qvtest::WorkFolder() / "store", kSlices);
    ASSERT_TRUE(fs::exists(store.folder / "DICOMDIR"));
    const fs::path screens = qvtest::FreshScreensFolder("projection-point-screens");

    qvtest::Session session(store, qvtest::WorkFolder() / "home");
    std::uint64_t first = 0;
    ASSERT_TRUE(mprtest::StartOnFirstSlice(session, store, first));
    const std::string grid = qvtest::ChooseGrid(session, 2, 1);
    ASSERT_EQ(grid, "");
    const std::vector<std::uint64_t> views = session.ImageViews();
    ASSERT_EQ(views.size(), 2u);
    const std::uint64_t left = views[0];
    const std::uint64_t right = views[1];
    const mprtest::Deadline deadline = std::chrono::steady_clock::now() + std::chrono::minutes(3);
    const auto waitFor = [&](const std::function<bool()>& done) { return mprtest::PollUntil(deadline, done); };

    // The projection of the series in the left view.
    SelectByClick(session, left);
    const std::string source = ShownSeries(session, left);
    ASSERT_FALSE(source.empty());
    ASSERT_TRUE(mprtest::Project(session, deadline)) << session.Viewer().Log();
    ASSERT_TRUE(waitFor([&] {
        const std::string shown = ShownSeries(session, left);
        return !shown.empty() && shown != source;
    })) << "the left view does not show the projection: "
        << platform::WriteJson(session.Description(left));
    Json::Value shownProjection;
    ASSERT_TRUE(waitFor([&] {
        shownProjection = session.Description(left)["viewState"]["viewContext"];
        return !shownProjection["SOPInstanceUID"].asString().empty();
    })) << platform::WriteJson(session.Description(left));

    // An axial section view of the series in the right view, through slice 5 to begin with.
    SelectByClick(session, right);
    const std::string plane = session.Viewer().Command(session.Frame(), "DISPLAY_MPR",
                                                       R"({"seriesInstanceUID":")" + store.seriesUID +
                                                           R"(","plane":"0,0,1","planePos":"-70.7"})");
    ASSERT_NE(plane.find("\"ok\""), std::string::npos) << plane;
    std::uint64_t section = 0;
    ASSERT_TRUE(waitFor([&] {
        for (const std::uint64_t view : session.ImageViews())
            if (session.Description(view)["viewState"]["viewType"].asString() == kSectionViewType)
                section = view;
        return section != 0;
    })) << "no section view";
    // The whole section in the view, so that its strips show which slice it is.
    const std::string fit =
        session.Viewer().Command(session.Frame(), "DO_ACTION", R"({"id":"ID_FIT_TO_VIEW_SHORTCUT"})");
    EXPECT_NE(fit.find("\"ok\""), std::string::npos) << fit;
    qvtest::ImagePlace sectionPlace;
    int shownSlice = -1;
    const bool started = qvtest::WaitUntil([&] {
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
    // section view, and its segment holds the projection's series, whose one image the wheel
    // steps through frame by frame.
    std::uint64_t projection = 0;
    for (const std::uint64_t view : session.ImageViews())
        if (view != section)
            projection = view;
    ASSERT_NE(projection, 0u);
    SelectByClick(session, projection);
    ASSERT_EQ(session.Description(projection)["viewState"]["viewContext"]["SOPInstanceUID"].asString(),
              shownProjection["SOPInstanceUID"].asString())
        << platform::WriteJson(session.Description(projection));
    const auto frameOf = [&] { return session.Description(projection)["viewState"]["selectedFrame"].asInt(); };
    for (int notch = 0; notch < 72 && frameOf() != kFrame; ++notch) {
        const int before = frameOf();
        session.Wheel(frameOf() < kFrame ? 5 : 4);
        qvtest::WaitUntil([&] { return frameOf() != before; });
    }
    ASSERT_EQ(frameOf(), kFrame) << platform::WriteJson(session.Description(projection));
    ASSERT_EQ(session.Description(projection)["viewState"]["viewContext"]["SOPInstanceUID"].asString(),
              shownProjection["SOPInstanceUID"].asString())
        << "the wheel left the projection";

    // The brightest pixel of the frame's middle row, clear of the view's corner texts. The frame
    // is the slice diagonal wide, one row a slice, the stack from its last slice: row 20 is the
    // series' slice 19.
    const int frameWidth = static_cast<int>(std::sqrt(2.0) * SlicePhantom::kSize + 0.5);
    const int row = kSlices / 2;
    const int expectedSlice = kSlices - 1 - row;
    std::optional<qvtest::ImagePlace> place;
    ASSERT_TRUE(waitFor([&] { return (place = session.PlaceOf(projection, frameWidth, kSlices)).has_value(); }))
        << "the projection view has not painted its bitmap";
    ASSERT_GT(place->scaleY, 2.0) << "a frame row spans screen rows";
    const qvtest::Screenshot frameShot = qvtest::TakeScreenshot();
    POINT brightest{-1, -1};
    int brightestGrey = -1;
    for (int column = frameWidth / 8; column < frameWidth - frameWidth / 8; ++column) {
        const POINT at = place->At(column, row);
        const int grey = qvtest::Grey(frameShot.At(at.x, at.y));
        if (grey > brightestGrey) {
            brightestGrey = grey;
            brightest = at;
        }
    }
    ASSERT_GE(brightestGrey, 150) << "a bright pixel in the frame's middle row";

    ASSERT_TRUE(ChoosePointSelection(session)) << "the Tools menu's Point Selection";
    qvtest::XDo("mousemove " + qvtest::At(POINT{brightest.x - 1, brightest.y}));
    qvtest::XDo("mousemove " + qvtest::At(brightest));
    qvtest::XDo("click 1");

    // The section view at the depth of the row's slice, z = -75.7 + 19: its blocks name the
    // slice, and along a row of the picture it shows the slice's values through the file's
    // window where they are flat two pixels around.
    const double depthOfSlice = -75.7 + expectedSlice;
    double depth = 0.0;
    const bool moved = waitFor([&] {
        depth = session.Description(section)["viewState"]["sectionDepth"].asDouble();
        return std::fabs(std::fabs(depth) - std::fabs(depthOfSlice)) < 1e-3;
    });
    const std::vector<double> values = SliceValues(store, expectedSlice);
    ASSERT_FALSE(values.empty());
    const auto valueAt = [&](int column, int pixelRow) {
        return values[static_cast<std::size_t>(pixelRow) * SlicePhantom::kSize + column];
    };
    constexpr int kProbeRow = 300;
    std::vector<int> probes;
    for (int column = 2 * SlicePhantom::kStripWidth; column < SlicePhantom::kSize - 2 * SlicePhantom::kStripWidth;
         ++column) {
        const double grey = WindowGrey(valueAt(column, kProbeRow));
        bool flat = true;
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                flat = flat && std::fabs(WindowGrey(valueAt(column + dx, kProbeRow + dy)) - grey) < 0.5;
        if (flat)
            probes.push_back(column);
    }
    ASSERT_GT(probes.size(), 20u) << "flat places along the row";
    std::string mismatches;
    const bool shown = waitFor([&] {
        const qvtest::Screenshot shot = qvtest::TakeScreenshot();
        shownSlice = qvtest::SliceOnScreen(shot, sectionPlace);
        mismatches.clear();
        for (const int column : probes) {
            const POINT at = sectionPlace.At(column, kProbeRow);
            const COLORREF colour = shot.At(at.x, at.y);
            const double grey = WindowGrey(valueAt(column, kProbeRow));
            if (!qvtest::IsGrey(colour) || std::fabs(qvtest::Grey(colour) - grey) > 2.0)
                mismatches += "\n  column " + std::to_string(column) + ": " + qvtest::Hex(colour) +
                              " instead of grey " + std::to_string(grey);
        }
        return shownSlice == expectedSlice && mismatches.empty();
    });
    qvtest::TakeScreenshot();
    qvtest::KeepLastScreenshot(screens / "located-depth.png");
    EXPECT_TRUE(moved) << "the section depth " << depth << ", not that of slice " << expectedSlice << " ("
                       << depthOfSlice << ")";
    EXPECT_TRUE(shown) << "the section view shows slice " << shownSlice << ", not " << expectedSlice << mismatches;

    session.Viewer().Signal(SIGTERM);
    EXPECT_EQ(session.Viewer().WaitForEnd(), 0) << "the viewer did not end with 0 on SIGTERM";
}

}

int main(int argc, char** argv)
{
    return qvtest::RunViewerTests(argc, argv);
}
